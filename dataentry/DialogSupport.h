#pragma once
// What the data-entry dialogs share: placement, the standard buttons and their
// captions, the Edit menu row commands, Edit Mode, the memo margin buttons, the
// settings every dialog applies when it loads, and the redraw loops over report parts
// and header slots.
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QDialog;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace corvalis::grid {
class SpreadGrid;
}
namespace corvalis::memo {
class Memo;
}

namespace corvalis::dataentry {

// Object name of a control-array member: "txtScale(6)", "SSInfo(1)".
QString arrayName(const char* name, int index);

// The whole-number value of a stored check-box or option entry (" 1", "0", ""); an
// entry too large for a whole number counts as 0 instead of failing the load.
int wholeValue(const std::string& text);

// What a list of stored memo lines holds: notes, or remarks whose depth markers (a line
// beginning with "-") stand on lines of their own.
enum class StoredLines { Notes, Remarks };

// Joins stored memo lines into the memo text. The program's own lines carry their
// breaks: a line the memo broke keeps the blank at which it was broken and is appended
// as it is; a line ending in the paragraph mark (0xB6) gives its text and CR LF. A line
// ending in neither was written by another tool (or lost its blank in a file form that
// trims it): it is joined to the next with a blank, and an empty line between such
// lines is a blank line between paragraphs. Empty lines at the end are dropped.
std::string joinStoredLines(const std::vector<std::string>& lines, StoredLines kind = StoredLines::Notes);

// The parent for a dialog shown from a menu item: the active window, if any.
QWidget* dialogParent();

// The one way a data-entry dialog is shown: modally; then afterClose (work that must
// wait until the dialog is closed, such as a redraw after deleting it) gets the result;
// then every shown window repaints, so the blocks a dialog redrew in place reach the
// screen at once instead of at the next unrelated repaint.
int execDialog(QDialog& dialog, const std::function<void(int result)>& afterClose = {});
// Repaints every shown widget (a canvas view paints from its drawing on each paint).
void repaintWindows();

// Cancel and the close box put the document's changed mark back as it was at this
// call (the dialog's loading) when the document's tables are as they were then: for
// dialogs that mark the document as their cells change, though Cancel stores nothing.
// What a dialog wrote through at once (a renamed parameter) keeps the mark.
void restoreChangedMarkOnCancel(QDialog* dialog);

// Names that a dialog writes into the document as they are typed (the parameter
// names), which Cancel keeps: said when the dialog is cancelled with names changed
// since this call, so that the user knows they stay. nameOf(n): name n (1..count) as
// the document holds it; `what`: their kind ("Soil sample parameter").
void sayNamesKeptOnCancel(QDialog* dialog, int count, std::function<std::string(int)> nameOf, const std::string& what);

// Places a window: left = (screen width - window width) x 0.5, top = (screen height -
// window height) x 0.35. Call after the window has its final size.
void placeDialog(QWidget* window);

// Sizes a large window: on a screen 12000 twips wide or less, 90% of the available
// area in each direction; otherwise its design size in twips.
void sizeForScreen(QWidget* window, int widthTwips, int heightTwips);

// Command1 "OK", Command2 "Cancel", Command3 "Help" and, when followOn is not empty,
// Command4 with that caption, added to row in that order; OK is the default button.
// Help calls ui().showHelp(helpContext); the others are left for the dialog to connect.
struct StandardButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* help = nullptr;
    QPushButton* followOn = nullptr;
};
StandardButtons addStandardButtons(QWidget* parent, QBoxLayout* row, int helpContext, const QString& followOn = {});

// btnEditMode "Edit Mode". It takes no focus, so a grid's open editor stays open when
// it is clicked.
QPushButton* makeEditModeButton(QWidget* parent);

// Edit Mode: invert the reference grid's edit mode and put the result into every grid.
void toggleEditMode(grid::SpreadGrid* reference, const std::vector<grid::SpreadGrid*>& grids);

// The bottom row of a dialog that edits one grid at a time: btnEditMode, a stretch, then
// OK, Cancel and Help, added to layout. Edit Mode toggles the grid current() names.
StandardButtons addEditModeButtonRow(QWidget* parent, QBoxLayout* layout, int helpContext,
                                     std::function<grid::SpreadGrid*()> current);

// The bottom row of a dialog with several grids: OK, Cancel, Help (and the follow-on
// button) centred, btnEditMode at the right end, added to layout. Edit Mode toggles
// all grids, the first one's mode being the reference.
StandardButtons addCentredButtonRow(QWidget* parent, QBoxLayout* layout, int helpContext,
                                    std::vector<grid::SpreadGrid*> grids, const QString& followOn = {});

