#pragma once
// "Column Legend": the four legends a boring log can show in the heading of its
// description column (sample boxes, water levels, two text legends), each with a
// title, a few rows and a use flag; at most two may be in use. The sample boxes' fill
// patterns also fill sample conditions 1 to 4 of the sample column.
#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::setup {

class frmColumnLegend : public QDialog {
public:
    explicit frmColumnLegend(QWidget* parent = nullptr);

    // DefaultFont for the four title boxes and the text cells of the four grids.
    void AssignLegendFont();

    void ok();         // Command1
    void chooseFill(); // Command4 "Choose Fill..."
    void editMode();   // btnEditMode

    // Shows the fill chooser; ChosenFill holds its answer afterwards. The fill
    // chooser of the canvas editing unless replaced (tests).
    std::function<void()> showFillChooser;

    grid::SpreadGrid* legendGrid(int index) const { return SSDescLegend_[static_cast<size_t>(index)]; }
    bool changed() const { return changed_; }
    int focusedGrid() const { return focusedGrid_; }

private:
    void load();

    std::array<grid::SpreadGrid*, 5> SSDescLegend_{}; // 1..4
    std::array<QLineEdit*, 5> Text_{};                // Text1..Text4
    std::array<QCheckBox*, 5> Check_{};               // Check1..Check4
    bool changed_ = false;
    int focusedGrid_ = 0; // 0: no grid had the focus yet
};

// Shows frmColumnLegend modally.
void showColumnLegend();

} // namespace corvalis::setup
