/*
 * Keeps what a section draws from firstId on inside its area. clipsection first indexes those
 * objects by id and moves each registered label, with its companions, inside as one block through
 * moveTogether. It then walks the rest: polygons are clipped edge by edge, lines and polylines are
 * cut with clipSegment, rectangles are shrunk, ellipses stay or go whole, and unrotated texts are
 * moved in. Points stay doubles while they are cut and are rounded to whole canvas units only when
 * stored. The canvas's current object is switched to each object being edited and put back at the
 * end.
 */
#include "sections/SectionBounds.h"

#include "drawing/Canvases.h"
#include "drawing/LabelPlacement.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "sections/SectionState.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvalis {

namespace {

using canvas::Object;
using canvas::ObjectType;
using canvas::Point;

// A point in doubles, so that crossings are not rounded before unit stores them.
struct P {
    double x, y;
};

// Edge 0 is left, 1 right, 2 top and 3 bottom (y downward, so top is the smaller y); a point on
// the edge counts as inside.
bool insideEdge(const P& p, int edge, const SectionArea& a)
{
    switch (edge) {
    case 0: return p.x >= a.left;
    case 1: return p.x <= a.right;
    case 2: return p.y >= a.top;
    default: return p.y <= a.bottom;
    }
}

// Called only when one end is inside the edge and the other is outside, so the divisor is never
// zero. Example: p (0,0), q (10,20), left 5 gives t 0.5 and the point (5,10).
P crossing(const P& p, const P& q, int edge, const SectionArea& a)
{
    const double v = edge == 0 ? a.left : edge == 1 ? a.right : edge == 2 ? a.top : a.bottom;
    if (edge < 2) {
        const double t = (v - p.x) / (q.x - p.x);
        return {v, p.y + t * (q.y - p.y)};
    }
    const double t = (v - p.y) / (q.y - p.y);
    return {p.x + t * (q.x - p.x), v};
}

// Sutherland-Hodgman against the four edges.
std::vector<P> clipPolygon(std::vector<P> poly, const SectionArea& a)
{
    // Each pass keeps the side of one edge that is inside; the loop stops early once nothing is
    // left.
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        std::vector<P> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const P& cur = poly[i];
            // For i 0 the previous vertex wraps to the last one, which closes the polygon.
            const P& prev = poly[(i + poly.size() - 1) % poly.size()];
            const bool curIn = insideEdge(cur, edge, a);
            const bool prevIn = insideEdge(prev, edge, a);
            // In after in keeps cur; in after out adds the crossing, then cur; out after in adds
            // only the crossing; out after out adds nothing.
            if (curIn) {
                if (!prevIn)
                    out.push_back(crossing(prev, cur, edge, a));
                out.push_back(cur);
            } else if (prevIn) {
                out.push_back(crossing(prev, cur, edge, a));
            }
        }
        poly.swap(out);
    }
    return poly;
}

// The part of a segment inside the area; false when it misses the area.
bool clipSegment(P& p, P& q, const SectionArea& a)
{
    // Delegates to the namespace-level corvalis::clipSegment with the area as a QRectF, and writes
    // p and q back only when part of the segment is kept.
    QPointF from(p.x, p.y), to(q.x, q.y);
    if (!corvalis::clipSegment(from, to, QRectF(QPointF(a.left, a.top), QPointF(a.right, a.bottom))))
        return false;
    p = {from.x(), from.y()};
    q = {to.x(), to.y()};
    return true;
}

// std::lround rounds halves away from zero.
Point unit(const P& p) { return {static_cast<std::int32_t>(std::lround(p.x)), static_cast<std::int32_t>(std::lround(p.y))}; }

bool within(const canvas::Rect& r, const SectionArea& a)
{
    return r.x1 >= a.left && r.x2 <= a.right && r.y1 >= a.top && r.y2 <= a.bottom;
}

