#include "sections/BoxGroupLayout.h"

#include "drawing/LabelPlacement.h"
#include "sections/ColumnOwnership.h"
#include "sections/PlacementRoom.h"

#include <algorithm>
#include <array>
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
// The places a hung group's first depth may take beside it (its group's hungMarks).
constexpr int MarkPlaces = 3;
// Plans tried, each placing first the groups the plans before left out.
constexpr int Rounds = 8;
// The heights a group may stand at beside its column, its own first.
constexpr std::array<double, 5> BesideHeights = {0, -DepthSlack / 2, DepthSlack / 2, -DepthSlack, DepthSlack};

// A part of a group as it is placed: a box, or a text (a heading, a scale's numbers).
struct Piece {
    QRectF rect;
    bool text = false;
};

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

// A group's boxes and the texts over them as two blocks, and which is the texts.
std::vector<Piece> blocksOf(const BoxGroup& g)
{
    std::vector<Piece> out{{g.boxes, false}};
    QRectF texts;
    for (const QRectF& r : g.parts)
        if (!g.boxes.contains(r))
            texts = texts.isNull() ? r : texts.united(r);
    if (!texts.isNull())
        out.push_back({texts, true});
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

// The places of the groups on one page as they are tried, taken and given back. What
// the groups keep clear of (columns, names, the groups placed) stands in one room; the
// free stretches beside each group's column at each height it may stand at are kept in
// its lanes, updated as groups are placed and taken back.
class Planner {
public:
    // With `marksGo`, a group hangs under its column's foot only with the depth of its
    // first value beside it, that text's room taken with the group's.
    Planner(const std::vector<std::vector<BoxGroup>>& sizes, const std::vector<BoxObstacle>& obstacles,
            const std::vector<QPolygonF>& fills, const QRectF& area, bool marksGo)
        : sizes_(sizes), room_(area), fillRoom_(area), area_(area), fills_(fills), marksGo_(marksGo)
    {
        for (const BoxObstacle& o : obstacles) {
            if (o.rect.isNull())
                continue;
            room_.add(o.rect, Owner::Fixed, o.column ? Kind::Column : o.movable ? Kind::Name : Kind::Part);
            if (o.column)
                columns_.push_back(o.rect);
        }
        for (size_t i = 0; i < fills_.size(); ++i)
            fillRoom_.add(fills_[i].boundingRect(), static_cast<int>(i), Kind::Part);
        // Each boring's name, as the room holds it: its group may take its place (the
        // name moves for it), or take it along.
        names_.assign(sizes.size(), -1);
        taken_.assign(sizes.size(), {});
        lanes_.resize(sizes.size());
        spans_.resize(sizes.size());
        failedAt_.resize(sizes.size());
        for (size_t g = 0; g < sizes.size(); ++g) {
            lanes_[g].resize(sizes[g].size());
            spans_[g].resize(sizes[g].size());
            failedAt_[g].resize(sizes[g].size());
            if (sizes[g].empty() || sizes[g].front().name.isNull())
                continue;
            for (int id : room_.near(sizes[g].front().name))
                if (room_.item(id).kind == Kind::Name && room_.item(id).rect == sizes[g].front().name)
                    names_[g] = id;
        }
    }

    // The best place of group g at size k costing less than `cost` (which it then
    // holds); false when none is free.
    bool best(size_t g, int k, Pass pass, PlannedGroup& out, double& cost)
    {
        // A group that found no place at all finds none again while nothing was taken or
        // given back since: plans tried one after another often leave the room as it was.
        const bool unbounded = std::isinf(cost);
        unsigned long& failed = failedAt_[g][static_cast<size_t>(k)][static_cast<size_t>(pass)];
        if (unbounded && failed == changes_ + 1)
            return false;
        const bool found = pass == Pass::Led ? bestLed(g, k, out, cost) : bestBeside(g, k, pass, out, cost);
        if (unbounded && !found)
            failed = changes_ + 1;
        return found;
    }

    // Group g stands at its size k at p: what it covers is kept clear of by the others.
    void take(size_t g, int k, const BoxGroupPlace& p)
    {
        const BoxGroup& grp = sizes_[g][static_cast<size_t>(k)];
        Taken& t = taken_[g];
        t = Taken{};
        t.active = true;
        ++changes_;
        for (const QRectF& r : grp.parts)
            t.items.push_back(room_.add(r.translated(p.dx, p.dy), static_cast<int>(g), Kind::Part));
        if (p.nameMoves && names_[g] >= 0) {
            // Where the name stood is free now; it stands over the group.
            room_.remove(names_[g]);
            dropFromLanes(names_[g]);
            t.nameFreed = true;
            t.items.push_back(room_.add(grp.name.translated(p.nameDx, p.nameDy), static_cast<int>(g), Kind::Part));
        }
        if (!p.leader.isNull())
            t.items.push_back(room_.add(leaderArea(p.leader), static_cast<int>(g), Kind::Part));
        if (hangs(p) && p.mark >= 0)
            t.items.push_back(room_.add(grp.hungMarks[static_cast<size_t>(p.mark)].translated(p.dx, p.dy),
                                        static_cast<int>(g), Kind::Part));
        for (int id : t.items)
            addToLanes(id);
    }

    // Group g is taken back: its place is free again, and its name stands where it did.
    void untake(size_t g)
    {
        Taken& t = taken_[g];
        if (!t.active)
            return;
        ++changes_;
        for (int id : t.items) {
            room_.remove(id);
            dropFromLanes(id);
        }
        if (t.nameFreed) {
            room_.restore(names_[g]);
            addToLanes(names_[g]);
        }
        t = Taken{};
    }

    // Where the depth of group g's first value stands beside it, hanging at its size k at
    // p: the first of its places that meets nothing of its own group and keeps from
    // everything else the gap groups keep (so that it reads as this group's, nearer it
    // than any other), -1 where none is free. The place found stands in the room.
    void letMarksGo() { marksGo_ = true; }

    int placeMark(size_t g, int k, const BoxGroupPlace& p)
    {
        const BoxGroup& grp = sizes_[g][static_cast<size_t>(k)];
        for (size_t m = 0; m < grp.hungMarks.size(); ++m) {
            const QRectF r = grp.hungMarks[m].translated(p.dx, p.dy);
            if (!area_.contains(r))
                continue;
            const QRectF apart = r.adjusted(-GroupGap, -GroupGap, GroupGap, GroupGap);
            const auto inTheWay = [&](int id) {
                const Item& it = room_.item(id);
                if (it.owner == static_cast<int>(g))
                    return it.rect.intersects(r);
                return blocks(it, {r, true}, names_[g]) && it.rect.intersects(apart);
            };
            const std::vector<int> near = room_.near(apart);
            if (std::any_of(near.begin(), near.end(), inTheWay))
                continue;
            taken_[g].items.push_back(room_.add(r, static_cast<int>(g), Kind::Part));
            return static_cast<int>(m);
        }
        return -1;
    }

private:
    // What group g has taken in the room.
    struct Taken {
        bool active = false;
        bool nameFreed = false;
        std::vector<int> items;
    };

    // A stretch of moves (open) at which a part of a group would meet something.
    struct Blocked {
        double from, to;
        int item;
    };
    // The moves of a group beside its column at one height: from the farthest on its
    // column's left to the farthest on its right, and those at which it meets
    // something, by where they begin.
    struct Lane {
        double lo = 0, hi = -1;
        std::vector<Blocked> blocked;
    };
    struct Lanes {
        bool built = false;
        QRectF reach;  // everything a place beside its column could meet
        std::array<Lane, BesideHeights.size()> at;
    };

    // Whether something stands in the way of a part of a group. The names of the borings
    // do not: the page's placement finds a name another place clear of the groups (a
    // group left without room beside its column for a name drawn there would be named
    // for want of room that the name leaves).
    static bool blocks(const Item& it, const Piece&, int) { return it.kind != Kind::Name; }

    std::vector<Piece> piecesOf(const BoxGroup& grp) const
    {
        std::vector<Piece> out;
        out.reserve(grp.parts.size());
        for (const QRectF& r : grp.parts)
            out.push_back({r, !grp.boxes.contains(r)});
        return out;
    }

    Lanes& lanesOf(size_t g, int k)
    {
        Lanes& l = lanes_[g][static_cast<size_t>(k)];
        if (l.built)
            return l;
        l.built = true;
        const BoxGroup& grp = sizes_[g][static_cast<size_t>(k)];
        const QRectF box = bounds(grp.parts);
        if (box.isNull())
            return l;
        // Beside its column: its boxes no further than BesideColumn from it on either
        // side, inside the area.
        const double lo = std::max(grp.column.left() - BesideColumn - grp.boxes.right(), area_.left() - box.left());
        const double hi = std::min(grp.column.right() + BesideColumn - grp.boxes.left(), area_.right() - box.right());
        for (size_t j = 0; j < BesideHeights.size(); ++j) {
            const QRectF at = box.translated(0, BesideHeights[j]);
            if (at.top() >= area_.top() && at.bottom() <= area_.bottom()) {
                l.at[j].lo = lo;
                l.at[j].hi = hi;
            }
        }
        l.reach = QRectF(QPointF(box.left() + lo - GroupGap, box.top() - DepthSlack - GroupGap),
                         QPointF(box.right() + hi + GroupGap, box.bottom() + DepthSlack + GroupGap));
        for (int id : room_.near(l.reach))
            addToLane(g, k, l, room_.item(id));
        return l;
    }

    // What an item of the room blocks of group g's lanes at size k.
    void addToLane(size_t g, int k, Lanes& l, const Item& it)
    {
        if (it.owner == static_cast<int>(g) || !l.reach.intersects(it.rect))
            return;
        for (const Piece& p : piecesOf(sizes_[g][static_cast<size_t>(k)])) {
            if (!blocks(it, p, names_[g]))
                continue;
            // The heights at which the part meets it, and the moves there.
            const double up = it.rect.top() - GroupGap - p.rect.bottom(), down = it.rect.bottom() + GroupGap - p.rect.top();
            const double from = it.rect.left() - GroupGap - p.rect.right(), to = it.rect.right() + GroupGap - p.rect.left();
            for (size_t j = 0; j < BesideHeights.size(); ++j) {
                Lane& lane = l.at[j];
                if (BesideHeights[j] <= up || BesideHeights[j] >= down || to <= lane.lo || from >= lane.hi)
                    continue;
                const Blocked b{from, to, it.id};
                lane.blocked.insert(std::upper_bound(lane.blocked.begin(), lane.blocked.end(), b,
                                                     [](const Blocked& x, const Blocked& y) { return x.from < y.from; }),
                                    b);
            }
        }
    }

    void addToLanes(int id)
    {
        const Item& it = room_.item(id);
        for (size_t g = 0; g < lanes_.size(); ++g)
            for (size_t k = 0; k < lanes_[g].size(); ++k)
                if (lanes_[g][k].built)
                    addToLane(g, static_cast<int>(k), lanes_[g][k], it);
        for (size_t g = 0; g < spans_.size(); ++g)
            for (auto& bySize : spans_[g])
                for (Spans& sp : bySize)
                    if (sp.built)
                        addSpans(g, sp, it);
    }

    void dropFromLanes(int id)
    {
        const QRectF& r = room_.item(id).rect;
        for (auto& group : lanes_)
            for (Lanes& l : group)
                if (l.built && l.reach.intersects(r))
                    for (Lane& lane : l.at)
                        std::erase_if(lane.blocked, [&](const Blocked& b) { return b.item == id; });
        for (auto& group : spans_)
            for (auto& bySize : group)
                for (Spans& sp : bySize)
                    if (sp.built && meets(sp.reach, r))
                        std::erase_if(sp.all, [&](const Span& x) { return x.item == id; });
    }

    // At its column's depths: its own place, or beside its column on either side. In
    // each lane every free stretch gives its move nearest to none; the group may rise
    // or sink by the slack its values allow, no more.
    bool bestBeside(size_t g, int k, Pass pass, PlannedGroup& out, double& cost)
    {
        const BoxGroup& grp = sizes_[g][static_cast<size_t>(k)];
        const Lanes& l = lanesOf(g, k);
        struct Candidate {
            double cost, dx, dy;
        };
        std::vector<Candidate> candidates;
        for (size_t j = 0; j < BesideHeights.size(); ++j) {
            const Lane& lane = l.at[j];
            const double dy = BesideHeights[j];
            const double base = 2 * std::fabs(dy) + SizeCost * k;
            if (lane.lo > lane.hi || base >= cost)
                continue;
            const auto free = [&](double a, double b) {
                // Stretches of no width between two obstacles are no room.
                if (b - a < 1 && !(a <= 0 && b >= 0))
                    return;
                const double lo = std::ceil(a), hi = std::floor(b);
                if (lo > hi)
                    return;
                const double dx = std::clamp(0.0, lo, hi);
                candidates.push_back({std::fabs(dx) + base, dx, dy});
            };
            double from = lane.lo;
            for (const Blocked& b : lane.blocked) {
                if (from > lane.hi)
                    break;
                if (b.from > from)
                    free(from, std::min(b.from, lane.hi));
                from = std::max(from, b.to);
            }
            if (from <= lane.hi)
                free(from, lane.hi);
        }
        std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
        for (const Candidate& c : candidates) {
            if (c.cost >= cost)
                break;
            if (pass == Pass::Own && (c.dx > 0 || c.dx < -BesideColumn))
                continue;
            if (!beside(grp, c.dx, c.dy) || !readsAsOwn(grp, c.dx, c.dy, QRectF()))
                continue;
            cost = c.cost;
            out.place = {true, c.dx, c.dy, QLineF(), false, 0, 0};
            out.size = k;
            return true;
        }
        return false;
    }

    // Anywhere a leader joins it to its column: at its depths, or hanging wholly under
    // its column's foot. The group moves as its outline (with its name over it): for
    // each height it may stand at, the free stretches of what it meets there give the
    // places, nearest first.
    bool bestLed(size_t g, int k, PlannedGroup& out, double& cost)
    {
        const BoxGroup& grp = sizes_[g][static_cast<size_t>(k)];
        const QRectF box = bounds(grp.parts);
        if (box.isNull())
            return false;
        const double base = SizeCost * k + LeaderCost;
        bool found = false;
        const std::vector<NameMode> modes =
            grp.name.isNull() ? std::vector<NameMode>{NameMode::None} : std::vector<NameMode>{NameMode::Over, NameMode::Stays};
        // Where marks go, it stands at its depths as it is, and hangs only with the depth
        // of its first value at one of its places beside it (-1: without).
        const int marks = marksGo_ ? std::min(MarkPlaces, static_cast<int>(grp.hungMarks.size())) : 0;
        for (NameMode mode : modes)
            for (int mark = -1; mark < marks; ++mark) {
            const double extra = base + (mode == NameMode::Stays ? NameApartCost : 0);
            if (extra >= cost)
                continue;
            QRectF name;
            if (mode == NameMode::Over)
                name = grp.name.translated(box.center().x() - grp.name.center().x(), box.top() - GroupGap - grp.name.bottom());
            // The group as a few blocks: its boxes, the texts over them, its name (and
            // the depth of its first value).
            std::vector<Piece> pieces = blocksOf(grp);
            if (!name.isNull())
                pieces.push_back({name, false});
            if (mark >= 0)
                pieces.push_back({grp.hungMarks[static_cast<size_t>(mark)], true});
            std::vector<QRectF> rects;
            for (const Piece& p : pieces)
                rects.push_back(p.rect);
            const QRectF shape = bounds(rects);
            const double reachLeft = shape.left() - SideReach - GroupGap, reachRight = shape.right() + SideReach + GroupGap;

            // The heights it may stand at: at its depths, or under its column's foot,
            // each block just under something there.
            std::vector<double> ys{0, -DepthSlack, DepthSlack};
            const double hang = std::round(grp.column.bottom() + GroupGap + 1 - shape.top());
            ys.push_back(hang);
            ys.push_back(std::round(area_.bottom() - shape.bottom()));
            for (int id : room_.near(QRectF(QPointF(reachLeft, grp.column.bottom()), QPointF(reachRight, area_.bottom())))) {
                const Item& it = room_.item(id);
                for (const Piece& b : pieces)
                    if (blocks(it, b, names_[g])) {
                        ys.push_back(std::round(it.rect.bottom() + GroupGap + 1 - b.rect.top()));
                        ys.push_back(std::round(it.rect.top() - GroupGap - 1 - b.rect.bottom()));
                    }
            }
            std::sort(ys.begin(), ys.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
            ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
            // What its pieces may meet at any of those heights, as the room stands now.
            const Spans& spans = spansOf(g, k, pieces, reachLeft, reachRight, mode == NameMode::Over, mark);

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
                if (!atDepths && s.top() < grp.column.bottom() + GroupGap)
                    continue;
                if (atDepths ? mark >= 0 : marks > 0 && mark < 0)
                    continue;
                // Left at the column's top, its name is far from a group that does not
                // hang below the column's foot.
                if (mode == NameMode::Stays && atDepths)
                    continue;
                for (double dx : freeMoves(grp, pieces, spans, dy)) {
                    // Beside its column it needs no leader: there only its name moves,
                    // over the group's texts, where the name stood in the way.
                    const bool besideIt = atDepths && beside(grp, dx, dy);
                    if (besideIt && mode != NameMode::Over)
                        continue;
                    const double bound = std::fabs(dx) + std::fabs(dy) + (besideIt ? extra - LeaderCost : extra);
                    if (bound >= cost)
                        continue;
                    const QRectF boxes = grp.boxes.translated(dx, dy);
                    // At its depths the leader joins boxes and column side by side. From
                    // under its column's foot it leaves from the name over the group's
                    // texts (or from the texts), which it would otherwise cross.
                    QLineF leader;
                    if (besideIt)
                        leader = QLineF();
                    else if (atDepths)
                        leader = leaderBetween(boxes, grp.column);
                    else
                        leader = leaderBetween(mode == NameMode::Over ? name.translated(dx, dy) : box.translated(dx, dy),
                                               grp.column);
                    // A little off the group, clear of its texts' glyphs.
                    double length = leader.length();
                    if (length > 1.5 * LeaderOff) {
                        leader.setP1(leader.pointAt(LeaderOff / length));
                        length = leader.length();
                    }
                    // The cheap bound first: most places cost more than the best found.
                    if (bound + 0.25 * length >= cost)
                        continue;
                    // Nearer another boring's column than its own, it (or its name over
                    // it) would read as that one's, whatever leader joins it.
                    if (!readsAsOwn(grp, dx, dy, mode == NameMode::Over ? name.translated(dx, dy) : QRectF()))
                        continue;
                    if (!besideIt && (!leaderClear(leader, g, mode == NameMode::Over) ||
                                      (mode == NameMode::Over && crossesOwn(leader, grp, dx, dy))))
                        continue;
                    std::vector<QRectF> texts;
                    for (size_t p = 1; p < pieces.size(); ++p)
                        texts.push_back(pieces[p].rect.translated(dx, dy));
                    const double c = bound + 0.25 * length + (onFill(texts) ? FillCost : 0);
                    if (c >= cost)
                        continue;
                    found = true;
                    cost = c;
                    const bool moves = mode == NameMode::Over;
                    out.place = {true, dx, dy, leader, moves, moves ? name.center().x() - grp.name.center().x() + dx : 0,
                                 moves ? name.center().y() - grp.name.center().y() + dy : 0, mark};
                    out.size = k;
                }
            }
            }
        return found;
    }

    // A piece of a group and something it would meet when moved along x by a move in
    // (from, to), where their heights meet.
    struct Span {
        double from, to;
        QRectF piece, rect;
        int item;
    };
    // What the pieces of a group led to its column may meet within reach beside it at
    // any height, by where they begin; kept as groups are placed and taken back, like
    // the lanes.
    struct Spans {
        bool built = false;
        bool nameGoes = false;  // the group's own name goes with it: no obstacle
        QRectF reach;
        std::vector<Piece> pieces;
        std::vector<Span> all;
    };

    // Whether two rectangles meet, edges touching (as the room finds them).
    static bool meets(const QRectF& a, const QRectF& b)
    {
        return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
    }

    // What the pieces of group g at size k meet within reach beside its column at any
    // height (the group's own name left out where it goes with it).
    const Spans& spansOf(size_t g, int k, const std::vector<Piece>& pieces, double reachLeft, double reachRight,
                         bool nameGoes, int mark)
    {
        Spans& out = spans_[g][static_cast<size_t>(k)][(nameGoes ? MarkPlaces + 1 : 0) + static_cast<size_t>(mark + 1)];
        if (out.built)
            return out;
        out.built = true;
        out.nameGoes = nameGoes;
        out.pieces = pieces;
        out.reach = QRectF(QPointF(reachLeft, area_.top() - GroupGap), QPointF(reachRight, area_.bottom() + GroupGap));
        for (int id : room_.near(out.reach))
            addSpans(g, out, room_.item(id));
        return out;
    }

    // What an item of the room blocks of group g's spans.
    void addSpans(size_t g, Spans& s, const Item& it) const
    {
        if (!meets(s.reach, it.rect) || (s.nameGoes && it.id == names_[g]))
            return;
        for (const Piece& p : s.pieces) {
            if (!blocks(it, p, names_[g]))
                continue;
            const Span sp{it.rect.left() - GroupGap - p.rect.right(), it.rect.right() + GroupGap - p.rect.left(), p.rect,
                          it.rect, it.id};
            s.all.insert(std::upper_bound(s.all.begin(), s.all.end(), sp,
                                          [](const Span& x, const Span& y) {
                                              return x.from < y.from || (x.from == y.from && x.to < y.to);
                                          }),
                         sp);
        }
    }

    // In each free stretch of the pieces moved down by dy (within reach, inside the
    // area), the move nearest to none and the one that puts the boxes under their column.
    std::vector<double> freeMoves(const BoxGroup& grp, const std::vector<Piece>& pieces, const Spans& spans, double dy) const
    {
        double lo = -SideReach, hi = SideReach;
        for (const Piece& p : pieces) {
            const QRectF b = p.rect.translated(0, dy);
            lo = std::max(lo, area_.left() - b.left());
            hi = std::min(hi, area_.right() - b.right());
        }
        std::vector<std::pair<double, double>> blocked;
        for (const Span& sp : spans.all) {
            const QRectF b = sp.piece.translated(0, dy);
            if (sp.rect.top() < b.bottom() + GroupGap && b.top() < sp.rect.bottom() + GroupGap)
                blocked.emplace_back(sp.from, sp.to);
        }
        const double wanted[] = {0, grp.column.center().x() - grp.boxes.center().x()};
        std::vector<double> out;
        const auto stretch = [&](double a, double b) {
            // Stretches of no width between two obstacles are no room.
            if (b - a < 1)
                return;
            for (double w : wanted)
                out.push_back(std::clamp(std::round(w), std::ceil(a), std::floor(b)));
        };
        double from = lo;
        for (const auto& [a, b] : blocked) {
            if (from > hi)
                break;
            if (a > from)
                stretch(from, std::min(a, hi));
            from = std::max(from, b);
        }
        if (from <= hi)
            stretch(from, hi);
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
    const Ownership& ownership(const BoxGroup& g)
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
    bool readsAsOwn(const BoxGroup& g, double dx, double dy, const QRectF& name)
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
            for (int id : fillRoom_.near(t))
                if (fills_[static_cast<size_t>(fillRoom_.item(id).owner)].intersects(r))
                    return true;
        }
        return false;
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
        const QRectF inner = between.adjusted(1, 0, -1, 0);
        return std::none_of(columns_.begin(), columns_.end(), [&](const QRectF& c) {
            return c != g.column && ((inner.left() < c.right() && c.left() < inner.right() && inner.top() < c.bottom() &&
                                      c.top() < inner.bottom()) ||
                                     (right && beyond.left() < c.right() && c.left() < beyond.right() &&
                                      beyond.top() < c.bottom() && c.top() < beyond.bottom()));
        });
    }

    // A leader runs clear of other columns (it would read as theirs), names, markers and
    // the other groups; it may cross where its own boring's name stood when the name
    // goes with its group.
    bool leaderClear(const QLineF& leader, size_t g, bool nameFree) const
    {
        if (leader.length() < 1)
            return true;
        const QRectF& own = sizes_[g].front().column;
        for (int id : room_.near(QRectF(leader.p1(), leader.p2()).normalized().adjusted(-1, -1, 1, 1))) {
            const Item& it = room_.item(id);
            if (it.rect == own || (nameFree && it.id == names_[g]))
                continue;
            // Another boring's column, even one at the very spot of its own: the leader
            // would read as that one's. It may end on its own column where the other's
            // edge runs.
            if (it.kind == Kind::Column ? runsInside(leader, {it.rect}) : lineMeets(leader, it.rect))
                return false;
        }
        return true;
    }

    const std::vector<std::vector<BoxGroup>>& sizes_;
    PlacementRoom room_;
    PlacementRoom fillRoom_;
    QRectF area_;
    const std::vector<QPolygonF>& fills_;
    std::vector<QRectF> columns_;
    std::vector<int> names_;                 // each group's name in the room, or -1
    std::vector<Taken> taken_;
    std::vector<std::vector<Lanes>> lanes_;  // by group and size
    // By group, size, whether its name goes along and which of its hungMarks (none first).
    std::vector<std::vector<std::array<Spans, 2 * (MarkPlaces + 1)>>> spans_;
    // Groups taken and given back so far; and for each group, size and pass, one more
    // than that count when it last found no place at all (0: never).
    unsigned long changes_ = 0;
    std::vector<std::vector<std::array<unsigned long, 3>>> failedAt_;
    std::vector<std::pair<QRectF, Ownership>> owned_;
    bool marksGo_ = false;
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

    explicit Plan(size_t n = 0) : groups(n), costs(n) {}

    bool betterThan(const Plan& other) const
    {
        return placed > other.placed || (placed == other.placed && cost < other.cost);
    }
};

