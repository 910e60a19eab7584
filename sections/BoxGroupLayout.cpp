#include "sections/BoxGroupLayout.h"

#include "drawing/LabelPlacement.h"
#include "sections/ColumnOwnership.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace corvalis::sections {

namespace {

constexpr double Upi = 600;
constexpr double SideReach = 3 * Upi;      // how far a group looks for room beside its column
constexpr double LeaderCost = 0.5 * Upi;   // a leader weighs as much as moving half an inch
constexpr double SizeCost = 0.25 * Upi;    // each smaller size as much as a quarter inch
constexpr double NameApartCost = 0.3 * Upi; // a group led away without its name
constexpr double LeaderOff = 12;           // 0.02 inch between a leader and its group
// Texts are hard to read on a fill: such places are taken only where no other is free.
constexpr double FillCost = 1.5 * Upi;
// Plans tried, each placing first the groups the plans before left out.
constexpr int Rounds = 8;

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
    std::vector<QRectF> parts;   // each box and text
    std::vector<QRectF> blocks;  // the same as a few blocks: boxes, texts, name, leader
};

// A group's boxes and the texts over them as two blocks.
std::vector<QRectF> blocksOf(const BoxGroup& g, double dx, double dy)
{
    std::vector<QRectF> out{g.boxes.translated(dx, dy)};
    QRectF texts;
    for (const QRectF& r : g.parts)
        if (!g.boxes.contains(r))
            texts = texts.isNull() ? r : texts.united(r);
    if (!texts.isNull())
        out.push_back(texts.translated(dx, dy));
    return out;
}

// The places a pass may give: first each group's own place on its column's left (a
// little further left where a name stands in the way), then anywhere beside its column,
// last anywhere it can be joined to its column by a leader.
enum class Pass { Own, Beside, Led };

// Where the name of a group joined to its column by a leader stands: over the group's
// texts, or left at its column's top when the group hangs below the column's foot (the
// leader then joins group and column end to end). A boring without a name has none.
enum class NameMode { Over, Stays, None };

class Planner {
public:
    Planner(std::vector<BoxObstacle> obstacles, const std::vector<QPolygonF>& fills, const QRectF& area)
        : obstacles_(std::move(obstacles)), fills_(fills), area_(area)
    {
        for (const BoxObstacle& o : obstacles_)
            if (o.column && !o.rect.isNull())
                columns_.push_back(o.rect);
    }

    // The best place of one group at one size costing less than `cost` (which it then
    // holds); false when none is free.
    bool best(const BoxGroup& g, int sizeIndex, Pass pass, PlannedGroup& out, double& cost) const
    {
        return pass == Pass::Led ? bestLed(g, sizeIndex, out, cost) : bestBeside(g, sizeIndex, pass, out, cost);
    }

