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

enum class Kind { Line, Path, Conic, Text, MText, Hatch, Point, Insert };

// A piece of a line of text with its own decoration (a %%u span of a TEXT, an \L span
// of an MTEXT). Model text: Windows-1252, other characters as "\U+XXXX".
struct TextRun {
    std::string text;
    bool underline = false, overline = false, strikethrough = false;
    bool operator==(const TextRun&) const = default;
};
using TextLine = std::vector<TextRun>;

// A text object as it goes on the page: one line, one decoration.
struct TextPiece {
    P at;                      // the anchor, drawing coordinates
    std::string text;
    double height = 0;         // of the capitals
    double angle = 0;          // degrees
    double widthFactor = 1;    // negative: mirrored
    int hAlign = 0, vAlign = 3;   // ours: see Object
    bool underline = false, strikethrough = false;
    double advance = 0;        // its length along the baseline, drawing units
};

// One entity in the coordinates of the file (or of its block).
struct Entity {
    Kind kind = Kind::Line;
    Style style;
    // The entity of model space it came from, by its place among them in the file (0
    // the first); -1 in a block definition.
    int source = -1;
    // A coordinate of it cannot be drawn (not a number, or far past any drawing).
    bool undrawable = false;
    std::vector<P> pts;       // line: 2; path: its points (bulges expanded); hatch: unused
    bool closed = false;      // path: a wide one draws `width` wide (drawing units, 0: its own)
    bool filled = false;      // a path filled with its colour (SOLID, TRACE, 3DFACE)
    // Conic: c + u cos t + v sin t for t from t1 to t2 (radians).
    P c, u, v;
    double t1 = 0, t2 = 2 * Pi;
    // Text (TEXT, ATTRIB): its one line in `lines`, pts[0] the insertion point and
    // pts[1] the alignment point, `align`/`valign` DXF's 72/73. MText: its paragraphs,
    // at pts[0], wrapped at `width` (0: not wrapped), `align` the attachment point 1-9,
    // `lineSpacing` the factor of the usual spacing. Both: the height of the capitals,
    // the baseline's turn in degrees, the glyphs' width factor (negative: mirrored).
    // Laid out, they become `pieces`.
    std::vector<TextLine> lines;
    double height = 0, angle = 0, widthFactor = 1, width = 0, lineSpacing = 1;
    int align = 0, valign = 0;
    std::vector<TextPiece> pieces;
    // Hatch.
    std::vector<std::vector<P>> loops;
    bool solid = false;
    std::string pattern;
    std::vector<HatchFamily> families;
    // Insert.
    std::string block;
    Affine place;
    // An attribute (ATTRIB) after its insert: the insert's style, whose layer and colour
    // it takes for layer 0 and BYBLOCK.
    bool ofInsert = false;
    Style insertStyle;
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

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline bool isIdentity(const Affine& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1 && t.e == 0 && t.f == 0;
}
// The axes of an entity's own plane (its object coordinate system) whose normal is the
// extrusion direction n, by the arbitrary-axis algorithm: unit vectors in the world.
// False when n is no direction.
bool ocsAxes(V3 n, V3& xAxis, V3& yAxis, V3& unitNormal);
// The plan view of that plane: a point (x, y) of it at height z along n lands on the
// plan at plan(x, y). With n = (0, 0, 1) the identity; with (0, 0, -1) x is mirrored.
bool planOf(V3 n, double z, Affine& plan);
// The entity with every point, vector and text frame mapped by t (a block's insert, a
// plane seen in plan).
Entity transformed(const Entity& e, const Affine& t);

// The points of a polyline whose vertices carry bulges (arcs between them).
std::vector<P> expandBulges(const std::vector<P>& pts, const std::vector<double>& bulges, bool closed);
// The points of a conic (full or part), about perTurn points to a whole turn.
std::vector<P> conicPoints(const Entity& e, int perTurn = 72);
// The points of a B-spline (rational when weighted); one given by fit points only runs
// through them.
std::vector<P> splinePoints(int degree, const std::vector<double>& knots, const std::vector<P>& control,
                            const std::vector<double>& weights, const std::vector<P>& fit, bool closed);
// A TEXT's line: its %% codes (%%d degree, %%p plus-minus, %%c diameter, %%% percent,
// %%nnn a character by its code; %%u, %%o and %%k switch underline, overline and
// strike-through on and off) and "\U+XXXX" characters decoded into runs.
TextLine textRuns(const std::string& raw);
// An MTEXT's paragraphs: its formatting codes taken out (fonts, heights, colours and
// the like are not kept), \L \O \K spans as runs, "\U+XXXX", %% codes, \S stacked
// fractions as a/b, ^I tabs, \P and ^J breaks.
std::vector<TextLine> mtextParagraphs(const std::string& raw);
// The text of a line, its runs joined.
std::string plainText(const TextLine& line);

} // namespace corvalis::canvas::dxf
