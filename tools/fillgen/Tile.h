#pragma once
// One square pattern tile, black on white, drawn without antialiasing so that it
// stays crisp as a 1-bit bitmap. Every shape is drawn wrapped around the edges,
// so a shape that crosses one edge reappears at the opposite one and the tile
// repeats without seams.
#include <QImage>
#include <QPainterPath>
#include <cstdint>

namespace fillgen {

class Tile {
public:
    explicit Tile(int size);

    int size() const { return size_; }

    // Wrapped outline / filled shapes.
    void stroke(const QPainterPath& path, double width);
    void fill(const QPainterPath& path, bool black = true);

    void line(double x1, double y1, double x2, double y2, double width);
    void dash(double x, double y, double length, double width);  // horizontal, from x
    void circle(double cx, double cy, double r, double width);
    void dot(double cx, double cy, double r);
    void square(double cx, double cy, double half);
    void triangle(double cx, double cy, double r, double width, double turnDegrees = 0);
    void plus(double cx, double cy, double r, double width);
    void cross(double cx, double cy, double r, double width);   // x
    void vee(double cx, double cy, double r, double width);
    void tuft(double cx, double cy, double r, double width);    // peat and roots

    // Line families that repeat with the tile: x = offset + k*step + y*slope
    // (slope * size must be a whole multiple of step) and the same with x and y swapped.
    void linesX(double step, double slope, double width, double offset = 0);
    void linesY(double step, double slope, double width, double offset = 0);
    // Horizontal sine line with a whole number of periods across the tile.
    void wave(double y, double amplitude, int periods, double width);
    void allBlack();

    // The screen copy shrinks the tile Cell times, so a shape built of whole Cell x Cell
    // blocks stays crisp there: one block is one screen pixel. Fills the w x h blocks
    // from block (i, j), wrapped around the edges.
    static constexpr int Cell = 6;
    int cells() const { return size_ / Cell; }
    void block(int i, int j, int w = 1, int h = 1);

    QImage image() const { return image_; }

private:
    template <class Draw> void wrapped(Draw draw);

    int size_;
    QImage image_;
};

// Small deterministic generator, so the bitmaps come out the same on every build.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next();                          // 0 <= x < 1
    double between(double a, double b) { return a + (b - a) * next(); }

private:
    uint32_t state_;
};

} // namespace fillgen
