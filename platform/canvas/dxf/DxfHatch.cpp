/*
 * Reads the group codes of one HATCH entity into boundary loops, pattern line families, a fill
 * style and seed points, and picks the loops that style fills. A Cursor walks the groups strictly
 * in order. readHatch reads the header up to group 91, then each boundary path as a polyline with
 * bulges or as edges of lines, arcs, ellipses and splines, turning curves into points through
 * expandBulges, conicPoints and splinePoints. It then scans the remaining groups for pattern lines
 * and seeds. Each loop is bounded by its count from the file and stops as soon as the expected
 * group is not next, so a short path cannot swallow the seed points.
 */
#include "platform/canvas/dxf/DxfHatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvalis::canvas::dxf {

namespace {

// The groups of the entity, read in order; a group that is not where the format puts
// it ends the part being read.
struct Cursor {
    const Groups& groups;
    size_t i = 0;

    // True only while groups remain and the next one has this code; every loop below tests it
    // before reading, so a missing group ends the loop instead of running past the end.
    bool at(int code) const { return i < groups.size() && groups[i].first == code; }
    // Consumes the current group unconditionally, so callers must have checked at() or the index
    // first.
    double number(double fallback = 0)
    {
        const std::string& v = groups[i++].second;
        char* end = nullptr;
        const double x = std::strtod(v.c_str(), &end);
        // Text with no leading number, or a number that overflows to infinity such as "1e999",
        // yields the fallback; characters after the number are ignored.
        return end != v.c_str() && std::isfinite(x) ? x : fallback;
    }
    // The value of `code` when it comes next, else the fallback.
    double take(int code, double fallback = 0) { return at(code) ? number(fallback) : fallback; }
    // A whole number (flags, kinds), the fallback for one out of range.
    int whole(double fallback = 0)
    {
        const double v = number(fallback);
        // Checked before the cast because converting a double outside int's range is undefined;
        // 5e9 therefore gives the fallback.
        return v >= -1e9 && v <= 1e9 ? static_cast<int>(v) : static_cast<int>(fallback);
    }
    long count(int code)
    {
        const double n = take(code, 0);
        // A missing, zero, negative or implausibly large count reads as 0, so the loop it bounds
        // does not run; 3.7 truncates to 3.
        return n > 0 && n < 1e7 ? static_cast<long>(n) : 0;
    }
};

constexpr double Degrees = Pi / 180;

// Appends p to a loop unless it repeats the point before it.
void add(std::vector<P>& loop, P p)
{
    // Points within 1e-9 of the last one are dropped, so edges that share an endpoint contribute
    // it once.
    if (loop.empty() || std::hypot(loop.back().x - p.x, loop.back().y - p.y) > 1e-9)
        loop.push_back(p);
}

// A polyline boundary: 72 says whether bulges are written, 73 is the closed flag (read and
// dropped), 93 the vertex count, then 10/20 vertices, each with an optional 42 bulge.
void polylinePath(Cursor& c, std::vector<P>& loop, bool& curved)
{
    const bool hasBulge = c.take(72, 0) != 0;
    c.take(73, 1);   // closed: a boundary always is
    const long n = c.count(93);
    std::vector<P> pts;
    std::vector<double> bulges;
    for (long k = 0; k < n && c.at(10); ++k) {
        const double x = c.number();
        const double y = c.take(20);
        // A 42 is consumed wherever it stands, even when 72 says there are none, so the cursor
        // stays on the next vertex.
        const double b = c.at(42) ? c.number() : 0;
        pts.push_back({x, y});
        bulges.push_back(hasBulge || b != 0 ? b : 0);
        curved = curved || b != 0;
    }
    // The bulged segments are expanded into points by expandBulges, then passed through add so
    // repeated points fall out.
    for (P p : expandBulges(pts, bulges, true))
        add(loop, p);
}

// An edge boundary: 93 edges, each opened by a 72 type: 1 line, 2 circular arc, 3 elliptic arc, 4
// spline.
void edgePath(Cursor& c, std::vector<P>& loop, bool& curved)
{
    const long n = c.count(93);
    for (long k = 0; k < n && c.at(72); ++k) {
        const int type = c.whole();
        switch (type) {
        case 1: {
            const double x1 = c.take(10), y1 = c.take(20), x2 = c.take(11), y2 = c.take(21);
            // Both ends are added; a start equal to the previous edge's end is dropped by add.
            add(loop, {x1, y1});
            add(loop, {x2, y2});
            break;
        }
        case 2: {
            // Angles in degrees; a clockwise arc gives them mirrored.
            Entity arc;
            arc.c = {c.take(10), c.take(20)};
            const double r = c.take(40);
            const double a1 = c.take(50) * Degrees, a2 = c.take(51) * Degrees;
            const bool ccw = c.take(73, 1) != 0;
            arc.u = {r, 0};
            // The second axis is negated for a clockwise arc (73 of 0); counterclockwise, 1, is
            // the default.
            arc.v = {0, ccw ? r : -r};
            arc.t1 = a1;
            arc.t2 = a2;
            // The end angle is raised by full turns until it is not below the start: 350° to 10°
            // becomes 350° to 370°, a 20° sweep.
            while (arc.t2 < arc.t1)
                arc.t2 += 2 * Pi;
            for (P p : conicPoints(arc))
                add(loop, p);
            curved = true;
            break;
        }
        case 3: {
            Entity el;
            el.c = {c.take(10), c.take(20)};
            // 11/21 is the major axis as an offset from the centre, and 40 is the minor-to-major
            // ratio, 1 when absent.
            const double mx = c.take(11), my = c.take(21), ratio = c.take(40, 1);
            const double a1 = c.take(50) * Degrees, a2 = c.take(51) * Degrees;
            const double s = c.take(73, 1) != 0 ? 1 : -1;
            el.u = {mx, my};
            // The minor axis is the major one turned a quarter turn and scaled by the ratio: major
            // (2, 0) with ratio 0.5 gives (0, 1), or (0, -1) when clockwise.
            el.v = {-my * ratio * s, mx * ratio * s};
            el.t1 = a1;
            el.t2 = a2;
            while (el.t2 < el.t1)
                el.t2 += 2 * Pi;
            for (P p : conicPoints(el))
                add(loop, p);
            curved = true;
            break;
        }
        case 4: {
            // Without a 94 the degree is 3; a degree that is given is held to 1..10.
            const int degree = c.at(94) ? std::clamp(c.whole(3), 1, 10) : 3;
            const bool rational = c.take(73, 0) != 0;
            // The periodic flag is consumed but not used.
            c.take(74, 0);
            const long knotCount = c.count(95), controlCount = c.count(96);
            std::vector<double> knots, weights;
            std::vector<P> control, fit;
            for (long j = 0; j < knotCount && c.at(40); ++j)
                knots.push_back(c.number());
            for (long j = 0; j < controlCount && c.at(10); ++j) {
                const double x = c.number();
                control.push_back({x, c.take(20)});
                // Weights are read only for a rational spline; otherwise each control point weighs
                // 1.
                weights.push_back(rational && c.at(42) ? c.number(1) : 1.0);
            }
            if (c.at(97)) {
                const long fitCount = c.count(97);
                for (long j = 0; j < fitCount && c.at(11); ++j) {
                    const double x = c.number();
                    fit.push_back({x, c.take(21)});
                }
                // The groups after the fit points, 12/22 and 13/23, are consumed and not used.
                for (int code : {12, 22, 13, 23})
                    c.take(code);
            }
            for (P p : splinePoints(degree, knots, control, weights, fit, false))
                add(loop, p);
            curved = true;
            break;
        }
        default:
            // An unknown edge type ends the path here; readHatch then skips ahead to the next
            // path's 92.
            return;
        }
    }
}

} // namespace

