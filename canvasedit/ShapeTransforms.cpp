/*
 * Geometry for dragging and turning one drawing object. cornerAt finds the grabbed corner of the
 * normalised bounds. resizedBounds and resizedTextHeight then scale from the opposite corner, and
 * angleAbout gives the pointer's page angle for rotateCurrent. rotateCurrent computes every result
 * from the copy taken when the drag began, so calling it repeatedly during one drag never piles up
 * rounding. In all these functions the corner indices run clockwise from 0 at the top left.
 */
#include "canvasedit/ShapeTransforms.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace corvalis {

namespace {

// std::nearbyint follows the current floating rounding mode, which by default sends halves to
// even: 2.5 becomes 2 and 3.5 becomes 4.
std::int32_t roundUnit(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

double normalizedDegrees(double a)
{
    // std::fmod keeps the sign of its first argument, so -90 stays -90 here and is lifted to 270
    // below, while 450 becomes 90.
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

} // namespace

int cornerAt(const canvas::Rect& bounds, double x, double y, double tolerance)
{
    const canvas::Rect r = bounds.normalized();
    if (r.width() == 0 && r.height() == 0)
        return -1;
    const double xs[4] = {double(r.x1), double(r.x2), double(r.x2), double(r.x1)};
    const double ys[4] = {double(r.y1), double(r.y1), double(r.y2), double(r.y2)};
    // Corners are tried in index order, so on bounds narrower than twice the tolerance the
    // lowest-numbered matching corner wins.
    for (int i = 0; i < 4; ++i)
        if (std::abs(x - xs[i]) <= tolerance && std::abs(y - ys[i]) <= tolerance)
            return i;
    return -1;
}

canvas::Rect resizedBounds(const canvas::Rect& start, int corner, canvas::Point to)
{
    const canvas::Rect r = start.normalized();
    // The corner opposite the one dragged stays where it is.
    const canvas::Point fixed = corner == 0   ? canvas::Point{r.x2, r.y2}
                                : corner == 1 ? canvas::Point{r.x1, r.y2}
                                : corner == 2 ? canvas::Point{r.x1, r.y1}
                                              : canvas::Point{r.x2, r.y1};
    // Normalising lets the drag cross the fixed corner: dragging corner 0 of (0,0)-(100,100) to
    // (150,50) keeps (100,100) fixed and gives (100,50)-(150,100).
    return canvas::Rect{fixed.x, fixed.y, to.x, to.y}.normalized();
}

double resizedTextHeight(double height, const QRectF& box, int corner, QPointF to)
{
    const QRectF r = box.normalized();
    const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    if (corner < 0 || corner > 3 || !std::isfinite(height))
        return height;
    // Adding 2 modulo 4 picks the diagonally opposite corner: 0 pairs with 2 and 1 with 3.
    const QPointF fixed = corners[(corner + 2) % 4];
    const double was = std::hypot(corners[corner].x() - fixed.x(), corners[corner].y() - fixed.y());
    const double now = std::hypot(to.x() - fixed.x(), to.y() - fixed.y());
    if (was <= 0 || !std::isfinite(now))
        return height;
    // Example: height -200 with the diagonal going from 100 to 150 gives size 300, returned as
    // -300. A drag onto the fixed corner gives 0, which is held at MinTextHeight.
    const double size = std::max(MinTextHeight, std::abs(height) * now / was);
    return height < 0 ? -size : size;
}

double angleAbout(double cx, double cy, double x, double y)
{
    // Negating dy makes a point straight above the centre read 90: (cx, cy-10) gives atan2(10, 0),
    // which is 90 degrees.
    return std::atan2(-(y - cy), x - cx) * 180.0 / std::numbers::pi;   // y runs downward
}

bool rotateCurrent(canvas::Drawing& d, const canvas::Object& original, double degrees)
{
    canvas::Object* o = d.current();
    if (!o || o->id != original.id || !std::isfinite(degrees))
        return false;
    const canvas::Rect b = original.bounds.normalized();
    const double cx = (double(b.x1) + b.x2) / 2;
    const double cy = (double(b.y1) + b.y2) / 2;
    switch (original.type) {
    case canvas::ObjectType::Text:
        // A text only changes its angle, kept in [0, 360); its bounds are reset from the copy.
        o->angle = normalizedDegrees(original.angle + degrees);
        o->bounds = original.bounds;
        return true;
    case canvas::ObjectType::Line:
    case canvas::ObjectType::Polyline:
    case canvas::ObjectType::Polygon:
    case canvas::ObjectType::Arc: {
        if (original.points.empty())
            return false;
        // Counter-clockwise on the page is clockwise in the y-down axes.
        const double rad = degrees * std::numbers::pi / 180.0;
        const double c = std::cos(rad), s = std::sin(rad);
        std::vector<canvas::Point> pts;
        for (const canvas::Point& p : original.placedPoints()) {
            const double dx = p.x - cx, dy = p.y - cy;
            // Example at 90 degrees (c 0, s 1): a point 10 units right of the centre, dx 10 and dy
            // 0, moves to (cx, cy-10), straight above it on the page.
            pts.push_back({roundUnit(cx + dx * c + dy * s), roundUnit(cy - dx * s + dy * c)});
        }
        d.setObjectPoints(pts);
        // An area with islands turns with its rings: they stay rings of their own.
        d.current()->rings = original.rings;
        return true;
    }
    case canvas::ObjectType::Rectangle:
    case canvas::ObjectType::RoundRect:
    case canvas::ObjectType::Ellipse: {
        // std::lround rounds halves away from zero: 44 degrees gives 0 quarters, 46 gives 1, and
        // 135 gives 2. Negative odd counts give a remainder of -1, which still takes the swapping
        // branch.
        const long quarters = std::lround(degrees / 90.0);
        if (quarters % 2 == 0) {
            o->bounds = original.bounds;
        } else {
            // A quarter turn of a symmetric shape swaps its width and height about the centre.
            const double hw = b.height() / 2.0, hh = b.width() / 2.0;
            // Example: bounds (0,0)-(200,100) have centre (100,50), so hw is 50 and hh is 100, and
            // the result is (50,-50)-(150,150).
            o->bounds = canvas::Rect{roundUnit(cx - hw), roundUnit(cy - hh), roundUnit(cx - hw) + b.height(),
                                     roundUnit(cy - hh) + b.width()};
        }
        return true;
    }
    default:
        // Pictures, groups and every other type leave the current object untouched.
        return false;
    }
}

} // namespace corvalis
