/*
 * Pen and line commands: each writes its command line through cmdfile::write, converts inch
 * distances to canvas units with unitsH/unitsV, and hands the end point to lineTo. lineTo adds a
 * tagged Line object from the current point, copies the pen style and width that LT and LW left in
 * the plot state, and moves the current point to the end. Canvas y grows downward, so upward
 * distances are subtracted. Only LR looks at style 6 and draws that dash itself as LR/SR pieces.
 * RE, C, EF and ARCR add shapes without moving the current point.
 */
#include "drawing/LineCommands.h"

#include "base/Runtime.h"
#include "document/Settings.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotObjects.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace corvalis {

using canvas::ObjectType;

namespace {

// A line object from the current point to (x, y) in the pen's style and width;
// the current point moves to its end.
void lineTo(float x, float y)
{
    auto& ps = plotstate();
    auto& o = plot::add(ObjectType::Line, ps.CurX, ps.CurY, x, y);
    o.lineStyle = ps.CurrentLineStyle;
    o.lineWidth = ps.CurrentLineWidth;
    plot::tag(o);
    ps.CurX = x;
    ps.CurY = y;
}

// The short dash: 0.1 inch drawn, 0.1 inch left blank, as ordinary LR and SR pieces.
void dashedRight(float d)
{
    int solid = 1;
    // LT takes its argument by reference, so it needs a named variable; type 1 maps to style 0, so
    // the LR calls below draw plain pieces instead of coming back here.
    LT(solid);
    // Example: d = 0.75 gives n = 3 pairs and rest 0.15, which is above 0.1, so LR(0.1) and then
    // SR(0.05) close the dash.
    const int n = static_cast<int>(std::floor(d / 0.2));
    const float rest = static_cast<float>(d - n * 0.2);
    for (int i = 0; i < n; ++i) {
        LR(0.1f);
        SR(0.1f);
    }
    if (rest > 0.1f) {
        LR(0.1f);
        SR(rest - 0.1f);
    } else {
        LR(rest);
    }
    int dash = 6;
    // Puts style 6 back. LT writes no command line for type 6 and leaves the width as it is.
    LT(dash);
}

} // namespace

void LT(int& t)
{
    auto& ps = plotstate();
    if (t <= 0 || t > 7)
        t = 1;
    // Type 6 returns before the command is written and before the mapping, so t stays 6 and the
    // width is untouched.
    if (t == 6) {
        ps.CurrentLineStyle = 6;
        return;
    }
    cmdfile::write("LT", {cmdfile::whole(t)});
    // Index 0 is never used after the range check; for example, type 4 becomes style 3.
    static constexpr int style[] = {0, 0, 1, 3, 4, 2, 6, 5}; // by type 1..7
    t = style[t];
    // When the setting's value is 0, the solid style gets width 4 and every other style gets width
    // 1.
    if (Val(settings().ThickDashed) == 0)
        ps.CurrentLineWidth = t == 0 ? 4 : 1;
    ps.CurrentLineStyle = t;
}

void LW(int w)
{
    cmdfile::write("LW", {cmdfile::whole(w)});
    // The command file keeps w as given; the width uses the clamped value, so w = 7 gives 20
    // units.
    plotstate().CurrentLineWidth = 4 * std::clamp(w, 0, 5);
}

void LC(long& c)
{
    if (c < 0)
        c = 0;
    // The colour goes to both the canvas defaults and fillstate; EF reads its fill colour from
    // fillstate.
    mainCanvas().defaults().lineColor = static_cast<canvas::Rgb>(c);
    fillstate().CurrentLineColor = c;
    cmdfile::write("LC", {cmdfile::whole(c)});
}

void LR(float d)
{
    auto& ps = plotstate();
    // Only LR checks for style 6. The other line commands pass the style on to lineTo as it
    // stands.
    if (ps.CurrentLineStyle == 6) {
        dashedRight(d);
        return;
    }
    cmdfile::write("LR", {cmdfile::single(d)});
    lineTo(ps.CurX + unitsH(d), ps.CurY);
}

void LL(float d)
{
    auto& ps = plotstate();
    cmdfile::write("LL", {cmdfile::single(d)});
    lineTo(ps.CurX - unitsH(d), ps.CurY);
}

void LU(float d)
{
    auto& ps = plotstate();
    cmdfile::write("LU", {cmdfile::single(d)});
    lineTo(ps.CurX, ps.CurY - unitsV(d));
}

