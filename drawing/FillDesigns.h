#pragma once
// The fill-pattern designs: one description of each pattern's geometry, drawn onto
// a Surface. The bitmap generator (tools/fillgen) draws them into 600-dpi tiles; the
// DXF export records the same shapes as hatch pattern lines (FillHatches.h).
//
// Coordinates are tile pixels (1/600 inch), y downward, on a TileSize square that
// repeats without seams.
#include <QImage>
#include <QPainterPath>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvalis::fills {

// 150 pixels at 600 dpi: a quarter-inch tile. Its 25-pixel screen copy shows
// about the same quarter inch on a 96-100 dpi screen.
inline constexpr int TileSize = 150;
inline constexpr int ScreenCopyPixels = 25;

// The screen copy of a pattern tile: in colour, smoothly scaled to ScreenCopyPixels
// square (the program's copies and those shipped with its patterns alike).
QImage screenCopyOf(const QImage& pattern);

// What a design draws with. The primitives are the shapes a design is made of; the
// shapes below them are built from the primitives, so every surface draws a shape
// the same way.
class Surface {
public:
    virtual ~Surface() = default;

    // Primitives.
    virtual void stroke(const QPainterPath& path, double width) = 0;   // an open or closed outline
    virtual void fill(const QPainterPath& path, bool black = true) = 0;
    virtual void segment(double x1, double y1, double x2, double y2, double width) = 0;
    virtual void circle(double cx, double cy, double r, double width) = 0;   // a ring
    virtual void dot(double cx, double cy, double r) = 0;                    // a filled disc
    // Line families that repeat with the tile: x = offset + k*step + y*slope
    // (slope * size must be a whole multiple of step) and the same with x and y swapped.
    virtual void linesX(double step, double slope, double width, double offset = 0) = 0;
    virtual void linesY(double step, double slope, double width, double offset = 0) = 0;
    // Fills the w x h blocks of Cell x Cell pixels from block (i, j), wrapped around the edges.
    virtual void block(int i, int j, int w = 1, int h = 1) = 0;
    virtual void allBlack() = 0;

    // The screen copy shrinks the tile Cell times, so a shape built of whole Cell x Cell
    // blocks stays crisp there: one block is one screen pixel.
    static constexpr int Cell = 6;

    // Shapes.
    void line(double x1, double y1, double x2, double y2, double width) { segment(x1, y1, x2, y2, width); }
    void dash(double x, double y, double length, double width) { segment(x, y, x + length, y, width); }
    void square(double cx, double cy, double half);
    void triangle(double cx, double cy, double r, double width, double turnDegrees = 0);
    void plus(double cx, double cy, double r, double width);
    void cross(double cx, double cy, double r, double width);   // x
    void vee(double cx, double cy, double r, double width);
    void tuft(double cx, double cy, double r, double width);    // peat and roots
    // Horizontal sine line with a whole number of periods across the tile.
    void wave(double y, double amplitude, int periods, double width);
};

struct Design {
    std::string name;                      // the pattern's file name without ".bmp"
    std::function<void(Surface&)> draw;
};

// The pattern file a "Fill" attribute names: the text after its last backslash, for a
// fill that kept the Windows folder it was picked from. A '/' is a letter of the
// pattern's name ("#2/12 SAND.bmp"), never a folder.
std::string patternFileName(const std::string& fill);

// Every design, in a fixed order.
const std::vector<Design>& designs();
// The design of a pattern name (any case; "" extension, ".bmp" or the screen copy's
// "_sc.bmp" may follow); nullptr when there is none.
const Design* designFor(const std::string& patternName);

// Small deterministic generator, so the patterns come out the same on every build.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next();                          // 0 <= x < 1
    double between(double a, double b) { return a + (b - a) * next(); }

private:
    uint32_t state_;
};

} // namespace corvalis::fills