// Group i's best place in the planner's present state, at its sizes from `largest` on,
// by the first pass of `passes` that gives one; taken when found.
bool placeGroup(Planner& planner, Plan& plan, size_t i, size_t sizeCount, size_t largest,
                std::initializer_list<Pass> passes)
{
    for (Pass pass : passes) {
        double bestCost = std::numeric_limits<double>::infinity();
        PlannedGroup chosen;
        const size_t from = std::min(largest, sizeCount == 0 ? 0 : sizeCount - 1);
        for (size_t k = from; k < sizeCount; ++k)
            planner.best(i, static_cast<int>(k), pass, chosen, bestCost);
        if (!chosen.place.placed)
            continue;
        if (pass == Pass::Own) {
            // Its own place made narrow, where beside its column it stands wider for
            // less: that place is taken in the pass beside the columns.
            double besideCost = bestCost;
            PlannedGroup wider;
            for (size_t k = from; k < sizeCount; ++k)
                planner.best(i, static_cast<int>(k), Pass::Beside, wider, besideCost);
            if (wider.place.placed)
                continue;
        }
        planner.take(i, chosen.size, chosen.place);
        plan.groups[i] = chosen;
        plan.costs[i] = bestCost;
        ++plan.placed;
        plan.cost += bestCost;
        return true;
    }
    return false;
}

