#pragma once
// "Custom Header - Design Layout": the lines, pictures or white boxes, constant texts,
// variable texts and the two header heights of the user-designed page header.
#include <QDialog>

#include <array>

class QLineEdit;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

// What outlives the dialog: the text grid clicked last (1 constant texts, 2 variable
// texts, 0 none), the grid that Color... and Font... write into. Kept between showings.
struct HeaderDesignState {
    int TextTarget = 0;
};
HeaderDesignState& headerDesignState();
void resetHeaderDesignState();

class frmHeaderDesign : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1080;
    static constexpr int LineRows = 50;
    static constexpr int BitmapRows = 10; // the most pictures a header holds
    static constexpr int ConstTextRows = 50;
    static constexpr int VarTextRows = 100;

    explicit frmHeaderDesign(QWidget* parent = nullptr);

    // OK: every grid and both heights into the tables, close, then rebuild the page
    // (a height changed) or redraw the custom header (a cell changed).
    void ok();
    void browseFilename(); // btnFilename
    void chooseColor();    // btnColor
    void chooseFont();     // btnFont

    grid::SpreadGrid* lines() const { return SSLines_; }
    grid::SpreadGrid* bitmaps() const { return SSBMPFiles_; }
    grid::SpreadGrid* constTexts() const { return SSConstText_; }
    grid::SpreadGrid* varTexts() const { return SSVarText_; }
    QLineEdit* heightBox(int i) const { return txtHeaderHeight_[static_cast<size_t>(i)]; } // 1, 2
    bool heightsChanged() const { return heightsChanged_; }
    bool gridsChanged() const { return gridsChanged_; }

private:
    void load();
    grid::SpreadGrid* textTargetGrid() const;
    // A grid pasted beyond its table's rows: refuses OK with a message.
    bool referencesNameValues() const;
    bool fitsTable(grid::SpreadGrid* grid, int capacity, const char* label) const;

    grid::SpreadGrid* SSLines_ = nullptr;
    grid::SpreadGrid* SSBMPFiles_ = nullptr;
    grid::SpreadGrid* SSConstText_ = nullptr;
    grid::SpreadGrid* SSVarText_ = nullptr;
    std::array<QLineEdit*, 3> txtHeaderHeight_{}; // 1 "Page 1", 2 "Page 2+"
    bool heightsChanged_ = false;
    bool gridsChanged_ = false;
};

// Shows the dialog modally (menu item "Custom Header - Design Layout ", request 26).
void showHeaderDesign(QWidget* parent);

} // namespace corvalis::dataentry
