/*
 * Edits the borings of a cross section in a grid with one column per boring, field rows captioned
 * by fieldCaptions and layer rows below them, plus six option boxes. Form_Load copies
 * CrossBorTable, CrossLayerTable and CrossOptions 4 to 9 from sectiondocs() into the dialog.
 * Browse reads a boring file into one column and puts the document's tables back straight after.
 * OK closes layer gaps, checks every field and the surface elevations, and only then writes the
 * grid and boxes back, with any client lines Browse found. modified_ records edits, and the page
 * is rebuilt only when it is set and DataFileKind is 2.
 */
#include "setup/CrossBorListDialog.h"

#include "base/AppPaths.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/DocumentState.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "document/WorkFolders.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"
#include "sections/CrossSection.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace corvalis::setup {

namespace {

// Indexed by field row from 1, with an empty entry 0; the fixed bound ties the list to FieldRows.
const char* const fieldCaptions[frmCrossBorList::FieldRows + 1] = {
    "",
    "Distance",
    "Boring File",
    "Water Depth",
    "Label Boring or Well?",
    "Label at Top or Bottom?",
    "Label X,Y Offset",
    "2nd Label",
    "Azimuth",
    "Incline",
    "------- Boring Name -------",
    "Well Name",
    "Surface Elevation",
    "Stick-Up",
    "Bottom of Casing",
    "Bottom of Borehole",
    "Screen St., End 1",
    "Screen St., End 2",
    "Screen St., End 3",
};

struct BoxShape {
    const char* name;
    const char* caption;
    const char* hint; // value the drawing uses when the box is empty; none for the codes
};

// Box i is stored in CrossOptions[i + 4], so the six boxes occupy entries 4 to 9.
const BoxShape boxShapes[6] = {
    {"txtParType1", "Parameter 1: GPn/Pn/GPGn/PGn", nullptr},
    {"txtParWidth1", "Width of Graph Box (in.)", ".4"},
    {"txtParType2", "Parameter 2: GPn/Pn/GPGn/PGn", nullptr},
    {"txtParWidth2", "Width of Graph Box (in.)", ".4"},
    {"txtBorWidth", "Width of Borehole (in.)", ".1/.2"},
    {"txtFontSize", "Font Size of Name Label", "10"},
};

// Pale yellow of the rows a boring file fills: red 255, green 237, blue 164.
constexpr uint32_t FileRowShade = 255u + 256u * 237u + 65536u * 164u;

// The boring list sits a little higher than the other set-up dialogs.
void placeBorList(QWidget* window)
{
    // Falls back to the primary screen for a window not yet on one, and leaves the window where it
    // is when there is no screen at all.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->size();
    // The window is centred across and placed about a third of the free height down. A 543-pixel
    // window on a 1080-pixel screen goes 179 pixels below the top.
    window->move(area.left() + static_cast<int>((area.width() - size.width()) * 0.5),
                 area.top() + static_cast<int>((area.height() - size.height()) * 0.335));
}

// Indexes the std containers with an int row or column number.
size_t at(int i) { return static_cast<size_t>(i); }

// A parameter code as the section reads it: GPn or GPGn for a general parameter of
// the boring file (1 to 20), Pn or PGn for a sample parameter (1 to 16); empty for
// no box.
std::string parameterCodeRefusal(const std::string& field, const std::string& code)
{
    // Case and surrounding blanks are ignored: " gp3 " becomes "GP3", which passes as general
    // parameter 3.
    const std::string c = UCase(Trim(code));
    if (c.empty())
        return {};
    const auto rest = [&](size_t skip, int most) {
        const std::string number = c.substr(skip);
        NumberRange parameter = between(1, most);
        parameter.whole = true;
        parameter.emptyAllowed = false;
        // Only whether numberRefusal objects matters here; the message given back names the code
        // and every accepted form.
        if (numberRefusal("", number, parameter).empty())
            return std::string();
        return field + ": \"" + code + "\" names no parameter.  Enter GP or GPG and a general parameter from 1 "
                                       "to 20, P or PG and a sample parameter from 1 to 16 (GP3, PG12), or leave it "
                                       "empty for no parameter box.";
    };
    // GPG is tested before GP, and PG before P, because "GPG3" also starts with "GP" and would
    // leave "G3" as its number.
    if (c.rfind("GPG", 0) == 0)
        return rest(3, BoringTables::GenParNumber);
    if (c.rfind("GP", 0) == 0)
        return rest(2, BoringTables::GenParNumber);
    if (c.rfind("PG", 0) == 0)
        return rest(2, BoringTables::SampleParCount);
    if (c.rfind("P", 0) == 0)
        return rest(1, BoringTables::SampleParCount);
    // Any other start passes an empty number, which the range refuses because emptyAllowed is off.
    return rest(c.size(), 0);
}

} // namespace