constexpr std::initializer_list<Pass> AllPasses = {Pass::Own, Pass::Beside, Pass::Led};

// Group i taken out of the plan and the planner.
void takeOut(Planner& planner, Plan& plan, size_t i)
{
    if (!plan.groups[i].place.placed)
        return;
    planner.untake(i);
    --plan.placed;
    plan.cost -= plan.costs[i];
    plan.groups[i] = PlannedGroup();
    plan.costs[i] = 0;
}

// Group i put back where `was` gave it.
void putBack(Planner& planner, Plan& plan, const Plan& was, size_t i)
{
    if (!was.groups[i].place.placed)
        return;
    planner.take(i, was.groups[i].size, was.groups[i].place);
    plan.groups[i] = was.groups[i];
    plan.costs[i] = was.costs[i];
    ++plan.placed;
    plan.cost += was.costs[i];
}

// One planning of the groups, each at its sizes from `largest` on: the groups of
// `first` (in that order) each take their best place, then the others pass by pass in
// `order`, so that no group moved aside takes the own place of another. The planner
// starts empty and ends holding the plan.
Plan planOnce(Planner& planner, size_t largest, const std::vector<size_t>& first, const std::vector<size_t>& order,
              const std::vector<std::vector<BoxGroup>>& sizes)
{
    Plan plan(sizes.size());
    std::vector<bool> done(sizes.size(), false);
    for (size_t i : first) {
        done[i] = true;
        placeGroup(planner, plan, i, sizes[i].size(), largest, AllPasses);
    }
    for (Pass pass : AllPasses)
        for (size_t i : order)
            if (!done[i] && !plan.groups[i].place.placed)
                placeGroup(planner, plan, i, sizes[i].size(), largest, {pass});
    return plan;
}

