#pragma once
// "Formations": the geologic formations by depth (name and short name) shown in the
// formation column.
#include <QDialog>

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

class frmFormations : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1046;
    static constexpr int GridRows = 80;

    explicit frmFormations(QWidget* parent = nullptr);

    // OK: a depth that is no formation bottom (not a number, above the one before...)
    // is refused at its cell; the grid into FormationTable, close, and when a cell was
    // edited rebuild the page's formation copies and redraw every FORM... column in
    // place; a formation the log does not show whole is said.
    void ok();

    grid::SpreadGrid* grid() const { return grid_; }
    bool changed() const { return changed_; }

private:
    void load();
    bool refusesFields(int count);

    grid::SpreadGrid* grid_ = nullptr; // SSFormations
    bool changed_ = false;
};

// Shows the dialog modally (menu item "Formations", request 12).
void showFormations(QWidget* parent);

} // namespace corvalis::dataentry
