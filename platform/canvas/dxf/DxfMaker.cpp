// Making the drawing's objects of a DXF file's placed shapes: lines, rectangles and
// polygons, ellipses and arcs, points, texts (several pieces as one group).
#include "platform/canvas/dxf/DxfPlacing.h"
#include "platform/canvas/dxf/DxfStyles.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace corvalis::canvas::dxf {

namespace {

// The diameter of a POINT, in inches on the page.
constexpr double PointInches = 0.01;

} // namespace

// Each placed shape comes here in drawing order. A shape whose sources are all one model-space
// insert joins that insert's run of objects, and any change of insert closes the open run first,
// so the new shape stays out of it. Every object the shape adds, with its children, is then mapped
// in `sources` to the shape's entities.
void Maker::make(const Placed& s)
{
    // A shape of one insert (or dimension): its fill merged with its outline is of it too.
    const bool one = !s.sources.empty()
                     && std::all_of(s.sources.begin(), s.sources.end(), [&](int k) { return k == s.sources.front(); });
    // -1 for a shape of no entity, of several, or of one that is no insert: sources {7, 7} with 7
    // in inserts_ give 7, while {7, 8} give -1.
    const int insert = one && inserts_.count(s.sources.front()) ? s.sources.front() : -1;
    if (insert != insert_)
        groupInsert();
    if (insert >= 0 && insert_ < 0) {
        insert_ = insert;
        insertFrom_ = d_.objects().size();
    }
    const size_t before = d_.objects().size();
    makeShape(s);
    if (s.sources.empty())
        return;
    const std::function<void(const Object&)> tagSources = [&](const Object& o) {
        sources[o.id] = s.sources;
        for (const Object& c : o.children)
            tagSources(c);
    };
    const std::vector<Object>& all = d_.objects();
    for (size_t i = before; i < all.size(); ++i)
        tagSources(all[i]);
}

// insert_ is reset before the checks, so the run is closed even when nothing is grouped; a run of
// fewer than two objects stays as it is.
void Maker::groupInsert()
{
    const int insert = insert_;
    insert_ = -1;
    const size_t count = d_.objects().size() - insertFrom_;
    if (insert < 0 || count < 2)
        return;
    // The parts of a block insert are one group, so that a click takes the whole symbol
    // and a drag moves it as one. It stands on the layer all its parts stand on, and is
    // hidden with an insert on a frozen layer.
    const auto common = [&](const char* key) {
        // An attribute shared by every object of the run, or "" when any differs, as for a symbol
        // with parts on two layers.
        const std::string& first = d_.objects()[insertFrom_].attribute(key);
        for (size_t i = insertFrom_; i < d_.objects().size(); ++i)
            if (d_.objects()[i].attribute(key) != first)
                return std::string();
        return first;
    };
    const std::string layer = common("groupname"), frozen = common("InsertLayer");
    // The run's objects are the topmost `count`, since objects are only appended while it is open;
    // the group's own source is the insert alone, and its members keep the sources make gave them.
    const int id = d_.groupTopmost(count);
    Object& g = *d_.current();
    g.setAttribute("groupname", layer);
    g.setAttribute("InsertLayer", frozen);
    sources[id] = {insert};
}

void Maker::makeShape(const Placed& s)
{
    const Entity& e = s.e;
    switch (e.kind) {
    case Kind::Line: {
        const Point a = unit(e.pts[0]), b = unit(e.pts[1]);
        d_.addObject(ObjectType::Line, a.x, a.y, b.x, b.y);
        styleLine(*d_.current(), s);
        return;
    }
    case Kind::Path: {
        std::vector<Point> pts;
        for (P p : e.pts)
            pts.push_back(unit(p));
        // A closed, four-sided, axis-parallel path becomes a rectangle when a hatch was merged
        // into it, or when it has neither a merged hatch nor a fill of its own; one with its own
        // fill and no merged hatch stays a polygon.
        if (e.closed && s.hasFill && isRectangle(pts)) {
            rectangle(pts, s);
            return;
        }
        if (e.closed && !s.hasFill && !e.filled && isRectangle(pts)) {
            rectangle(pts, s);
            return;
        }
        polygon(pts, e.closed, s);
        return;
    }
    case Kind::Conic: conic(s); return;
    case Kind::Point: {
        const Point c = unit(e.pts[0]);
        // The dot's radius in page units is half of PointInches, and never less than 1 unit.
        const int r = std::max(1, static_cast<int>(std::lround(PointInches * UnitsPerInch / 2)));
        d_.addObject(ObjectType::Ellipse, c.x - r, c.y - r, c.x + r, c.y + r);
        Object& o = *d_.current();
        o.setFillStyle(FillFilled);
        o.fillColor = s.color;
        styleLine(o, s);
        o.lineWidth = 0;
        return;
    }
    case Kind::Text:
    case Kind::MText: text(s); return;
    case Kind::Hatch: hatch(s); return;
    case Kind::Insert: return;
    }
}