HatchRead readHatch(const Groups& groups)
{
    HatchRead out;
    Cursor c{groups};
    // Up to the number of boundary paths: the pattern's name and whether it is solid
    // (the elevation point 10/20/30 stands here too and is no vertex).
    while (c.i < groups.size() && groups[c.i].first != 91) {
        const auto& [code, value] = groups[c.i];
        // Of the header, only the name (2) and the solid flag (70, solid only when exactly 1) are
        // kept.
        if (code == 2)
            out.pattern = value;
        else if (code == 70)
            out.solid = std::strtol(value.c_str(), nullptr, 10) == 1;
        ++c.i;
    }
    // 91 gives the number of paths, each opened by its 92 flags.
    const long paths = c.count(91);
    for (long k = 0; k < paths && c.at(92); ++k) {
        // Bit value 2 of the flags marks a polyline path; every other path is read as edges.
        const int flags = c.whole();
        std::vector<P> loop;
        if (flags & 2)
            polylinePath(c, loop, out.curvedEdges);
        else
            edgePath(c, loop, out.curvedEdges);
        // The boundary objects the path was made from, by handle.
        const long sources = c.count(97);
        // Each source handle is one 330 group, stepped over.
        for (long j = 0; j < sources && c.at(330); ++j)
            ++c.i;
        // A ring written with its first point repeated at the end loses the repeat, so its closing
        // edge is not doubled.
        if (loop.size() > 1 && std::hypot(loop.back().x - loop.front().x, loop.back().y - loop.front().y) <= 1e-9)
            loop.pop_back();
        // A loop of fewer than three distinct points encloses nothing and is dropped, though its
        // groups have still been read.
        if (loop.size() >= 3)
            out.loops.push_back(std::move(loop));
        // A path cut short: the next one begins at its 92.
        while (c.i < groups.size() && !c.at(92) && !c.at(75) && !c.at(76))
            ++c.i;
    }
    // Style, pattern lines, then the seed points: 98, then that many 10/20 pairs.
    long seeds = 0;
    // Every remaining group is scanned: 53 opens a pattern family, and 43/44, 45/46 and 49 set the
    // last family's base, offset and dashes, being ignored before the first 53. Values that do not
    // parse read as 0.
    for (; c.i < groups.size(); ++c.i) {
        const int code = groups[c.i].first;
        const double v = std::atof(groups[c.i].second.c_str());
        std::vector<HatchFamily>& f = out.families;
        switch (code) {
        case 53: f.push_back({v, {}, {}, {}}); break;
        case 43: if (!f.empty()) f.back().base.x = v; break;
        case 44: if (!f.empty()) f.back().base.y = v; break;
        case 45: if (!f.empty()) f.back().offset.x = v; break;
        case 46: if (!f.empty()) f.back().offset.y = v; break;
        case 49: if (!f.empty()) f.back().dashes.push_back(v); break;
        case 75: out.style = static_cast<int>(v); break;
        // A 10 before the 98 adds no seed, since the allowed count is still 0, and no more seeds
        // are kept than the 98 allows.
        case 98: seeds = v > 0 && v < 1e7 ? static_cast<long>(v) : 0; break;
        case 10:
            if (static_cast<long>(out.seeds.size()) < seeds)
                out.seeds.push_back({v, 0});
            break;
        case 20:
            if (!out.seeds.empty())
                out.seeds.back().y = v;
            break;
        default: break;
        }
    }
    return out;
}