// The "Edit" menu with mnuInsertRow "Insert Row" and the delete item (mnuDeleteRow,
// or mnuDelete in the grain-size dialog) "Delete Row", in a menu bar placed at the
// top of layout. The actions are left for the dialog to connect.
struct EditMenu {
    QMenuBar* bar = nullptr;
    QMenu* menu = nullptr;
    QAction* insertRow = nullptr;
    QAction* deleteRow = nullptr;
};
EditMenu addEditMenu(QWidget* parent, QBoxLayout* layout, const QString& deleteName = QStringLiteral("mnuDeleteRow"));

// Row commands on a grid's current row: an empty row before it, or its removal. A
// grid without a current row is left alone. Insert Row is refused, with a message
// naming the limit, when it would push a used row beyond `capacity` rows. Both return
// whether the grid's rows changed; the dialog marks that as an edit.
inline constexpr int NoRowLimit = 1 << 30;
bool insertRowAtActive(grid::SpreadGrid* grid, int capacity = NoRowLimit);
bool deleteRowAtActive(grid::SpreadGrid* grid);

// OK's check that a grid's used rows fit its table: otherwise a message naming the
// limit ("At most 80 formations can be entered. ...") and false, before anything is
// stored. `what` names the rows in the plural.
bool rowsFit(const grid::SpreadGrid* grid, int capacity, const std::string& what);

// Loading settings: DefaultFont on the block of data cells (columns 1..lastColumn,
// rows 1..lastRow), ReplaceOnEdit from CellEditMode ("1" replaces).
void applyGridSettings(grid::SpreadGrid* grid, int lastColumn, int lastRow);
// DefaultFont, when set, on columns column1..column2 of rows 1..lastRow.
void applyDefaultFont(grid::SpreadGrid* grid, int column1, int column2, int lastRow);
void applyReplaceOnEdit(grid::SpreadGrid* grid);
// Widens the caption column and every data column of a grid to its widest text
// (captions, headings and the cells as loaded), so that no text shows cut.
void fitGridToText(grid::SpreadGrid* grid);
// Makes a grid at least wide enough for its caption column and its first `columns`
// data columns, and high enough for its heading and `rows` whole rows; the dialog's
// layout then opens the dialog at least that large.
void showGridCells(grid::SpreadGrid* grid, int columns, int rows);
// DefaultFont on a text box, memo or any widget showing printed text.
void applyDefaultFont(QWidget* widget);
void applyDefaultFont(memo::Memo* memo);

// The margin buttons of a memo dialog: cmdAdj1 "<", the label " rt. margin", cmdAdj2
// ">" and Command5 "reset", acting on TextAdjust entry `entry` and the memo's width.
// Each sets TextAdjustChanged and calls onChanged (the dialog's changed flag).
// allowWiden, when given, is asked before ">" acts (it shows its own refusal).
struct MarginButtons {
    QPushButton* narrower = nullptr; // cmdAdj1
    QPushButton* wider = nullptr;    // cmdAdj2
    QPushButton* reset = nullptr;    // Command5
    QLabel* label = nullptr;
};
MarginButtons addMarginButtons(QWidget* parent, QBoxLayout* row, memo::Memo* memo, int entry,
                               std::function<void()> onChanged, std::function<bool()> allowWiden = {});

// The dialogs of the set-up subsystem that follow-on buttons open ("Edit Layout",
// "Choose Columns", "Edit Condition Fill Patterns"). The application installs them;
// an empty one is skipped.
struct FollowOnDialogs {
    std::function<void()> showLayout;       // frmLayout
    std::function<void()> showColumnSetup;  // frmColumnSetup
    std::function<void()> showColumnLegend; // frmColumnLegend
};
FollowOnDialogs& followOnDialogs();
void resetFollowOnDialogs();

// OK runs ok, Cancel rejects; the follow-on button runs ok and then, once ok closed
// the dialog, opens the set-up dialog `next` of followOnDialogs(), looked up at the
// click.
void connectStandardButtons(QDialog* dialog, const StandardButtons& buttons, const std::function<void()>& ok,
                            std::function<void()> FollowOnDialogs::*next);

// Report parts 1..ReportPartCount whose keyword in capitals equals (or, for the
// prefix form, begins with) the given text: draw(n, Val(field 2 of part n)).
void forEachPartNamed(const std::string& keyword, const std::function<void(int part, float width)>& draw);
void forEachPartStartingWith(const std::string& prefix, const std::function<void(int part, float width)>& draw);

// True when some header slot 1..12 holds one of the item codes.
bool headerShowsItem(const std::vector<int>& codes);

// Header blocks in place: the drawing origin := the saved page-header origin (entry
// 33); for each slot 1..12 the current point moves to the slot (plot command S) and
// draw(slot, item code) is called.
void redrawHeaderSlots(const std::function<void(int slot, int code)>& draw);

} // namespace corvalis::dataentry
