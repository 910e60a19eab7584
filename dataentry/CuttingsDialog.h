#pragma once
// "Sieve Analysis Cuttings": the sieve analysis of drill cuttings (percent fine,
// medium and coarse by depth) with the headings of the CUTTINGS and CUTTINGS-GRAPH
// columns and the graph's three fill patterns and rectangle height.
#include <QDialog>

#include <array>

class QLineEdit;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

class frmCuttings : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1057;
    static constexpr int GridRows = 100;

    explicit frmCuttings(QWidget* parent = nullptr);

    // OK: the grid and boxes into the tables, close, and when something was edited
    // redraw every CUTTINGS and CUTTINGS-GRAPH column in place.
    void ok();

    grid::SpreadGrid* grid() const { return grid_; }
    // txtHdg(i), i = 1..6 (object names "txtHdg1".."txtHdg6"); txtHdgG(i), i = 1..10
    // ("txtHdgG1".."txtHdgG10").
    QLineEdit* hdg(int i) const { return hdg_[static_cast<size_t>(i)]; }
    QLineEdit* hdgG(int i) const { return hdgG_[static_cast<size_t>(i)]; }
    bool changed() const { return changed_; }

private:
    void load();
    void markChanged();
    bool refusesFields(int count) const;

    grid::SpreadGrid* grid_ = nullptr; // SSCuttings
    std::array<QLineEdit*, 7> hdg_{};
    std::array<QLineEdit*, 11> hdgG_{};
    bool changed_ = false;
};

// Shows the dialog modally (menu item "Sieve Analyis Cuttings", request 11).
void showCuttings(QWidget* parent);

} // namespace corvalis::dataentry