// The move (canvas units, whole) that brings box inside the area: none where it is
// inside, else the least; a box larger than the area keeps its top and left inside.
std::pair<int, int> moveInside(const QRectF& box, const SectionArea& area)
{
    // Example: area 0 to 100 and a box 90 to 130 give dx = max(-30, -90) = -30. A box 10 to 150,
    // wider than the area, gives max(-50, -10) = -10, which puts its left at 0.
    double dx = 0, dy = 0;
    if (box.left() < area.left)
        dx = area.left - box.left();
    else if (box.right() > area.right)
        dx = std::max(area.right - box.right(), area.left - box.left());
    if (box.top() < area.top)
        dy = area.top - box.top();
    else if (box.bottom() > area.bottom)
        dy = std::max(area.bottom - box.bottom(), area.top - box.top());
    // Rounds the magnitude up, so that a fraction never leaves a sliver outside: 2.3 becomes 3,
    // and -2.3 becomes -3.
    const auto whole = [](double v) { return static_cast<int>(std::ceil(std::fabs(v))) * (v < 0 ? -1 : 1); };
    return {whole(dx), whole(dy)};
}

// What an object paints, for moving it inside.
QRectF extentOf(const Object& o)
{
    // A text is measured by the box it paints, not by its stored bounds.
    if (o.type == ObjectType::Text)
        return paintedTextBox(o);
    return QRectF(QPointF(o.bounds.x1, o.bounds.y1), QPointF(o.bounds.x2, o.bounds.y2));
}

} // namespace

namespace {

// Moves the objects together by the least move that brings what they paint inside.
void moveTogether(const std::vector<Object*>& members, const SectionArea& area)
{
    // A first pass uses the cheap estimate for texts; only when some member may reach outside are
    // the exact extents measured. With no members the block counts as inside.
    bool inside = true;
    for (const Object* o : members) {
        // Measuring is dear: a block far inside needs none.
        const QRectF rough = o->type == ObjectType::Text ? estimatedTextBox(*o, 1.2) : extentOf(*o);
        inside = inside && rough.left() >= area.left && rough.right() <= area.right && rough.top() >= area.top &&
                 rough.bottom() <= area.bottom;
    }
    if (inside)
        return;
    // The box starts null and takes the first extent, then the union of the rest.
    QRectF box;
    for (const Object* o : members)
        box = box.isNull() ? extentOf(*o) : box.united(extentOf(*o));
    const auto [dx, dy] = moveInside(box, area);
    // Every member moves by the same whole offset, so the block keeps its layout.
    if (dx != 0 || dy != 0)
        for (Object* o : members)
            o->moveBy(dx, dy);
}

// Empty texts and texts of spaces only; they are kept out of blocks so that their boxes do not
// widen them.
bool paintsNothing(const Object& o) { return o.type == ObjectType::Text && o.text.find_first_not_of(' ') == std::string::npos; }

} // namespace

// Ids not found on the main canvas are skipped.
void moveblockinside(const std::vector<int>& ids, const SectionArea& area)
{
    auto& d = mainCanvas();
    std::vector<Object*> members;
    for (int id : ids)
        if (Object* o = d.find(id); o && !paintsNothing(*o))
            members.push_back(o);
    moveTogether(members, area);
}

