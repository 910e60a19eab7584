/*
 * Builds shapes from the node list on the main canvas (free polygons, polylines and arrows) and
 * the fill helpers the lenses share. Each finisher turns NodeStack pairs into an object through
 * shapefromnodes, which adds it at the current point and gives it the node points, then styles it
 * and sets NodeTop to 0. The fill is read with currentnodefill before any object is made.
 * applynodefill puts it on the current object and, while FillsToBack is 1, stacks it at the back
 * through the FillStackCount counter in plotstate, which each stacked shape raises by one.
 */
#include "canvasedit/NodeShapes.h"
#include "canvasedit/NodeList.h"

#include "base/Runtime.h"
#include "base/Ui.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotObjects.h"
#include "drawing/PlotState.h"
#include "drawing/kormain/CanvasHousekeeping.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace corvalis {

namespace {

// The colour an unselected node marker gets back in clearnodeselection.
constexpr canvas::Rgb Red = 255;
constexpr double Pi = 3.1415926536;
constexpr int Straighten = 25;   // units within which an arrow's shaft is made straight

int roundUnit(double v)
{
    return static_cast<int>(std::nearbyint(v)); // halves to the even unit
}

// Falls back to 600 when plotstate has no positive UnitsPerInch, so an arrow head never gets a
// zero or negative size.
float unitsPerInch()
{
    const float upi = plotstate().UnitsPerInch;
    return upi > 0 ? upi : 600.0f;
}

// Behind every other object, in front of the shapes stacked there before it.
void stackatback(int id)
{
    // The counter grows by one per call, so the next shape stacked goes one step further forward
    // than this one; the main canvas selection is cleared afterwards.
    auto& ps = plotstate();
    plot::placeAtDepth(id, ps.FillStackCount);
    ps.FillStackCount += 1;
    mainCanvas().setSelected(false);
}

} // namespace

void addnodemarkerat(int x, int y)
{
    addNodeMarkerAt(static_cast<float>(x), static_cast<float>(y));
}

void clearnodeselection()
{
    auto& d = mainCanvas();
    d.deselectAll();
    // Walks every object, not only selected ones, since deselectAll has just cleared the
    // selection; markers are recognised by their nodeselected attribute being "T".
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        canvas::Object& o = *d.current();
        if (o.attribute("nodeselected") == "T") {
            o.setAttribute("nodeselected", "F");
            o.fillColor = Red;
        }
    }
}

NodeFill currentnodefill()
{
    const FillState& fs = fillstate();
    NodeFill fill;
    fill.colour = fs.ToolFillColor;
    // A palette with no tool fill yet counts as the solid "F0_sc.bmp", so it gives a solid fill in
    // ToolFillColor.
    std::string name = fs.ToolFill.empty() ? std::string("F0_sc.bmp") : fs.ToolFill;
    fill.solid = name.compare(0, 2, "F0") == 0;   // exactly "F0": "f0..." is a pattern
    if (!fill.solid) {
        // The drawing commands write Temp.bmp too: it is made again from the palette's
        // fill, so the shape gets the picture the palette shows. A pattern gone
        // missing since is an error, not a silent solid fill.
        if (screenCopyFile(name).empty())
            raiseError(ErrFileNotFound, name);
        long colour = fs.ToolFillColor;
        createcoloredFPtemp(name, colour);
        // The picture is read from the Temp.bmp just written, so it must come after
        // createcoloredFPtemp.
        fill.picture = colouredFillPicture();
        // Only a pattern fill gets a print name; a solid fill keeps printFill empty.
        fill.printFill = printNameOf(name);
    }
    return fill;
}

