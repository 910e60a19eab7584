/*
 * Tidies the main canvas around printing and saving. removedeletedobjects marks the objects lying
 * far off the page and deletes them. removenodemarkers stores each node marker's centre in
 * canvasedit() and their count in plotstate(), then deletes the markers. drawnodemarkers rebuilds
 * the markers from that store through addNodeMarkerAt, so it follows a removenodemarkers call.
 */
#include "drawing/kormain/CanvasHousekeeping.h"

#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/FillDesigns.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <cmath>

namespace corvalis {

namespace {

// Margin in canvas units beyond each page edge before an object counts as off the page.
constexpr int OffPage = 1500;
constexpr canvas::Rgb Red = 255;

// Page units of a marker, halves to the even unit; a position no page holds (infinite,
// NaN, beyond 32 bits) is an overflow of the old rules, never an undefined conversion.
int roundUnit(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raiseError(ErrOverflow, "page position out of range");
    return static_cast<int>(r);
}


} // namespace

void addNodeMarkerAt(float x, float y)
{
    auto& d = mainCanvas();
    // Without a positive units-per-inch, 600 is used: the radius is then 24 units, so a marker at
    // (100, 100) spans 76..124 on both axes.
    const float upi = plotstate().UnitsPerInch > 0 ? plotstate().UnitsPerInch : 600.0f;
    const float r = upi * 0.04f;
    d.addObject(canvas::ObjectType::Ellipse, roundUnit(x - r), roundUnit(y - r), roundUnit(x + r), roundUnit(y + r));
    canvas::Object& o = *d.current();
    o.setFillStyle(canvas::FillFilled);
    o.fillColor = Red;
    o.lineWidth = 0;
    o.lineStyle = canvas::LineSolid;
    o.lineColor = 0;
    o.setAttribute("nodeselected", "F");
}

CanvasEditState& canvasedit()
{
    static CanvasEditState state;
    return state;
}

void resetCanvasEditState()
{
    canvasedit() = CanvasEditState{};
}

void removedeletedobjects()
{
    try {
        auto& d = mainCanvas();
        const double right = double(float(d.pageExtentX()) + float(OffPage));
        const double bottom = double(float(d.pageExtentY()) + float(OffPage));
        d.deselectAll();
        for (bool on = d.walkFirst(); on; on = d.walkNext()) {
            canvas::Object& o = *d.current();
            const double x1 = o.bounds.x1;
            const double y1 = o.bounds.y1;
            // A page extent of 12000 gives a limit of 13500: a first corner at x -1500 or 13501 is
            // off, and one at -1499 or 13500 stays.
            const bool off = x1 <= -OffPage || x1 > right || y1 <= -OffPage || y1 > bottom;
            o.setAttribute("Change", off ? "T" : "");
            // The selection follows the mark just set, so deleteSelected below removes exactly the
            // marked objects.
            o.selected = !o.attribute("Change").empty();
            if (const std::string& fill = o.attribute("Fill"); fill.find('\\') != std::string::npos)
                o.setAttribute("Fill", fills::patternFileName(fill));
        }
        d.deleteSelected();
        d.undo.records.clear();
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "removedeletedobjects"));
    }
}

void removenodemarkers()
{
    auto& d = mainCanvas();
    auto& st = canvasedit();
    auto& count = plotstate().SavedNodeCount;
    count = 0;
    // Row 0 is a placeholder, so row i holds the i-th marker and matches the 1-based loop of
    // drawnodemarkers.
    st.SavedNodeCentres.assign(1, NodeCentre{});
    d.deselectAll();
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        canvas::Object& o = *d.current();
        const bool marker = !o.attribute("nodeselected").empty();
        o.selected = marker;
        if (!marker)
            continue;
        // Every marker is kept, also past the old store's 1000 rows: none is lost.
        ++count;
        st.SavedNodeCentres.push_back({float(o.bounds.x1 + o.bounds.x2) / 2.0f,
                                       float(o.bounds.y1 + o.bounds.y2) / 2.0f});
    }
    d.deleteSelected();
}

void drawnodemarkers()
{
    const auto& st = canvasedit();
    const int count = plotstate().SavedNodeCount;
    // Bounded by both the count and the stored rows, so a count larger than the rows never reads
    // past the vector.
    for (int i = 1; i <= count && i < int(st.SavedNodeCentres.size()); ++i)
        addNodeMarkerAt(st.SavedNodeCentres[i].x, st.SavedNodeCentres[i].y);
}

} // namespace corvalis
