// Hatches made into the drawing's objects: solid fills, our own patterns by their name,
// other programs' patterns as their lines inside the boundary.
#include "platform/canvas/dxf/DxfPlacing.h"
#include "platform/canvas/dxf/DxfStyles.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace corvalis::canvas::dxf {

namespace {

// The most pattern line pieces one foreign hatch may be drawn with, and all of them.
constexpr size_t MaxPatternPieces = 20000;
// Compared in addPatternLines against piecesMade_, the pieces already drawn, plus those of the new
// hatch.
constexpr size_t MaxAllPatternPieces = 1000000;

} // namespace

// Cuts each family's parallel lines against all boundary loops and appends the dash pieces inside,
// in the hatch's own coordinates. It returns false once the pieces vector, counting anything it
// already held, passes MaxPatternPieces; a hatch with no boundary points returns true with nothing
// added.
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
        // dir runs along the family's lines and normal across them.
        const P dir{std::cos(r), std::sin(r)};
        const P normal{-dir.y, dir.x};
        // The offset's part across the lines is the distance between neighbours; the negated test
        // also skips a NaN spacing.
        const double spacing = f.offset.x * normal.x + f.offset.y * normal.y;
        if (!(std::abs(spacing) > 1e-9))
            continue;
        // The families' lines that cross the boundary's box.
        double lo = 1e300, hi = -1e300;
        for (P corner : {P{box.minX, box.minY}, P{box.maxX, box.minY}, P{box.minX, box.maxY}, P{box.maxX, box.maxY}}) {
            // d is the index of the line through the corner, counted in spacings from base: with
            // base at the origin, spacing 2 and corners at y 0 and 10 on horizontal lines, d spans
            // 0..5.
            const double d = ((corner.x - f.base.x) * normal.x + (corner.y - f.base.y) * normal.y) / spacing;
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        // Too many lines crossing the box gives up on the whole hatch before any line is cut.
        if (hi - lo > static_cast<double>(MaxPatternPieces))
            return false;
        double period = 0;
        for (double d : f.dashes)
            period += std::abs(d);
        // Rounding outwards makes sure the first and last lines touching the box are tried.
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
                    // da and db have opposite signs here, so s lies in (0, 1] and the denominator
                    // is never zero.
                    const double s = da / (da - db);
                    const P x{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
                    cuts.push_back((x.x - origin.x) * dir.x + (x.y - origin.y) * dir.y);
                }
            // Sorted crossings pair up as enter and leave; taking the crossings of all loops
            // together leaves islands empty. An odd last crossing stays unpaired.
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
                            // Positive lengths are drawn and negative ones are gaps; a zero is a
                            // dot, kept only when it falls inside the span.
                            if (d >= 0) {
                                const double a = std::max(s, from), b = std::min(s + len, to);
                                if (d == 0 ? (s >= from && s <= to) : a < b)
                                    piece(d == 0 ? s : a, d == 0 ? s : b);
                            }
                            s += len;
                            // Checked inside the dash loop, so a long line with fine dashes stops
                            // adding pieces at once.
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

// An entity drawn filled takes its own colour; otherwise the object starts hollow and the hatch
// fill, if any, decides. A solid fill tries a pattern of our own by its name, then a plain fill in
// the fill colour. A patterned fill tries our pattern, then uses the background when it is not
// white and records the foreign pattern and its colour.
void Maker::applyFill(Object& o, const Placed& s)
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
    // Points into s, which must therefore outlive every use of foreignPattern_.
    foreignPattern_ = &s.fill;
    foreignColor_ = s.fillColor;
}

bool Maker::ourSolidPattern(Object& o, const std::string& pattern)
{
    std::string upper = pattern;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // A pattern named SOLID, in any case, is never looked up, so it ends in the plain fill; other
    // names are tried against a white background.
    return upper != "SOLID" && ourPattern(o, pattern, White);
}

bool Maker::ourPattern(Object& o, const std::string& pattern, Rgb background)
{
    // Nothing matches when no fillOf callback is set or the name is empty; otherwise the callback
    // decides and styles o itself.
    return options_.fillOf && !pattern.empty() && options_.fillOf(pattern, background, o);
}

void Maker::hatch(const Placed& s)
{
    const Entity& e = s.e;
    // Each boundary path is a ring of its own; filled together even-odd, islands stay
    // open and no edge joins one ring to the next.
    std::vector<Point> pts;
    std::vector<int> rings;
    for (const auto& loop : e.loops) {
        const size_t start = pts.size();
        for (P p : loop) {
            const Point u = unit(p);
            // Points that coincide once converted to units are dropped, so fine boundary detail
            // can merge.
            if (pts.size() == start || !(pts.back() == u))
                pts.push_back(u);
        }
        // Closing points equal to the ring's first are removed.
        while (pts.size() > start + 1 && pts.back() == pts[start])
            pts.pop_back();
        // A ring left with under three points is taken out of pts altogether and gets no ring
        // entry.
        if (pts.size() - start < 3)
            pts.resize(start);
        else
            rings.push_back(static_cast<int>(pts.size() - start));
    }
    // With no ring left, nothing is added to the drawing.
    if (pts.size() < 3)
        return;
    // The points go in with their rings (setObjectPoints takes one ring).
    const auto polygon = [&] {
        // The object is created at the first point and then given all points; ring sizes are
        // attached only for more than one ring, so a single ring stays a plain polygon.
        d_.addObject(ObjectType::Polygon, pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        d_.setObjectPoints(pts);
        if (rings.size() > 1)
            d_.current()->rings = rings;
    };
    // A solid hatch becomes a polygon without outline, filled with the pen colour unless a pattern
    // of our own matches its name.
    if (e.solid) {
        polygon();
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
    polygon();
    Object& o = *d_.current();
    o.lineStyle = LineNone;
    tag(o, s);
    // A patterned hatch keeps our named pattern when one matches; otherwise its lines are drawn
    // over a background fill or a hollow polygon.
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

// Replaces the polygon just made, the drawing's current object, with a group holding a copy of it
// followed by one line per pattern piece. Without families the hatch is only counted as not shown;
// a hatch too fine to draw is counted the same way, and the polygon stays alone.
void Maker::addPatternLines(const Entity& hatch, Rgb color, const Placed& s)
{
    if (hatch.families.empty()) {
        ++notShown_["HATCH pattern without its lines (" + hatch.pattern + ")"];
        return;
    }
    // Counted as rewritten, with its sources recorded, before the size check, so a hatch then
    // found too fine appears in both tallies.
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
    // Children are numbered from one past d_.nextId(), and the group itself takes d_.nextId() when
    // it is appended.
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
    // With no pieces only the copy is there, so the polygon is kept as it is.
    if (group.children.size() <= 1)
        return;
    Rect box = group.children.front().bounds;
    for (const Object& c : group.children)
        box = box.united(c.bounds);
    group.bounds = box;
    group.frame = box;
    tag(group, s);
    // The original polygon is deleted only now, after its copy has gone into the group.
    d_.setCurrent(baseId);
    d_.deleteCurrent();
    group.id = d_.nextId();
    d_.appendLoaded(std::move(group));
}

} // namespace corvalis::canvas::dxf