    void take(const BoxGroup& g, const BoxGroupPlace& p)
    {
        Placed done;
        for (const QRectF& r : g.parts)
            done.parts.push_back(r.translated(p.dx, p.dy));
        done.blocks = blocksOf(g, p.dx, p.dy);
        if (p.nameMoves) {
            done.parts.push_back(g.name.translated(p.nameDx, p.nameDy));
            done.blocks.push_back(done.parts.back());
            // Where the name stood is free now.
            for (BoxObstacle& o : obstacles_)
                if (o.rect == g.name)
                    o.rect = QRectF();
        }
        if (!p.leader.isNull()) {
            done.parts.push_back(leaderArea(p.leader));
            done.blocks.push_back(done.parts.back());
        }
        placed_.push_back(std::move(done));
    }

private:
    // At its column's depths: its own place, or beside its column on either side. Every
    // free stretch is found part by part (a box or text at whatever height it stands
    // along the column), and in each the place nearest its own; the group may rise or
    // sink by the slack its values allow, no more.
    bool bestBeside(const BoxGroup& g, int sizeIndex, Pass pass, PlannedGroup& out, double& cost) const
    {
        const QRectF box = bounds(g.parts);
        if (box.isNull())
            return false;
        std::vector<QRectF> near;
        for (const BoxObstacle& o : obstacles_)
            if (!o.rect.isNull())
                near.push_back(o.rect);
        for (const Placed& p : placed_)
            near.insert(near.end(), p.parts.begin(), p.parts.end());
        std::sort(near.begin(), near.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        bool found = false;
        for (double dy : {0.0, -DepthSlack / 2, DepthSlack / 2, -DepthSlack, DepthSlack}) {
            std::vector<double> xs;
            for (const auto& [a, b] : freeStretches(g.parts, near, dy)) {
                xs.push_back(std::round(std::clamp(0.0, a, b)));
                xs.push_back(std::ceil(a));
                xs.push_back(std::floor(b));
                // Just clear of its own column on either side, where that lies in the stretch.
                for (double dx : {g.column.left() - GroupGap - 1 - g.boxes.right(), g.column.right() + GroupGap + 1 - g.boxes.left()})
                    if (dx >= a && dx <= b)
                        xs.push_back(std::round(dx));
            }
            std::sort(xs.begin(), xs.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
            xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
            for (double dx : xs) {
                const double c = std::fabs(dx) + 2 * std::fabs(dy) + SizeCost * sizeIndex;
                if (c >= cost)
                    break;
                if (pass == Pass::Own && (dx > 0 || dx < -BesideColumn))
                    continue;
                const QRectF moved = box.translated(dx, dy);
                if (!within(moved, area_) || !beside(g, dx, dy) || !clearParts(g, dx, dy, moved) ||
                    !readsAsOwn(g, dx, dy, QRectF()))
                    continue;
                cost = c;
                out.place = {true, dx, dy, QLineF(), false, 0, 0};
                out.size = sizeIndex;
                found = true;
                break;
            }
        }
        return found;
    }

    // Anywhere a leader joins it to its column. The group moves as its outline (with
    // its name over it): for each height it may stand at, the free stretches of the
    // rows it covers give the places, nearest first.
    bool bestLed(const BoxGroup& g, int sizeIndex, PlannedGroup& out, double& cost) const
    {
        const QRectF box = bounds(g.parts);
        if (box.isNull())
            return false;
        const double base = SizeCost * sizeIndex + LeaderCost;
        bool found = false;
        const std::vector<NameMode> modes =
            g.name.isNull() ? std::vector<NameMode>{NameMode::None} : std::vector<NameMode>{NameMode::Over, NameMode::Stays};
        for (NameMode mode : modes) {
            const double extra = base + (mode == NameMode::Stays ? NameApartCost : 0);
            if (extra >= cost)
                continue;
            QRectF name;
            if (mode == NameMode::Over)
                name = g.name.translated(box.center().x() - g.name.center().x(), box.top() - GroupGap - g.name.bottom());
            // The group as a few blocks: its boxes, the texts over them, its name.
            std::vector<QRectF> blocks = blocksOf(g, 0, 0);
            if (!name.isNull())
                blocks.push_back(name);
            const QRectF shape = bounds(blocks);

            // What it keeps clear of, near enough to matter, from left to right.
            std::vector<QRectF> near;
            auto keep = [&](const QRectF& r) {
                if (!r.isNull() && r.right() >= shape.left() - SideReach && r.left() <= shape.right() + SideReach)
                    near.push_back(r);
            };
            for (const BoxObstacle& o : obstacles_)
                if (!(mode == NameMode::Over && o.rect == g.name))
                    keep(o.rect);
            for (const Placed& p : placed_)
                for (const QRectF& r : p.blocks)
                    keep(r);
            std::sort(near.begin(), near.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });

            // The heights it may stand at: each block just under or over something.
            std::vector<double> ys{0};
            for (const QRectF& r : near)
                for (const QRectF& b : blocks) {
                    ys.push_back(std::round(r.bottom() + GroupGap + 1 - b.top()));
                    ys.push_back(std::round(r.top() - GroupGap - 1 - b.bottom()));
                }
            ys.push_back(-DepthSlack);
            ys.push_back(DepthSlack);
            ys.push_back(std::round(g.column.bottom() + GroupGap + 1 - shape.top()));
            ys.push_back(std::round(area_.bottom() - shape.bottom()));
            std::sort(ys.begin(), ys.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
            ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

            for (double dy : ys) {
                if (std::fabs(dy) + extra >= cost)
                    break;
                const QRectF s = shape.translated(0, dy);
                if (s.top() < area_.top() || s.bottom() > area_.bottom())
                    continue;
                // At its own depths, or hanging wholly under its column's foot: never
                // shifted along its column (its values would stand at depths not theirs),
                // nor above the ground.
                const bool atDepths = std::fabs(dy) <= DepthSlack;
                if (!atDepths && s.top() < g.column.bottom() + GroupGap)
                    continue;
                // Left at the column's top, its name is far from a group that does not
                // hang below the column's foot.
                if (mode == NameMode::Stays && atDepths)
                    continue;
                for (double dx : freeMoves(g, blocks, near, dy)) {
                    // Beside its column it needs no leader: there only its name moves,
                    // over the group's texts, where the name stood in the way.
                    const bool besideIt = atDepths && beside(g, dx, dy);
                    if (besideIt && mode != NameMode::Over)
                        continue;
                    const double bound = std::fabs(dx) + std::fabs(dy) + (besideIt ? extra - LeaderCost : extra);
                    if (bound >= cost)
                        continue;
                    const QRectF boxes = g.boxes.translated(dx, dy);
                    // Nearer another boring's column than its own, it (or its name over
                    // it) would read as that one's, whatever leader joins it.
                    if (!readsAsOwn(g, dx, dy, mode == NameMode::Over ? name.translated(dx, dy) : QRectF()))
                        continue;
                    // At its depths the leader joins boxes and column side by side. From
                    // under its column's foot it leaves from the name over the group's
                    // texts (or from the texts), which it would otherwise cross.
                    QLineF leader;
                    if (besideIt)
                        leader = QLineF();
                    else if (atDepths)
                        leader = leaderBetween(boxes, g.column);
                    else
                        leader = leaderBetween(mode == NameMode::Over ? name.translated(dx, dy) : box.translated(dx, dy),
                                               g.column);
                    // A little off the group, clear of its texts' glyphs.
                    if (leader.length() > 1.5 * LeaderOff)
                        leader.setP1(leader.pointAt(LeaderOff / leader.length()));
                    if (!besideIt && (!leaderClear(leader, g, mode == NameMode::Over) ||
                                      (mode == NameMode::Over && crossesOwn(leader, g, dx, dy))))
                        continue;
                    std::vector<QRectF> texts;
                    for (size_t k = 1; k < blocks.size(); ++k)
                        texts.push_back(blocks[k].translated(dx, dy));
                    const double c = bound + 0.25 * leader.length() + (onFill(texts) ? FillCost : 0);
                    if (c >= cost)
                        continue;
                    found = true;
                    cost = c;
                    const bool moves = mode == NameMode::Over;
                    out.place = {true, dx, dy, leader, moves, moves ? name.center().x() - g.name.center().x() + dx : 0,
                                 moves ? name.center().y() - g.name.center().y() + dy : 0};
                    out.size = sizeIndex;
                }
            }
        }
        return found;
    }

    // The stretches of sideways moves (within reach, inside the area) at which the
    // blocks, moved down by dy, keep clear of what is near (sorted from left to right),
    // from left to right.
    std::vector<std::pair<double, double>> freeStretches(const std::vector<QRectF>& blocks, const std::vector<QRectF>& near,
                                                         double dy) const
    {
        std::vector<std::pair<double, double>> blocked;
        double lo = -SideReach, hi = SideReach;
        for (const QRectF& b0 : blocks) {
            const QRectF b = b0.translated(0, dy);
            lo = std::max(lo, area_.left() - b.left());
            hi = std::min(hi, area_.right() - b.right());
            // In the order of their left edges, so each block's stretches come sorted.
            const auto middle = static_cast<std::ptrdiff_t>(blocked.size());
            for (const QRectF& r : near)
                if (r.top() < b.bottom() + GroupGap && b.top() < r.bottom() + GroupGap)
                    blocked.emplace_back(r.left() - GroupGap - b.right(), r.right() + GroupGap - b.left());
            std::inplace_merge(blocked.begin(), blocked.begin() + middle, blocked.end());
        }
        std::vector<std::pair<double, double>> out;
        double from = lo;
        for (const auto& [a, b] : blocked) {
            if (from > hi)
                break;
            if (a > from)
                out.emplace_back(from, std::min(a, hi));
            from = std::max(from, b);
        }
        if (from <= hi)
            out.emplace_back(from, hi);
        // Stretches of no width between two obstacles are no room.
        out.erase(std::remove_if(out.begin(), out.end(), [](const auto& r) { return r.second - r.first < 1; }), out.end());
        return out;
    }

    // In each free stretch of the blocks moved down by dy, the move nearest to none and
    // the one that puts the boxes under their column.
    std::vector<double> freeMoves(const BoxGroup& g, const std::vector<QRectF>& blocks, const std::vector<QRectF>& near,
                                  double dy) const
    {
        const double wanted[] = {0, g.column.center().x() - g.boxes.center().x()};
        std::vector<double> out;
        for (const auto& [a, b] : freeStretches(blocks, near, dy))
            for (double w : wanted)
                out.push_back(std::clamp(std::round(w), std::ceil(a), std::floor(b)));
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Whether a leader from the name over a group runs across the group itself.
    static bool crossesOwn(const QLineF& leader, const BoxGroup& g, double dx, double dy)
    {
        return std::any_of(g.parts.begin(), g.parts.end(),
                           [&](const QRectF& r) { return lineMeets(leader, r.translated(dx, dy).adjusted(2, 2, -2, -2)); });
    }

    // The rule the group's boring keeps among the columns.
    const Ownership& ownership(const BoxGroup& g) const
    {
        for (const auto& [column, o] : owned_)
            if (column == g.column)
                return o;
        owned_.emplace_back(g.column, ownershipOf(g.column, columns_));
        return owned_.back().second;
    }

    // Whether the group moved by dx, dy (and its name, where it goes with it, at
    // `name`) reads as its own boring's: nearer its column than any other boring's;
    // at one spot with a deeper column, its boxes beside its own depths and its name no
    // lower than just under its foot.
    bool readsAsOwn(const BoxGroup& g, double dx, double dy, const QRectF& name) const
    {
        const Ownership& o = ownership(g);
        // A text reads where its ink stands: about the middle seven tenths of its line.
        std::vector<QRectF> parts;
        parts.reserve(g.parts.size());
        for (const QRectF& r : g.parts)
            parts.push_back((g.boxes.contains(r) ? r : r.adjusted(0, 0.15 * r.height(), 0, -0.15 * r.height())).translated(dx, dy));
        if (!sections::readsAsOwn(parts, o) || !besideOwnDepths(g.boxes.translated(dx, dy), o))
            return false;
        return name.isNull() ||
               (sections::readsAsOwn({QRectF(name.center(), name.center())}, o, NameMargin) &&
                (!o.shorterAtSpot || name.top() < o.own.bottom() + name.height()));
    }

    // Whether any of the texts stands on a fill.
    bool onFill(const std::vector<QRectF>& texts) const
    {
        for (const QRectF& t : texts) {
            const QPolygonF r(t);
            for (const QPolygonF& f : fills_)
                if (f.boundingRect().intersects(t) && f.intersects(r))
                    return true;
        }
        return false;
    }

    // Whether the group's parts moved by dx, dy keep clear of all else.
    bool clearParts(const BoxGroup& g, double dx, double dy, const QRectF& moved) const
    {
        for (const BoxObstacle& o : obstacles_) {
            if (o.rect.isNull() || !meets(moved, o.rect, GroupGap))
                continue;
            for (const QRectF& r : g.parts)
                if (meets(r.translated(dx, dy), o.rect, GroupGap))
                    return false;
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
        if (std::fabs(dy) > DepthSlack)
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
            if (o.column && o.rect != g.column &&
                (meets(between.adjusted(1, 0, -1, 0), o.rect, 0) || (right && meets(beyond, o.rect, 0))))
                return false;
        return true;
    }

    // A leader runs clear of other columns (it would read as theirs), names, markers and
    // the other groups; it may cross where its own boring's name stood when the name
    // goes with its group.
    bool leaderClear(const QLineF& leader, const BoxGroup& g, bool nameFree) const
    {
        if (leader.length() < 1)
            return true;
        for (const BoxObstacle& o : obstacles_) {
            if (o.rect.isNull() || o.rect == g.column || (nameFree && o.rect == g.name))
                continue;
            // Another boring's column, even one at the very spot of its own: the leader
            // would read as that one's. It may end on its own column where the other's
            // edge runs.
            if (o.column ? runsInside(leader, {o.rect}) : lineMeets(leader, o.rect))
                return false;
        }
        for (const Placed& p : placed_)
            for (const QRectF& q : p.parts)
                if (lineMeets(leader, q))
                    return false;
        return true;
    }

    std::vector<BoxObstacle> obstacles_;
    std::vector<QRectF> columns_;
    mutable std::vector<std::pair<QRectF, Ownership>> owned_;
    const std::vector<QPolygonF>& fills_;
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

struct Plan {
    std::vector<PlannedGroup> groups;
    std::vector<double> costs;
    long placed = 0;
    double cost = 0;

    bool betterThan(const Plan& other) const
    {
        return placed > other.placed || (placed == other.placed && cost < other.cost);
    }
};

// Group i's best place in the planner's present state, at its sizes from `largest` on,
// by the first pass of `passes` that gives one; taken when found.
bool placeGroup(Planner& planner, Plan& plan, size_t i, const std::vector<BoxGroup>& sizes, size_t largest,
                std::initializer_list<Pass> passes)
{
    for (Pass pass : passes) {
        double bestCost = std::numeric_limits<double>::infinity();
        PlannedGroup chosen;
        for (size_t k = std::min(largest, sizes.empty() ? 0 : sizes.size() - 1); k < sizes.size(); ++k)
            planner.best(sizes[k], static_cast<int>(k), pass, chosen, bestCost);
        if (!chosen.place.placed)
            continue;
        planner.take(sizes[static_cast<size_t>(chosen.size)], chosen.place);
        plan.groups[i] = chosen;
        plan.costs[i] = bestCost;
        ++plan.placed;
        plan.cost += bestCost;
        return true;
    }
    return false;
}

constexpr std::initializer_list<Pass> AllPasses = {Pass::Own, Pass::Beside, Pass::Led};

// One planning of the groups, each at its sizes from `largest` on: the groups of
// `first` (in that order) each take their best place, then the others pass by pass in
// `order`, so that no group moved aside takes the own place of another.
Plan planOnce(size_t largest, const std::vector<size_t>& first, const std::vector<size_t>& order,
              const std::vector<std::vector<BoxGroup>>& sizes, const std::vector<BoxObstacle>& obstacles,
              const std::vector<QPolygonF>& fills, const QRectF& area)
{
    Plan plan;
    plan.groups.resize(sizes.size());
    plan.costs.resize(sizes.size());
    Planner planner(obstacles, fills, area);
    std::vector<bool> done(sizes.size(), false);
    for (size_t i : first) {
        done[i] = true;
        placeGroup(planner, plan, i, sizes[i], largest, AllPasses);
    }
    for (Pass pass : AllPasses)
        for (size_t i : order)
            if (!done[i] && !plan.groups[i].place.placed)
                placeGroup(planner, plan, i, sizes[i], largest, {pass});
    return plan;
}

// A copy of plan with group g taken out, and planner holding the places of the others.
Plan withoutGroup(const Plan& plan, size_t g, const std::vector<size_t>& order,
                  const std::vector<std::vector<BoxGroup>>& sizes, Planner& planner)
{
    Plan trial = plan;
    for (size_t i : order)
        if (i != g && trial.groups[i].place.placed)
            planner.take(sizes[i][static_cast<size_t>(trial.groups[i].size)], trial.groups[i].place);
    trial.groups[g] = PlannedGroup();
    --trial.placed;
    trial.cost -= trial.costs[g];
    return trial;
}

// A group left without a place may find one where a neighbour stands when that
// neighbour finds another: each such exchange that places both is kept.
void makeRoom(Plan& plan, const std::vector<size_t>& order, const std::vector<std::vector<BoxGroup>>& sizes,
              const std::vector<BoxObstacle>& obstacles, const std::vector<QPolygonF>& fills, const QRectF& area)
{
    auto column = [&](size_t i) { return sizes[i].empty() ? QRectF() : sizes[i].front().column; };
    for (size_t u : order) {
        if (plan.groups[u].place.placed || sizes[u].empty())
            continue;
        // Its neighbours, nearest first.
        std::vector<size_t> near;
        for (size_t i : order)
            if (plan.groups[i].place.placed &&
                std::fabs(column(i).center().x() - column(u).center().x()) <= SideReach)
                near.push_back(i);
        std::stable_sort(near.begin(), near.end(), [&](size_t a, size_t b) {
            return std::fabs(column(a).center().x() - column(u).center().x()) <
                   std::fabs(column(b).center().x() - column(u).center().x());
        });
        for (size_t moved : near) {
            Planner planner(obstacles, fills, area);
            Plan trial = withoutGroup(plan, moved, order, sizes, planner);
            if (placeGroup(planner, trial, u, sizes[u], 0, AllPasses) &&
                placeGroup(planner, trial, moved, sizes[moved], 0, AllPasses)) {
                plan = std::move(trial);
                break;
            }
        }
    }
}

// Each group in turn, those placed at the most cost first, takes its best place among
// the others as they stand now (a larger size, a place nearer its column), where that
// costs less.
void settle(Plan& plan, const std::vector<size_t>& order, const std::vector<std::vector<BoxGroup>>& sizes,
            const std::vector<BoxObstacle>& obstacles, const std::vector<QPolygonF>& fills, const QRectF& area)
{
    std::vector<size_t> byCost;
    for (size_t i : order)
        if (plan.groups[i].place.placed)
            byCost.push_back(i);
    std::stable_sort(byCost.begin(), byCost.end(), [&](size_t a, size_t b) { return plan.costs[a] > plan.costs[b]; });
    for (size_t g : byCost) {
        if (plan.costs[g] <= 0)
            continue;
        Planner planner(obstacles, fills, area);
        Plan trial = withoutGroup(plan, g, order, sizes, planner);
        if (placeGroup(planner, trial, g, sizes[g], 0, AllPasses) && trial.cost < plan.cost)
            plan = std::move(trial);
    }
}

} // namespace

std::vector<PlannedGroup> planBoxGroups(const std::vector<std::vector<BoxGroup>>& sizes,
                                        const std::vector<BoxObstacle>& obstacles, const QRectF& area,
                                        const std::vector<QPolygonF>& fills)
{
    // Nothing touches the plot's frame.
    const QRectF inside = area.adjusted(GroupGap, GroupGap, -GroupGap, -GroupGap);
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    auto priority = [&](size_t i) { return sizes[i].empty() ? 0.0 : sizes[i].front().priority; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return priority(a) > priority(b); });
    size_t most = 0;
    for (const auto& s : sizes)
        most = std::max(most, s.size());

    // Groups of more data go first; where that leaves some without a place, the next
    // plan places those first. The plan that places the most groups wins, and of those
    // the one that moves them least.
    Plan best;
    best.placed = -1;
    const long all = static_cast<long>(sizes.size());
    auto rounds = [&](size_t largest) {
        std::vector<size_t> first;
        for (int round = 0; round < Rounds && best.placed < all; ++round) {
            Plan plan = planOnce(largest, first, order, sizes, obstacles, fills, inside);
            if (plan.betterThan(best))
                best = plan;
            std::vector<size_t> left;
            for (size_t i : order)
                if (!plan.groups[i].place.placed && std::find(first.begin(), first.end(), i) == first.end())
                    left.push_back(i);
            if (left.empty())
                break;
            first.insert(first.begin(), left.begin(), left.end());
        }
    };
    rounds(0);
    // Groups at their largest sizes may leave no room for their neighbours: on a
    // crowded page all start at their smallest, and each then grows where it can.
    if (best.placed < all && most > 1) {
        rounds(most - 1);
        makeRoom(best, order, sizes, obstacles, fills, inside);
    }
    settle(best, order, sizes, obstacles, fills, inside);
    return best.groups;
}

} // namespace corvalis::sections
