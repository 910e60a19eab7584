#include "sections/BoxGroupLayout.h"

#include "drawing/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace corvalis::sections {

namespace {

constexpr double Upi = 600;
constexpr double SideReach = 3 * Upi;    // how far a group looks for room sideways
constexpr double UpDownReach = 5 * Upi;  // and above or below
constexpr double LeaderCost = 0.5 * Upi; // a leader weighs as much as moving half an inch
constexpr double SizeCost = 0.25 * Upi;  // each smaller size as much as a quarter inch
constexpr double CrossingCost = 0.5 * Upi;  // each column a leader crosses as half an inch
constexpr int MostColumnsCrossed = 2;       // beyond that a leader reads as any column's
constexpr double LeaderOff = 12;            // 0.02 inch between a leader and its group

bool meets(const QRectF& a, const QRectF& b, double gap)
{
    return a.left() < b.right() + gap && b.left() < a.right() + gap && a.top() < b.bottom() + gap &&
           b.top() < a.bottom() + gap;
}

bool within(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top() &&
           inner.bottom() <= outer.bottom();
}

bool lineMeets(const QLineF& l, const QRectF& r)
{
    QPointF p = l.p1(), q = l.p2();
    return clipSegment(p, q, r);
}

QRectF bounds(const std::vector<QRectF>& parts)
{
    QRectF b;
    for (const QRectF& r : parts)
        b = b.isNull() ? r : b.united(r);
    return b;
}

// A leader as a thin area, for the groups placed after it.
QRectF leaderArea(const QLineF& l)
{
    return QRectF(l.p1(), l.p2()).normalized().adjusted(-3, -3, 3, 3);
}

struct Placed {
    std::vector<QRectF> parts;
    QLineF leader;
};

// The places a pass may give: first each group's own place on its column's left (a
// little further left where a name stands in the way), then anywhere beside its column,
// last anywhere it can be joined to its column by a leader.
enum class Pass { Own, Beside, Led };

class Planner {
public:
    Planner(std::vector<BoxObstacle> obstacles, const QRectF& area) : obstacles_(std::move(obstacles)), area_(area) {}

