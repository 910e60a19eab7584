// Polylines as the collector keeps them: light and old-style polylines with their
// bulges and widths, 3-D polylines, polyface and polygon meshes, and splines.
#include "platform/canvas/dxf/DxfCollecting.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cmath>

#include "base/Runtime.h"

namespace corvalis::canvas::dxf {

void Collector::addPolyline(const DL_PolylineData& d)
{
    // An LWPOLYLINE has no SEQEND, so a polyline still open is kept here before its state is
    // overwritten by this one.
    flushPolyline();
    poly_ = start(Kind::Path);
    poly_.closed = (d.flags & 1) != 0;
    polyOpen_ = true;
    // An old-style POLYLINE is reported when its first VERTEX begins, and ends
    // with its SEQEND; an LWPOLYLINE holds its vertices and ends with itself.
    polySequence_ = entity_ == "VERTEX";
    polyPaper_ = inPaper_;
    polyFlags_ = d.flags;
    polySource_ = doneOrdinal_;
    // A 2-D polyline lies in its own plane, at its elevation (LWPOLYLINE 38, POLYLINE
    // the z of its 10/20/30); 3-D polylines and meshes are in world coordinates.
    polyPlan_ = Affine{};
    polyEdgeOn_ = false;
    // Flags 8, 16 and 64 leave the plan as identity; for any other polyline an edge-on plane sets
    // polyEdgeOn_, and flushPolyline then drops the whole polyline and counts it.
    if (!(d.flags & (8 | 16 | 64)))
        polyEdgeOn_ = !ownPlan(polyPlan_, polySequence_ ? ownNumber(30, 0) : ownNumber(38, 0));
    polyM_ = ownInt(71, 0);
    polyN_ = ownInt(72, 0);
    polyPoints_.clear();
    polyBulges_.clear();
    polyWidths_.clear();
    polyFaces_.clear();
    lwWidths_.clear();
    defaultWidths_ = {0, 0};
    if (polySequence_) {
        defaultWidths_ = {ownNumber(40, 0), ownNumber(41, 0)};
    } else {
        // An LWPOLYLINE: 43 the width of every segment, or 40/41 after a vertex's
        // 10/20 its own start and end width.
        const double constant = ownNumber(43, 0);
        // Each group 10 starts a width pair seeded with the 43 width, and a later 40 or 41
        // overwrites that vertex's start or end width; 40/41 before the first 10 are ignored.
        // Example: 43=0.5, then 10, 20, 40=1, 10, 20 gives {(1, 0.5), (0.5, 0.5)}.
        for (const auto& [c, v] : doneGroups_) {
            if (c == 10)
                lwWidths_.push_back({constant, constant});
            else if ((c == 40 || c == 41) && !lwWidths_.empty())
                (c == 40 ? lwWidths_.back().first : lwWidths_.back().second) = std::atof(v.c_str());
        }
    }
}

// polyPoints_, polyBulges_ and polyWidths_ grow together, one entry per vertex, so index i in each
// belongs to the same vertex.
void Collector::addVertex(const DL_VertexData& d)
{
    if (!polyOpen_)
        return;
    // One unreadable coordinate marks the whole polyline, not just this vertex.
    if (undrawableCoordinate())
        poly_.undrawable = true;
    if (polySequence_) {
        // A face record adds no point, so face indices 71-74 count only real vertices.
        if (isFaceRecord())
            return;
        polyWidths_.push_back({ownNumber(40, defaultWidths_.first), ownNumber(41, defaultWidths_.second)});
    } else {
        const size_t i = polyPoints_.size();
        // The i-th LWPOLYLINE vertex takes the i-th pair read in addPolyline, or zero widths when
        // fewer pairs were found.
        polyWidths_.push_back(i < lwWidths_.size() ? lwWidths_[i] : std::pair<double, double>{0, 0});
    }
    polyPoints_.push_back({d.x, d.y});
    polyBulges_.push_back(d.bulge);
}

bool Collector::isFaceRecord() const
{
    const int flags = ownInt(70, 0);
    // Only inside an old-style polyface polyline (flag 64) is a vertex with flag 128 and without
    // flag 64 a face record; vertices carrying both are the mesh's points.
    return polyOpen_ && polySequence_ && (polyFlags_ & 64) && (flags & 128) && !(flags & 64);
}

void Collector::vertexDone()
{
    if (!isFaceRecord())
        return;
    std::array<int, 4> face{};
    // Absent groups read as 0, which keepPolyfaceEdges treats as no vertex.
    for (int k = 0; k < 4; ++k)
        face[static_cast<size_t>(k)] = ownInt(71 + k, 0);
    polyFaces_.push_back(face);
}

void Collector::addSpline(const DL_SplineData& d)
{
    flushPolyline();
    spline_ = start(Kind::Path);
    rewrittenAs("SPLINE", inPaper_);
    spline_.closed = (d.flags & 1) != 0;
    splineDegree_ = static_cast<int>(d.degree);
    splineOpen_ = true;
    knots_.clear();
    control_.clear();
    weights_.clear();
    fit_.clear();
}

void Collector::addControlPoint(const DL_ControlPointData& d)
{
    control_.push_back({d.x, d.y});
    weights_.push_back(d.w);
}

void Collector::flushPolyline()
{
    if (!polyOpen_)
        return;
    // poly_ is moved out and reset before any early return, so the next polyline starts from an
    // empty entity.
    polyOpen_ = false;
    Entity base = std::move(poly_);
    poly_ = Entity{};
    if (polyEdgeOn_) {
        count("object on a plane seen edge-on");
        return;
    }
    if (polyFlags_ & (64 | 16)) {
        rewrittenAs("mesh", polyPaper_, polySource_);
        if (polyFlags_ & 64)
            keepPolyfaceEdges(base);
        else
            keepMeshLines(base);
        return;
    }
    bool wide = false, constant = true;
    // A polyline is wide when any width exceeds 0, and constant only when every start and end
    // width equals the first vertex's start width. Example: (1, 1), (1, 1) stays one path of width
    // 1; (1, 0.5) goes to keepTaperedSegments.
    for (const auto& [w0, w1] : polyWidths_) {
        wide = wide || w0 > 0 || w1 > 0;
        constant = constant && w0 == polyWidths_.front().first && w1 == polyWidths_.front().first;
    }
    if (wide)
        rewrittenAs("wide", polyPaper_, polySource_);
    if (wide && !constant) {
        keepTaperedSegments(base);
        return;
    }
    base.pts = expandBulges(polyPoints_, polyBulges_, base.closed);
    if (wide)
        base.width = polyWidths_.front().first;
    if (base.pts.size() >= 2)
        keepPoly(std::move(base));
}

void Collector::keepPolyfaceEdges(const Entity& base)
{
    // Indices are 1-based and their sign only marks a hidden edge; an index out of range yields
    // false and its point is skipped.
    const auto vertex = [&](int index, P& p) {
        const int k = std::abs(index);
        if (k < 1 || static_cast<size_t>(k) > polyPoints_.size())
            return false;
        p = polyPoints_[static_cast<size_t>(k - 1)];
        return true;
    };
    for (const auto& face : polyFaces_) {
        std::vector<int> ids;
        for (int id : face)
            if (id != 0)
                ids.push_back(id);
        const size_t n = ids.size();
        if (n < 2)
            continue;
        // A face whose edges all show becomes one path, closed when it has three or more vertices.
        bool all = true;
        for (int id : ids)
            all = all && id > 0;
        P p;
        if (all) {
            Entity e = base;
            for (int id : ids)
                if (vertex(id, p))
                    e.pts.push_back(p);
            e.closed = n > 2;
            if (e.pts.size() >= 2)
                keep(std::move(e));
            continue;
        }
        // Start after a hidden edge, so that each run of shown edges is one path.
        size_t first = 0;
        // Example: ids {1, -2, 3, 4} give first = 1 and then 2, so the walk starts at vertex 3 and
        // collects 3, 4, 1, 2 before the hidden edge from 2 to 3 ends the run.
        while (first < n && ids[first] > 0)
            ++first;
        first = (first + 1) % n;
        Entity run = base;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (first + k) % n;
            if (run.pts.empty() && vertex(ids[i], p))
                run.pts.push_back(p);
            // The edge from vertex i to the next is drawn only when i's index is positive;
            // otherwise the run so far is kept and a new one starts.
            if (ids[i] > 0 && vertex(ids[(i + 1) % n], p)) {
                run.pts.push_back(p);
                continue;
            }
            if (run.pts.size() >= 2)
                keep(std::move(run));
            run = base;
        }
        if (run.pts.size() >= 2)
            keep(std::move(run));
    }
}