NodeFill toolshapefill()
{
    // Any CorvalisError from currentnodefill becomes a missing-pattern fill here instead of
    // passing on; other exception types are not caught.
    try {
        return currentnodefill();
    } catch (const CorvalisError& e) {
        const FillState& fs = fillstate();
        NodeFill fill;
        fill.solid = false;
        fill.picture = missingPatternPicture();
        fill.printFill = printNameOf(fs.ToolFill);
        fill.colour = fs.ToolFillColor;
        // A copy that could not be written was reported where it failed.
        if (e.number() == ErrFileNotFound && screenCopyFile(fs.ToolFill).empty())
            reportMissingPattern(fill.printFill);
        return fill;
    }
}

void putnodefill(canvas::Object& o, const NodeFill& fill)
{
    // A solid fill sets both style and colour; a pattern sets only the picture, leaving fillColor
    // as it was.
    if (fill.solid) {
        o.setFillStyle(canvas::FillFilled);
        o.fillColor = static_cast<canvas::Rgb>(fill.colour);
    } else {
        o.setFillPicture(fill.picture);
    }
    o.setAttribute("Fill", fill.printFill);
    // Color is written for solid and pattern fills alike.
    o.setAttribute("Color", IntText(fill.colour));
}

int shapefromnodes(canvas::ObjectType type, int count)
{
    const auto& ps = plotstate();
    const auto& st = nodelist();
    auto& d = mainCanvas();
    // The object starts as a single point at the current point; setObjectPoints then gives it the
    // node outline.
    const int x = toUnit(ps.CurX);
    const int y = toUnit(ps.CurY);
    d.addObject(type, x, y, x, y);
    std::vector<canvas::Point> pts;
    pts.reserve(static_cast<size_t>(count));
    // The loop stops at the end of NodeStack: its 501 entries hold pairs 0..249 fully, so a count
    // over 250 yields only 250 points.
    for (int i = 0; i < count && 2 * i + 1 < int(st.NodeStack.size()); ++i)
        pts.push_back({st.NodeStack[size_t(2 * i)], st.NodeStack[size_t(2 * i + 1)]});
    d.setObjectPoints(pts);
    // Callers use the id to make the shape current again after stacking it at the back.
    return d.currentId();
}

void applynodefill(const NodeFill& fill)
{
    auto& d = mainCanvas();
    const int id = d.currentId();
    canvas::Object& o = *d.current();
    putnodefill(o, fill);
    // Every node shape gets a width-4 solid outline, whatever the palette's line width and style.
    o.lineWidth = 4;
    o.lineStyle = canvas::LineSolid;
    o.lineColor = 0;
    if (plotstate().FillsToBack == 1)
        stackatback(id);
    // Made current again so that later steps act on this shape after stacking.
    d.setCurrent(id);
}

void finishfreepolygon()
{
    auto& st = nodelist();
    // Because the fill is read first, a missing pattern raises with NodeTop unchanged, so the same
    // selection can be finished again.
    const NodeFill fill = currentnodefill();
    shapefromnodes(canvas::ObjectType::Polygon, st.NodeTop / 2);
    applynodefill(fill);
    // The current point moves to the first node only after the shape was placed at the old current
    // point.
    plotstate().CurX = static_cast<float>(st.NodeStack[0]);
    plotstate().CurY = static_cast<float>(st.NodeStack[1]);
    st.NodeTop = 0;
}

void finishfreepolyline()
{
    auto& st = nodelist();
    const int id = shapefromnodes(canvas::ObjectType::Polyline, st.NodeTop / 2);
    // The polyline takes only the line colour, no fill, and always goes to the back, unlike the
    // polygon, which checks FillsToBack.
    mainCanvas().current()->lineColor = static_cast<canvas::Rgb>(fillstate().ToolLineColor);
    stackatback(id);
    mainCanvas().setCurrent(id);
    st.NodeTop = 0;
}

