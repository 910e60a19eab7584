/*
 * Edits the legend shared by cross sections and fence diagrams: the label kept in CrossTitles[10]
 * and a Rows-row grid that loadLegendTable fills and storeLegendTable writes back. Any edit to the
 * label or a cell sets modified_. Each cell edit also refreshes a note under the grid naming rows
 * with text that the page has no room for. The fill and colour buttons put the chooser's answer
 * into column 1 or 2 of the current row. OK stores both and closes, and only when modified_ is set
 * does it check colours, mark the document changed and redraw the legend; Cancel stores nothing.
 */
#include "setup/LegendDialog.h"

#include "canvasedit/FillChooser.h"
#include "dataentry/DialogSupport.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"
#include "sections/LegendBlock.h"
#include "boringlog/TextNotPrinted.h"
#include "drawing/PlotState.h"
#include "base/TextHelpers.h"
#include "setup/ColorChooser.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace corvalis::setup {

// Both choosers are replaceable members, called later through chooseFillPattern and
// chooseColorName, so a test can answer them without opening a window.
frmCrossLegend::frmCrossLegend(QWidget* parent)
    : QDialog(parent), showFillChooser([] { corvalis::showFillChooser(); }),
      showColorChooser([this] { showChooseColor(this); })
{
    using namespace dataentry;
    setObjectName(QStringLiteral("frmCrossLegend"));
    setWindowTitle(QStringLiteral("Cross Section/Fence Diagram - Fill Pattern Legend"));
    setModal(true);

    txtLegend_ = new QLineEdit(this);
    txtLegend_->setObjectName(QStringLiteral("txtLegend"));
    connect(txtLegend_, &QLineEdit::textChanged, this, [this] { modified_ = true; });
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Legend Label"), this));
    top->addWidget(txtLegend_, 1);
    top->addWidget(new QLabel(QStringLiteral("LEGEND"), this));
    QPushButton* editModeButton = makeEditModeButton(this);
    connect(editModeButton, &QPushButton::clicked, this, [this] { btnEditMode_Click(); });
    top->addWidget(editModeButton);

    SSCrossLegend_ = makeLegendGrid(this, Rows, legendRowCaption, 7);
    // Every cell edit both marks the dialog changed and recomputes the not-printed note, so the
    // note follows the user's typing cell by cell.
    connect(SSCrossLegend_, &grid::SpreadGrid::cellChanged, this, [this](int, int) {
        modified_ = true;
        showRowsNotPrinted();
    });
    // Which rows the drawing's page has no room for, as the user types them.
    lblNotPrinted_ = new QLabel(this);
    lblNotPrinted_->setObjectName(QStringLiteral("lblNotPrinted"));
    lblNotPrinted_->setWordWrap(true);

    auto* choosers = new QHBoxLayout;
    const ChooserButtons chooserButtons = addChooserButtons(this, choosers);
    connect(chooserButtons.fill, &QPushButton::clicked, this, [this] { btnChooseFill_Click(); });
    connect(chooserButtons.color, &QPushButton::clicked, this, [this] { btnChooseColor_Click(); });

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1026);
    connect(b.ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SSCrossLegend_, 1);
    layout->addWidget(lblNotPrinted_);
    layout->addLayout(choosers);
    layout->addLayout(buttons);

    // Form_Load runs after every connection is made, so the edits it makes while loading also fire
    // the handlers above.
    Form_Load();
    fitGridToText(SSCrossLegend_);
    showGridCells(SSCrossLegend_, 3, 12);
    placeAtDesignSize(this, QSize(426, 471)); // 6390 x 7065 twips
}

void frmCrossLegend::Form_Load()
{
    txtLegend_->setText(ui::fromModel(sectiondocs().CrossTitles[10]));
    loadLegendTable(SSCrossLegend_, Rows);
    // The label is drawn: show it in the drawing's font.
    dataentry::applyDefaultFont(txtLegend_);
    showRowsNotPrinted();
    // Cleared last because loading the label and the table fired the textChanged and cellChanged
    // handlers, which set the flag.
    modified_ = false;
}

QString frmCrossLegend::rowsNotPrinted() const
{
    const float pageWidth = plotstate().PageWidth;
    const int held = legendColumnsHeld();
    std::vector<std::string> rows;
    // Each legend column the page holds takes six rows, so the first row that does not print is 6
    // * held + 1. For example, held = 2 checks rows 13 to 30, and with text in rows 14 and 20 the
    // note names both captions and ends "do not print."
    for (int row = 6 * held + 1; row <= Rows; ++row)
        if (!Trim(SSCrossLegend_->cellText(3, row)).empty())
            rows.push_back(legendRowCaption(row));
    if (rows.empty())
        return {};
    return ui::fromModel("A page " + inchesText(pageWidth) + " in. wide holds legend columns 1 to " +
                         std::to_string(held) + ": " + listWords(rows) + (rows.size() == 1 ? " does" : " do") +
                         " not print.");
}

void frmCrossLegend::showRowsNotPrinted()
{
    lblNotPrinted_->setText(rowsNotPrinted());
    // Hiding the label when there is nothing to say keeps a blank line from standing under the
    // grid.
    lblNotPrinted_->setVisible(!lblNotPrinted_->text().isEmpty());
}

void frmCrossLegend::btnEditMode_Click()
{
    dataentry::toggleEditMode(SSCrossLegend_, {SSCrossLegend_});
}

void frmCrossLegend::btnChooseFill_Click()
{
    const std::optional<std::string> pattern = chooseFillPattern(showFillChooser);
    // No answer from the chooser leaves the grid and modified_ untouched.
    if (!pattern)
        return;
    // Without a current cell the first entry takes the fill, never the caption row.
    const int row = std::clamp(SSCrossLegend_->activeRow(), 1, Rows);
    // Column 1 holds the fill pattern of the row.
    SSCrossLegend_->setCellText(1, row, *pattern);
    modified_ = true;
}

void frmCrossLegend::btnChooseColor_Click()
{
    const std::string chosen = chooseColorName(showColorChooser);
    // An empty name means no colour was chosen, so nothing is written.
    if (chosen.empty())
        return;
    // As with the fill, an active row of 0 becomes row 1, and one past the end becomes Rows.
    const int row = std::clamp(SSCrossLegend_->activeRow(), 1, Rows);
    SSCrossLegend_->setCellText(2, row, chosen);
    modified_ = true;
}

void frmCrossLegend::Command1_Click()
{
    // The label and the table are stored whether or not anything changed; modified_ decides only
    // the checks and the redraw below.
    sectiondocs().CrossTitles[10] = ui::toModel(txtLegend_->text());
    storeLegendTable(SSCrossLegend_, Rows);

    accept();
    if (modified_) {
        MissingNames missing;
        // Column 2 of rows 1 to Rows goes to checkLegendColours under the heading "Color"; what it
        // collects in missing is reported by tell.
        checkLegendColours(SSCrossLegend_, 2, Rows, "Color", missing);
        missing.tell();
        // The redraw comes after the stores above, so it draws the values that were just kept.
        docstate().FileChanged = 1;
        redrawcrosslegend();
    }
}

void showCrossLegend()
{
    // The dialog lives on the stack only for the modal run; its results reach the program through
    // the stores in Command1_Click.
    frmCrossLegend dialog(dataentry::dialogParent());
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