// The planner made to hold `plan` (and nothing else).
void hold(Planner& planner, const Plan& now, const Plan& plan)
{
    for (size_t i = 0; i < now.groups.size(); ++i)
        if (now.groups[i].place.placed)
            planner.untake(i);
    for (size_t i = 0; i < plan.groups.size(); ++i)
        if (plan.groups[i].place.placed)
            planner.take(i, plan.groups[i].size, plan.groups[i].place);
}

// A group left without a place may find one where a neighbour stands when that
// neighbour finds another: each such exchange that places both is kept.
void makeRoom(Planner& planner, Plan& plan, const std::vector<size_t>& order, const std::vector<std::vector<BoxGroup>>& sizes)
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
            const Plan was = plan;
            takeOut(planner, plan, moved);
            if (placeGroup(planner, plan, u, sizes[u].size(), 0, AllPasses)) {
                if (placeGroup(planner, plan, moved, sizes[moved].size(), 0, AllPasses))
                    break;
                takeOut(planner, plan, u);
            }
            putBack(planner, plan, was, moved);
        }
    }
}

// Each group in turn, those placed at the most cost first, takes its best place among
// the others as they stand now (a larger size, a place nearer its column), where that
// costs less.
void settle(Planner& planner, Plan& plan, const std::vector<size_t>& order, const std::vector<std::vector<BoxGroup>>& sizes)
{
    std::vector<size_t> byCost;
    for (size_t i : order)
        if (plan.groups[i].place.placed)
            byCost.push_back(i);
    std::stable_sort(byCost.begin(), byCost.end(), [&](size_t a, size_t b) { return plan.costs[a] > plan.costs[b]; });
    for (size_t g : byCost) {
        if (plan.costs[g] <= 0)
            continue;
        const Plan was = plan;
        takeOut(planner, plan, g);
        if (placeGroup(planner, plan, g, sizes[g].size(), 0, AllPasses) && plan.cost < was.cost)
            continue;
        takeOut(planner, plan, g);
        putBack(planner, plan, was, g);
    }
}

} // namespace

