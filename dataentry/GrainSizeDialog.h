#pragma once
// "Grain Size & Lithology": the eight heading divisions of the grain-size graph, its
// two drawing options and the grain-size layers. OK writes everything back and, after
// an edit, redraws the grain-size graph and text columns in place.
#include "platform/ui/qt/CommandSink.h"

#include <QDialog>

class QCheckBox;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

class frmGrainSize : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1050;
    static constexpr int LayerRows = 100;
    static constexpr int LayerColumns = 12;

    explicit frmGrainSize(QWidget* parent = nullptr);

    // Command1: everything into the tables, close and, after an edit, mark the
    // document changed and redraw. False when the layers do not fit the table (the
    // dialog stays open).
    bool ok();

    grid::SpreadGrid* divisionGrid1() const { return divisions1_; } // SSGrainSize1
    grid::SpreadGrid* divisionGrid2() const { return divisions2_; } // SSGrainSize1b
    grid::SpreadGrid* layerGrid() const { return layers_; }         // SSGrainSize2
    bool changed() const { return changed_; }

    // The pattern name in a fill chooser result (the screen copy's file name).
    static std::string patternOfChosenFill(const std::string& chosenFill);

private:
    void load();
    void chooseFill();
    void chooseColor();
    void redraw();
    bool refusesFields(int used) const;

    grid::SpreadGrid* divisions1_ = nullptr;
    grid::SpreadGrid* divisions2_ = nullptr;
    grid::SpreadGrid* layers_ = nullptr;
    QCheckBox* useColor_ = nullptr;    // Check1
    QCheckBox* leftToRight_ = nullptr; // Check2
    bool changed_ = false;
    bool layerClicked_ = false;
};

// Shows the dialog modally (menu item mnuGrainSize, request 25).
void showGrainSize(QWidget* parent);

// Plugs mnuGrainSize into the main window.
void registerGrainSizeCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::dataentry
