#pragma once
// The working state of the section drawings (cross sections and fence diagrams),
// filled by each driver's reader and consumed by the drawing procedures of the same
// run. One instance, reached through sectionstate(); it survives between drawings.
//
// Per-boring tables are indexed by boring 1..50 (cell 0 unused); layer tables by
// [boring][layer 1..100]. Read layer slots through layerDepth()/layerPattern(), which
// refuse a slot beyond the table with error 9 (the look-ahead of the layer matching).
//
// Kept elsewhere, not duplicated here: TitleOffsetX, SymbolWidth, BoringBottomDepth,
// PageSizeCode and the saved block origins ColumnOriginX/Y (logpage()); PageWidth,
// PageHeight, FillsToBack, the group and object names and the progress counters
// (plotstate()).
#include "drawing/LabelPlacement.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvalis {

struct SectionState {
    static constexpr int MaxBorings = 50;
    static constexpr int MaxLayers = 100;
    static constexpr int MaxPanels = 20;
    using PerBoringF = std::array<float, MaxBorings + 1>;
    using PerBoringI = std::array<int16_t, MaxBorings + 1>;
    using PerBoringS = std::array<std::string, MaxBorings + 1>;

    // Shared by cross section and fence.
    int16_t SectionBorCount = 0;
    PerBoringS SectionBorFiles{};
    PerBoringF SectionWaterDepths{};
    PerBoringI SectionLabelAtBottom{};
    int16_t SectionFillLayers = 0;
    int16_t SectionUseGIS = 0;
    std::string SectionGISPath;
    float SectionVertRange = 0;
    PerBoringI SectionLayerCounts{};
    std::array<std::array<float, MaxLayers + 1>, MaxBorings + 1> SectionLayerDepths{};
    std::array<std::array<std::string, MaxLayers + 1>, MaxBorings + 1> SectionLayerPatterns{};
    PerBoringF SectionTopElevations{};   // top of casing: surface elevation + stick-up
    PerBoringF SectionStickUps{};
    PerBoringF SectionBottomDepths{};    // fence: borehole bottom depth
    PerBoringF SectionWaterPointX{};     // canvas units
    PerBoringF SectionWaterPointY{};
    std::string SectionLabelText;        // label of the boring being drawn
    PerBoringI SectionGISRows{};
    PerBoringF SectionColumnLeft{};      // canvas units: the column's drawn extent
    PerBoringF SectionColumnRight{};
    PerBoringF SectionColumnTop{};
    PerBoringF SectionColumnBottom{};

    // Cross section.
    PerBoringF CrossDistances{};         // Distance less Start Distance
    // Why a boring is not drawn (0: it is drawn). Such a boring draws nothing (column,
    // labels, water level, parameter boxes) and the fills join its neighbours past it.
    enum LeftOut : int16_t { Drawn = 0, NothingRead = 1, NotPlaced = 2, BeyondScale = 3 };
    PerBoringI CrossLeftOut{};
    PerBoringF CrossLabelOffsetX{};
    PerBoringF CrossLabelOffsetY{};
    PerBoringS CrossSecondLabels{};
    PerBoringF CrossAzimuths{};
    PerBoringF CrossInclines{};
    PerBoringF CrossApparentInclines{};
    PerBoringF CrossDepthFactors{};
    int16_t CrossFillInside = 0;
    std::array<int16_t, 3> CrossParamTypes{};    // boxes 1..2: kind 0..4
    std::array<int16_t, 3> CrossParamNumbers{};
    std::array<float, 3> CrossParamWidths{};
    float CrossBoreWidth = 0;
    float CrossLabelFontSize = 0;
    float CrossHorzRange = 0;
    float CrossVertFactor = 0;           // elevation units per inch
    float CrossHorzFactor = 0;           // distance units per inch
    // The scales as drawn: those of the document, or what a range or increment that
    // cannot be drawn was replaced by (said in the drawing's note).
    float CrossTopElevation = 0;
    float CrossStartDistance = 0;        // CrossDistances are measured from it
    float CrossVertIncrement = 0;
    float CrossHorzIncrement = 0;
    std::vector<int> CrossBoxesWithoutRoom;  // borings whose parameter boxes found no place
    bool CrossBoxesFreed = false;            // boxes went with their names, leaving room

    // Layer matching between neighbouring borings (and the GIS layer fills).
    std::array<float, MaxBorings + 1> SectionFillX{};
    std::array<float, MaxBorings + 1> SectionSurfaceY{};
    float BoreWidthUnits = 0;
    float LayerTolerance = 0;
    int16_t LeftLayer = 0;
    int16_t RightLayer = 0;
    int16_t FillLayer = 0;
    std::array<float, 13> FillPolyX{};
    std::array<float, 13> FillPolyY{};
    int16_t CurPanel = 0;
    int16_t CurPanelLeft = 0;
    int16_t CurPanelRight = 0;

    // Fence diagram: plan positions, panels and scales.
    PerBoringF FenceX{};
    PerBoringF FenceY{};
    // The plan position less the starts as the fence's list or GIS table gives it,
    // before the plan turns: what the plan range must hold.
    PerBoringF FencePlanX{};
    PerBoringF FencePlanY{};
    PerBoringI FenceLabelBoring{};
    int16_t FenceSecCount = 0;
    std::array<int16_t, MaxPanels + 1> FenceSecLeft{};
    std::array<int16_t, MaxPanels + 1> FenceSecRight{};
    float FenceXStart = 0;
    float FenceXEnd = 0;
    float FenceXYIncrement = 0;
    float FenceYStart = 0;
    std::string FenceXYLabel;
    float FenceVStart = 0;
    float FenceVEnd = 0;
    float FenceVIncrement = 0;
    int16_t FenceFacing = 0;
    int16_t FenceRotation = 0;
    float FencePlanRange = 0;
    float FencePlanDepth = 0;
    float FenceAxisLength = 0;
    float FenceGridSize = 0;

    // The labels of the drawing being built, placed together once it stands
    // (drawing/LabelPlacement.h), and where its plot area's objects begin.
    struct Label {
        int id = 0;                   // the text object
        LabelMoves moves = LabelMoves::Stay;
        std::vector<int> companions;  // objects that move with it
        int rank = 0;                 // placed in rank order: marks, names, layer labels
        std::string owner;            // the boring it belongs to
        int boring = 0;               // its number, for a boring's name
        LabelRoom room;               // where it may go besides the plot area
        std::optional<QRectF> leadTo;  // what it labels (a column, a point), for a leader
        // Objects (ids from first up to end) that read as the boring's only by its name:
        // its parameter boxes, which go where the name is left out.
        std::pair<int, int> goesWith{0, 0};
    };
    std::vector<Label> SectionLabels;
    std::vector<std::string> SectionNotes;  // the drawing's one note (SectionNote.h)
    int SectionPlotFirstId = 0;       // the first object of the plot area (fence: its grid)
    int FenceArrowFirstId = 0;        // the fence's north arrow, ids from .. to before the borings
    int FenceBoringsFirstId = 0;      // the fence borings and panels, ids from here on
};

SectionState& sectionstate();
void resetSectionState();

// Checked slot access: boring 0..50 and layer 0..100, else error 9.
float& layerDepth(int layer, int boring);
std::string& layerPattern(int layer, int boring);

} // namespace corvalis