Point Maker::unit(P p) const
{
    // Offset from origin_, times the scale and UnitsPerInch, with y flipped against pageY_: with
    // scale 1 and origin (0, 0), the point (2, 3) gives x = 2 * UnitsPerInch and y = pageY_ - 3 *
    // UnitsPerInch.
    const double ux = (p.x - origin_.x) * scale_ * UnitsPerInch;
    const double uy = pageY_ - (p.y - origin_.y) * scale_ * UnitsPerInch;
    const auto clampUnit = [](double v) {
        const double limit = MaxFileCoordinate;
        // A NaN or infinite value becomes 0, and any other is clamped to ±MaxFileCoordinate before
        // rounding, so the int32 cast stays in range.
        if (!std::isfinite(v))
            return std::int32_t(0);
        return static_cast<std::int32_t>(std::lround(std::clamp(v, -limit, limit)));
    };
    return {clampUnit(ux), clampUnit(uy)};
}

bool Maker::isRectangle(const std::vector<Point>& pts)
{
    if (pts.size() != 4)
        return false;
    // Every side, wrapping from the fourth point to the first, must be horizontal or vertical and
    // of non-zero length: (0,0) (10,0) (10,5) (0,5) passes, and a diamond fails on its first side.
    for (size_t i = 0; i < 4; ++i) {
        const Point a = pts[i], b = pts[(i + 1) % 4];
        if (a.x != b.x && a.y != b.y)
            return false;
        if (a == b)
            return false;
    }
    return true;
}

void Maker::tag(Object& o, const Placed& s)
{
    if (!s.layer.empty() && s.layer != "0")
        o.setAttribute("groupname", s.layer);
    if (!s.frozenInsert.empty())
        o.setAttribute("InsertLayer", s.frozenInsert);
    // How the file gave its colours, line weight and linetype (by layer or its own),
    // so that a DXF written back gives them so again.
    if (s.own) {
        // A true colour (color24 set) is recorded as -1 and an index colour as itself; without a
        // merged hatch, the fill is recorded as the line colour, and an empty linetype as BYLAYER.
        const auto colorOf = [](const Style& st) { return st.color24 != -1 ? -1 : st.color; };
        StyleSpec asRead;
        asRead.color = colorOf(s.e.style);
        asRead.fill = s.hasFill ? colorOf(s.fill.style) : asRead.color;
        asRead.lineweight = s.e.style.lineweight;
        asRead.linetype = s.e.style.linetype.empty() ? std::string("BYLAYER") : s.e.style.linetype;
        o.setAttribute(StyleSpecKey, encodeStyleSpec(asRead));
    }
}

void Maker::styleLine(Object& o, const Placed& s)
{
    o.lineColor = s.color;
    o.lineStyle = s.lineStyle;
    o.lineWidth = s.lineWidth;
    // A polyline of a width of its own (LWPOLYLINE 43, POLYLINE 40/41).
    if (s.e.kind == Kind::Path && s.e.width > 0 && std::isfinite(s.e.width))
        o.lineWidth = static_cast<int>(std::lround(std::min(s.e.width * scale_ * UnitsPerInch, 1e6)));
    tag(o, s);
}

