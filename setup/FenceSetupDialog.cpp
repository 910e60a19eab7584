/*
 * Builds and runs the modal fence diagram dialog: a boring grid whose rows past DrawnRows are
 * shaded, a grid of sections, a grid of report rows, and nine scale boxes. Form_Load fills them
 * from sectiondocs(), holding fields 7 and 8 of each boring row, which the grid does not show, in
 * unshown_. Every grid or box edit sets modified_. Command1_Click runs refusesFields first; on
 * success it clears and rewrites the boring table up to the last used row, writes the sections,
 * scales and report rows back, closes, and rebuilds the panel page only when something was edited.
 * The report rows are stored in the same CrossTitles table as the cross section's titles.
 */
#include "setup/FenceSetupDialog.h"

#include "dataentry/DialogSupport.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"
#include "sections/FenceDiagram.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::setup {

namespace {

// Turns a 1-based int index into the size_t that std::array indexing takes.
size_t at(int i) { return static_cast<size_t>(i); }

// Light grey of the boring rows a fence diagram does not draw: red, green, blue 224.
constexpr uint32_t NotDrawnShade = 224u + 256u * 224u + 65536u * 224u;

// Entry 0 is empty so a column number, such as FenceField::WaterDepth in refusesFields, indexes
// its caption directly.
const char* const boringCaptions[frmFence::BoringColumns + 1] = {"",          "X",         "Y",        "Boring File",
                                                                  "Water Dep.", "Place T/B", "Label W/B"};
// Rows 6 to 8 hold letter codes checked in refusesFields; row 9 is the GIS file.
const char* const reportCaptions[frmFence::ReportRows + 1] = {
    "",        "Main Title",         "Title 1",           "Title 2",         "Title 3",
    "Title 4", "Draw Layers (Y/N) ", "Dir. Facing, Rotation", "Page Size (L/T)", "GIS File"};
// Boxes 1 to 5 belong to the X,Y scale and 6 to 9 to the vertical scale; boxes 4 and 9 are the
// axis labels.
const char* const scaleLabels[frmFence::ScaleBoxes + 1] = {"",        "X Start",        "X End",
                                                           "Increment", "Label",        "Y Start",
                                                           "Start Distance", "End Distance", "Increment", "Label"};

} // namespace

frmFence::frmFence(QWidget* parent) : QDialog(parent)
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmFence"));
    setWindowTitle(QStringLiteral("Fence Information"));
    setModal(true);
    // Ends only through OK or Cancel.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // One flag for the whole dialog: any edit anywhere makes OK rebuild the panel page.
    auto markChanged = [this] { modified_ = true; };

    SS1_ = new grid::SpreadGrid(BoringColumns, BoringRows, this);
    SS1_->setObjectName(QStringLiteral("SS1"));
    SS1_->setFileNameColumn(FenceField::BoringFile);
    for (int c = 1; c <= BoringColumns; ++c)
        SS1_->setCellText(c, 0, boringCaptions[c]);
    for (int r = 1; r <= BoringRows; ++r)
        SS1_->setCellText(0, r, std::to_string(r));
    SS1_->setColumnWidth(0, 3);
    SS1_->setColumnWidth(3, 14);
    // Rows past those drawn are shaded: they keep their borings but are not drawn.
    for (int r = DrawnRows + 1; r <= BoringRows; ++r)
        for (int c = 1; c <= BoringColumns; ++c)
            SS1_->setBackColor(c, r, NotDrawnShade);

    SS5_ = new grid::SpreadGrid(1, SectionRows, this);
    SS5_->setObjectName(QStringLiteral("SS5"));
    // A panel names its two borings by their file names.
    SS5_->setFileNameColumn(1);
    SS5_->setCellText(1, 0, "Bor. #1, Bor. #2");
    for (int r = 1; r <= SectionRows; ++r)
        SS5_->setCellText(0, r, std::to_string(r));
    SS5_->setColumnWidth(0, 3);
    SS5_->setColumnWidth(1, 18);

    SS3_ = new grid::SpreadGrid(1, ReportRows, this);
    SS3_->setObjectName(QStringLiteral("SS3"));
    SS3_->setFileNameRow(GisFileRow);
    for (int r = 1; r <= ReportRows; ++r)
        SS3_->setCellText(0, r, reportCaptions[r]);
    SS3_->setColumnWidth(0, 18);
    SS3_->setColumnWidth(1, 30);

    for (grid::SpreadGrid* g : {SS1_, SS5_, SS3_})
        connect(g, &grid::SpreadGrid::cellChanged, this, [markChanged](int, int) { markChanged(); });

    // Box i goes to grid row i - first, so the vertical group's box 6 sits in row 0.
    auto scaleGroup = [&](const char* caption, int first, int last) {
        auto* frame = new QGroupBox(QString::fromLatin1(caption), this);
        auto* form = new QGridLayout(frame);
        for (int i = first; i <= last; ++i) {
            auto* box = new QLineEdit(frame);
            box->setObjectName(arrayName("txtScale", i));
            connect(box, &QLineEdit::textChanged, this, markChanged);
            txtScale_[at(i)] = box;
            form->addWidget(new QLabel(QString::fromLatin1(scaleLabels[i]), frame), i - first, 0);
            form->addWidget(box, i - first, 1);
        }
        return frame;
    };

    auto* top = new QHBoxLayout;
    auto* borings = new QVBoxLayout;
    borings->addWidget(boldLabel(this, QStringLiteral("Boring Information")));
    borings->addWidget(SS1_, 1);
    borings->addWidget(new QLabel(QStringLiteral("Rows 1 to 15 are drawn; the shaded rows 16 to 50 are kept "
                                                 "with the document but not drawn."),
                                  this));
    auto* sections = new QVBoxLayout;
    auto* sectionHead = new QHBoxLayout;
    sectionHead->addWidget(boldLabel(this, QStringLiteral("Sections")));
    sectionHead->addStretch(1);
    QPushButton* editModeButton = makeEditModeButton(this);
    connect(editModeButton, &QPushButton::clicked, this, [this] { btnEditMode_Click(); });
    sectionHead->addWidget(editModeButton);
    sections->addLayout(sectionHead);
    sections->addWidget(SS5_, 1);
    top->addLayout(borings, 3);
    top->addLayout(sections, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(scaleGroup("X,Y Scale", 1, 5));
    bottom->addWidget(scaleGroup("Vertical Scale", 6, 9));
    auto* report = new QVBoxLayout;
    report->addWidget(boldLabel(this, QStringLiteral("Report Information")));
    report->addWidget(SS3_, 1);
    bottom->addLayout(report, 1);

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1033);
    connect(b.ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom, 1);
    layout->addLayout(buttons);

    // Loading precedes the fitting calls so the grids and boxes are sized to the loaded text.
    Form_Load();
    // Every column and caption whole, the report information with all its rows.
    fitGridToText(SS1_);
    fitGridToText(SS5_);
    fitGridToText(SS3_);
    for (int i = 1; i <= ScaleBoxes; ++i)
        fitBoxToText(txtScale_[at(i)]);
    showGridCells(SS1_, BoringColumns, 10);
    showGridCells(SS5_, 1, 10);
    showGridCells(SS3_, 1, ReportRows);
    placeAtDesignSize(this, QSize(771, 421)); // 11565 x 6315 twips
}