frmCrossBorList::frmCrossBorList(QWidget* parent) : QDialog(parent)
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmCrossBorList"));
    setWindowTitle(QStringLiteral("Cross Section - Boring Information"));
    setModal(true);

    SSCrossBorList_ = new grid::SpreadGrid(Columns, Rows, this);
    SSCrossBorList_->setObjectName(QStringLiteral("SSCrossBorList"));
    SSCrossBorList_->setFileNameRow(CrossField::BoringFile);
    for (int f = 1; f <= FieldRows; ++f)
        SSCrossBorList_->setCellText(0, f, fieldCaptions[f]);
    SSCrossBorList_->setColumnWidth(0, 24);
    for (int c = 1; c <= Columns; ++c) {
        SSCrossBorList_->setColumnWidth(c, 12);
        for (int r = FirstFileRow; r <= FieldRows; ++r)
            SSCrossBorList_->setBackColor(c, r, FileRowShade);
    }
    connect(SSCrossBorList_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { modified_ = true; });

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    QPushButton* editModeButton = makeEditModeButton(this);
    connect(editModeButton, &QPushButton::clicked, this, [this] { btnEditMode_Click(); });
    top->addWidget(editModeButton);

    auto* boxGrid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        const BoxShape& shape = boxShapes[i];
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(shape.name));
        box->setMaximumWidth(80);
        connect(box, &QLineEdit::textChanged, this, [this] { modified_ = true; });
        boxes_[at(i)] = box;
        // Two rows of three columns: each parameter code above its graph width, then
        // the borehole width above the label font size.
        const int gridRow = i < 4 ? i % 2 : i - 4;
        const int column = i < 4 ? i / 2 : 2;
        boxGrid->addWidget(new QLabel(QString::fromLatin1(shape.caption), this), gridRow, column * 3);
        boxGrid->addWidget(box, gridRow, column * 3 + 1);
        if (shape.hint)
            boxGrid->addWidget(new QLabel(QString::fromLatin1(shape.hint), this), gridRow, column * 3 + 2);
    }
    boxGrid->setColumnStretch(8, 1);

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1025, QStringLiteral("Browse for Boring File"));
    connect(b.ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b.followOn, &QPushButton::clicked, this, [this] { Command4_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSCrossBorList_, 1);
    layout->addLayout(boxGrid);
    layout->addLayout(buttons);

    // Form_Load fills the grid and boxes before they are sized to their text.
    Form_Load();
    // Captions and file names whole; several borings side by side.
    fitGridToText(SSCrossBorList_);
    for (QLineEdit* box : boxes_)
        fitBoxToText(box);
    showGridCells(SSCrossBorList_, 5, 18);
    placeAtDesignSize(this, QSize(705, 543)); // 10575 x 8145 twips
    placeBorList(this);
}

void frmCrossBorList::Form_Load()
{
    const SectionDocuments& d = sectiondocs();
    // Layer rows are captioned 1 to LayerRows below the field rows, so row FieldRows + k holds
    // layer k.
    for (int k = 1; k <= LayerRows; ++k)
        SSCrossBorList_->setCellText(0, FieldRows + k, "Depth, Fill Pattern " + Str(k));

    // A count below 0 or above the grid's columns is clamped, and each boring's layer count is
    // clamped likewise to LayerRows.
    const int count = std::clamp<int>(d.CrossBorCount, 0, Columns);
    for (int b = 1; b <= count; ++b) {
        for (int f = 1; f <= FieldRows; ++f)
            SSCrossBorList_->setCellText(b, f, d.CrossBorTable[at(b)][at(f)]);
        const int layers = std::clamp<int>(d.CrossLayerCounts[at(b)], 0, LayerRows);
        for (int k = 1; k <= layers; ++k)
            SSCrossBorList_->setCellText(b, FieldRows + k, d.CrossLayerTable[at(b)][at(k)]);
    }

    // Second label, boring name and well name are drawn as labels.
    const std::string& font = settings().DefaultFont;
    if (!Trim(font).empty()) {
        SSCrossBorList_->setBlockFont(1, 7, Columns, 7, font);
        SSCrossBorList_->setBlockFont(1, 10, Columns, 11, font);
    }

    for (int i = 0; i < 6; ++i)
        boxes_[at(i)]->setText(ui::fromModel(d.CrossOptions[at(i + 4)]));
    dataentry::applyReplaceOnEdit(SSCrossBorList_);
    // The boxes' setText fires textChanged, which sets modified_, so it is cleared last.
    modified_ = false;
}