void Collector::keepMeshLines(const Entity& base)
{
    const int m = polyM_, n = polyN_;
    // Vertices are read row-major, M rows of N, so too few of them would index past the end; such
    // a mesh is skipped.
    if (m < 1 || n < 1 || static_cast<size_t>(m) * static_cast<size_t>(n) > polyPoints_.size())
        return;
    const auto at = [&](int i, int j) { return polyPoints_[static_cast<size_t>(i) * n + j]; };
    // One line of count vertices, the k-th at point(k).
    const auto keepLine = [&](int count, bool closed, const auto& point) {
        Entity e = base;
        e.closed = closed && count > 2;
        for (int k = 0; k < count; ++k)
            e.pts.push_back(point(k));
        if (e.pts.size() >= 2)
            keep(std::move(e));
    };
    // Flag 32 closes the lines along N and flag 1 those along M. Example: M=2, N=3 gives two lines
    // of three points and three lines of two.
    for (int i = 0; i < m; ++i)
        keepLine(n, (polyFlags_ & 32) != 0, [&](int j) { return at(i, j); });
    for (int j = 0; j < n; ++j)
        keepLine(m, (polyFlags_ & 1) != 0, [&](int i) { return at(i, j); });
}

void Collector::keepTaperedSegments(const Entity& base)
{
    const size_t n = polyPoints_.size();
    // Segment i runs from vertex i to i+1; a closed polyline of more than two points adds the
    // segment from the last vertex back to the first.
    for (size_t i = 0; i + 1 < n || (base.closed && i < n && n > 2); ++i) {
        const P a = polyPoints_[i], b = polyPoints_[(i + 1) % n];
        const std::vector<P> along = expandBulges({a, b}, {polyBulges_[i]}, false);
        const double w0 = polyWidths_[i].first, w1 = polyWidths_[i].second;
        if (along.size() < 2)
            continue;
        // Lengths along the segment, for the width at each point.
        std::vector<double> at(along.size(), 0.0);
        for (size_t k = 1; k < along.size(); ++k)
            at[k] = at[k - 1] + std::hypot(along[k].x - along[k - 1].x, along[k].y - along[k - 1].y);
        const double total = at.back();
        if (!(total > 0))
            continue;
        std::vector<P> left, right;
        for (size_t k = 0; k < along.size(); ++k) {
            // The normal: of the chord around the point.
            const P from = along[k == 0 ? 0 : k - 1], to = along[k + 1 < along.size() ? k + 1 : k];
            const double len = std::hypot(to.x - from.x, to.y - from.y);
            if (!(len > 0))
                continue;
            const P normal{-(to.y - from.y) / len, (to.x - from.x) / len};
            // Width grows linearly with length along the segment: with w0=2, w1=0, the point
            // halfway has half-width (2 + (0 - 2) * 0.5) / 2 = 0.5.
            const double half = (w0 + (w1 - w0) * at[k] / total) / 2;
            left.push_back({along[k].x + normal.x * half, along[k].y + normal.y * half});
            right.push_back({along[k].x - normal.x * half, along[k].y - normal.y * half});
        }
        Entity e = base;
        e.pts = left;
        // The left edge followed by the right edge reversed traces the outline of the band once
        // around.
        e.pts.insert(e.pts.end(), right.rbegin(), right.rend());
        e.closed = true;
        e.filled = true;
        if (e.pts.size() >= 3)
            keepPoly(std::move(e));
    }
}

void Collector::flushSpline()
{
    if (!splineOpen_)
        return;
    splineOpen_ = false;
    // Fewer than two computed points leave nothing to draw, and spline_ is reset either way for
    // the next SPLINE.
    spline_.pts = splinePoints(splineDegree_, knots_, control_, weights_, fit_, spline_.closed);
    if (spline_.pts.size() >= 2)
        keep(std::move(spline_));
    spline_ = Entity{};
}

} // namespace corvalis::canvas::dxf