    // The best place of one group at one size costing less than `cost` (which it then
    // holds); false when none is free.
    bool best(const BoxGroup& g, int sizeIndex, Pass pass, PlannedGroup& out, double& cost) const
    {
        const QRectF box = bounds(g.parts);
        if (box.isNull())
            return false;
        std::vector<double> xs{0}, ys{0};
        auto addX = [&](double dx) {
            if (std::fabs(dx) <= SideReach)
                xs.push_back(std::round(dx));
        };
        auto addY = [&](double dy) {
            if (std::fabs(dy) <= UpDownReach)
                ys.push_back(std::round(dy));
        };
        const bool mayRise = pass == Pass::Led;
        auto edges = [&](const QRectF& r) {
            addX(r.left() - GroupGap - 1 - box.right());
            addX(r.right() + GroupGap + 1 - box.left());
            if (mayRise) {
                addY(r.top() - GroupGap - 1 - box.bottom());
                addY(r.bottom() + GroupGap + 1 - box.top());
            }
        };
        for (const BoxObstacle& o : obstacles_)
            if (!o.rect.isNull())
                edges(o.rect);
        for (const Placed& p : placed_)
            for (const QRectF& r : p.parts)
                edges(r);
        addX(area_.left() - box.left());
        addX(area_.right() - box.right());
        if (mayRise) {
            addY(area_.top() - box.top());
            addY(area_.bottom() - box.bottom());
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        std::sort(ys.begin(), ys.end());
        ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

        bool found = false;
        for (double dy : ys)
            for (double dx : xs) {
                if (pass == Pass::Own && (dy != 0 || dx > 0 || dx < -BesideColumn))
                    continue;
                const double move = std::fabs(dx) + std::fabs(dy) + SizeCost * sizeIndex;
                if (move >= cost)
                    continue;
                const QRectF moved = box.translated(dx, dy);
                bool onName = false;
                if (!within(moved, area_) || !clear(g, dx, dy, moved, pass == Pass::Led, onName))
                    continue;
                QLineF leader;
                double c = move;
                const bool nextToIt = beside(g, dx, dy);
                // Beside its column its name stays where it is; joined by a leader the
                // name goes with it.
                if ((pass != Pass::Led && !nextToIt) || (nextToIt && onName))
                    continue;
                QPointF nameMove;
                if (!nextToIt) {
                    // Its name goes with it, over its texts, clear of all else.
                    if (!g.name.isNull()) {
                        nameMove = QPointF(moved.center().x() - g.name.center().x(),
                                           moved.top() - GroupGap - g.name.bottom());
                        const QRectF name = g.name.translated(nameMove);
                        if (!within(name, area_) || !clearOf(name, g.name))
                            continue;
                    }
                    // From below its column the leader leaves from the name over the
                    // group's texts (or from the texts), which it would otherwise cross.
                    const QRectF boxes = g.boxes.translated(dx, dy);
                    const QRectF top = g.name.isNull() ? moved : g.name.translated(nameMove);
                    if (boxes.top() >= g.column.bottom())
                        leader = leaderBetween(top, g.column);
                    else if (dy != 0 && boxes.bottom() > g.column.top())
                        // Beside the column but not at its depths: joined to its top, the
                        // ground its boxes start from, not to a depth they do not show.
                        leader = leaderBetween(top, QRectF(g.column.topLeft(), g.column.topRight()));
                    else
                        leader = leaderBetween(boxes, g.column);
                    // A little off the group, clear of its texts' glyphs.
                    if (leader.length() > 3 * LeaderOff)
                        leader.setP1(leader.pointAt(LeaderOff / leader.length()));
                    int crossed = 0;
                    if (!leaderClear(leader, g.column, g.name, crossed) || crossed > MostColumnsCrossed)
                        continue;
                    c += LeaderCost + 0.25 * leader.length() + CrossingCost * crossed;
                }
                if (c >= cost)
                    continue;
                found = true;
                cost = c;
                out.place = {true, dx, dy, leader, !leader.isNull() && !g.name.isNull(), nameMove.x(), nameMove.y()};
                out.size = sizeIndex;
            }
        return found;
    }

    void take(const BoxGroup& g, const BoxGroupPlace& p)
    {
        Placed done;
        for (const QRectF& r : g.parts)
            done.parts.push_back(r.translated(p.dx, p.dy));
        if (p.nameMoves) {
            done.parts.push_back(g.name.translated(p.nameDx, p.nameDy));
            // Where the name stood is free now.
            for (BoxObstacle& o : obstacles_)
                if (o.rect == g.name)
                    o.rect = QRectF();
        }
        done.leader = p.leader;
        if (!p.leader.isNull())
            done.parts.push_back(leaderArea(p.leader));
        placed_.push_back(std::move(done));
    }

private:
    // Whether the group's parts moved by dx, dy keep clear of all else; a group that may
    // take its name along need not keep clear of where the name stood.
    bool clear(const BoxGroup& g, double dx, double dy, const QRectF& moved, bool nameMay, bool& onName) const
    {
        for (const BoxObstacle& o : obstacles_) {
            if (o.rect.isNull() || !meets(moved, o.rect, GroupGap))
                continue;
            const bool own = nameMay && !g.name.isNull() && o.rect == g.name;
            for (const QRectF& r : g.parts)
                if (meets(r.translated(dx, dy), o.rect, GroupGap)) {
                    if (!own)
                        return false;
                    onName = true;
                }
        }
        for (const Placed& p : placed_)
            for (const QRectF& q : p.parts) {
                if (!meets(moved, q, GroupGap))
                    continue;
                for (const QRectF& r : g.parts)
                    if (meets(r.translated(dx, dy), q, GroupGap))
                        return false;
            }
        return true;
    }

    // Beside its own column: at its own depths, near it, and no other column between. On
    // the column's right it must also have no column near on its other side: boxes
    // stand on the left of their columns, so it would read as that one's.
    bool beside(const BoxGroup& g, double dx, double dy) const
    {
        if (dx == 0 && dy == 0)
            return true;  // where it is drawn by default
        if (dy != 0)
            return false;
        const QRectF b = g.boxes.translated(dx, dy);
        const double gapLeft = g.column.left() - b.right();
        const double gapRight = b.left() - g.column.right();
        const double gap = std::max(gapLeft, gapRight);
        if (gap < 0 || gap > BesideColumn)
            return false;
        const QRectF between = gapLeft >= gapRight ? QRectF(QPointF(b.right(), b.top()), QPointF(g.column.left(), b.bottom()))
                                                   : QRectF(QPointF(g.column.right(), b.top()), QPointF(b.left(), b.bottom()));
        const bool right = gapRight > gapLeft;
        const QRectF beyond(QPointF(b.right(), b.top()), QPointF(b.right() + gap + GroupGap, b.bottom()));
        for (const BoxObstacle& o : obstacles_)
            if (o.leaderMayCross && o.rect != g.column &&
                (meets(between.adjusted(1, 0, -1, 0), o.rect, 0) || (right && meets(beyond, o.rect, 0))))
                return false;
        return true;
    }

    // One rectangle (a name taken along) clear of all but where it stood.
    bool clearOf(const QRectF& r, const QRectF& own) const
    {
        for (const BoxObstacle& o : obstacles_)
            if (o.rect != own && meets(r, o.rect, GroupGap))
                return false;
        for (const Placed& p : placed_)
            for (const QRectF& q : p.parts)
                if (meets(r, q, GroupGap))
                    return false;
        return true;
    }

    // A leader runs clear of names, markers and the other groups; it may cross a few
    // columns (`crossed` of them), and the place of its own boring's name, which goes
    // with its group.
    bool leaderClear(const QLineF& leader, const QRectF& column, const QRectF& name, int& crossed) const
    {
        crossed = 0;
        if (leader.length() < 1)
            return true;
        for (const BoxObstacle& o : obstacles_) {
            if (o.rect.isNull() || o.rect == column || o.rect == name || !lineMeets(leader, o.rect))
                continue;
            if (!o.leaderMayCross)
                return false;
            ++crossed;
        }
        for (const Placed& p : placed_)
            for (const QRectF& q : p.parts)
                if (lineMeets(leader, q))
                    return false;
        return true;
    }

    std::vector<BoxObstacle> obstacles_;
    QRectF area_;
    std::vector<Placed> placed_;
};

} // namespace

QLineF leaderBetween(const QRectF& boxes, const QRectF& column)
{
    const double top = std::max(boxes.top(), column.top());
    const double bottom = std::min(boxes.bottom(), column.bottom());
    if (top <= bottom) {
        // Side by side: a level line a little below the higher of the two tops, so that
        // it does not run along the ground.
        const double y = std::round(top + std::min(60.0, (bottom - top) / 2));
        if (boxes.right() <= column.left())
            return QLineF(boxes.right(), y, column.left(), y);
        return QLineF(boxes.left(), y, column.right(), y);
    }
    const double left = std::max(boxes.left(), column.left());
    const double right = std::min(boxes.right(), column.right());
    if (left <= right) {
        // One above the other: an upright line.
        const double x = std::round((left + right) / 2);
        if (boxes.bottom() <= column.top())
            return QLineF(x, boxes.bottom(), x, column.top());
        return QLineF(x, boxes.top(), x, column.bottom());
    }
    // Corner to corner.
    const QPointF from(boxes.right() <= column.left() ? boxes.right() : boxes.left(),
                       boxes.bottom() <= column.top() ? boxes.bottom() : boxes.top());
    const QPointF to(boxes.right() <= column.left() ? column.left() : column.right(),
                     boxes.bottom() <= column.top() ? column.top() : column.bottom());
    return QLineF(from, to);
}

namespace {

// One planning of the groups, each at its sizes from `largest` on.
std::vector<PlannedGroup> planFrom(size_t largest, const std::vector<std::vector<BoxGroup>>& sizes,
                                   const std::vector<BoxObstacle>& obstacles, const QRectF& area)
{
    std::vector<PlannedGroup> out(sizes.size());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    auto priority = [&](size_t i) { return sizes[i].empty() ? 0.0 : sizes[i].front().priority; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return priority(a) > priority(b); });
    Planner planner(obstacles, area);
    // Every group first takes its own place where it is free, so that no group moved
    // aside takes the place of another; then the rest stand beside their columns, then
    // where a leader joins them.
    for (Pass pass : {Pass::Own, Pass::Beside, Pass::Led})
        for (size_t i : order) {
            if (out[i].place.placed)
                continue;
            double bestCost = std::numeric_limits<double>::infinity();
            PlannedGroup chosen;
            for (size_t k = std::min(largest, sizes[i].empty() ? 0 : sizes[i].size() - 1); k < sizes[i].size(); ++k) {
                PlannedGroup candidate;
                double cost = bestCost;
                if (planner.best(sizes[i][k], static_cast<int>(k), pass, candidate, cost) && cost < bestCost) {
                    bestCost = cost;
                    chosen = candidate;
                }
            }
            if (chosen.place.placed) {
                planner.take(sizes[i][static_cast<size_t>(chosen.size)], chosen.place);
                out[i] = chosen;
            }
        }
    return out;
}

} // namespace

std::vector<PlannedGroup> planBoxGroups(const std::vector<std::vector<BoxGroup>>& sizes,
                                        const std::vector<BoxObstacle>& obstacles, const QRectF& area)
{
    // Groups at their largest sizes may leave no room for their neighbours: the plan
    // that places the most groups wins, and of those the one with the largest boxes.
    size_t most = 0;
    for (const auto& s : sizes)
        most = std::max(most, s.size());
    std::vector<PlannedGroup> best;
    long bestPlaced = -1;
    for (size_t largest = 0; largest < std::max<size_t>(most, 1); largest += 2) {
        std::vector<PlannedGroup> plan = planFrom(largest, sizes, obstacles, area);
        const long placed = std::count_if(plan.begin(), plan.end(), [](const PlannedGroup& p) { return p.place.placed; });
        if (placed > bestPlaced) {
            bestPlaced = placed;
            best = std::move(plan);
        }
        if (placed == static_cast<long>(sizes.size()))
            break;
    }
    return best;
}

} // namespace corvalis::sections
