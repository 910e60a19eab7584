// Reading DXF files. dxflib parses the file; what it hands over is first collected in
// the file's own coordinates (model space and block definitions), then placed: blocks
// expanded at their inserts, curves turned into the shapes of our canvas. Only then is
// the page chosen, from the limits or from what was drawn, and the objects made.
#include "platform/canvas/DxfFile.h"
#include "platform/canvas/DxfCollector.h"
#include "platform/canvas/DxfCounts.h"
#include "platform/canvas/DxfStyles.h"
#include "platform/canvas/DxfTextLayout.h"
#include "platform/canvas/Renderer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>

#include "base/Runtime.h"

namespace corvalis::canvas {

namespace {

using namespace dxf;

// Blocks inside blocks are followed this deep.
constexpr int MaxBlockDepth = 16;
// The most shapes a file may turn into, counting every copy of every block.
constexpr size_t MaxShapes = 400000;
// The most pattern line pieces one foreign hatch may be drawn with, and all of them.
constexpr size_t MaxPatternPieces = 20000;
constexpr size_t MaxAllPatternPieces = 1000000;
// The diameter of a POINT, in inches on the page.
constexpr double PointInches = 0.01;

// A shape placed in drawing coordinates, with its style resolved.
struct Placed {
    Entity e;
    Rgb color = 0;
    int lineStyle = LineSolid;
    int lineWidth = 4;
    std::string layer;
    // The layer of a block insert, frozen, that it is part of ("" for none).
    std::string frozenInsert;
    // The entities of model space it was made from (by their place in the file), and
    // whether it is one of them as the file gives it (not a part of a block).
    std::vector<int> sources;
    bool own = true;
    // A hatch drawn right under this outline, merged into it.
    bool hasFill = false;
    Entity fill;
    Rgb fillColor = 0;
    Rgb background = White;   // of a pattern hatch: the solid hatch right under it
};

// ----- placing: blocks expanded, styles resolved -----

struct Resolved {
    Rgb color = 0;
    int lineStyle = LineSolid;
    int lineWidth = 4;
    std::string layer = "0";
    std::string frozenInsert;
    int source = -1;
};

class Placer {
public:
    Placer(const Collected& c, std::map<std::string, int>& notShown) : c_(c), notShown_(notShown) {}
    std::vector<Placed> out;

    void place(const std::vector<Entity>& entities, const Affine& t, const Resolved* byBlock, int depth)
    {
        for (const Entity& e : entities) {
            if (out.size() >= MaxShapes) {
                ++notShown_["object past the most this program opens"];
                continue;
            }
            Resolved r = resolve(e.style, byBlock);
            // What a block holds belongs to the insert of model space it came with; a
            // frozen insert's layer hides all of it.
            r.source = byBlock ? byBlock->source : e.source;
            r.frozenInsert = byBlock ? byBlock->frozenInsert : std::string();
            if (e.kind == Kind::Insert && r.frozenInsert.empty() && frozen(r.layer))
                r.frozenInsert = r.layer;
            if (e.kind == Kind::Insert) {
                const auto it = c_.blocks.find(e.block);
                if (it == c_.blocks.end()) {
                    ++notShown_["INSERT of a block the file does not hold"];
                    continue;
                }
                if (depth >= MaxBlockDepth) {
                    ++notShown_["INSERT nested too deep"];
                    continue;
                }
                // A block that contains itself (no CAD program writes one) is not
                // expanded again: a 35 KB file of such blocks became 400,000 shapes.
                if (std::find(open_.begin(), open_.end(), e.block) != open_.end()) {
                    ++notShown_["INSERT of a block inside itself"];
                    continue;
                }
                for (const auto& [what, n] : it->second.notShown)
                    notShown_[what] += n;
                const Affine inner =
                    Affine::translate(-it->second.base.x, -it->second.base.y).then(e.place).then(t);
                open_.push_back(e.block);
                place(it->second.entities, inner, &r, depth + 1);
                open_.pop_back();
                continue;
            }
            Placed p;
            p.e = transformed(e, t);
            p.color = r.color;
            p.lineStyle = r.lineStyle;
            p.lineWidth = r.lineWidth;
            p.layer = r.layer;
            p.frozenInsert = r.frozenInsert;
            if (r.source >= 0)
                p.sources = {r.source};
            p.own = byBlock == nullptr;
            out.push_back(std::move(p));
        }
    }

private:
    bool frozen(const std::string& layer) const
    {
        for (const Layer& l : c_.layerTable)
            if (l.name == layer)
                return l.frozen;
        return false;
    }

