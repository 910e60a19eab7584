#pragma once
// "Column Setup": the report-part list of the open boring log, one grid row per
// column of the log from left to right. Every cell change goes straight into the
// document's ReportParts so that defaults, fixed widths, width limits and the total
// width show at once; OK rebuilds the page when a cell or the rows were changed.
#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QLabel;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis {
struct BoringTables;
}

namespace corvalis::setup {

class frmColumnSetup : public QDialog {
public:
    explicit frmColumnSetup(QWidget* parent = nullptr);
    ~frmColumnSetup() override;

    // The type names the Column Type drop-down offers, in order.
    static const std::array<const char*, 33>& columnTypeNames();

    bool ok();               // Command1; false when a row without a column type keeps it open
    void reject() override;  // Command2, Esc and the close box: the rows as they were
    void editColumnLegend(); // Command4: OK in full, then the column legend

    // The cell-change step of SSRepParts (public so a program edit can run it too).
    void cellChanged();

    grid::SpreadGrid* grid() const { return SSRepParts_; }
    bool changed() const { return changed_ != 0; }

private:
    void load();
    void showRowsInGrid(int count);
    void chooseType(int index);
    void insertRow();
    void deleteRow();

    grid::SpreadGrid* SSRepParts_ = nullptr;
    QLabel* lblWidth_ = nullptr;
    QComboBox* cboColumnType_ = nullptr;

    // The boring tables and FileChanged as they were at opening: Cancel puts them back
    // whole (rows, count, the widths BorTextChange derived and the total width).
    std::unique_ptr<BoringTables> saved_;
    int savedFileChanged_ = 0;
    std::array<std::string, 31> savedKeywords_{};
    int changed_ = 0;
};

// Shows frmColumnSetup modally.
void showColumnSetup();

} // namespace corvalis::setup