void frmFence::Form_Load()
{
    const SectionDocuments& d = sectiondocs();
    for (int r = 1; r <= BoringRows; ++r) {
        for (int c = 1; c <= BoringColumns; ++c)
            SS1_->setCellText(c, r, d.FenceBorTable[at(r)][at(c)]);
        // Fields 7 and 8 have no grid column; keeping them here lets OK write them back after the
        // table is cleared.
        unshown_[at(r)] = {d.FenceBorTable[at(r)][7], d.FenceBorTable[at(r)][8]};
    }
    for (int r = 1; r <= SectionRows; ++r)
        SS5_->setCellText(1, r, d.FenceSections[at(r)]);
    for (int i = 1; i <= ScaleBoxes; ++i)
        txtScale_[at(i)]->setText(ui::fromModel(d.FenceScales[at(i)]));
    // The report rows are read from CrossTitles 1 to ReportRows.
    for (int r = 1; r <= ReportRows; ++r)
        SS3_->setCellText(1, r, d.CrossTitles[at(r)]);

    // The titles and the two axis labels are drawn: type them in the drawing's font.
    const std::string& font = settings().DefaultFont;
    // Only report rows 1 to 5, the titles, take the drawing's font, and only when DefaultFont is
    // not blank.
    if (!Trim(font).empty())
        SS3_->setBlockFont(1, 1, 1, 5, font);
    dataentry::applyDefaultFont(txtScale_[4]);
    dataentry::applyDefaultFont(txtScale_[9]);
    for (grid::SpreadGrid* g : {SS1_, SS5_, SS3_})
        dataentry::applyReplaceOnEdit(g);
    // Cleared last because filling the widgets fired the change handlers.
    modified_ = false;
}

void frmFence::btnEditMode_Click()
{
    dataentry::toggleEditMode(SS1_, {SS1_, SS5_, SS3_});
}

