#pragma once
// "Custom Header - Enter Data": the values that the custom header's variable texts
// show, on five tabs shaped by the headings and prompts defined for them.
#include <QDialog>

#include <array>

class QTabWidget;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

class frmHeaderDataEntry : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1080;
    static constexpr int Tabs = 5;
    static constexpr int DataColumns = 5;
    static constexpr int DataRows = 10;
    static constexpr int RowTwips = 255; // height of a grid row, header row included

    explicit frmHeaderDataEntry(QWidget* parent = nullptr);

    // OK: every cell of every tab into HeaderData (cells outside a tab's shape as
    // empty texts), close, and when a cell was edited redraw the custom header.
    void ok();

    QTabWidget* tabs() const { return SSTab1_; }
    grid::SpreadGrid* grid(int tab) const { return ssData_[static_cast<size_t>(tab)]; } // 0..4
    bool changed() const { return changed_; }

private:
    void load();
    void shapeTab(int tab);

    QTabWidget* SSTab1_ = nullptr;
    std::array<grid::SpreadGrid*, Tabs> ssData_{};
    bool changed_ = false;
};

// Shows the dialog modally on tab HeaderDataTab (menu item "Custom Header - Enter
// Data", request 27 from a click on a drawn variable text).
void showHeaderDataEntry(QWidget* parent);

} // namespace corvalis::dataentry
