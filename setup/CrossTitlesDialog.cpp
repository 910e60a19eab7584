/*
 * Builds and runs the modal dialog that edits the cross section's seven title texts, its layer
 * fill, page size, GIS table and two four-box scales, all read from and written to sectiondocs().
 * The constructor lays out every widget and only then calls Form_Load, which copies CrossTitles 1
 * to 7, CrossOptions 1 to 3 and CrossScales 1 to 8 into them and remembers the values that decide
 * a full redraw. Edits raise one of two marks: titlesMark_ for the grid, the options and the GIS
 * box, redrawAllMark_ for the scales. Command1_Click checks the custom page and the scale numbers
 * before storing anything, then writes back, closes, and redraws either the whole page or only the
 * title block.
 */
#include "setup/CrossTitlesDialog.h"

#include "dataentry/DialogSupport.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "drawing/Positioning.h"
#include "base/Ui.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"
#include "sections/CrossSection.h"
#include "sections/TitleBlock.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace corvalis::setup {

namespace {

// Entry 0 is empty so that grid row r takes its caption from titleCaptions[r] with no offset.
const char* const titleCaptions[frmCrossTitles::TitleRows + 1] = {
    "", "Main Title", "Title Line 1", "Title Line 2", "Title Line 3", "Title Line 4", "Left Corner Label",
    "Right Corner Label",
};

// Shared by both scales: box i takes its caption from entry (i - 1) % 4, so box 6 reads "End
// Distance".
const char* const scaleCaptions[4] = {"Start Distance", "End Distance", "Increment", "Label"};

size_t at(int i) { return static_cast<size_t>(i); }

} // namespace

frmCrossTitles::frmCrossTitles(QWidget* parent) : QDialog(parent)
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmCrossTitles"));
    setWindowTitle(QStringLiteral("Cross Section Titles and Format Information"));
    setModal(true);

    SSCrossTitles_ = new grid::SpreadGrid(1, TitleRows, this);
    SSCrossTitles_->setObjectName(QStringLiteral("SSCrossTitles"));
    for (int r = 1; r <= TitleRows; ++r)
        SSCrossTitles_->setCellText(0, r, titleCaptions[r]);
    SSCrossTitles_->setColumnWidth(0, 18);
    SSCrossTitles_->setColumnWidth(1, 40);
    // Any title edit marks only the title block; whether the corner labels need a whole drawing is
    // decided at OK by comparing them with their loaded text.
    connect(SSCrossTitles_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { titlesMark_ = true; });

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    QPushButton* editModeButton = makeEditModeButton(this);
    connect(editModeButton, &QPushButton::clicked, this, [this] { btnEditMode_Click(); });
    top->addWidget(editModeButton);

    // Option frames: a click on any option sets the titles mark.
    auto optionFrame = [this](const char* caption, const char* name, const char* const captions[3],
                              std::array<QRadioButton*, 3>& options) {
        auto* frame = new QGroupBox(QString::fromLatin1(caption), this);
        auto* row = new QHBoxLayout(frame);
        auto* group = new QButtonGroup(frame);
        for (int i = 0; i < 3; ++i) {
            auto* option = new QRadioButton(QString::fromLatin1(captions[i]), frame);
            option->setObjectName(arrayName(name, i));
            group->addButton(option, i);
            row->addWidget(option);
            options[at(i)] = option;
            // toggled also fires for the option being unchecked, so only the newly checked one
            // sets the mark.
            connect(option, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    titlesMark_ = true;
            });
        }
        return frame;
    };
    static const char* const fillCaptions[3] = {"Yes", "No", "Inside Borehole"};
    static const char* const pageCaptions[3] = {"11 x 8.5 in.", "17 x 11 in.", "Custom x,y:"};
    QGroupBox* fillFrame = optionFrame("Fill Layers", "optFill", fillCaptions, optFill_);
    QGroupBox* pageFrame = optionFrame("Page Size", "optPage", pageCaptions, optPage_);
    txtPageSize_ = new QLineEdit(pageFrame);
    txtPageSize_->setObjectName(QStringLiteral("txtPageSize"));
    pageFrame->layout()->addWidget(txtPageSize_);
    // Typing a page size chooses the custom page.
    connect(txtPageSize_, &QLineEdit::textChanged, this, [this] { optPage_[2]->setChecked(true); });

    txtGISFile_ = new QLineEdit(this);
    txtGISFile_->setObjectName(QStringLiteral("txtGISFile"));
    connect(txtGISFile_, &QLineEdit::textChanged, this, [this] { titlesMark_ = true; });
    auto* gisRow = new QHBoxLayout;
    gisRow->addWidget(new QLabel(QStringLiteral("GIS File"), this));
    gisRow->addWidget(txtGISFile_, 1);

    auto* scales = new QHBoxLayout;
    for (int side = 0; side < 2; ++side) {
        auto* column = new QVBoxLayout;
        QLabel* heading =
            boldLabel(this, side == 0 ? QStringLiteral("Horizontal Scale") : QStringLiteral("Vertical Scale"));
        heading->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192)"));
        column->addWidget(heading);
        auto* form = new QFormLayout;
        for (int i = 0; i < 4; ++i) {
            // Horizontal boxes are elements 1 to 4 and vertical ones 5 to 8, e.g. side 1, i 3
            // gives 8, the vertical label; element 0 of txtScale_ stays null.
            const int element = side * 4 + i + 1;
            auto* box = new QLineEdit(this);
            box->setObjectName(arrayName("txtScale", element));
            // A scale changes the drawing's axes, so any edit calls for rebuilding the whole page
            // rather than the title block.
            connect(box, &QLineEdit::textChanged, this, [this] { redrawAllMark_ = true; });
            txtScale_[at(element)] = box;
            form->addRow(QString::fromLatin1(scaleCaptions[i]), box);
        }
        column->addLayout(form);
        scales->addLayout(column);
    }

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1028);
    connect(b.ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSCrossTitles_);
    layout->addWidget(fillFrame);
    layout->addWidget(pageFrame);
    layout->addLayout(gisRow);
    layout->addLayout(scales);
    layout->addLayout(buttons);

    // Loading comes after every widget exists and before the fitting calls, so boxes and grid are
    // sized to the loaded text.
    Form_Load();
    fitGridToText(SSCrossTitles_);
    for (int i = 1; i <= 8; ++i)
        fitBoxToText(txtScale_[static_cast<size_t>(i)]);
    showGridCells(SSCrossTitles_, 1, 7);
    placeAtDesignSize(this, QSize(438, 500));
}