bool frmFence::refusesFields()
{
    // Each row's X and Y may be any number and its water depth must be at least zero; a message
    // names the field as in "Boring row 3, Water Dep.", and the first refusal ends the check.
    for (int r = 1; r <= BoringRows; ++r) {
        const std::string row = "Boring row " + IntText(r) + ", ";
        for (const auto& [column, range] : {std::pair{FenceField::X, anyNumber()}, std::pair{FenceField::Y, anyNumber()},
                                            std::pair{FenceField::WaterDepth, fromZero()}})
            if (refuse(numberRefusal(row + boringCaptions[column], SS1_->cellText(column, r), range), SS1_, column, r))
                return true;
    }
    for (int i = 1; i <= ScaleBoxes; ++i) {
        if (i == 4 || i == 9)
            continue;  // the axis labels
        const std::string field = std::string(i <= 5 ? "X,Y Scale, " : "Vertical Scale, ") + scaleLabels[i];
        // Boxes 3 and 8 are the increments; for i = 8 the field reads "Vertical Scale, Increment".
        const NumberRange range = i == 3 || i == 8 ? increment() : anyNumber();
        if (refuse(numberRefusal(field, ui::toModel(txtScale_[at(i)]->text()), range), txtScale_[at(i)]))
            return true;
    }

    // The report rows that choose among a few letters.
    const std::string layers = UCase(Trim(SS3_->cellText(1, 6)));
    // Blanks around the text and letter case are ignored, so " y " passes; an empty row also
    // passes.
    if (!layers.empty() && layers != "Y" && layers != "N")
        return refuse("Draw Layers (Y/N): \"" + SS3_->cellText(1, 6) + "\" is neither Y nor N.  Enter Y to draw the "
                      "layers between the borings, N (or nothing) not to.",
                      SS3_, 1, 6);
    const std::string facing = SS3_->cellText(1, 7);
    const size_t comma = facing.find(',');
    const std::string direction = UCase(Trim(facing.substr(0, comma)));
    // Text before the first comma is the direction and text after it the rotation; without a comma
    // substr takes the whole text and no rotation is checked. "n, 180" passes, "E,45" and "N," are
    // refused, and an empty row passes.
    const std::string rotation = comma == std::string::npos ? std::string() : Trim(facing.substr(comma + 1));
    const bool directionKnown = direction.empty() || direction == "N" || direction == "E" || direction == "S" || direction == "W";
    const bool rotationKnown = comma == std::string::npos || rotation == "90" || rotation == "180" || rotation == "270";
    if (!directionKnown || !rotationKnown)
        return refuse("Dir. Facing, Rotation: \"" + facing + "\" is no direction.  Enter N, E, S or W, the direction "
                      "the view faces, followed where the plan turns by a comma and 90, 180 or 270 (\"N,90\").",
                      SS3_, 1, 7);
    const std::string page = UCase(Trim(SS3_->cellText(1, 8)));
    // Only an empty row, L or T passes, in either case.
    if (!page.empty() && page != "L" && page != "T")
        return refuse("Page Size (L/T): \"" + SS3_->cellText(1, 8) + "\" is no page size.  Enter L for 11 x 8.5 in. "
                      "(or nothing) or T for 17 x 11 in.",
                      SS3_, 1, 8);
    return false;
}

void frmFence::Command1_Click()
{
    // A refusal stores nothing and leaves the dialog open.
    if (refusesFields())
        return;
    SectionDocuments& d = sectiondocs();
    // Every row is cleared first so rows past the new count end up empty.
    for (auto& row : d.FenceBorTable)
        for (auto& field : row)
            field.clear();
    // A paste may have enlarged the grid: never count more rows than the table holds.
    // A row that holds only the fields the grid does not show still counts.
    int used = std::min(SS1_->usedRowCount(), static_cast<int>(SectionDocuments::FenceBoringCapacity));
    // Scans down from the last row and stops at the highest row above the grid's count that holds
    // hidden fields: with 4 rows used in the grid and field 7 set in row 20, used becomes 20 and
    // rows 5 to 19 are written from the empty grid.
    for (int r = BoringRows; r > used; --r)
        if (!unshown_[at(r)][0].empty() || !unshown_[at(r)][1].empty()) {
            used = r;
            break;
        }
    d.FenceBorCount = static_cast<int16_t>(used);
    for (int r = 1; r <= used; ++r) {
        for (int c = 1; c <= BoringColumns; ++c)
            d.FenceBorTable[at(r)][at(c)] = SS1_->cellText(c, r);
        // The hidden fields rejoin their row unchanged.
        d.FenceBorTable[at(r)][7] = unshown_[at(r)][0];
        d.FenceBorTable[at(r)][8] = unshown_[at(r)][1];
    }
    for (int r = 1; r <= SectionRows; ++r)
        d.FenceSections[at(r)] = SS5_->cellText(1, r);
    for (int i = 1; i <= ScaleBoxes; ++i)
        d.FenceScales[at(i)] = ui::toModel(txtScale_[at(i)]->text());
    // These overwrite CrossTitles 1 to ReportRows, which the cross section's titles share.
    for (int r = 1; r <= ReportRows; ++r)
        d.CrossTitles[at(r)] = SS3_->cellText(1, r);

    accept();
    // The table is rewritten even without edits, but only an edit marks the file changed and
    // rebuilds the page.
    if (modified_) {
        docstate().FileChanged = 1;
        rebuildPage(tpanelstart);
    }
}

void showFence()
{
    // Runs modally with the dialog on the stack.
    frmFence dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
