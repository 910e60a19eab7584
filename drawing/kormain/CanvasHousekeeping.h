#pragma once
// Housekeeping of the main canvas before it is printed or saved: removing the objects
// deleted or dragged off the page, and taking the node markers off and putting them
// back. Plain procedures so the drawing drivers and the main window can call them.
#include <vector>

#include "platform/canvas/Drawing.h"

namespace corvalis {

struct NodeCentre {
    float x = 0;   // canvas units, not rounded
    float y = 0;
};

// The hidden node markers these procedures share with printing and the toolbar. One
// instance. The count of the hidden markers is plotstate().SavedNodeCount, which
// every NewDrawing clears. The node list of the editing is nodelist() (canvasedit/).
struct CanvasEditState {
    int NodesHidden = 0;                     // 1 while the user has hidden the node markers
    std::vector<NodeCentre> SavedNodeCentres; // rows 1..SavedNodeCount (row 0 unused)
};

CanvasEditState& canvasedit();
void resetCanvasEditState();

// Deletes every object of the main canvas whose first corner lies 1500 units or more
// off the page (the soft-deleted ones among them), leaves no "Change" mark and no
// selection, cuts a "Fill" attribute holding a Windows folder to its file name and
// clears the undo record. A '/' in a pattern's name ("#2/12 SAND.bmp") is a letter of
// it, never a folder.
// Reports its own errors.
void removedeletedobjects();
// Records the centre of every node marker (an object with a "nodeselected" attribute)
// and deletes the markers.
void removenodemarkers();
// A node marker: a filled red disc of radius 0.04 inch centred on (x, y) in canvas units,
// unselected. A centre no page holds raises error 6.
void addNodeMarkerAt(float x, float y);
// A red, unselected node marker at every centre recorded by removenodemarkers.
void drawnodemarkers();

} // namespace corvalis
