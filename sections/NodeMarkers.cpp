#include "sections/NodeMarkers.h"

#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "platform/canvas/Drawing.h"

#include <cmath>

namespace corvalis {

namespace {
constexpr canvas::Rgb Red = 255;
constexpr float MarkerRadius = 0.04f;

// Page units of a marker; a position no page holds (infinite, NaN, beyond 32 bits) is an
// overflow of the old rules, never an undefined conversion.
int roundUnit(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raiseError(ErrOverflow, "page position out of range");
    return static_cast<int>(r);
}
} // namespace

void addnodemarker()
{
    const PlotState& ps = plotstate();
    const float upi = ps.UnitsPerInch > 0 ? ps.UnitsPerInch : 600.0f;
    const float r = upi * MarkerRadius;
    auto& d = mainCanvas();
    d.addObject(canvas::ObjectType::Ellipse, roundUnit(ps.CurX - r), roundUnit(ps.CurY - r), roundUnit(ps.CurX + r),
                roundUnit(ps.CurY + r));
    canvas::Object& o = *d.current();
    o.setFillStyle(canvas::FillFilled);
    o.fillColor = Red;
    o.lineWidth = 0;
    o.lineStyle = canvas::LineSolid;
    o.lineColor = 0;
    o.setAttribute("nodeselected", "F");
}

void nodemarkerstofront()
{
    auto& d = mainCanvas();
    d.deselectAll();
    bool any = false;
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        canvas::Object& o = *d.current();
        o.selected = !o.attribute("nodeselected").empty();
        any = any || o.selected;
    }
    if (any)
        d.toFront();
    d.deselectAll();
}

} // namespace corvalis
