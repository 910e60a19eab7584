#pragma once
// "Introduction Page": the layout type, page title, site map and its title, legend
// label and the thirty rows of the fill-pattern legend of an introduction page. Every
// change marks the document changed at once; OK stores everything and draws the page
// again when something changed in this showing.
#include <QDialog>

#include <functional>

class QLineEdit;
class QRadioButton;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::setup {

class frmIntroInfo : public QDialog {
public:
    static constexpr int Rows = 30;

    explicit frmIntroInfo(QWidget* parent = nullptr);

    void Command1_Click(); // OK
    void Command4_Click(); // Browse map
    void btnChooseFill_Click();
    void btnChooseColor_Click();
    void btnEditMode_Click();
    void reject() override; // Cancel and the close box: FileChanged as it was

    // The choosers, shown modally; their answers are read from ChosenFill and
    // ChosenColorName afterwards (replaced by tests).
    std::function<void()> showFillChooser;
    std::function<void()> showColorChooser;

    grid::SpreadGrid* grid() const { return SSCrossLegend_; }
    bool modified() const { return modified_; }

private:
    void Form_Load();
    void change();

    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QLineEdit* txtIntroTitle_ = nullptr;
    QLineEdit* txtMapFile_ = nullptr;
    QLineEdit* txtMapTitle_ = nullptr;
    QLineEdit* txtLegend_ = nullptr;
    grid::SpreadGrid* SSCrossLegend_ = nullptr;
    bool loading_ = true;
    bool modified_ = false;
    int savedFileChanged_ = 0;
};

// Shows frmIntroInfo modally.
void showIntroInfo();

} // namespace corvalis::setup
