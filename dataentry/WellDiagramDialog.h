#pragma once
// "Well Diagram/Water Levels": the well record of the boring (general well
// information, outer and inner layers, the diagram's labels and the water depths).
#include <QDialog>

#include <string>

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

// What outlives the dialog: the grid clicked last (1 general information, 2 outer
// layers, 3 inner layers; 0 before any), which the fill and colour choosers write to.
struct WellDiagramState {
    int TargetGrid = 0;
};
WellDiagramState& wellDiagramState();
void resetWellDiagramState();

class frmWellDiagram : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 1067;
    static constexpr int LayerRows = 30;

    explicit frmWellDiagram(QWidget* parent = nullptr);

    // OK: the five grids into the tables, close, and when something changed redraw
    // the well-diagram columns and, when the water levels moved, the water columns.
    void ok();
    // Defaults (Command4), Choose Color (Command5), Choose Fill Pat. (Command6).
    void defaults();
    void chooseColor();
    void chooseFill();

    grid::SpreadGrid* genWellInfo() const { return gen_; }
    grid::SpreadGrid* outerLayers() const { return outer_; }
    grid::SpreadGrid* innerLayers() const { return inner_; }
    grid::SpreadGrid* wellLabels() const { return labels_; }
    grid::SpreadGrid* waterLevels() const { return water_; }
    bool changed() const { return changed_; }

    // WellInfo 12..14 and the first inner layer's start depth, joined.
    static std::string waterLevelSignature();

private:
    void load();
    bool refusesFields() const;
    grid::SpreadGrid* targetLayerGrid() const;

    grid::SpreadGrid* gen_ = nullptr;    // SSGenWellInfo
    grid::SpreadGrid* outer_ = nullptr;  // SSOuterLay
    grid::SpreadGrid* inner_ = nullptr;  // SSInnerLay
    grid::SpreadGrid* labels_ = nullptr; // SSWellLabels
    grid::SpreadGrid* water_ = nullptr;  // SSWaterLevels
    bool changed_ = false;
    std::string signature_;
    std::string note_;   // the water-level legend's note at load
};

// Shows the dialog modally (menu item "Well Diagram/Water Levels", request 15).
void showWellDiagram(QWidget* parent);

} // namespace corvalis::dataentry