void finishfreearrow()
{
    auto& st = nodelist();
    auto& ns = st.NodeStack;
    // Four or fewer NodeTop values mean two nodes, anything more three; pairs past the third are
    // ignored, e.g. NodeTop 8 gives n = 3.
    const int n = st.NodeTop <= 4 ? 2 : 3;

    // The tip first: the shaft runs from it back through the nodes.
    std::swap(ns[0], ns[size_t(2 * n - 2)]);
    // With n = 2 the two pairs trade places; with n = 3 the first and third trade and the middle
    // stays, so the last-selected node becomes the tip at index 0.
    std::swap(ns[1], ns[size_t(2 * n - 1)]);
    // A shaft segment within 25 units of horizontal or vertical snaps: tip (1000, 500) and next
    // node (1010, 900) give a difference of 10 < 25, so the next x becomes 1000 and the segment is
    // vertical.
    if (std::abs(CInt(double(ns[0]) - ns[2])) < Straighten)
        ns[2] = ns[0];
    if (std::abs(CInt(double(ns[1]) - ns[3])) < Straighten)
        ns[3] = ns[1];
    // With three nodes the second segment is snapped against the middle node as already snapped.
    if (n == 3) {
        if (std::abs(CInt(double(ns[2]) - ns[4])) < Straighten)
            ns[4] = ns[2];
        if (std::abs(CInt(double(ns[3]) - ns[5])) < Straighten)
            ns[5] = ns[3];
    }

    // Direction at the tip, y growing upward.
    const int dx = CInt(double(ns[0]) - ns[2]);
    // dy is taken the other way round because canvas y grows downward: tip (1000, 500) from (1000,
    // 900) gives dx 0, dy 400 and so g = Pi/2, pointing up.
    const int dy = CInt(double(ns[3]) - ns[1]);
    double g = 0;
    // The axis cases keep atan from dividing by zero; 9.4247779608 / 2 is 3Pi/2, pointing down,
    // and two coinciding nodes (dx = dy = 0) give Pi. For dx < 0, adding Pi moves atan's result
    // into the left half.
    if (dy == 0)
        g = dx > 0 ? 0 : Pi;
    else if (dx == 0)
        g = dy > 0 ? Pi / 2 : 9.4247779608 / 2;
    else
        g = std::atan(double(dy) / double(dx)) + (dx < 0 ? Pi : 0);

    // Head length is 0.15 inch in canvas units and its half-width 40% of that, e.g. 600 units per
    // inch gives m = 90 and q = 36.
    const double m = double(unitsPerInch()) * 0.15;
    // The base centre lies m back from the tip along the shaft, with y turned back to canvas
    // direction; the two corners sit q away on either side along g + Pi/2 and g + 3Pi/2.
    const double bx = ns[0] - std::cos(g) * m;
    const double by = ns[1] + std::sin(g) * m;
    const double q = m * 0.4;
    const double g1 = g + Pi / 2;
    const double g2 = g1 + Pi;
    const double cx1 = bx + std::cos(g1) * q;
    const double cy1 = by - std::sin(g1) * q;
    const double cx2 = bx + std::cos(g2) * q;
    const double cy2 = by - std::sin(g2) * q;

    auto& d = mainCanvas();
    const auto lineColour = static_cast<canvas::Rgb>(fillstate().ToolLineColor);
    // The shaft must be made before pairs 2 and 3 of NodeStack are overwritten with the head's
    // corners.
    shapefromnodes(canvas::ObjectType::Polyline, n);
    d.current()->lineColor = lineColour;
    d.setSelected(true);

    ns[2] = roundUnit(cx1);
    ns[3] = roundUnit(cy1);
    ns[4] = roundUnit(cx2);
    ns[5] = roundUnit(cy2);
    // NodeTop 6 makes the head the three pairs tip, corner, corner; pair 0 still holds the tip.
    st.NodeTop = 6;
    shapefromnodes(canvas::ObjectType::Polygon, 3);
    canvas::Object& head = *d.current();
    head.setFillStyle(canvas::FillFilled);
    head.fillColor = lineColour;
    // No outline, so the head is one flat shape in the line colour.
    head.lineStyle = canvas::LineNone;
    d.setSelected(true);
    st.NodeTop = 0;
}

} // namespace corvalis