void Maker::rectangle(const std::vector<Point>& pts, const Placed& s)
{
    int x1 = pts[0].x, x2 = pts[0].x, y1 = pts[0].y, y2 = pts[0].y;
    for (Point p : pts) {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
    d_.addObject(ObjectType::Rectangle, x1, y1, x2, y2);
    finishClosed(s);
}

void Maker::polygon(const std::vector<Point>& pts, bool closed, const Placed& s)
{
    if (pts.size() < 2)
        return;
    d_.addObject(closed ? ObjectType::Polygon : ObjectType::Polyline, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    d_.setObjectPoints(pts);
    if (closed)
        finishClosed(s);
    else
        styleLine(*d_.current(), s);
}

void Maker::finishClosed(const Placed& s)
{
    Object& o = *d_.current();
    styleLine(o, s);
    // Cleared before applyFill, which may set it, so that a pattern of an earlier shape is not
    // drawn again; the pattern's lines are added after the shape.
    foreignPattern_ = nullptr;
    applyFill(o, s);
    if (s.e.filled)
        o.lineStyle = LineNone;
    if (foreignPattern_)
        addPatternLines(*foreignPattern_, foreignColor_, s);
}

void Maker::conic(const Placed& s)
{
    const Entity& e = s.e;
    // full when the sweep is 2π within 1e-9; the axes are perpendicular when their dot product is
    // small beside their lengths, and axis-aligned when u has no x part or no y part.
    const bool full = std::abs(e.t2 - e.t1 - 2 * Pi) < 1e-9;
    const double lu = std::hypot(e.u.x, e.u.y), lv = std::hypot(e.v.x, e.v.y);
    const double dot = e.u.x * e.v.x + e.u.y * e.v.y;
    const bool perpendicular = std::abs(dot) <= 1e-9 * std::max(1.0, lu * lv);
    const bool axisAligned = perpendicular && (std::abs(e.u.x) < 1e-9 * lu || std::abs(e.u.y) < 1e-9 * lu);
    if (full && axisAligned) {
        // With aligned axes, each direction is carried by one of u and v, so the sums are the
        // radii: u = (3, 0) and v = (0, 2) about (0, 0) give rx 3, ry 2 and the corners (-3, 2)
        // and (3, -2).
        const double rx = std::abs(e.u.x) + std::abs(e.v.x), ry = std::abs(e.u.y) + std::abs(e.v.y);
        const Point a = unit({e.c.x - rx, e.c.y + ry}), b = unit({e.c.x + rx, e.c.y - ry});
        d_.addObject(ObjectType::Ellipse, a.x, a.y, b.x, b.y);
        finishClosed(s);
        return;
    }
    std::vector<P> pts = conicPoints(e);
    // A partial conic whose axes are perpendicular and of equal length is a circular arc, kept as
    // its ends and middle: from t1 0 to t2 π/2 with u (1, 0) and v (0, 1), tm is π/4 and the
    // middle is (0.707, 0.707).
    if (!full && perpendicular && std::abs(lu - lv) <= 1e-9 * std::max(1.0, lu)) {
        // An arc of a circle: its ends and the point halfway along.
        const double tm = (e.t1 + e.t2) / 2;
        const P m{e.c.x + e.u.x * std::cos(tm) + e.v.x * std::sin(tm), e.c.y + e.u.y * std::cos(tm) + e.v.y * std::sin(tm)};
        const Point a = unit(pts.front()), mid = unit(m), b = unit(pts.back());
        d_.addObject(ObjectType::Arc, mid.x, mid.y, mid.x, mid.y);
        d_.setObjectPoints({a, mid, b});
        styleLine(*d_.current(), s);
        return;
    }
    std::vector<Point> units;
    for (P p : pts)
        units.push_back(unit(p));
    polygon(units, full, s);
}

void Maker::text(const Placed& s)
{
    // The pieces of one text (its lines, its spans) are one group, so that it moves
    // as one.
    std::vector<Object> made;
    for (const TextPiece& t : s.e.pieces) {
        if (t.text.empty() || !(t.height > 0) || !std::isfinite(t.height))
            continue;
        const Point p = unit(t.at);
        Object o;
        o.type = ObjectType::Text;
        o.bounds = o.frame = Rect{p.x, p.y, p.x, p.y};
        o.text = t.text;
        o.hAlign = t.hAlign;
        o.vAlign = t.vAlign;
        // remainder folds the angle into [-180, 180], so 270 gives -90; -180 is then set to 180,
        // so that one direction has one value.
        o.angle = std::isfinite(t.angle) ? std::remainder(t.angle, 360.0) : 0;
        if (o.angle == -180)
            o.angle = 180;
        o.widthFactor = std::isfinite(t.widthFactor) && t.widthFactor != 0 ? t.widthFactor : 1.0;
        o.underline = t.underline;
        o.strikethrough = t.strikethrough;
        // The file's cap height becomes the em height through CapHeightPerEm, in page units, and
        // is clamped to between 1 and MaxFileCoordinate before it is negated.
        o.setTextHeight(-std::clamp(t.height / CapHeightPerEm * scale_ * UnitsPerInch, 1.0, double(MaxFileCoordinate)));
        o.textColor = s.color;
        tag(o, s);
        made.push_back(std::move(o));
    }
    if (made.empty())
        return;
    if (made.size() == 1) {
        made.front().id = d_.nextId();
        d_.appendLoaded(std::move(made.front()));
        return;
    }
    Object group;
    group.type = ObjectType::Group;
    group.lineStyle = LineNone;
    // Nothing is appended between the two reads of nextId, so the group takes that id and its
    // pieces the ones after it: with nextId 40 and three pieces, the group is 40 and the pieces
    // are 41 to 43.
    int next = d_.nextId() + 1;
    Rect box = made.front().bounds;
    for (Object& o : made) {
        o.id = next++;
        box = box.united(o.bounds);
        group.children.push_back(std::move(o));
    }
    group.bounds = group.frame = box;
    tag(group, s);
    group.id = d_.nextId();
    d_.appendLoaded(std::move(group));
}

} // namespace corvalis::canvas::dxf
