#pragma once
// What several set-up dialogs share beyond the data-entry helpers: plain buttons and
// section headings, file requests in the central folder, the fill-pattern legend
// grid (LegendTable) and its fill and colour choosers, and drawing the open document
// again.
#include "base/Ui.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"

#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::setup {

// A button that is never the default: Enter in a box does not press it.
QPushButton* plainButton(QWidget* parent, const char* name, const char* caption);

// A label in the bold face of its parent's font: the heading of a group of boxes.
QLabel* boldLabel(QWidget* parent, const QString& text);

// Insert Row on a grid that holds a whole table: an empty row before the current one,
// refused with a message while the last row holds text (it would fall off the table).
// False when nothing was inserted.
bool insertRowWithinTable(grid::SpreadGrid* grid);

// Grids sized to their texts (dataentry/DialogSupport.h).
using dataentry::fitGridToText;
using dataentry::showGridCells;

// A text box at least wide enough for the text it was loaded with (and for six
// characters).
void fitBoxToText(QLineEdit* box);

// Opens a dialog at its design size, or larger where its layout needs more room to
// show every caption and the cells its grids ask for; centred as the set-up dialogs
// are. A dialog with a grid gets a size grip.
void placeAtDesignSize(QDialog* dialog, QSize design);

// An open or save request that starts in CentralFolder.
ui::FileDialogRequest centralFileRequest(const char* title, const char* filter, const char* defaultExtension = "");

// SSCrossLegend: columns "Fill Pattern", "Color", "Text" (12, 12, 24 wide) and rows
// 1..rows captioned by rowCaption in a caption column captionWidth wide.
grid::SpreadGrid* makeLegendGrid(QWidget* parent, int rows, const std::function<std::string(int)>& rowCaption,
                                 int captionWidth);

// LegendTable rows 1..rows into the grid and back. Loading shows the texts in the
// drawing's font (they are drawn) and applies ReplaceOnEdit.
void loadLegendTable(grid::SpreadGrid* grid, int rows);
void storeLegendTable(const grid::SpreadGrid* grid, int rows);

// btnChooseFill "Choose Fill " and btnChooseColor "Choose Color" followed by a
// stretch, added to row. They take no focus: the choosers act on the grid's current
// row, which must stay current.
struct ChooserButtons {
    QPushButton* fill = nullptr;
    QPushButton* color = nullptr;
};
ChooserButtons addChooserButtons(QWidget* parent, QBoxLayout* row);

// Shows the fill chooser (when given) and returns the chosen pattern name, or nothing
// when no pattern was chosen in this showing (an earlier answer never counts). The chooser answers with the pattern's screen copy
// "<pattern>_sc.bmp".
std::optional<std::string> chooseFillPattern(const std::function<void()>& showChooser);

// Shows the colour chooser (when given) and returns the colour chosen in this
// showing, or "".
std::string chooseColorName(const std::function<void()>& showChooser);

// Drawing the open document's page again (dataentry/PageRebuild.h): asked first while
// the user's additions to the drawing are unsaved, what it took off kept for Undo.
using dataentry::rebuildPage;
using dataentry::redrawOpenDocument;

} // namespace corvalis::setup