void clipsection(int firstId, const SectionArea& area, const std::function<bool(const canvas::Object&)>& inPlot)
{
    auto& d = mainCanvas();
    // A label's lines and what goes with it (a name over two lines, its second label,
    // a direction marker) move inside as one block, each line keeping its own baseline.
    std::unordered_map<int, Object*> byId;
    // Only objects from firstId on are indexed, so labels drawn before firstId are left alone.
    d.forEachObject([&](Object& o) {
        if (o.id >= firstId)
            byId.emplace(o.id, &o);
    });
    std::set<int> moved;
    for (const SectionState::Label& l : sectionstate().SectionLabels) {
        const auto label = byId.find(l.id);
        // A label whose text is outside the range, or rejected by inPlot, is not moved as a block.
        if (label == byId.end() || (inPlot && !inPlot(*label->second)))
            continue;
        std::vector<Object*> members;
        for (int id : l.companions)
            if (const auto m = byId.find(id); m != byId.end() && !paintsNothing(*m->second))
                members.push_back(m->second);
        if (!paintsNothing(*label->second))
            members.push_back(label->second);
        moveTogether(members, area);
        // The label and all of its companions are recorded, even those that paint nothing, so the
        // per-object pass below leaves them alone.
        moved.insert(l.id);
        moved.insert(l.companions.begin(), l.companions.end());
    }
    // The ids are collected before any edit, because the loop below deletes objects and replaces
    // their points.
    std::vector<int> ids;
    for (const Object& o : d.objects())
        if (o.id >= firstId && (!inPlot || inPlot(o)) && !moved.count(o.id))
            ids.push_back(o.id);
    // The caller's current object is put back at the end.
    const int current = d.currentId();
    for (int id : ids) {
        if (!d.setCurrent(id))
            continue;
        Object& o = *d.current();
        switch (o.type) {
        case ObjectType::Line:
        case ObjectType::Polygon:
        case ObjectType::Polyline: {
            // Objects already wholly inside are left as they are.
            if (within(o.bounds, area))
                break;
            std::vector<P> pts;
            for (const Point& p : o.placedPoints())
                pts.push_back({double(p.x), double(p.y)});
            std::vector<Point> out;
            if (o.type == ObjectType::Polygon) {
                for (const P& p : clipPolygon(pts, area))
                    out.push_back(unit(p));
                // A clipped polygon with fewer than three vertices encloses nothing and is
                // removed.
                if (out.size() < 3)
                    out.clear();
            } else if (pts.size() >= 2) {
                // A line, or a polyline kept along its first stretch inside.
                P a = pts.front(), b = pts.back();
                // A two-point line whose segment misses the area leaves out empty, so the line is
                // deleted.
                if (pts.size() == 2 && clipSegment(a, b, area))
                    out = {unit(a), unit(b)};
                else if (pts.size() > 2)
                    for (size_t i = 0; i + 1 < pts.size(); ++i) {
                        P s = pts[i], e = pts[i + 1];
                        if (!clipSegment(s, e, area))
                            continue;
                        if (out.empty())
                            out.push_back(unit(s));
                        out.push_back(unit(e));
                    }
            }
            if (out.empty())
                d.deleteCurrent();
            else
                d.setObjectPoints(out);
            break;
        }
        case ObjectType::Rectangle:
        case ObjectType::RoundRect: {
            if (within(o.bounds, area))
                break;
            // Each side is clamped to the area, whose edges are truncated to whole units.
            canvas::Rect r = o.bounds;
            r.x1 = std::max<std::int32_t>(r.x1, static_cast<std::int32_t>(area.left));
            r.x2 = std::min<std::int32_t>(r.x2, static_cast<std::int32_t>(area.right));
            r.y1 = std::max<std::int32_t>(r.y1, static_cast<std::int32_t>(area.top));
            r.y2 = std::min<std::int32_t>(r.y2, static_cast<std::int32_t>(area.bottom));
            // A rectangle left with no width or height lay outside and is removed.
            if (r.x1 >= r.x2 || r.y1 >= r.y2)
                d.deleteCurrent();
            else
                d.setBounds(r);
            break;
        }
        case ObjectType::Ellipse: {
            // Summed in double: far off the page the sum passes 32 bits.
            const double cx = (double(o.bounds.x1) + o.bounds.x2) / 2, cy = (double(o.bounds.y1) + o.bounds.y2) / 2;
            // An ellipse is never reshaped: it stays whole or goes, by its centre.
            if (cx < area.left || cx > area.right || cy < area.top || cy > area.bottom)
                d.deleteCurrent();
            break;
        }
        case ObjectType::Text: {
            // Empty and rotated texts are left where they are.
            if (o.text.empty() || o.angle != 0)
                break;
            moveblockinside({o.id}, area);
            break;
        }
        default:
            break;
        }
    }
    // If that object was deleted, setCurrent fails, and its result is not used.
    d.setCurrent(current);
}

} // namespace corvalis