void frmCrossTitles::Form_Load()
{
    const SectionDocuments& d = sectiondocs();
    const std::string& font = settings().DefaultFont;
    // A blank default font leaves the grid's own font; otherwise it covers column 1, rows 1 to
    // TitleRows.
    if (!Trim(font).empty())
        SSCrossTitles_->setBlockFont(1, 1, 1, TitleRows, font);
    // Boxes 4 and 8 are the axis labels, which are drawn text and so get the drawing's font too.
    dataentry::applyDefaultFont(txtScale_[4]);
    dataentry::applyDefaultFont(txtScale_[8]);

    for (int r = 1; r <= TitleRows; ++r)
        SSCrossTitles_->setCellText(1, r, d.CrossTitles[at(r)]);
    loadedTitle6_ = d.CrossTitles[6];
    loadedTitle7_ = d.CrossTitles[7];

    const std::string fill = UCase(d.CrossOptions[1]);
    // The test is on the upper-cased option: "y" checks Yes, "n" No, and anything else, empty
    // included, Inside Borehole.
    optFill_[fill == "Y" ? 0 : fill == "N" ? 1 : 2]->setChecked(true);

    const std::string page = UCase(d.CrossOptions[2]);
    // Only "L" and "T" name a fixed page; any other stored text is taken as a custom size and
    // shown in the box, which also checks the custom option.
    if (page == "L") {
        optPage_[0]->setChecked(true);
    } else if (page == "T") {
        optPage_[1]->setChecked(true);
    } else {
        optPage_[2]->setChecked(true);
        txtPageSize_->setText(ui::fromModel(d.CrossOptions[2]));
    }
    txtGISFile_->setText(ui::fromStoredPath(d.CrossOptions[3]));
    // Element 0 of loadedOptions_ stays unused so the indices match CrossOptions.
    for (int i = 1; i <= 3; ++i)
        loadedOptions_[at(i)] = d.CrossOptions[at(i)];

    for (int i = 1; i <= 8; ++i)
        txtScale_[at(i)]->setText(ui::fromModel(d.CrossScales[at(i)]));

    dataentry::applyReplaceOnEdit(SSCrossTitles_);
    // Cleared last because filling the widgets above fired their change handlers and raised both
    // marks.
    titlesMark_ = false;
    redrawAllMark_ = false;
}

