#pragma once
// "Fence Information": the borings of a fence diagram with their plan coordinates and
// label options, the panels between pairs of borings, the nine scale texts and the
// report information (titles, layer fills, facing, page size, GIS file). OK stores
// everything and draws the whole diagram again when something changed.
#include <QDialog>

#include <array>
#include <string>

class QLineEdit;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::setup {

class frmFence : public QDialog {
public:
    // Every row the document holds; the fence diagram draws the first DrawnRows.
    static constexpr int BoringRows = 50;
    static constexpr int DrawnRows = 15;
    static constexpr int BoringColumns = 6;
    static constexpr int SectionRows = 20;
    static constexpr int ReportRows = 9;
    static constexpr int GisFileRow = 9; // of the report information
    static constexpr int ScaleBoxes = 9;

    explicit frmFence(QWidget* parent = nullptr);

    void Command1_Click(); // OK
    void btnEditMode_Click();

    grid::SpreadGrid* boringGrid() const { return SS1_; }
    grid::SpreadGrid* sectionGrid() const { return SS5_; }
    grid::SpreadGrid* reportGrid() const { return SS3_; }
    QLineEdit* scaleBox(int i) const { return txtScale_[static_cast<size_t>(i)]; } // 1..9
    bool modified() const { return modified_; }

private:
    void Form_Load();
    // A field whose text the fence diagram cannot use: told, made current, true.
    bool refusesFields();

    grid::SpreadGrid* SS1_ = nullptr;
    grid::SpreadGrid* SS5_ = nullptr;
    grid::SpreadGrid* SS3_ = nullptr;
    std::array<QLineEdit*, ScaleBoxes + 1> txtScale_{};
    // Fields 7 and 8 of every row, which the grid does not show: kept as loaded.
    std::array<std::array<std::string, 2>, BoringRows + 1> unshown_{};
    bool modified_ = false;
};

// Shows frmFence modally.
void showFence();

} // namespace corvalis::setup
