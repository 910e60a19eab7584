#pragma once
// "Cross Section/Fence Diagram - Fill Pattern Legend": the legend label and thirty
// legend entries (fill pattern, colour, text) shared by cross sections and fence
// diagrams. OK redraws the legend block in place when something changed.
#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::setup {

class frmCrossLegend : public QDialog {
public:
    static constexpr int Rows = 30;

    explicit frmCrossLegend(QWidget* parent = nullptr);

    void Command1_Click();    // OK
    void btnChooseFill_Click();
    void btnChooseColor_Click();
    void btnEditMode_Click();

    // The choosers, shown modally; their answers are read from ChosenFill and
    // ChosenColorName afterwards. The fill chooser of the canvas editing and the
    // colour chooser of the set-up dialogs unless replaced (tests).
    std::function<void()> showFillChooser;
    std::function<void()> showColorChooser;

    grid::SpreadGrid* grid() const { return SSCrossLegend_; }
    bool modified() const { return modified_; }
    // The rows with text that the page of the drawing will not print ("" when every
    // such row prints), as the dialog shows it under the grid.
    QString rowsNotPrinted() const;

private:
    void Form_Load();
    void showRowsNotPrinted();

    grid::SpreadGrid* SSCrossLegend_ = nullptr;
    QLineEdit* txtLegend_ = nullptr;
    QLabel* lblNotPrinted_ = nullptr;
    bool modified_ = false;
};

// Shows frmCrossLegend modally.
void showCrossLegend();

} // namespace corvalis::setup