    Resolved resolve(const Style& s, const Resolved* byBlock) const
    {
        Resolved r;
        // Layer "0" inside a block takes the layer of the insert.
        r.layer = (s.layer == "0" && byBlock) ? byBlock->layer : s.layer;
        const auto layerIt = c_.layers.find(r.layer);
        const LayerStyle layer = layerIt == c_.layers.end() ? LayerStyle{} : layerIt->second;
        if (s.color24 != -1)
            r.color = fromTrueColor(s.color24);
        else if (s.color == 0 && byBlock)
            r.color = byBlock->color;
        else if (s.color == 256 || s.color == 0)
            r.color = layer.color;
        else
            r.color = indexColor(s.color);
        std::string lt = s.linetype;
        std::transform(lt.begin(), lt.end(), lt.begin(), [](unsigned char ch) { return std::toupper(ch); });
        const int style = styleOfLinetype(lt);
        r.lineStyle = style >= 0 ? style : (lt == "BYBLOCK" && byBlock) ? byBlock->lineStyle : layer.style;
        if (s.lineweight >= 0)
            r.lineWidth = widthOfLineweight(s.lineweight);
        else if (s.lineweight == -2 && byBlock)
            r.lineWidth = byBlock->lineWidth;
        else
            r.lineWidth = layer.width;
        return r;
    }

