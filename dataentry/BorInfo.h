#pragma once
// "Boring Information": the 30 prompt and text pairs of the boring-information blocks,
// in three grids of ten rows.
#include <QDialog>

#include <array>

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
    int lastGrid_ = 1;
    int changed_ = 0;
};

// The second-row flag of a boring-information block drawn in a header slot.
int borInfoSecondRow(int slot);

void showBorInfo();

} // namespace corvalis::dataentry