void frmCrossTitles::btnEditMode_Click()
{
    dataentry::toggleEditMode(SSCrossTitles_, {SSCrossTitles_});
}

void frmCrossTitles::Command1_Click()
{
    SectionDocuments& d = sectiondocs();
    // A custom page is checked before anything is stored: a refusal leaves the dialog open.
    if (optPage_[2]->isChecked()) {
        float width = 0;
        float height = 0;
        // A size crossPageSize cannot read is passed on as infinite width and height, so the same
        // refusal check judges it and the error does not leave the click handler.
        try {
            crossPageSize(ui::toModel(txtPageSize_->text()), width, height);
        } catch (const CorvalisError&) {
            width = height = std::numeric_limits<float>::infinity();
        }
        if (const std::string refusal = pageSizeRefusal(width, height); !refusal.empty()) {
            // Returning here stores nothing and keeps the dialog open for another try.
            ui::msgbox(refusal);
            return;
        }
    }
    // The scales' numbers, as the section draws them: an increment above 0.
    for (int i = 1; i <= 8; ++i) {
        if (i == 4 || i == 8)
            continue;  // the axis labels
        // For i = 7 this gives "Vertical Scale, Increment", from scaleCaptions[(7 - 1) % 4].
        const std::string field = std::string(i <= 4 ? "Horizontal Scale, " : "Vertical Scale, ") + scaleCaptions[(i - 1) % 4];
        // Boxes 3 and 7 are the increments and take the increment() range; the distances take any
        // number.
        const NumberRange range = i == 3 || i == 7 ? increment() : anyNumber();
        if (refuse(numberRefusal(field, ui::toModel(txtScale_[at(i)]->text()), range), txtScale_[at(i)]))
            return;
    }
    const std::string fill = optFill_[0]->isChecked() ? "Y" : optFill_[1]->isChecked() ? "N" : "I";
    const std::string page = optPage_[0]->isChecked()   ? std::string("L")
                             : optPage_[1]->isChecked() ? std::string("T")
                                                        : ui::toModel(txtPageSize_->text());
    // The GIS table's name shown whole (any letters); left as it was, it keeps its bytes.
    const std::string gis = txtGISFile_->text() != ui::fromStoredPath(loadedOptions_[3])
                                ? ui::toStoredPath(txtGISFile_->text())
                                : d.CrossOptions[3];

    // The corner labels, the fill, the page and the GIS table belong to the frame
    // and the layers: only a whole drawing shows them.
    if (SSCrossTitles_->cellText(1, 6) != loadedTitle6_ || SSCrossTitles_->cellText(1, 7) != loadedTitle7_)
        redrawAllMark_ = true;
    // Compared with the stored text as loaded, so a stored "y" now written as "Y" also counts as a
    // change and forces a whole drawing.
    if (fill != loadedOptions_[1] || page != loadedOptions_[2] || gis != loadedOptions_[3])
        redrawAllMark_ = true;
    for (int r = 1; r <= TitleRows; ++r)
        d.CrossTitles[at(r)] = SSCrossTitles_->cellText(1, r);
    d.CrossOptions[1] = fill;
    d.CrossOptions[2] = page;
    d.CrossOptions[3] = gis;
    for (int i = 1; i <= 8; ++i)
        d.CrossScales[at(i)] = ui::toModel(txtScale_[at(i)]->text());

    // Every value is stored before the dialog closes; Cancel goes straight to reject and stores
    // nothing.
    accept();
    // A whole rebuild also redraws the titles, so it takes precedence; with neither mark set,
    // FileChanged is left untouched.
    if (redrawAllMark_) {
        docstate().FileChanged = 1;
        rebuildPage(tsectstart);
    } else if (titlesMark_) {
        docstate().FileChanged = 1;
        redrawcrosstitle();
    }
}

void showCrossTitles()
{
    // The dialog lives on the stack for the length of the modal run.
    frmCrossTitles dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
