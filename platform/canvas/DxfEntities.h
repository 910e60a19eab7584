#pragma once
// DXF entities as the reader collects them, in the coordinates of their file or block,
// and the curves it turns into points.
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "platform/canvas/Drawing.h"

namespace corvalis::canvas::dxf {

inline constexpr double Pi = std::numbers::pi;

struct P {
    double x = 0, y = 0;
};

// x' = a x + b y + e, y' = c x + d y + f.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    P operator()(P p) const { return {a * p.x + b * p.y + e, c * p.x + d * p.y + f}; }
    P vector(P v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // This transformation followed by outer.
    Affine then(const Affine& o) const
    {
        return {o.a * a + o.b * c, o.a * b + o.b * d, o.c * a + o.d * c, o.c * b + o.d * d, o.a * e + o.b * f + o.e,
                o.c * e + o.d * f + o.f};
    }
    static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine rotate(double deg)
    {
        const double r = deg * Pi / 180, cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
    static Affine scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
};

struct Style {
    std::string layer = "0";
    int color = 256;          // colour index: 256 by layer, 0 by block
    int color24 = -1;
    int lineweight = -1;      // -1 by layer, -2 by block
    std::string linetype = "BYLAYER";
};

struct HatchFamily {
    double angle = 0;
    P base, offset;
    std::vector<double> dashes;
};

enum class Kind { Line, Path, Conic, Text, Hatch, Point, Insert };

// One entity in the coordinates of the file (or of its block).
struct Entity {
    Kind kind = Kind::Line;
    Style style;
    std::vector<P> pts;       // line: 2; path: its points (bulges expanded); hatch: unused
    bool closed = false;
    bool filled = false;      // a path filled with its colour (SOLID, TRACE, 3DFACE)
    // Conic: c + u cos t + v sin t for t from t1 to t2 (radians).
    P c, u, v;
    double t1 = 0, t2 = 2 * Pi;
    // Text: at pts[0], height of the capitals, angle in degrees.
    std::string text;
    double height = 0, angle = 0;
    int hAlign = 0, vAlign = 3;
    bool underline = false, strikethrough = false;
    // Hatch.
    std::vector<std::vector<P>> loops;
    bool solid = false;
    std::string pattern;
    std::vector<HatchFamily> families;
    // Insert.
    std::string block;
    Affine place;
};

struct Block {
    P base;
    std::vector<Entity> entities;
    std::map<std::string, int> notShown;
};

struct LayerStyle {
    Rgb color = 0;
    int style = LineSolid;
    int width = 4;
};

// The points of a polyline whose vertices carry bulges (arcs between them).
std::vector<P> expandBulges(const std::vector<P>& pts, const std::vector<double>& bulges, bool closed);
// The points of a conic (full or part), about perTurn points to a whole turn.
std::vector<P> conicPoints(const Entity& e, int perTurn = 72);
// The points of a B-spline (rational when weighted); one given by fit points only runs
// through them.
std::vector<P> splinePoints(int degree, const std::vector<double>& knots, const std::vector<P>& control,
                            const std::vector<double>& weights, const std::vector<P>& fit, bool closed);
// MTEXT's formatting codes taken out; paragraph breaks become lines. Also TEXT's %%
// switches for degree, plus-minus and diameter.
std::vector<std::string> mtextLines(const std::string& raw);

} // namespace corvalis::canvas::dxf
