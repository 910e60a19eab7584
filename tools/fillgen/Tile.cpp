/*
 * Draws a pattern tile's shapes onto a square white RGB32 image of side size_, with antialiasing
 * off throughout. Segments, circles and dots build a QPainterPath and hand it to stroke or fill.
 * Those draw it through wrapped, so any part crossing an edge also lands on the opposite side.
 * Line families and cell blocks wrap by their own arithmetic instead.
 */
#include "Tile.h"

#include <QPainter>
#include <QPen>
#include <QTransform>
#include <cmath>

namespace fillgen {

Tile::Tile(int size) : size_(size), image_(size, size, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

template <class Draw> void Tile::wrapped(Draw draw)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Nine passes, with dx and dy each from -1 to 1. For example, with size 64 a dot at x=62 of
    // radius 4 is also drawn at x=-2 by the dx=-1 pass, covering columns 0 to 1.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // save and restore keep each translation from adding onto the previous one.
            p.save();
            p.translate(dx * size_, dy * size_);
            draw(p);
            p.restore();
        }
    }
}

void Tile::stroke(const QPainterPath& path, double width)
{
    wrapped([&](QPainter& p) {
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    });
}

void Tile::fill(const QPainterPath& path, bool black)
{
    wrapped([&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(black ? Qt::black : Qt::white);
        p.drawPath(path);
    });
}

void Tile::segment(double x1, double y1, double x2, double y2, double width)
{
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    stroke(path, width);
}

void Tile::circle(double cx, double cy, double r, double width)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    stroke(path, width);
}

void Tile::dot(double cx, double cy, double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), r, r);
    fill(path);
}

void Tile::linesX(double step, double slope, double width, double offset)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    // The loop starts two reaches early so slanted lines still cover the whole tile. For slope 0.5
    // and size 64, reach is 96, so x runs from offset-192 to 256.
    const double reach = std::abs(slope) * size_ + size_;
    for (double x = offset - 2 * reach; x <= size_ + 2 * reach; x += step)
        p.drawLine(QPointF(x - slope * size_, -size_), QPointF(x + 2 * slope * size_, 2 * size_));
}

void Tile::linesY(double step, double slope, double width, double offset)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    const double reach = std::abs(slope) * size_ + size_;
    for (double y = offset - 2 * reach; y <= size_ + 2 * reach; y += step)
        p.drawLine(QPointF(-size_, y - slope * size_), QPointF(2 * size_, y + 2 * slope * size_));
}

void Tile::block(int i, int j, int w, int h)
{
    const int n = cells();
    for (int b = 0; b < h; ++b)
        for (int a = 0; a < w; ++a) {
            // Double modulo wraps negative indices. With n=8, i+a=-1 gives ((-1%8)+8)%8=7, the
            // last cell.
            const int x0 = (((i + a) % n) + n) % n * Cell, y0 = (((j + b) % n) + n) % n * Cell;
            for (int y = y0; y < y0 + Cell; ++y)
                for (int x = x0; x < x0 + Cell; ++x)
                    image_.setPixel(x, y, qRgb(0, 0, 0));
        }
}

void Tile::allBlack()
{
    image_.fill(Qt::black);
}

} // namespace fillgen