    const Collected& c_;
    std::map<std::string, int>& notShown_;
    std::vector<std::string> open_; // the blocks being expanded, outermost first
};

// ----- shapes of the page -----

struct Box {
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void take(P p)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
};

Box extentOf(const std::vector<Placed>& shapes)
{
    Box box;
    for (const Placed& s : shapes) {
        const Entity& e = s.e;
        switch (e.kind) {
        case Kind::Conic:
            for (P p : conicPoints(e, 36))
                box.take(p);
            break;
        case Kind::Hatch:
            for (const auto& loop : e.loops)
                for (P p : loop)
                    box.take(p);
            break;
        case Kind::Text:
        case Kind::MText:
            // Each piece from its start to its end along the baseline, up to the top of
            // its capitals.
            for (const TextPiece& t : e.pieces) {
                const double r = t.angle * Pi / 180;
                const P dir{std::cos(r) * (t.widthFactor < 0 ? -1 : 1), std::sin(r) * (t.widthFactor < 0 ? -1 : 1)};
                const P up{-std::sin(r) * t.height, std::cos(r) * t.height};
                const double from = t.hAlign == 1 ? -t.advance / 2 : t.hAlign == 2 ? -t.advance : 0;
                for (double x : {from, from + t.advance})
                    for (double y : {0.0, 1.0})
                        box.take({t.at.x + dir.x * x + up.x * y, t.at.y + dir.y * x + up.y * y});
            }
            break;
        default:
            for (P p : e.pts)
                box.take(p);
        }
    }
    return box;
}

bool near(P a, P b, double tol) { return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol; }

// Whether an outline runs along a hatch's one boundary (our writer draws each filled
// shape as its hatch, then its outline).
bool outlines(const Placed& outline, const Placed& hatch, double tol)
{
    const Entity& o = outline.e;
    const Entity& h = hatch.e;
    if (h.kind != Kind::Hatch || h.loops.size() != 1)
        return false;
    const std::vector<P>& loop = h.loops.front();
    if (o.kind == Kind::Path && o.closed && !o.filled) {
        if (o.pts.size() != loop.size())
            return false;
        for (size_t i = 0; i < loop.size(); ++i)
            if (!near(o.pts[i], loop[i], tol))
                return false;
        return true;
    }
    if (o.kind == Kind::Conic && std::abs(o.t2 - o.t1 - 2 * Pi) < 1e-9 && loop.size() >= 16) {
        // Every boundary point on the ellipse: (p - c) in the axes u, v has length 1.
        const double det = o.u.x * o.v.y - o.v.x * o.u.y;
        if (std::abs(det) < 1e-18)
            return false;
        const double size = std::max(std::hypot(o.u.x, o.u.y), std::hypot(o.v.x, o.v.y));
        for (P p : loop) {
            const double dx = p.x - o.c.x, dy = p.y - o.c.y;
            const double cs = (dx * o.v.y - dy * o.v.x) / det, sn = (o.u.x * dy - o.u.y * dx) / det;
            if (std::abs(std::hypot(cs, sn) - 1) * size > tol)
                return false;
        }
        return true;
    }
    return false;
}

bool sameBoundary(const Placed& a, const Placed& b, double tol)
{
    if (a.e.kind != Kind::Hatch || b.e.kind != Kind::Hatch || a.e.loops.size() != b.e.loops.size())
        return false;
    for (size_t k = 0; k < a.e.loops.size(); ++k) {
        if (a.e.loops[k].size() != b.e.loops[k].size())
            return false;
        for (size_t i = 0; i < a.e.loops[k].size(); ++i)
            if (!near(a.e.loops[k][i], b.e.loops[k][i], tol))
                return false;
    }
    return true;
}

// A solid hatch under a pattern hatch of the same boundary is the pattern's background;
// a hatch right under its outline fills that outline.
std::vector<Placed> merged(std::vector<Placed> in, double tol)
{
    std::vector<Placed> out;
    for (size_t i = 0; i < in.size(); ++i) {
        Placed cur = std::move(in[i]);
        if (cur.e.kind == Kind::Hatch && cur.e.solid && i + 1 < in.size() && in[i + 1].e.kind == Kind::Hatch
            && !in[i + 1].e.solid && sameBoundary(cur, in[i + 1], tol)) {
            in[i + 1].background = cur.color;
            in[i + 1].sources.insert(in[i + 1].sources.end(), cur.sources.begin(), cur.sources.end());
            continue;
        }
        if (!out.empty() && out.back().e.kind == Kind::Hatch && outlines(cur, out.back(), tol)) {
            Placed hatch = std::move(out.back());
            out.pop_back();
            cur.hasFill = true;
            cur.fillColor = hatch.color;
            cur.background = hatch.background;
            cur.fill = std::move(hatch.e);
            // The layer the filled shape was written on is that of its fill.
            cur.layer = hatch.layer;
            cur.sources.insert(cur.sources.end(), hatch.sources.begin(), hatch.sources.end());
        }
        out.push_back(std::move(cur));
    }
    return out;
}

// The pieces of a hatch's pattern lines inside its boundary (even-odd, so islands
// stay open), in drawing coordinates; false when there would be more than the most.
bool patternPieces(const Entity& h, std::vector<std::pair<P, P>>& pieces)
{
    Box box;
    for (const auto& loop : h.loops)
        for (P p : loop)
            box.take(p);
    if (!box.any)
        return true;
    for (const HatchFamily& f : h.families) {
        const double r = f.angle * Pi / 180;
        const P dir{std::cos(r), std::sin(r)};
        const P normal{-dir.y, dir.x};
        const double spacing = f.offset.x * normal.x + f.offset.y * normal.y;
        if (!(std::abs(spacing) > 1e-9))
            continue;
        // The families' lines that cross the boundary's box.
        double lo = 1e300, hi = -1e300;
        for (P corner : {P{box.minX, box.minY}, P{box.maxX, box.minY}, P{box.minX, box.maxY}, P{box.maxX, box.maxY}}) {
            const double d = ((corner.x - f.base.x) * normal.x + (corner.y - f.base.y) * normal.y) / spacing;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        if (hi - lo > static_cast<double>(MaxPatternPieces))
            return false;
        double period = 0;
        for (double d : f.dashes)
            period += std::abs(d);
        for (long k = static_cast<long>(std::floor(lo)); k <= static_cast<long>(std::ceil(hi)); ++k) {
            const P origin{f.base.x + k * f.offset.x, f.base.y + k * f.offset.y};
            // Where the line crosses the boundary, as distances along it from origin.
            std::vector<double> cuts;
            for (const auto& loop : h.loops)
                for (size_t i = 0; i < loop.size(); ++i) {
                    const P a = loop[i], b = loop[(i + 1) % loop.size()];
                    const double da = (a.x - origin.x) * normal.x + (a.y - origin.y) * normal.y;
                    const double db = (b.x - origin.x) * normal.x + (b.y - origin.y) * normal.y;
                    // Half-open: a line along an edge of the boundary is inside it.
                    if ((da <= 0) == (db <= 0))
                        continue;
                    const double s = da / (da - db);
                    const P x{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
                    cuts.push_back((x.x - origin.x) * dir.x + (x.y - origin.y) * dir.y);
                }
            std::sort(cuts.begin(), cuts.end());
            for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
                const double from = cuts[i], to = cuts[i + 1];
                const auto piece = [&](double s0, double s1) {
                    pieces.push_back({{origin.x + dir.x * s0, origin.y + dir.y * s0},
                                      {origin.x + dir.x * s1, origin.y + dir.y * s1}});
                };
                if (f.dashes.empty() || period <= 0) {
                    if (to > from)
                        piece(from, to);
                } else {
                    // The dash pattern of line k starts at its origin, base + k x offset:
                    // the offset's part along the lines is what staggers the rows.
                    double s = std::floor(from / period) * period;
                    while (s < to) {
                        for (double d : f.dashes) {
                            const double len = std::abs(d);
                            if (d >= 0) {
                                const double a = std::max(s, from), b = std::min(s + len, to);
                                if (d == 0 ? (s >= from && s <= to) : a < b)
                                    piece(d == 0 ? s : a, d == 0 ? s : b);
                            }
                            s += len;
                            if (pieces.size() > MaxPatternPieces)
                                return false;
                        }
                    }
                }
                if (pieces.size() > MaxPatternPieces)
                    return false;
            }
        }
    }
    return true;
}

// ----- making the objects -----

class Maker {
public:
    Maker(Drawing& d, const DxfImportOptions& options, std::map<std::string, int>& notShown,
          std::map<std::string, int>& rewritten, std::set<int>& rewrittenSources, double scale, P origin, double pageY)
        : d_(d), options_(options), notShown_(notShown), rewritten_(rewritten), rewrittenSources_(rewrittenSources),
          scale_(scale), origin_(origin), pageY_(pageY)
    {
    }

    // The entities of the file each object was made from, by the object's id.
    std::map<int, std::vector<int>> sources;

    void make(const Placed& s)
    {
        const size_t before = d_.objects().size();
        makeShape(s);
        if (s.sources.empty())
            return;
        const std::vector<Object>& all = d_.objects();
        for (size_t i = before; i < all.size(); ++i)
            sources[all[i].id] = s.sources;
    }

private:
    void makeShape(const Placed& s)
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

    Point unit(P p) const
    {
        const double ux = (p.x - origin_.x) * scale_ * UnitsPerInch;
        const double uy = pageY_ - (p.y - origin_.y) * scale_ * UnitsPerInch;
        const auto clampUnit = [](double v) {
            const double limit = MaxFileCoordinate;
            if (!std::isfinite(v))
                return std::int32_t(0);
            return static_cast<std::int32_t>(std::lround(std::clamp(v, -limit, limit)));
        };
        return {clampUnit(ux), clampUnit(uy)};
    }

    static bool isRectangle(const std::vector<Point>& pts)
    {
        if (pts.size() != 4)
            return false;
        for (size_t i = 0; i < 4; ++i) {
            const Point a = pts[i], b = pts[(i + 1) % 4];
            if (a.x != b.x && a.y != b.y)
                return false;
            if (a == b)
                return false;
        }
        return true;
    }

    void tag(Object& o, const Placed& s)
    {
        if (!s.layer.empty() && s.layer != "0")
            o.setAttribute("groupname", s.layer);
        if (!s.frozenInsert.empty())
            o.setAttribute("InsertLayer", s.frozenInsert);
        // How the file gave its colours, line weight and linetype (by layer or its own),
        // so that a DXF written back gives them so again.
        if (s.own) {
            const auto colorOf = [](const Style& st) { return st.color24 != -1 ? -1 : st.color; };
            StyleSpec asRead;
            asRead.color = colorOf(s.e.style);
            asRead.fill = s.hasFill ? colorOf(s.fill.style) : asRead.color;
            asRead.lineweight = s.e.style.lineweight;
            asRead.linetype = s.e.style.linetype.empty() ? std::string("BYLAYER") : s.e.style.linetype;
            o.setAttribute(StyleSpecKey, encodeStyleSpec(asRead));
        }
    }

    void styleLine(Object& o, const Placed& s)
    {
        o.lineColor = s.color;
        o.lineStyle = s.lineStyle;
        o.lineWidth = s.lineWidth;
        // A polyline of a width of its own (LWPOLYLINE 43, POLYLINE 40/41).
        if (s.e.kind == Kind::Path && s.e.width > 0 && std::isfinite(s.e.width))
            o.lineWidth = static_cast<int>(std::lround(std::min(s.e.width * scale_ * UnitsPerInch, 1e6)));
        tag(o, s);
    }

    // The fill of a closed shape: its own (SOLID), or the hatch merged into it.
    void applyFill(Object& o, const Placed& s)
    {
        if (s.e.filled) {
            o.setFillStyle(FillFilled);
            o.fillColor = s.color;
            return;
        }
        o.setFillStyle(FillHollow);
        if (!s.hasFill)
            return;
        if (s.fill.solid) {
            if (ourSolidPattern(o, s.fill.pattern))
                return;
            o.setFillStyle(FillFilled);
            o.fillColor = s.fillColor;
            return;
        }
        if (ourPattern(o, s.fill.pattern, s.background))
            return;
        if (s.background != White) {
            o.setFillStyle(FillFilled);
            o.fillColor = s.background;
        }
        foreignPattern_ = &s.fill;
        foreignColor_ = s.fillColor;
    }

    // A solid hatch named for one of our all-black patterns (not "SOLID").
    bool ourSolidPattern(Object& o, const std::string& pattern)
    {
        std::string upper = pattern;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        return upper != "SOLID" && ourPattern(o, pattern, White);
    }

    bool ourPattern(Object& o, const std::string& pattern, Rgb background)
    {
        return options_.fillOf && !pattern.empty() && options_.fillOf(pattern, background, o);
    }

    void rectangle(const std::vector<Point>& pts, const Placed& s)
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

    void polygon(const std::vector<Point>& pts, bool closed, const Placed& s)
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

    void finishClosed(const Placed& s)
    {
        Object& o = *d_.current();
        styleLine(o, s);
        foreignPattern_ = nullptr;
        applyFill(o, s);
        if (s.e.filled)
            o.lineStyle = LineNone;
        if (foreignPattern_)
            addPatternLines(*foreignPattern_, foreignColor_, s);
    }

    void conic(const Placed& s)
    {
        const Entity& e = s.e;
        const bool full = std::abs(e.t2 - e.t1 - 2 * Pi) < 1e-9;
        const double lu = std::hypot(e.u.x, e.u.y), lv = std::hypot(e.v.x, e.v.y);
        const double dot = e.u.x * e.v.x + e.u.y * e.v.y;
        const bool perpendicular = std::abs(dot) <= 1e-9 * std::max(1.0, lu * lv);
        const bool axisAligned = perpendicular && (std::abs(e.u.x) < 1e-9 * lu || std::abs(e.u.y) < 1e-9 * lu);
        if (full && axisAligned) {
            const double rx = std::abs(e.u.x) + std::abs(e.v.x), ry = std::abs(e.u.y) + std::abs(e.v.y);
            const Point a = unit({e.c.x - rx, e.c.y + ry}), b = unit({e.c.x + rx, e.c.y - ry});
            d_.addObject(ObjectType::Ellipse, a.x, a.y, b.x, b.y);
            finishClosed(s);
            return;
        }
        std::vector<P> pts = conicPoints(e);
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

    void text(const Placed& s)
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
            o.angle = std::isfinite(t.angle) ? std::remainder(t.angle, 360.0) : 0;
            if (o.angle == -180)
                o.angle = 180;
            o.widthFactor = std::isfinite(t.widthFactor) && t.widthFactor != 0 ? t.widthFactor : 1.0;
            o.underline = t.underline;
            o.strikethrough = t.strikethrough;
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

    void hatch(const Placed& s)
    {
        const Entity& e = s.e;
        // Several loops are one polygon whose rings are joined at their first points,
        // so that islands stay open (the renderer fills even-odd).
        std::vector<Point> pts;
        for (const auto& loop : e.loops) {
            const size_t start = pts.size();
            for (P p : loop)
                pts.push_back(unit(p));
            if (e.loops.size() > 1)
                pts.push_back(pts[start]);
        }
        if (pts.size() < 3)
            return;
        if (e.solid) {
            d_.addObject(ObjectType::Polygon, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
            d_.setObjectPoints(pts);
            Object& o = *d_.current();
            o.lineStyle = LineNone;
            tag(o, s);
            if (ourSolidPattern(o, e.pattern))
                return;
            o.setFillStyle(FillFilled);
            o.fillColor = s.color;
            o.lineStyle = LineNone;
            tag(o, s);
            return;
        }
        d_.addObject(ObjectType::Polygon, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        d_.setObjectPoints(pts);
        Object& o = *d_.current();
        o.lineStyle = LineNone;
        tag(o, s);
        if (ourPattern(o, e.pattern, s.background))
            return;
        if (s.background != White) {
            o.setFillStyle(FillFilled);
            o.fillColor = s.background;
        } else {
            o.setFillStyle(FillHollow);
        }
        addPatternLines(e, s.color, s);
    }

    // A foreign pattern: its lines inside the boundary, grouped with the shape below
    // them so that the hatch is one object.
    void addPatternLines(const Entity& hatch, Rgb color, const Placed& s)
    {
        if (hatch.families.empty()) {
            ++notShown_["HATCH pattern without its lines (" + hatch.pattern + ")"];
            return;
        }
        ++rewritten_["pattern " + (hatch.pattern.empty() ? std::string("without a name") : hatch.pattern)];
        rewrittenSources_.insert(s.sources.begin(), s.sources.end());
        std::vector<std::pair<P, P>> pieces;
        if (!patternPieces(hatch, pieces) || piecesMade_ + pieces.size() > MaxAllPatternPieces) {
            ++notShown_["HATCH pattern too fine to draw (" + hatch.pattern + ")"];
            return;
        }
        const int baseId = d_.currentId();
        Object group;
        group.type = ObjectType::Group;
        group.lineStyle = LineNone;
        int next = d_.nextId() + 1;
        if (const Object* base = d_.current()) {
            Object copy = *base;
            copy.id = next++;
            group.children.push_back(std::move(copy));
        }
        for (const auto& [a, b] : pieces) {
            const Point pa = unit(a);
            Point pb = unit(b);
            // A dot of the pattern: a line one unit long, drawn as a point of the pen.
            if (pa == pb)
                pb.x += 1;
            Object line;
            line.id = next++;
            line.type = ObjectType::Line;
            line.points = {pa, pb};
            line.bounds = Rect{pa.x, pa.y, pb.x, pb.y}.normalized();
            line.frame = line.bounds;
            line.lineColor = color;
            line.lineStyle = LineSolid;
            line.lineWidth = 0;
            group.children.push_back(std::move(line));
        }
        piecesMade_ += pieces.size();
        if (group.children.size() <= 1)
            return;
        Rect box = group.children.front().bounds;
        for (const Object& c : group.children)
            box = box.united(c.bounds);
        group.bounds = box;
        group.frame = box;
        tag(group, s);
        d_.setCurrent(baseId);
        d_.deleteCurrent();
        group.id = d_.nextId();
        d_.appendLoaded(std::move(group));
    }

    Drawing& d_;
    const DxfImportOptions& options_;
    std::map<std::string, int>& notShown_;
    std::map<std::string, int>& rewritten_;
    std::set<int>& rewrittenSources_;
    double scale_;
    P origin_;
    double pageY_;
    const Entity* foreignPattern_ = nullptr;
    size_t piecesMade_ = 0;
    Rgb foreignColor_ = 0;
};

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// Where a file that was cut ends, in words ("" for a complete file).
std::string endedEarly(const Collected& c)
{
    if (c.sawEof)
        return {};
    const long line = c.groupsRead * 2;
    std::string at = std::to_string(line);
    for (int i = static_cast<int>(at.size()) - 3; i > 0; i -= 3)
        at.insert(static_cast<size_t>(i), ",");
    if (!c.openSection.empty())
        return "in the middle of its " + c.openSection + " section, after line " + at;
    if (!c.sections.empty())
        return "after its " + c.sections.back() + " section (line " + at + "), without the rest of the drawing";
    return "after line " + at + ", before any section";
}

} // namespace

std::string DxfImportReport::rewrittenSummary() const
{
    std::string out;
    for (const std::string& item : rewrittenItems())
        out += (out.empty() ? "" : ", ") + item;
    return out;
}

std::vector<std::string> DxfImportReport::rewrittenItems() const
{
    struct Change {
        const char* kind;
        const char* one;
        const char* many;
    };
    static const Change changes[] = {
        {"INSERT", "block insert written as its separate parts", "block inserts written as their separate parts"},
        {"MTEXT", "MTEXT written as lines of TEXT", "MTEXT written as lines of TEXT"},
        {"wide", "polyline width written as a line weight or areas", "polyline widths written as line weights or areas"},
        {"POINT", "POINT written as a small circle", "POINTs written as small circles"},
        {"SOLID", "SOLID written as a hatch", "SOLIDs written as hatches"},
        {"3DFACE", "3DFACE written as a polyline", "3DFACEs written as polylines"},
        {"mesh", "mesh written as separate lines", "meshes written as separate lines"},
        {"SPLINE", "SPLINE written as a polyline", "SPLINEs written as polylines"},
        {"ELLIPSE", "part or turned ELLIPSE written as a polyline", "parts or turned ELLIPSEs written as polylines"},
        {"DIMENSION", "DIMENSION written as lines and texts", "DIMENSIONs written as lines and texts"},
        {"LEADER", "LEADER written as a polyline", "LEADERs written as polylines"},
        {"hidden ATTRIB", "hidden attribute left out", "hidden attributes left out"},
        {"ATTDEF", "attribute definition written as TEXT", "attribute definitions written as TEXT"},
        {"hidden ATTDEF", "hidden attribute definition left out", "hidden attribute definitions left out"},
    };
    std::vector<std::string> out;
    const auto add = [&](int n, const std::string& what) { out.push_back(std::to_string(n) + " " + what); };
    for (const Change& c : changes)
        if (const auto it = rewritten.find(c.kind); it != rewritten.end() && it->second > 0)
            add(it->second, it->second == 1 ? c.one : c.many);
    // Hatch patterns of other programs, named.
    int patterns = 0;
    std::string names;
    for (const auto& [kind, n] : rewritten)
        if (kind.rfind("pattern ", 0) == 0) {
            patterns += n;
            names += (names.empty() ? "" : ", ") + kind.substr(8);
        }
    if (patterns > 0)
        add(patterns, std::string(patterns == 1 ? "pattern hatch" : "pattern hatches") + " (" + names
                          + ") written as separate lines");
    if (rewritten.count("coordinates"))
        out.push_back("the real-world coordinates (eastings and northings) would become page inches");
    return out;
}

int DxfImportReport::hiddenCount() const
{
    int n = 0;
    for (const auto& [layer, count] : hiddenByLayer)
        n += count;
    return n;
}

std::string DxfImportReport::summary() const
{
    std::vector<std::pair<std::string, int>> items(notShown.begin(), notShown.end());
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [what, n] : items) {
        // "2 objects on a paper-space layout"; the names of DXF entities ("2 XLINE")
        // stay as the format writes them.
        std::string shown = what;
        if (n > 1 && !shown.empty() && std::islower(static_cast<unsigned char>(shown[0])))
            shown.insert(std::min(shown.find(' '), shown.size()), "s");
        out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + shown;
    }
    return out;
}

bool loadDxfFile(Drawing& drawing, const std::string& path, std::string* error, const DxfImportOptions& options,
                 DxfImportReport* report)
{
    const std::string fsPath = path;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fsPath, ec)) {
        setError(error, "cannot open " + path);
        return false;
    }
    std::string damage;
    if (!dxfCountsFitFile(fsPath, &damage)) {
        setError(error, path + " is damaged: " + damage);
        return false;
    }
    // Reading the file is most of the work; placing, laying out the texts and making
    // the objects the rest.
    const auto told = [&](int percent) { return !options.progress || options.progress(std::clamp(percent, 0, 100)); };
    const auto stopped = [&] {
        if (report)
            report->cancelled = true;
        setError(error, "");
        return false;
    };
    Collected collected;
    const std::function<bool(double)> fraction = [&](double f) { return told(static_cast<int>(f * 70)); };
    if (!collectDxf(fsPath, collected, options.progress ? fraction : std::function<bool(double)>{})) {
        if (collected.cancelled)
            return stopped();
        setError(error, path + " is not a DXF file");
        return false;
    }
    if (!told(70))
        return stopped();

    std::map<std::string, int> notShown = collected.notShown;
    Placer placer(collected, notShown);
    placer.place(collected.model, Affine{}, nullptr, 0);
    // Texts are laid out where they stand, with the renderer's own advances.
    TextAdvances measure;
    size_t laid = 0;
    for (Placed& p : placer.out)
        if (p.e.kind == Kind::Text || p.e.kind == Kind::MText) {
            layOutText(p.e, measure);
            if (++laid % 4096 == 0 && !told(70 + static_cast<int>(10.0 * laid / placer.out.size())))
                return stopped();
        }
    if (!told(80))
        return stopped();
    const Box drawn = extentOf(placer.out);

    // The page: the limits where they hold what is drawn (a shape hanging a little over
    // the edge is kept), else the limits and what is drawn together, and what is drawn
    // alone when it lies far from the limits (a survey in state-plane coordinates).
    P lo = collected.limMin, hi = collected.limMax;
    const double lw = hi.x - lo.x, lh = hi.y - lo.y;
    bool useLimits = collected.limitsGiven && lw > 0 && lh > 0;
    if (useLimits && drawn.any) {
        // A new drawing's limits (the templates' 420 x 297 or 12 x 9) say nothing about
        // what was drawn, nor do limits four times as large as it: the page is what is
        // drawn, not a speck in a corner of them.
        const double dw = drawn.maxX - drawn.minX, dh = drawn.maxY - drawn.minY;
        const bool templateLimits = lo.x == 0 && lo.y == 0
                               && ((hi.x == 420 && hi.y == 297) || (hi.x == 12 && hi.y == 9));
        if ((templateLimits && dw < lw / 2 && dh < lh / 2) || (dw * 4 <= lw && dh * 4 <= lh))
            useLimits = false;
    }
    if (drawn.any) {
        const double slackX = useLimits ? lw * 0.02 : 0, slackY = useLimits ? lh * 0.02 : 0;
        const bool inside = useLimits && drawn.minX >= lo.x - slackX && drawn.maxX <= hi.x + slackX
                            && drawn.minY >= lo.y - slackY && drawn.maxY <= hi.y + slackY;
        const double cx = (drawn.minX + drawn.maxX) / 2, cy = (drawn.minY + drawn.maxY) / 2;
        const bool nearby = useLimits && cx >= lo.x && cx <= hi.x && cy >= lo.y && cy <= hi.y
                            && drawn.maxX - drawn.minX <= 4 * lw && drawn.maxY - drawn.minY <= 4 * lh;
        if (!inside) {
            if (nearby) {
                lo = {std::min(lo.x, drawn.minX), std::min(lo.y, drawn.minY)};
                hi = {std::max(hi.x, drawn.maxX), std::max(hi.y, drawn.maxY)};
            } else {
                lo = {drawn.minX, drawn.minY};
                hi = {drawn.maxX, drawn.maxY};
            }
            // A drawing of one straight line has no height: give it a little.
            const double pad = std::max(hi.x - lo.x, hi.y - lo.y) * 0.01;
            if (hi.x - lo.x <= 0) {
                lo.x -= pad;
                hi.x += pad;
            }
            if (hi.y - lo.y <= 0) {
                lo.y -= pad;
                hi.y += pad;
            }
            useLimits = hi.x > lo.x && hi.y > lo.y;
        }
    }

    Drawing loaded = drawing;
    loaded.clear();
    // The layer table, with the layers the file's entities stand on that it does not
    // declare (as CAD programs take them: colour 7, unbroken lines) and layer 0.
    std::vector<Layer> layerTable = collected.layerTable;
    const auto declare = [&](const std::string& name) {
        if (std::none_of(layerTable.begin(), layerTable.end(), [&](const Layer& l) { return l.name == name; }))
            layerTable.push_back(Layer{name});
    };
    declare("0");
    for (const Placed& p : placer.out)
        declare(p.layer.empty() ? std::string("0") : p.layer);
    loaded.setLayers(std::move(layerTable));
    loaded.setLinetypes(collected.linetypeTable);
    double scale = collected.scale;
    if (useLimits) {
        // A page larger than the canvas holds is drawn smaller.
        const double most = std::max(hi.x - lo.x, hi.y - lo.y) * scale * UnitsPerInch;
        if (most > MaxFileCoordinate / 2.0)
            scale *= MaxFileCoordinate / 2.0 / most;
        const auto w = static_cast<std::int32_t>(std::lround((hi.x - lo.x) * scale * UnitsPerInch));
        const auto h = static_cast<std::int32_t>(std::lround((hi.y - lo.y) * scale * UnitsPerInch));
        if (w > 0 && h > 0)
            loaded.setPageExtent(w, h);
        else
            lo = {0, 0};
    } else {
        lo = {0, 0};
    }
    loaded.setWorld(0, 0, loaded.pageExtentX(), loaded.pageExtentY());

    // Shapes within this of each other (in drawing units) are the same: half a unit of
    // the page.
    const double tol = 0.5 / (scale * UnitsPerInch);
    const std::vector<Placed> shapes = merged(std::move(placer.out), tol);
    std::map<std::string, int> rewritten = collected.rewritten;
    std::set<int> rewrittenSources = collected.rewrittenSources;
    // Our DXF holds inches from the page's lower-left corner: a file placed elsewhere (a
    // survey's real coordinates) or drawn smaller to fit would not keep its own.
    if (lo.x != 0 || lo.y != 0 || scale != collected.scale)
        rewritten["coordinates"] = 1;
    Maker maker(loaded, options, notShown, rewritten, rewrittenSources, scale, lo, loaded.pageExtentY());
    for (size_t i = 0; i < shapes.size(); ++i) {
        maker.make(shapes[i]);
        if (i % 8192 == 8191 && !told(80 + static_cast<int>(20.0 * i / shapes.size())))
            return stopped();
    }
    loaded.deselectAll();

    if (report) {
        report->notShown = std::move(notShown);
        report->rewritten = std::move(rewritten);
        report->rewrittenSources = std::move(rewrittenSources);
        report->sources = std::move(maker.sources);
        report->hiddenByLayer.clear();
        for (const Object& o : loaded.objects())
            if (loaded.hides(o)) {
                const std::string& on = o.attribute("groupname");
                const std::string& insert = o.attribute("InsertLayer");
                const Layer* l = loaded.layer(on);
                ++report->hiddenByLayer[l && l->hidden() ? l->name : !insert.empty() ? insert : on];
            }
        report->endedEarly = endedEarly(collected);
    }
    drawing = std::move(loaded);
    return true;
}

} // namespace corvalis::canvas
