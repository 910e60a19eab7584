/*
 * Gathers widget, grid and chooser helpers that the set-up dialogs share. The grid helpers address
 * cells as (column, row), with row 0 and column 0 holding captions, so data runs from 1. A legend
 * dialog builds its grid with makeLegendGrid, fills it with loadLegendTable and writes it back
 * with storeLegendTable, each covering rows 1..rows and columns 1..3 of the section documents'
 * LegendTable. Both chooser helpers clear the shared answer before showing a chooser and read it
 * afterwards, so they return only a choice made in that showing.
 */
#include "setup/SetupSupport.h"

#include "canvasedit/EditingState.h"
#include "dataentry/DialogSupport.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"
#include "setup/ColorChooser.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace corvalis::setup {

namespace {
// Converts the 1-based int indices used with the grids into the size_t the std::array members
// take.
size_t at(int i) { return static_cast<size_t>(i); }
} // namespace

QPushButton* plainButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* boldLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

bool insertRowWithinTable(grid::SpreadGrid* grid)
{
    // Row 0 is the caption row, so a current row below 1 means no data row is current and nothing
    // is inserted.
    if (!grid || grid->activeRow() < 1)
        return false;
    const int last = grid->gridRows();
    // Every column of the last row is checked, and text in any one of them refuses the insert.
    for (int c = 1; c <= grid->gridColumns(); ++c)
        if (!grid->cellText(c, last).empty()) {
            ui::msgbox("The table is full: its last row is in use.  Delete a row before inserting one.");
            return false;
        }
    grid->insertRowBefore(grid->activeRow());
    return true;
}

void fitBoxToText(QLineEdit* box)
{
    // The frame and the text margins of a box.
    constexpr int padding = 14;
    // Room for a short number (six characters) even when empty.
    const int text = std::max(box->fontMetrics().horizontalAdvance(box->text()), 6 * box->fontMetrics().averageCharWidth());
    // Only widens, so a larger minimum set earlier stays. For example, 30 px of text with a 7 px
    // average character gives max(30, 42) + 14 = 56.
    box->setMinimumWidth(std::max(box->minimumWidth(), text + padding));
}

void placeAtDesignSize(QDialog* dialog, QSize design)
{
    // Activated first so that minimumSizeHint reflects the laid-out children before the size is
    // chosen.
    if (QLayout* layout = dialog->layout())
        layout->activate();
    // Each dimension takes the largest of the design size, the layout's hint and any minimum
    // already set.
    dialog->resize(design.expandedTo(dialog->minimumSizeHint()).expandedTo(dialog->minimumSize()));
    // A dialog with a grid can be made larger to see more of it.
    if (dialog->findChild<grid::SpreadGrid*>())
        dialog->setSizeGripEnabled(true);
    // Placed only after the final size is set.
    dataentry::placeDialog(dialog);
}

ui::FileDialogRequest centralFileRequest(const char* title, const char* filter, const char* defaultExtension)
{
    ui::FileDialogRequest r;
    r.title = title;
    r.filter = filter;
    r.defaultExtension = defaultExtension;
    // Read from the settings at each call, so a changed CentralFolder applies to the next request.
    r.folder = settings().CentralFolder;
    return r;
}

grid::SpreadGrid* makeLegendGrid(QWidget* parent, int rows, const std::function<std::string(int)>& rowCaption,
                                 int captionWidth)
{
    // Three data columns and rows 1..rows, plus the caption column and caption row filled in
    // below.
    auto* grid = new grid::SpreadGrid(3, rows, parent);
    grid->setObjectName(QStringLiteral("SSCrossLegend"));
    grid->setCellText(1, 0, "Fill Pattern");
    grid->setCellText(2, 0, "Color");
    grid->setCellText(3, 0, "Text");
    for (int r = 1; r <= rows; ++r)
        grid->setCellText(0, r, rowCaption(r));
    grid->setColumnWidth(0, captionWidth);
    grid->setColumnWidth(1, 12);
    grid->setColumnWidth(2, 12);
    grid->setColumnWidth(3, 24);
    return grid;
}

void loadLegendTable(grid::SpreadGrid* grid, int rows)
{
    const SectionDocuments& d = sectiondocs();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 3; ++c)
            grid->setCellText(c, r, d.LegendTable[at(r)][at(c)]);
    const std::string& font = settings().DefaultFont;
    // Only the Text column gets the drawing font, and only when DefaultFont is not blank.
    if (!Trim(font).empty())
        grid->setBlockFont(3, 1, 3, rows, font);
    dataentry::applyReplaceOnEdit(grid);
}

void storeLegendTable(const grid::SpreadGrid* grid, int rows)
{
    SectionDocuments& d = sectiondocs();
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 3; ++c)
            d.LegendTable[at(r)][at(c)] = grid->cellText(c, r);
}

ChooserButtons addChooserButtons(QWidget* parent, QBoxLayout* row)
{
    ChooserButtons b;
    b.fill = plainButton(parent, "btnChooseFill", "Choose Fill ");
    b.color = plainButton(parent, "btnChooseColor", "Choose Color");
    b.fill->setFocusPolicy(Qt::NoFocus);
    b.color->setFocusPolicy(Qt::NoFocus);
    row->addWidget(b.fill);
    row->addWidget(b.color);
    row->addStretch(1);
    return b;
}

std::optional<std::string> chooseFillPattern(const std::function<void()>& showChooser)
{
    // Every showing starts without an answer: closed without a choice, it gives none.
    editingstate().ChosenFill.clear();
    if (showChooser)
        showChooser();
    const std::string& chosen = editingstate().ChosenFill;
    // For example, "clay_sc.bmp" gives "clay": the name is everything before the first underscore,
    // and an answer without an underscore gives nothing.
    const size_t underscore = chosen.find('_');
    if (chosen.empty() || underscore == std::string::npos)
        return std::nullopt;
    return chosen.substr(0, underscore);
}

std::string chooseColorName(const std::function<void()>& showChooser)
{
    // Clears the shared answer first, as chooseFillPattern does, so an earlier choice is never
    // returned.
    resetColorChoice();
    if (showChooser)
        showChooser();
    return colorchoice().ChosenColorName;
}

} // namespace corvalis::setup
