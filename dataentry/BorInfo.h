#pragma once
// "Boring Information": the 30 prompt and text pairs of the boring-information blocks,
// in three grids of ten rows.
#include <QDialog>

#include <array>
#include <string>

class QLabel;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

class frmBorInfo : public QDialog {
public:
    explicit frmBorInfo(QWidget* parent = nullptr);

    void ok();
    void editMode();
    bool changed() const { return changed_ != 0; }

private:
    void load();

    std::array<grid::SpreadGrid*, 4> grids_{}; // SSInfo(1..3)
    QLabel* printedLabel_ = nullptr;          // which rows the page's header prints
    std::array<bool, 31> printed_{};          // by row, 1..30
    std::array<std::string, 31> loaded_{};    // each row's prompt and text as loaded
    int lastGrid_ = 1;
    int changed_ = 0;
};

// "rows 1-5 and 11-15": the rows marked in rows (1..30), as runs.
std::string rowRuns(const std::array<bool, 31>& rows);

// The second-row flag of a boring-information block drawn in a header slot.
int borInfoSecondRow(int slot);

void showBorInfo();

} // namespace corvalis::dataentry
