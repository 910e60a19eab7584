#pragma once
// The spreadsheet grid of the data-entry dialogs: a table of texts with rows and
// columns numbered from 1. Row 0 is the column-header row and column 0 the row-header
// column; their cells hold the captions. Cell texts are model text (Windows-1252),
// except in the rows and columns marked as holding file names.
#include <QColor>
#include <QSet>
#include <QWidget>

#include <cstdint>
#include <string>

class QTableWidget;

namespace corvalis::grid {

class SpreadTable;

class SpreadGrid : public QWidget {
    Q_OBJECT
public:
    explicit SpreadGrid(QWidget* parent = nullptr);
    SpreadGrid(int columns, int rows, QWidget* parent = nullptr);
    ~SpreadGrid() override;

    // Number of data rows and columns shown (GridRows, GridColumns).
    void setGridRows(int rows);
    void setGridColumns(int columns);
    int gridRows() const;
    int gridColumns() const;

    // One cell's text; row 0 or column 0 is a caption. Writing beyond the grid
    // enlarges it; reading beyond it gives an empty text. Program writes never raise
    // cellChanged.
    void setCellText(int column, int row, const std::string& text);
    std::string cellText(int column, int row) const;
    bool getCellText(int column, int row, std::string& value) const; // GetCellText

    // The cells of a column (row) that hold file names: each shows the name as the
    // system names the file, whatever its letters, and gives back the bytes it was
    // set to while its text is unchanged; a name typed or pasted there is kept as a
    // document stores a path (storedPath), not squeezed into Windows-1252.
    void setFileNameColumn(int column);
    void setFileNameRow(int row);

    // Last row (column) holding any text, 0 for an empty grid.
    int usedRowCount() const;
    int usedColumnCount() const;

    // The current cell (ActiveRow, ActiveColumn); 0 when there is none.
    int activeRow() const;
    int activeColumn() const;
    void setActiveCell(int column, int row);

    // Block settings (CellRow/CellColumn to BlockLastRow/BlockLastColumn with UseBlock).
    void setBlockFont(int column1, int row1, int column2, int row2, const std::string& fontName);
    void setDataFont(const std::string& fontName); // every data cell, present and future
    std::string cellFontName(int column, int row) const;
    void clearBlock(int column1, int row1, int column2, int row2); // GridAction 3 and 12

    // Row and column actions (GridAction 7, 5, 6, 4): an empty row/column before the
    // given one; removal moves the later rows/columns up/left. The grid keeps its size.
    void insertRowBefore(int row);
    void deleteRow(int row);
    void insertColumnBefore(int column);
    void deleteColumn(int column);

    // Clipboard of the selected block (GridAction 22, 23, 24): tab-separated lines.
    void copyBlock();
    void cutBlock();   // copies, then empties the block (raises cellChanged)
    void pasteBlock(); // from the current cell on (raises cellChanged)

    // EditMode: whether the current cell is being edited. Putting true opens the
    // editor on the current cell (in a grid without the focus: as soon as it gets
    // the focus); false commits and closes it.
    //
    // Typing into a selected cell replaces its text or adds to it as ReplaceOnEdit
    // says, whichever way the letters come: a key's text, a letter made with a dead
    // key or a compose sequence, an input method's commit. F2 and a double-click edit
    // it in place (the caret after the text, or where it was clicked), and a click in
    // the open editor moves the caret.
    bool editMode() const;
    void setEditMode(bool on);

    // ReplaceOnEdit: true, typing into a cell (or into the editor EditMode opens)
    // replaces its text; false, adds to it.
    void setReplaceOnEdit(bool replace);
    bool replaceOnEdit() const;

    // Column width in characters of the grid's font (ColumnWidth); column 0 is the
    // row-header column.
    void setColumnWidth(int column, double characters);

    // Back colour of one cell as a colour number (red + 256 green + 65536 blue).
    void setBackColor(int column, int row, uint32_t colour);
    uint32_t backColor(int column, int row) const; // white when never set

    // A user edit of one cell as if typed and committed: sets the text and raises
    // cellChanged when the text differs (also used by keyboard-free tests).
    void userSetCellText(int column, int row, const std::string& text);

    QTableWidget* table() const; // the inner table (focus, keys, tests)

    // Room for every column and up to 20 rows.
    QSize sizeHint() const override;
    // A grid of up to SmallGridColumns columns (SmallGridRows rows) asks for room for
    // all of them, so a dialog never opens with one cut off.
    QSize minimumSizeHint() const override;
    static constexpr int SmallGridColumns = 6;
    static constexpr int SmallGridRows = 11;

    // Pixels a column needs to show its heading whole (bold, as the current column's).
    int headingWidth(int column) const;

signals:
    // The user changed the text of a cell (not raised by program writes).
    void cellChanged(int column, int row);
    // A cell was clicked.
    void cellClicked(int column, int row);
    // The grid (or its editor) received the focus.
    void gotFocus();

private:
    friend class SpreadTable;
    static constexpr int HeadingSlack = 4;
    void ensureSize(int column, int row);
    void fitHeading(int column);
    // The letter headings (not the captions) named again by their columns' places.
    void reletterColumns();
    void setTextNoSignal(int column, int row, const QString& text);
    QString textAt(int column, int row) const;
    bool holdsFileNames(int column, int row) const;
    // A cell's text as the grid shows it, and the shown text as the cell gives it back.
    QString shownText(int column, int row, const std::string& text) const;
    std::string storedText(int column, int row, const QString& text) const;
    // A user's change of one cell (typed, pasted, cut or deleted).
    void userSetText(int column, int row, const QString& text);

    SpreadTable* table_;
    bool replaceOnEdit_ = true;
    bool pendingEdit_ = false;
    QString dataFont_;
    QSet<int> fileNameColumns_;
    QSet<int> fileNameRows_;
};

} // namespace corvalis::grid
