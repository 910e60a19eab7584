#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotObjects.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"

#include <algorithm>
#include <cmath>

namespace corvalis {

using canvas::ObjectType;

namespace {

// Adds the polygon of the vertex list at the current point and returns its id.
int addPolygon()
{
    auto& ps = plotstate();
    auto& d = mainCanvas();
    plot::add(ObjectType::Polygon, ps.CurX, ps.CurY, ps.CurX, ps.CurY);
    std::vector<canvas::Point> pts;
    pts.reserve(ps.Vertices.size());
    for (const auto& v : ps.Vertices)
        pts.push_back({v.x, v.y});
    d.setObjectPoints(pts);
    return d.currentId();
}

// Every fill ends here: the current point returns to the first vertex and the list
// is emptied.
void finishPolygon()
{
    auto& ps = plotstate();
    ps.CurX = static_cast<float>(ps.Vertices.front().x);
    ps.CurY = static_cast<float>(ps.Vertices.front().y);
    ps.Vertices.clear();
}

// Cleans the list; false (nothing to draw, list emptied) when no vertex is left.
bool tidied()
{
    auto& ps = plotstate();
    if (ps.Vertices.empty())
        return false;
    const Vertex first = ps.Vertices.front();
    tidypolygon();
    if (ps.Vertices.empty()) {
        ps.CurX = static_cast<float>(first.x);
        ps.CurY = static_cast<float>(first.y);
        return false;
    }
    return true;
}

// Stacks the object behind all others, in front of the fills stacked before it.
void stack(int id)
{
    auto& ps = plotstate();
    if (ps.FillsToBack != 1)
        return;
    plot::placeAtDepth(id, ps.FillStackCount);
    // The command file replays the page in the order of its lines: this line tells
    // the converter that the fill just drawn goes behind, as it does here, so that
    // borings and lines drawn before it stay in front of it in the DXF too.
    cmdfile::write("FB", {cmdfile::whole(ps.FillStackCount)});
    ps.FillStackCount += 1;
}

void outline(canvas::Object& o, bool solidStyle)
{
    o.lineWidth = 4;
    if (solidStyle)
        o.lineStyle = canvas::LineSolid;
    o.lineColor = 0;
}

// The current pattern's picture: the marker when the pattern is missing (reported once
// per drawing), the solid pattern when the current fill names no pattern at all.
canvas::Picture currentPattern()
{
    auto& fs = fillstate();
    if (currentFillMissing()) {
        reportMissingPattern(printNameOf(fs.CurrentFill));
        return missingPatternPicture();
    }
    if (screenCopyFile(fs.CurrentFill).empty())
        fs.CurrentFill = "f0_sc.bmp";
    const std::string path = fillFile(fs.CurrentFill);
    if (path.empty())
        raiseError(ErrFileNotFound, fs.CurrentFill);
    return fillPicture(path);
}

void patternFill(const char* code, bool stacked)
{
    cmdfile::write(code);
    if (!tidied())
        return;
    const canvas::Picture pattern = currentPattern();
    const int id = addPolygon();
    auto& d = mainCanvas();
    {
        auto& o = *d.current();
        o.setFillPicture(pattern);
        outline(o, stacked);
        plot::tag(o);
    }
    if (stacked)
        stack(id);
    d.setCurrent(id);
    auto& o = *d.current();
    o.setAttribute("Fill", printNameOf(fillstate().CurrentFill));
    o.setAttribute("Color", "16777215");
    finishPolygon();
}

} // namespace

void PF()
{
    patternFill("PF", false);
}

void PFW()
{
    patternFill("PFW", true);
}

void PFC(long c)
{
    cmdfile::write("PFC", {cmdfile::whole(c)});
    if (!tidied())
        return;
    const int id = addPolygon();
    auto& o = *mainCanvas().current();
    o.setFillStyle(canvas::FillFilled);
    o.fillColor = static_cast<canvas::Rgb>(c);
    outline(o, true);
    plot::tag(o);
    stack(id);
    finishPolygon();
}

void PFPC(long c)
{
    cmdfile::write("PFPC", {cmdfile::whole(c)});
    auto& ps = plotstate();
    if (ps.Vertices.empty())
        return;
    auto& fs = fillstate();
    if (currentFillMissing()) {
        // A missing pattern shows as missing, whatever its colour.
        const canvas::Picture marker = currentPattern();
        addPolygon();
        auto& o = *mainCanvas().current();
        o.setFillPicture(marker);
        o.setAttribute("Fill", printNameOf(fs.CurrentFill));
        o.setAttribute("Color", IntText(c));
        outline(o, true);
        plot::tag(o);
        finishPolygon();
        return;
    }
    long colour = c;
    createcoloredFPtemp(fs.CurrentFill, colour);
    const std::string fill = fs.CurrentFill.empty() ? std::string("F0_sc.bmp") : fs.CurrentFill;
    const bool solid = UCase(fill).rfind("F0", 0) == 0;
    canvas::Picture recoloured;
    if (!solid)
        recoloured = colouredFillPicture();
    addPolygon();
    auto& o = *mainCanvas().current();
    if (solid) {
        o.setFillStyle(canvas::FillFilled);
        o.fillColor = static_cast<canvas::Rgb>(c);
        o.setAttribute("Fill", "");
    } else {
        o.setFillPicture(recoloured);
        o.setAttribute("Fill", printNameOf(fs.CurrentFill));
    }
    o.setAttribute("Color", IntText(c));
    outline(o, true);
    plot::tag(o);
    finishPolygon();
}

void PFS(float s)
{
    cmdfile::write("PFS", {cmdfile::single(s)});
    auto& ps = plotstate();
    if (ps.Vertices.empty())
        return;
    const auto g = std::clamp(static_cast<canvas::Rgb>(std::floor((1.0f - s) * 255.0f)), 0, 255);
    const canvas::Rgb grey = g + 256 * g + 65536 * g;
    addPolygon();
    auto& o = *mainCanvas().current();
    o.setFillStyle(canvas::FillFilled);
    o.fillColor = grey;
    o.lineColor = grey;
    plot::tag(o);
    finishPolygon();
}

} // namespace corvalis