void frmCrossBorList::btnEditMode_Click()
{
    dataentry::toggleEditMode(SSCrossBorList_, {SSCrossBorList_});
}

void frmCrossBorList::showFileRows(const SectionDocuments& d, int b)
{
    // Rows above FirstFileRow keep what the column already held.
    for (int f = FirstFileRow; f <= FieldRows; ++f)
        SSCrossBorList_->setCellText(b, f, d.CrossBorTable[at(b)][at(f)]);
    const int layers = std::clamp<int>(d.CrossLayerCounts[at(b)], 0, LayerRows);
    for (int k = 1; k <= layers; ++k)
        SSCrossBorList_->setCellText(b, FieldRows + k, d.CrossLayerTable[at(b)][at(k)]);
    // Layers of a boring shown here before would otherwise join the new list at OK.
    for (int k = layers + 1; k <= LayerRows; ++k)
        SSCrossBorList_->setCellText(b, FieldRows + k, "");
}

void frmCrossBorList::Command4_Click()
{
    ui::FileDialogRequest request;
    request.title = "Select Boring File";
    request.filter = "Boring Files (*.bor)|*.bor";
    request.defaultExtension = "bor";
    request.folder = dialogFolder();
    const std::vector<std::string> chosen = ui::ui().openFiles(request);
    if (chosen.empty() || chosen.front().empty())
        return; // cancelled or nothing chosen
    const std::string& path = chosen.front();
    // The file title, as the document names a file: the name without its folder.
    const std::string title = storedPath(path.substr(path.rfind('/') + 1));
    if (title.empty())
        return;

    // Without a current cell the first column takes the boring.
    const int b = std::clamp(SSCrossBorList_->activeColumn(), 1, Columns);
    // The reader writes into the open document's tables (and uses the boring tables as
    // scratch). The document must not change before OK, so it reads into them and
    // they are put back at once; the dialog keeps what it read.
    const auto sections = std::make_unique<SectionDocuments>(sectiondocs());
    const auto borings = std::make_unique<BoringTables>(bor());
    auto restore = [&] {
        sectiondocs() = *sections;
        bor() = *borings;
    };
    try {
        // The boring file cell takes the title before the read and keeps it even when the read
        // fails.
        SSCrossBorList_->setCellText(b, 2, title);
        getcrossborfile(path, b);
        // The result of the read is copied before restore overwrites sectiondocs().
        const auto read = std::make_unique<SectionDocuments>(sectiondocs());
        // Client lines or style that the read changed are kept for OK. A later browse that changes
        // them again replaces the kept pair.
        if (bor().ClientLines != borings->ClientLines || bor().ClientStyle != borings->ClientStyle)
            browsedClient_.emplace(bor().ClientLines, bor().ClientStyle);
        restore();
        showFileRows(*read, b);
        modified_ = true;
    } catch (const CorvalisError& e) {
        restore();
        ui::msgbox(failureMessage(e, "Browse Logo Button"));
    } catch (const std::exception&) {
        restore();
        ui::msgbox(errorMessage(ErrInvalidCall, "Browse Logo Button"));
    }
}

// Example: layer rows "5,sand", "", "", "12,clay" in boring 2 give one gap {2, 2, 3, 4}. Empty
// rows after the last filled one are no gap.
std::vector<frmCrossBorList::LayerGap> frmCrossBorList::layerGaps(int borings) const
{
    std::vector<LayerGap> gaps;
    for (int b = 1; b <= borings; ++b) {
        int last = 0;  // the last layer row that holds text
        for (int k = LayerRows; k >= 1 && last == 0; --k)
            if (!SSCrossBorList_->cellText(b, FieldRows + k).empty())
                last = k;
        for (int k = 1; k < last; ++k)
            if (SSCrossBorList_->cellText(b, FieldRows + k).empty()) {
                int end = k;
                // end stops before last, which always holds text.
                while (end + 1 < last && SSCrossBorList_->cellText(b, FieldRows + end + 1).empty())
                    ++end;
                gaps.push_back({b, k, end, last});
                // The loop resumes after the run, so one run of empty rows is one gap.
                k = end;
            }
    }
    return gaps;
}

