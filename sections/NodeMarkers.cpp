/*
 * Places node markers at the plot's current point and raises every main-canvas object whose
 * "nodeselected" attribute is non-empty to the front, using the canvas selection as a temporary
 * mark.
 */
#include "sections/NodeMarkers.h"

#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"

namespace corvalis {

void addnodemarker()
{
    addNodeMarkerAt(plotstate().CurX, plotstate().CurY);
}

void nodemarkerstofront()
{
    auto& d = mainCanvas();
    d.deselectAll();
    bool any = false;
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        canvas::Object& o = *d.current();
        // Only an object whose attribute reads empty stays unselected and keeps its place.
        o.selected = !o.attribute("nodeselected").empty();
        any = any || o.selected;
    }
    if (any)
        d.toFront();
    d.deselectAll();
}

} // namespace corvalis
