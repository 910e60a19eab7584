#pragma once
// "General Parameters": the definitions of the 20 general parameters and their values
// by depth. OK writes both grids back and, after an edit, redraws every
// general-parameter column (values, graphs, multi-parameter graphs) in place.
#include "platform/ui/qt/CommandSink.h"

#include <QDialog>

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

class frmGenPar : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1049;
    static constexpr int ParameterRows = 20;
    static constexpr int ParameterColumns = 12;
    static constexpr int DataRows = 200;
    static constexpr int DataColumns = 21;

    explicit frmGenPar(QWidget* parent = nullptr);

    // Command1: the grids into the tables, close and, after an edit, redraw. False
    // when the data do not fit the table (the dialog stays open).
    bool ok();

    grid::SpreadGrid* setupGrid() const { return setup_; } // SSP2Setup
    grid::SpreadGrid* dataGrid() const { return data_; }   // SSPar
    bool changed() const { return changed_; }

private:
    void load();
    void fillGrids();
    bool refusesFields(int used) const;
    void copyNames();
    void chooseColor();
    void markEdited();
    void rowsMoved();
    void redraw();

    grid::SpreadGrid* setup_ = nullptr;
    grid::SpreadGrid* data_ = nullptr;
    grid::SpreadGrid* lastClicked_ = nullptr;
    bool changed_ = false;
};

// Shows the dialog modally (menu item mnuGenPar, request 10).
void showGenPar(QWidget* parent);

// Plugs mnuGenPar into the main window.
void registerGenParCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::dataentry
