#pragma once
// One square pattern tile, black on white, drawn without antialiasing so that it
// stays crisp as a 1-bit bitmap. Every shape is drawn wrapped around the edges,
// so a shape that crosses one edge reappears at the opposite one and the tile
// repeats without seams.
#include "drawing/FillDesigns.h"

#include <QImage>
#include <QPainterPath>

namespace fillgen {

class Tile : public corvalis::fills::Surface {
public:
    explicit Tile(int size);

    int size() const { return size_; }

    void stroke(const QPainterPath& path, double width) override;
    void fill(const QPainterPath& path, bool black = true) override;
    void segment(double x1, double y1, double x2, double y2, double width) override;
    void circle(double cx, double cy, double r, double width) override;
    void dot(double cx, double cy, double r) override;
    void linesX(double step, double slope, double width, double offset = 0) override;
    void linesY(double step, double slope, double width, double offset = 0) override;
    void block(int i, int j, int w = 1, int h = 1) override;
    void allBlack() override;

    int cells() const { return size_ / Cell; }
    QImage image() const { return image_; }

private:
    template <class Draw> void wrapped(Draw draw);

    int size_;
    QImage image_;
};

} // namespace fillgen