bool frmCrossBorList::closeLayerGaps(int borings)
{
    const std::vector<LayerGap> gaps = layerGaps(borings);
    if (gaps.empty())
        return true;
    // Each gap named by its boring and its layer rows, as the grid captions them.
    std::string list;
    for (const LayerGap& g : gaps) {
        // A boring without a name is named by its column number.
        const std::string& name = SSCrossBorList_->cellText(g.boring, CrossField::BoringName);
        const std::string boring = Trim(name).empty() ? "boring " + IntText(g.boring) : name + " (boring " + IntText(g.boring) + ")";
        const std::string rows = g.first == g.last ? "layer row " + IntText(g.first)
                                                   : "layer rows " + IntText(g.first) + " to " + IntText(g.last);
        list += "\n" + boring + ": " + rows + " empty, layers down to row " + IntText(g.lastLayer) + " below";
    }
    const ui::Answer answer = ui::ui().message(
        "A layer list ends at its first empty row, so the layers below an empty row would be lost:" + list +
            "\n\nMove the layers below each empty row up to close the gap?  (No leaves the list as it is, "
            "to be filled in.)",
        ui::Buttons::YesNo, ui::Icon::Question);
    // Anything but Yes puts the cursor on the first gap and stops OK, leaving the grid as it was.
    if (answer != ui::Answer::Yes) {
        SSCrossBorList_->setActiveCell(gaps.front().boring, FieldRows + gaps.front().first);
        return false;
    }
    // Yes packs every boring's layers upward in their order and touches only cells whose text
    // changes. For example, "5,sand", "", "12,clay" becomes "5,sand", "12,clay", "".
    for (int b = 1; b <= borings; ++b) {
        std::vector<std::string> layers;
        for (int k = 1; k <= LayerRows; ++k)
            if (std::string text = SSCrossBorList_->cellText(b, FieldRows + k); !text.empty())
                layers.push_back(std::move(text));
        for (int k = 1; k <= LayerRows; ++k) {
            const std::string text = k <= static_cast<int>(layers.size()) ? layers[at(k - 1)] : std::string();
            if (SSCrossBorList_->cellText(b, FieldRows + k) != text)
                SSCrossBorList_->userSetCellText(b, FieldRows + k, text);
        }
    }
    return true;
}

