/*
 * Builds the plot state's polygon vertex list from relative and absolute moves: each command
 * writes its own line to the command file, then vertexTo moves the current point and appends it,
 * converted by toUnit, seeding an empty list with the starting point. tidypolygon trims repeated
 * vertices from the list.
 */
#include "base/Runtime.h"
#include "drawing/CommandFile.h"
#include "drawing/PlotState.h"
#include "drawing/PolygonCommands.h"

namespace corvalis {

namespace {

// The first vertex is the current point; then the current point moves to (x, y),
// which is appended. The list has no fixed size.
void vertexTo(float x, float y)
{
    auto& ps = plotstate();
    if (ps.Vertices.empty())
        ps.Vertices.push_back({toUnit(ps.CurX), toUnit(ps.CurY)});
    ps.CurX = x;
    ps.CurY = y;
    ps.Vertices.push_back({toUnit(x), toUnit(y)});
}

} // namespace

void PD(float d)
{
    cmdfile::write("PD", {cmdfile::single(d)});
    const auto& ps = plotstate();
    // A positive d moves down: it adds to CurY, where PU subtracts.
    vertexTo(ps.CurX, ps.CurY + unitsV(d));
}

void PU(float d)
{
    cmdfile::write("PU", {cmdfile::single(d)});
    const auto& ps = plotstate();
    vertexTo(ps.CurX, ps.CurY - unitsV(d));
}

void PL(float d)
{
    cmdfile::write("PL", {cmdfile::single(d)});
    const auto& ps = plotstate();
    vertexTo(ps.CurX - unitsH(d), ps.CurY);
}

void PR(float d)
{
    cmdfile::write("PR", {cmdfile::single(d)});
    const auto& ps = plotstate();
    vertexTo(ps.CurX + unitsH(d), ps.CurY);
}

void PRTO(float dx, float dy)
{
    cmdfile::write("PRTO", {cmdfile::single(dx), cmdfile::single(dy)});
    const auto& ps = plotstate();
    // A positive dy moves up, the reverse of PD's sign.
    vertexTo(ps.CurX + unitsH(dx), ps.CurY - unitsV(dy));
}

void PTO(float x, float y)
{
    cmdfile::write("PTO", {cmdfile::single(x), cmdfile::single(y)});
    const auto& ps = plotstate();
    vertexTo(ps.OriginX + unitsH(x), ps.OriginY - unitsV(y));
}

void tidypolygon()
{
    auto& v = plotstate().Vertices;
    if (v.empty())
        raiseError(ErrSubscript, "no polygon vertices");
    // A closing vertex equal to the first is dropped, as is a second vertex that repeats the
    // first.
    if (v.back() == v.front())
        v.pop_back();
    if (v.size() >= 2 && v[1] == v[0])
        v.erase(v.begin() + 1);
    if (v.size() >= 4 && v[2] == v[3])
        v.pop_back();
}

} // namespace corvalis