namespace {

// Even-odd ray cast towards +x: each edge that straddles the horizontal through p and crosses it
// right of p flips the answer. The half-open comparison counts a vertex on that line once and
// ensures the two y values differ, so the division is never by zero. The ring must not be empty.
bool insideRing(const std::vector<P>& ring, P p)
{
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if ((ring[i].y > p.y) != (ring[j].y > p.y)
            && p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
            in = !in;
    return in;
}

} // namespace

std::vector<std::vector<P>> filledRings(const HatchRead& hatch)
{
    // Any style but outer (1) and ignore (2), normal (0) included, keeps every loop.
    if (hatch.style != 1 && hatch.style != 2)
        return hatch.loops;
    // A ring's depth: how many others hold it (by its first point).
    const int deepest = hatch.style == 1 ? 1 : 0;
    std::vector<std::vector<P>> out;
    for (size_t i = 0; i < hatch.loops.size(); ++i) {
        int depth = 0;
        // Depth is tested with the ring's first point only: an outer square holding an island that
        // holds a smaller island gives depths 0, 1 and 2, and outer keeps the first two.
        for (size_t j = 0; j < hatch.loops.size(); ++j)
            if (j != i && insideRing(hatch.loops[j], hatch.loops[i].front()))
                ++depth;
        if (depth <= deepest)
            out.push_back(hatch.loops[i]);
    }
    return out;
}

} // namespace corvalis::canvas::dxf