bool frmCrossBorList::refusesFields(int borings)
{
    // What each field of a boring takes as the section draws it.
    struct FieldRule {
        int field;
        NumberRange range;
        // needed and most bound how many comma-separated numbers the field takes: the label offset
        // takes one or two, and each screen exactly two.
        int needed = 1, most = 1;  // numbers separated by commas
    };
    NumberRange elevation = anyNumber();
    elevation.emptyAllowed = true;  // its own message below names every boring without one
    const FieldRule rules[] = {
        {CrossField::Distance, anyNumber()},
        {CrossField::WaterDepth, fromZero()},
        {CrossField::LabelOffset, between(-20, 20, " in."), 1, 2},
        {CrossField::Azimuth, between(-360, 360, " degrees")},
        {CrossField::Incline, between(0, 90, " degrees from the vertical")},
        {CrossField::SurfaceElevation, elevation},
        {CrossField::StickUp, anyNumber()},
        {CrossField::CasingBottom, fromZero()},
        {CrossField::BoreholeBottom, fromZero()},
        {CrossField::Screen1, fromZero(), 2, 2},
        {CrossField::Screen2, fromZero(), 2, 2},
        {CrossField::Screen3, fromZero(), 2, 2},
    };
    for (int b = 1; b <= borings; ++b) {
        const std::string& name = SSCrossBorList_->cellText(b, CrossField::BoringName);
        const std::string boring = "Boring " + IntText(b) + (Trim(name).empty() ? "" : " (" + name + ")");
        for (const FieldRule& rule : rules) {
            const std::string field = boring + ", " + fieldCaptions[rule.field];
            const std::string& text = SSCrossBorList_->cellText(b, rule.field);
            // The first refusal ends the whole check; later fields, borings and the boxes are not
            // examined.
            if (refuse(numbersRefusal(field, text, rule.needed, rule.most, rule.range), SSCrossBorList_, b, rule.field))
                return true;
        }
        // A layer is its bottom depth, a comma and its fill; a row of blanks is a layer
        // at the top.
        for (int k = 1; k <= LayerRows; ++k) {
            const std::string& layer = SSCrossBorList_->cellText(b, FieldRows + k);
            // The depth is the text up to the first comma, or the whole text when there is none.
            const std::string depth = layer.substr(0, layer.find(','));
            if (refuse(numberRefusal(boring + ", layer " + IntText(k) + " (its depth, before the comma)", depth,
                                     fromZero()),
                       SSCrossBorList_, b, FieldRows + k))
                return true;
        }
    }

    // The parameter boxes, their widths, the borehole and the label size.
    for (int k = 0; k < 2; ++k) {
        QLineEdit* code = boxes_[at(2 * k)];
        if (refuse(parameterCodeRefusal(boxShapes[2 * k].caption, ui::toModel(code->text())), code))
            return true;
        QLineEdit* width = boxes_[at(2 * k + 1)];
        // The first 11 characters of "Parameter 1: ..." give the field name "Parameter 1, Width of
        // Graph Box (in.)".
        const std::string field = std::string(boxShapes[2 * k].caption).substr(0, 11) + ", Width of Graph Box (in.)";
        if (refuse(numberRefusal(field, ui::toModel(width->text()), between(0.15, 3, " in.")), width))
            return true;
    }
    // The borehole width and the label size are checked last; the label size must be 4 to 72
    // points.
    if (refuse(numberRefusal(boxShapes[4].caption, ui::toModel(boxes_[4]->text()), widthInches(1)), boxes_[4]))
        return true;
    return refuse(numberRefusal(boxShapes[5].caption, ui::toModel(boxes_[5]->text()), between(4, 72, " points")),
                  boxes_[5]);
}

void frmCrossBorList::Command1_Click()
{
    // The borings are the used columns, capped at the grid's column count.
    const int n = std::min(SSCrossBorList_->usedColumnCount(), Columns);
    // A layer list with an empty row inside it is closed up or left to be filled in;
    // it is never cut short at the gap.
    if (!closeLayerGaps(n))
        return;
    if (refusesFields(n))
        return;
    // A refused OK stores nothing: the check comes first.
    for (int b = 1; b <= n; ++b)
        if (SSCrossBorList_->cellText(b, CrossField::SurfaceElevation).empty()) {
            ui::msgbox("Surface Elevations must be entered for all of the borings in order to draw the cross section.");
            return;
        }

    SectionDocuments& d = sectiondocs();
    d.CrossBorCount = static_cast<int16_t>(n);
    for (int b = 1; b <= n; ++b) {
        // After closeLayerGaps the filled layer rows are contiguous, so the count stops at the
        // first empty row. A column with no layers gets 0.
        int layers = LayerRows;
        for (int k = 1; k <= LayerRows; ++k)
            if (SSCrossBorList_->cellText(b, FieldRows + k).empty()) {
                layers = k - 1;
                break;
            }
        d.CrossLayerCounts[at(b)] = static_cast<int16_t>(layers);
        // Entries of borings beyond n, and layers beyond a boring's count, keep their old text
        // outside the counts.
        for (int f = 1; f <= FieldRows; ++f)
            d.CrossBorTable[at(b)][at(f)] = SSCrossBorList_->cellText(b, f);
        for (int k = 1; k <= layers; ++k)
            d.CrossLayerTable[at(b)][at(k)] = SSCrossBorList_->cellText(b, FieldRows + k);
    }
    for (int i = 0; i < 6; ++i)
        d.CrossOptions[at(i + 4)] = ui::toModel(boxes_[at(i)]->text());
    // Client lines and style read by Browse reach bor() only here, when OK gets this far; Cancel
    // drops them.
    if (browsedClient_) {
        bor().ClientLines = browsedClient_->first;
        bor().ClientStyle = browsedClient_->second;
    }

    accept();
    // With modified_ clear, or DataFileKind other than 2, FileChanged and the page are left alone.
    if (modified_ && settings().DataFileKind == 2) {
        docstate().FileChanged = 1;
        rebuildPage(tsectstart);
    }
}

void showCrossBorList()
{
    // The dialog is parented to dialogParent and run modally by execDialog.
    frmCrossBorList dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
