#pragma once
// Housekeeping of the main canvas before it is printed or saved: removing the objects
// deleted or dragged off the page, and taking the node markers off and putting them
// back. Plain procedures so the drawing drivers and the main window can call them.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas/Drawing.h"

namespace corvalis {

struct NodeCentre {
    float x = 0;   // canvas units, not rounded
    float y = 0;
};

// The canvas editing's state these procedures share. One instance. The count of the
// hidden markers is plotstate().SavedNodeCount, which every NewDrawing clears.
struct CanvasEditState {
    int NodesHidden = 0;                     // 1 while the user has hidden the node markers
    std::vector<NodeCentre> SavedNodeCentres; // rows 1..SavedNodeCount (row 0 unused)
    int UndoCount = 0;                        // objects recorded for Undo

    // The undo snapshot of the selection, entries 1..UndoCount (entry 0 unused): each
    // object's id and the object whole, so Undo brings back its place and size and
    // whatever a turn changed (points, arc ends, text angle).
    std::array<std::int32_t, 1001> UndoIds{};
    std::vector<canvas::Object> UndoShapes;
    int UndoKind = 0;                         // 1 the last change can be undone, 2 it cannot

    // The node list: x, y pairs (canvas units) of the selected node markers, NodeTop
    // values in use; and the node set copied by the Edit menu's Copy.
    std::array<std::int32_t, 501> NodeStack{};
    int NodeTop = 0;
    std::array<std::int32_t, 101> CopiedNodes{};
    int CopiedNodeCount = 0;
};

CanvasEditState& canvasedit();
void resetCanvasEditState();

// Deletes every object of the main canvas whose first corner lies 1500 units or more
// off the page (the soft-deleted ones among them), leaves no "Change" mark and no
// selection, strips the folder from every "Fill" attribute and clears the undo record.
// Reports its own errors.
void removedeletedobjects();
// Records the centre of every node marker (an object with a "nodeselected" attribute)
// and deletes the markers.
void removenodemarkers();
// A red, unselected node marker at every centre recorded by removenodemarkers.
void drawnodemarkers();

} // namespace corvalis