namespace {

// One plan of the page; with `marksGo` each group hangs only with the room for the depth
// of its first value beside it.
Plan planPage(const std::vector<std::vector<BoxGroup>>& sizes, const std::vector<BoxObstacle>& obstacles,
              const QRectF& area, const std::vector<QPolygonF>& fills, bool marksGo)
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

    // One room for every plan tried: each starts from what the plan before left, taken
    // back, and the best is held again at the end.
    Planner planner(sizes, obstacles, fills, inside, marksGo);
    Plan held(sizes.size());

    // Groups of more data go first; where that leaves some without a place, the next
    // plan places those first. The plan that places the most groups wins, and of those
    // the one that moves them least.
    Plan best(sizes.size());
    best.placed = -1;
    const long all = static_cast<long>(sizes.size());
    auto rounds = [&](size_t largest) {
        std::vector<size_t> first;
        for (int round = 0; round < Rounds && best.placed < all; ++round) {
            hold(planner, held, Plan(sizes.size()));
            held = planOnce(planner, largest, first, order, sizes);
            if (held.betterThan(best))
                best = held;
            std::vector<size_t> left;
            for (size_t i : order)
                if (!held.groups[i].place.placed && std::find(first.begin(), first.end(), i) == first.end())
                    left.push_back(i);
            if (left.empty())
                break;
            first.insert(first.begin(), left.begin(), left.end());
        }
    };
    rounds(0);
    // Groups at their largest sizes may leave no room for their neighbours: on a
    // crowded page all start at their smallest, and each then grows where it can.
    if (best.placed < all && most > 1)
        rounds(most - 1);
    hold(planner, held, best);
    if (best.placed < all && most > 1)
        makeRoom(planner, best, order, sizes);
    settle(planner, best, order, sizes);
    // Last, every group still without a place looks again among the others as they now
    // stand: it is named for want of room only when no free place is left for it.
    for (bool placedOne = true; placedOne;) {
        placedOne = false;
        for (size_t i : order)
            if (!best.groups[i].place.placed && !sizes[i].empty())
                placedOne = placeGroup(planner, best, i, sizes[i].size(), 0, AllPasses) || placedOne;
    }
    // A group hung under its column's foot shows at which depth its first value stands,
    // written in the room the plan leaves: it takes no place any group could have had.
    for (size_t i : order) {
        BoxGroupPlace& p = best.groups[i].place;
        if (hangs(p))
            p.mark = p.mark >= 0 ? p.mark : planner.placeMark(i, best.groups[i].size, p);
    }
    // A hung group that found no room for it moves to the best place the others leave it
    // with that room, alone or where a neighbour stands that finds another place (hung,
    // with its own); where there is none it stays as it was.
    planner.letMarksGo();
    auto column = [&](size_t i) { return sizes[i].front().column.center().x(); };
    for (size_t u : order) {
        if (!hangs(best.groups[u].place) || best.groups[u].place.mark >= 0)
            continue;
        std::vector<size_t> near{u};
        for (size_t i : order)
            if (i != u && best.groups[i].place.placed && std::fabs(column(i) - column(u)) <= SideReach)
                near.push_back(i);
        std::stable_sort(near.begin() + 1, near.end(), [&](size_t a, size_t b) {
            return std::fabs(column(a) - column(u)) < std::fabs(column(b) - column(u));
        });
        for (size_t moved : near) {
            const Plan was = best;
            takeOut(planner, best, u);
            takeOut(planner, best, moved);
            if (placeGroup(planner, best, u, sizes[u].size(), 0, AllPasses) &&
                (moved == u || placeGroup(planner, best, moved, sizes[moved].size(), 0, AllPasses)))
                break;
            takeOut(planner, best, u);
            putBack(planner, best, was, u);
            if (moved != u) {
                takeOut(planner, best, moved);
                putBack(planner, best, was, moved);
            }
        }
    }
    return best;
}

// The groups hung under their column's foot without the depth of their first value.
long unmarked(const Plan& plan)
{
    return std::count_if(plan.groups.begin(), plan.groups.end(),
                         [](const PlannedGroup& g) { return hangs(g.place) && g.place.mark < 0; });
}

} // namespace

std::vector<PlannedGroup> planBoxGroups(const std::vector<std::vector<BoxGroup>>& sizes,
                                        const std::vector<BoxObstacle>& obstacles, const QRectF& area,
                                        const std::vector<QPolygonF>& fills)
{
    // The page is planned for its groups alone, and the depths of the hung groups' first
    // values written in the room left. Where that leaves one without, the room for
    // those depths goes with the groups from the start: that plan is kept where it
    // places as many groups, so that the depths cost no group its place.
    Plan plan = planPage(sizes, obstacles, area, fills, false);
    if (unmarked(plan) > 0) {
        Plan marked = planPage(sizes, obstacles, area, fills, true);
        if (marked.placed > plan.placed || (marked.placed == plan.placed && unmarked(marked) < unmarked(plan)))
            plan = std::move(marked);
    }
    return plan.groups;
}

} // namespace corvalis::sections