void LD(float d)
{
    auto& ps = plotstate();
    cmdfile::write("LD", {cmdfile::single(d)});
    lineTo(ps.CurX, ps.CurY + unitsV(d));
}

void LRTO(float dx, float dy)
{
    auto& ps = plotstate();
    cmdfile::write("LRTO", {cmdfile::single(dx), cmdfile::single(dy)});
    lineTo(ps.CurX + unitsH(dx), ps.CurY - unitsV(dy));
}

void LTO(float x, float y)
{
    auto& ps = plotstate();
    cmdfile::write("LTO", {cmdfile::single(x), cmdfile::single(y)});
    // The distances are measured from the origin, not from the current point.
    lineTo(ps.OriginX + unitsH(x), ps.OriginY - unitsV(y));
}

namespace {
void lineAtAngle(const std::string& angleText, double angle, float len)
{
    auto& ps = plotstate();
    cmdfile::write("LA", {angleText, cmdfile::single(len)});
    // Degrees to radians; sin is subtracted because canvas y runs down. With divisors of 1, angle
    // 90 and length 1 move about 0 across and 600 units up.
    const float rad = static_cast<float>(angle * 3.1415926536 / 180.0);
    lineTo(ps.CurX + std::cos(rad) * unitsH(len), ps.CurY - std::sin(rad) * unitsV(len));
}
} // namespace

void LA(double angle, float len)
{
    lineAtAngle(cmdfile::dbl(angle), angle, len);
}

void LA(float angle, float len)
{
    lineAtAngle(cmdfile::single(angle), angle, len);
}

void LA(int angle, float len)
{
    lineAtAngle(cmdfile::whole(angle), angle, len);
}

void LA(long angle, float len)
{
    lineAtAngle(cmdfile::whole(angle), static_cast<double>(angle), len);
}

void RE(float w, float h)
{
    auto& ps = plotstate();
    cmdfile::write("RE", {cmdfile::single(w), cmdfile::single(h)});
    // The corners are the current point and the point w right, h up; the current point stays where
    // it was.
    auto& o = plot::add(ObjectType::Rectangle, ps.CurX, ps.CurY, ps.CurX + unitsH(w), ps.CurY - unitsV(h));
    o.setFillStyle(canvas::FillHollow);
    plot::tag(o);
}

void C(float r)
{
    auto& ps = plotstate();
    cmdfile::write("C", {cmdfile::single(r)});
    // r is multiplied by 600 without the divisors; r = 0.5 gives a box 300 units each way from the
    // centre.
    const float u = 600.0f * r;
    auto& o = plot::add(ObjectType::Ellipse, ps.CurX - u, ps.CurY - u, ps.CurX + u, ps.CurY + u);
    o.setFillStyle(canvas::FillHollow);
    plot::tag(o);
}

void EF(float r)
{
    auto& ps = plotstate();
    cmdfile::write("EF", {cmdfile::single(r)});
    const float u = 600.0f * r;
    auto& o = plot::add(ObjectType::Ellipse, ps.CurX - u, ps.CurY - u, ps.CurX + u, ps.CurY + u);
    o.setFillStyle(canvas::FillFilled);
    // The fill colour is the pen colour LC last stored in fillstate.
    o.fillColor = static_cast<canvas::Rgb>(fillstate().CurrentLineColor);
    plot::tag(o);
}

void ARCR(float w, float h)
{
    auto& ps = plotstate();
    cmdfile::write("ARCR", {cmdfile::single(w), cmdfile::single(h)});
    const float x = ps.CurX;
    const float y = ps.CurY;
    const float e = unitsH(w);
    // The arc's height is 0.6 of its width: w = 1 under divisor 1 gives e = 600 and g = 360.
    const float g = 0.6f * e;
    // The arc's two ends are its own; the polygon being built is left alone.
    std::vector<canvas::Point> ends;
    // This is an exact comparison; any other h, including -0.9, takes the downward branch.
    if (h == -1.0f) {
        plot::add(ObjectType::Arc, x + e / 2, y - g / 2, x + e, y);
        ends = {{toUnit(x), toUnit(y)}, {toUnit(x + e), toUnit(y)}};
    } else {
        plot::add(ObjectType::Arc, x + e / 2, y + g / 2, x, y);
        ends = {{toUnit(x + e), toUnit(y)}, {toUnit(x), toUnit(y)}};
    }
    auto& d = mainCanvas();
    d.setObjectPoints(ends);
    // The object reference from plot::add was not kept, so the arc is reached as the canvas's
    // current object, which setObjectPoints leaves in place.
    plot::tag(*d.current());
}

} // namespace corvalis
