#pragma once
// "Cross Section Titles and Format Information": the seven title texts, the layer
// fill, the page size, the GIS table and the two scales of the open cross section.
// OK draws the whole section again, or only its title block when nothing else changed.
#include <QDialog>

#include <array>
#include <string>

class QLineEdit;
class QRadioButton;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::setup {

class frmCrossTitles : public QDialog {
public:
    static constexpr int TitleRows = 7;

    explicit frmCrossTitles(QWidget* parent = nullptr);

    void Command1_Click(); // OK
    void btnEditMode_Click();

    grid::SpreadGrid* grid() const { return SSCrossTitles_; }
    bool titlesMark() const { return titlesMark_; }
    bool redrawAllMark() const { return redrawAllMark_; }

private:
    void Form_Load();

    grid::SpreadGrid* SSCrossTitles_ = nullptr;
    std::array<QRadioButton*, 3> optFill_{};
    std::array<QRadioButton*, 3> optPage_{};
    QLineEdit* txtPageSize_ = nullptr;
    QLineEdit* txtGISFile_ = nullptr;
    std::array<QLineEdit*, 9> txtScale_{}; // 1..8
    bool titlesMark_ = false;
    bool redrawAllMark_ = false;
    // As loaded: CrossTitles 6 and 7, CrossOptions 1 to 3.
    std::string loadedTitle6_, loadedTitle7_;
    std::array<std::string, 4> loadedOptions_{};
};

// Shows frmCrossTitles modally.
void showCrossTitles();

} // namespace corvalis::setup
