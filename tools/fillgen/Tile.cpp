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
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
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

void Tile::line(double x1, double y1, double x2, double y2, double width)
{
    QPainterPath path;
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
    stroke(path, width);
}

void Tile::dash(double x, double y, double length, double width)
{
    line(x, y, x + length, y, width);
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

void Tile::square(double cx, double cy, double half)
{
    QPainterPath path;
    path.addRect(cx - half, cy - half, 2 * half, 2 * half);
    fill(path);
}

void Tile::triangle(double cx, double cy, double r, double width, double turnDegrees)
{
    QPainterPath path;
    for (int k = 0; k < 3; ++k) {
        const double a = (turnDegrees - 90 + 120 * k) * M_PI / 180;
        const QPointF pt(cx + r * std::cos(a), cy + r * std::sin(a));
        if (k == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    stroke(path, width);
}

void Tile::plus(double cx, double cy, double r, double width)
{
    line(cx - r, cy, cx + r, cy, width);
    line(cx, cy - r, cx, cy + r, width);
}

void Tile::cross(double cx, double cy, double r, double width)
{
    line(cx - r, cy - r, cx + r, cy + r, width);
    line(cx - r, cy + r, cx + r, cy - r, width);
}

void Tile::vee(double cx, double cy, double r, double width)
{
    QPainterPath path;
    path.moveTo(cx - r, cy - r);
    path.lineTo(cx, cy + r);
    path.lineTo(cx + r, cy - r);
    stroke(path, width);
}

void Tile::tuft(double cx, double cy, double r, double width)
{
    // A short ground line with three blades rising from its middle.
    line(cx - r, cy, cx + r, cy, width);
    line(cx, cy, cx, cy - r * 0.9, width);
    line(cx, cy, cx - r * 0.6, cy - r * 0.7, width);
    line(cx, cy, cx + r * 0.6, cy - r * 0.7, width);
}

void Tile::linesX(double step, double slope, double width, double offset)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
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

void Tile::wave(double y, double amplitude, int periods, double width)
{
    QPainterPath path;
    const int steps = 8 * size_;
    for (int i = 0; i <= steps; ++i) {
        const double x = double(i) * size_ / steps;
        const double yy = y + amplitude * std::sin(2 * M_PI * periods * x / size_);
        if (i == 0)
            path.moveTo(x, yy);
        else
            path.lineTo(x, yy);
    }
    stroke(path, width);
}

void Tile::block(int i, int j, int w, int h)
{
    const int n = cells();
    for (int b = 0; b < h; ++b)
        for (int a = 0; a < w; ++a) {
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

double Random::next()
{
    state_ = state_ * 1664525u + 1013904223u;
    return double(state_ >> 8) / double(1u << 24);
}

} // namespace fillgen
