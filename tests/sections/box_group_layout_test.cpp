// Where the parameter boxes of a section stand: a group takes its own place on its
// column's left where it is free, else a place beside its column, else a place joined
// to its column by a leader that runs inside no other column, taking its boring's name
// along (or, hanging below its column's foot, leaving it at the column). Wherever it
// stands, it (and its name) stands nearer its own column than any other boring's; at
// one spot with a deeper column it keeps beside its own depths. A group with no such
// place is not placed. Canvas units (600 an inch).
#include "sections/BoxGroupLayout.h"

#include "drawing/LabelPlacement.h"
#include "sections/ColumnOwnership.h"

#include <gtest/gtest.h>

namespace corvalis::test {
namespace {

using sections::BoxGroup;
using sections::BoxObstacle;
using sections::planBoxGroups;

bool across(const QLineF& leader, const QRectF& column)
{
    QPointF p = leader.p1(), q = leader.p2();
    return clipSegment(p, q, column.adjusted(1, 1, -1, -1));
}

// A column 60 wide from y 1000 down at x, and a group 300 wide of boxes as tall
// standing 30 left of it with its numbers over them, and a name 200 wide over the
// column, clear of the numbers.
struct Boring {
    QRectF column;
    QRectF name;
    BoxGroup group;
};

Boring boring(double x, double height = 2000)
{
    Boring b;
    b.column = QRectF(x, 1000, 60, height);
    b.name = QRectF(x + 30 - 100, 800, 200, 80);
    b.group.boxes = QRectF(x - 30 - 300, 1000, 300, height);
    b.group.parts = {b.group.boxes, QRectF(x - 330, 940, 300, 50)};  // the boxes and their numbers
    b.group.column = b.column;
    b.group.name = b.name;
    b.group.priority = 10;
    return b;
}

// Whether a group placed at p reads as its boring's among the columns: nearer its own
// than any other (two at one spot aside).
bool readsAsOwn(const BoxGroup& g, const sections::BoxGroupPlace& p, const std::vector<Boring>& borings)
{
    std::vector<QRectF> parts;
    for (const QRectF& r : g.parts)
        parts.push_back(r.translated(p.dx, p.dy));
    std::vector<QRectF> rivals;
    for (const Boring& b : borings)
        if (b.column != g.column && !sections::oneSpot(b.column, g.column))
            rivals.push_back(b.column);
    return nearerOwn(parts, g.column, rivals, 0);
}

// Whether a group placed at p stands at its own depths (not moved up or down), or
// hangs wholly under its column's foot: never shifted along its column, never above
// the ground.
bool atItsDepths(const BoxGroup& g, const sections::BoxGroupPlace& p)
{
    QRectF all;
    for (const QRectF& r : g.parts)
        all = all.isNull() ? r : all.united(r);
    return p.dy == 0 || all.translated(p.dx, p.dy).top() >= g.column.bottom();
}

std::vector<BoxObstacle> obstacles(const std::vector<Boring>& borings)
{
    std::vector<BoxObstacle> out;
    for (const Boring& b : borings)
        out.push_back({b.column, true});
    for (const Boring& b : borings)
        out.push_back({b.name, false});
    return out;
}

TEST(BoxGroupLayoutTest, OwnPlaceBesideOrLedWithItsName)
{
    const QRectF area(0, 0, 6000, 4000);
    // Two columns 600 apart: each group stands on its own column's left.
    {
        const std::vector<Boring> b = {boring(1000), boring(1600)};
        const auto plan = planBoxGroups({{b[0].group}, {b[1].group}}, obstacles(b), area);
        for (const auto& p : plan) {
            EXPECT_TRUE(p.place.placed);
            EXPECT_EQ(p.place.dx, 0);
            EXPECT_EQ(p.place.dy, 0);
            EXPECT_TRUE(p.place.leader.isNull());
            EXPECT_FALSE(p.place.nameMoves);
        }
    }
    // A second column 100 from the first: its group stands on its right, beside it,
    // where no other column stands near.
    {
        const std::vector<Boring> b = {boring(1000), boring(1100)};
        const auto plan = planBoxGroups({{b[0].group}, {b[1].group}}, obstacles(b), area);
        ASSERT_TRUE(plan[1].place.placed);
        const QRectF moved = b[1].group.boxes.translated(plan[1].place.dx, plan[1].place.dy);
        EXPECT_GE(moved.left(), b[1].column.right());
        EXPECT_LE(moved.left() - b[1].column.right(), sections::BesideColumn);
        EXPECT_EQ(plan[1].place.dy, 0);
        EXPECT_TRUE(plan[1].place.leader.isNull());
    }
    // Three columns 100 apart and a fourth 500 to the right, 800 deep: the groups of the
    // cluster find no room beside their columns, so they stand below the section (or
    // further aside at their depths), each joined to its column by a leader that starts
    // at it and ends on its column, taking its name along, clear of every other name,
    // or hanging under its column's foot with its name left at the column.
    {
        const std::vector<Boring> b = {boring(1000, 800), boring(1100, 800), boring(1200, 800), boring(1700, 800)};
        std::vector<std::vector<BoxGroup>> sizes;
        for (const Boring& x : b)
            sizes.push_back({x.group});
        const auto plan = planBoxGroups(sizes, obstacles(b), area);
        int led = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const auto& p = plan[i].place;
            ASSERT_TRUE(p.placed) << i;
            EXPECT_TRUE(readsAsOwn(b[i].group, p, b)) << i;
            EXPECT_TRUE(atItsDepths(b[i].group, p)) << i << " moved by " << p.dy;
            if (p.leader.isNull())
                continue;
            ++led;
            const QRectF boxes = b[i].group.boxes.translated(p.dx, p.dy);
            const QRectF name = b[i].name.translated(p.nameDx, p.nameDy);
            EXPECT_TRUE(boxes.united(name).adjusted(-20, -20, 20, 20).contains(p.leader.p1())) << i;
            EXPECT_TRUE(b[i].column.adjusted(-1, -1, 1, 1).contains(p.leader.p2())) << i;
            // Its name over it, or left at its column where it hangs under the foot.
            if (p.nameMoves)
                EXPECT_LE(name.bottom(), boxes.top());
            else
                EXPECT_GE(boxes.top(), b[i].column.bottom()) << i;
            for (size_t k = 0; k < b.size(); ++k) {
                if (k != i && !plan[k].place.nameMoves)
                    EXPECT_FALSE(name.intersects(b[k].name)) << i << " over " << k;
                if (k != i)
                    EXPECT_FALSE(across(p.leader, b[k].column)) << i << "'s leader across column " << k;
            }
        }
        EXPECT_GE(led, 1);
    }
    // A boring between two neighbours 200 either side, all three 1000 deep, and no room
    // above or beside: its group hangs under its own column's foot, joined to it end to
    // end, and its name stays at the column (there is no room for it over the group).
    // Right under a neighbour's foot it would be nearer, but would read as that one's.
    {
        std::vector<Boring> b = {boring(800, 1000), boring(1000, 1000), boring(1200, 1000)};
        // Narrower than the room between the neighbours' feet, so that under its own it
        // stands nearer its own than theirs.
        b[1].group.boxes.setLeft(b[1].group.boxes.left() + 40);
        for (QRectF& r : b[1].group.parts)
            r.setLeft(r.left() + 40);
        // Room under the feet for the group (1060 tall) but not for its name over it.
        const QRectF tight(500, 850, 1100, 2300);
        const auto plan = planBoxGroups({{b[1].group}}, obstacles(b), tight);
        const auto& p = plan[0].place;
        ASSERT_TRUE(p.placed);
        EXPECT_FALSE(p.nameMoves);
        const QRectF boxes = b[1].group.boxes.translated(p.dx, p.dy);
        EXPECT_GE(boxes.top(), b[1].column.bottom());
        EXPECT_TRUE(boxes.left() < b[1].column.right() && b[1].column.left() < boxes.right()) << "not under its own foot";
        for (int k : {0, 2})
            EXPECT_FALSE(boxes.left() < b[k].column.right() && b[k].column.left() < boxes.right()) << "under " << k;
        EXPECT_EQ(p.leader.x1(), p.leader.x2());
        EXPECT_NEAR(p.leader.y2(), b[1].column.bottom(), 1);
    }
    // Its only free place lies beyond a column that reaches the foot of the area (and
    // nothing stands above the ground): no leader joins it there without crossing that
    // column, so it is not placed.
    {
        std::vector<Boring> b = {boring(800, 2000), boring(1000, 2000), boring(1200, 2000), boring(1500, 3800)};
        const auto plan = planBoxGroups({{b[1].group}}, obstacles(b), QRectF(500, 1000, 3000, 3900));
        EXPECT_FALSE(plan[0].place.placed);
    }
    // The group's own place leaves it 30 from its own column and 30 from the next one's:
    // it would read as either's (a reader sees that one with two columns of values), so
    // it stands on its column's right, where nothing else is near.
    {
        const std::vector<Boring> b = {boring(1000), boring(1420)};
        const auto plan = planBoxGroups({{b[1].group}}, obstacles(b), area);
        const auto& p = plan[0].place;
        ASSERT_TRUE(p.placed);
        EXPECT_TRUE(readsAsOwn(b[1].group, p, b));
        EXPECT_GE(b[1].group.boxes.translated(p.dx, p.dy).left(), b[1].column.right());
    }
    // A 300-deep pit at the spot of a 2000-deep hole, between two more deep holes 300
    // away: no room beside its depths. Under the deep hole's foot, or above the ground,
    // its group would stand along the deep hole alone (and its leader would run down
    // inside the deep one's column): it is not placed.
    {
        std::vector<Boring> b = {boring(700, 2000), boring(1000, 2000), boring(1010, 300), boring(1300, 2000)};
        b[2].group.boxes = QRectF(760, 1000, 220, 300);
        b[2].group.parts = {b[2].group.boxes, QRectF(760, 940, 220, 50)};
        const auto plan = planBoxGroups({{b[2].group}}, obstacles(b), QRectF(500, 500, 1200, 3400));
        EXPECT_FALSE(plan[0].place.placed) << plan[0].place.dx << "," << plan[0].place.dy;
    }
    // A deep hole between two shallow ones 300 either side, their columns and names
    // taking the room beside its upper part: lower down beside it there is room, but its
    // values would stand at depths not theirs. It stands at its depths on a side where
    // it reads as its own, or hangs under its foot, joined by a leader; never shifted.
    {
        std::vector<Boring> b = {boring(700, 800), boring(1000, 2400), boring(1300, 800)};
        // No room under its foot: not placed.
        EXPECT_FALSE(planBoxGroups({{b[1].group}}, obstacles(b), QRectF(300, 700, 1500, 2800))[0].place.placed);
        const auto plan = planBoxGroups({{b[1].group}}, obstacles(b), QRectF(300, 700, 1500, 5400));
        const auto& p = plan[0].place;
        ASSERT_TRUE(p.placed);
        EXPECT_TRUE(atItsDepths(b[1].group, p)) << "shifted by " << p.dy;
        EXPECT_GT(p.dy, 0);
        EXPECT_TRUE(readsAsOwn(b[1].group, p, b));
        EXPECT_FALSE(p.leader.isNull());
    }
    // No room anywhere: not placed.
    {
        const std::vector<Boring> b = {boring(1000)};
        const auto plan = planBoxGroups({{b[0].group}}, obstacles(b), QRectF(900, 800, 300, 2300));
        EXPECT_FALSE(plan[0].place.placed);
    }
}

// A group hung under its column's foot takes the depth of its first value along, beside
// that value (left, else right, else just over the value's box where no heading stands),
// clear of everything by the gap groups keep and nearer its own boxes than anything
// else; at its depths it takes none. The depth takes no group's place: with it, as many
// groups stand as without it.
TEST(BoxGroupLayoutTest, HungGroupTakesItsFirstDepthAlong)
{
    struct Case {
        const char* what;
        std::vector<Boring> borings;
        size_t own;     // whose group is planned
        QRectF first;   // its first value's box
        QRectF area;
        bool hangs;
    };
    // Between two neighbours 200 either side, a group narrower than the room between
    // their feet; its first value at its boxes' top, its depth's places left and right.
    std::vector<Boring> three = {boring(800, 1000), boring(1000, 1000), boring(1200, 1000)};
    {
        BoxGroup& g = three[1].group;
        g.boxes.setLeft(g.boxes.left() + 40);
        for (QRectF& r : g.parts)
            r.setLeft(r.left() + 40);
        g.hungMarks = {QRectF(g.boxes.left() - 12 - 150, g.boxes.top() - 30, 150, 60),
                       QRectF(g.boxes.right() + 12, g.boxes.top() - 30, 150, 60)};
    }
    // A shallow boring between two deep ones: hung under its foot, its group (a column
    // of values and a graph with its numbers over it) leaves less room on either side
    // than its first depth needs; over its first value, where no heading stands, there is.
    std::vector<Boring> between = {boring(740, 2500), boring(1000, 500), boring(1260, 2500)};
    const QRectF firstValue(710, 1000, 100, 72);
    {
        BoxGroup& g = between[1].group;
        const QRectF values(710, 1000, 100, 900), graph(840, 1000, 130, 900);
        g.boxes = values.united(graph);
        g.parts = {firstValue, QRectF(710, 1414, 100, 72), QRectF(710, 1828, 100, 72), graph, QRectF(840, 940, 130, 50)};
        g.hungMarks = {QRectF(values.left() - 12 - 150, firstValue.center().y() - 30, 150, 60),
                       QRectF(graph.right() + 12, firstValue.center().y() - 30, 150, 60),
                       QRectF(values.right() - 150, firstValue.top() - 61, 150, 60)};
    }
    const QRectF topOfBoxes(three[1].group.boxes.left(), 1000, 100, 0);
    const std::vector<Case> cases = {
        {"room under the feet", three, 1, topOfBoxes, QRectF(300, 850, 1500, 2300), true},
        {"room at its depths", {three[1]}, 0, topOfBoxes, QRectF(0, 0, 6000, 4000), false},
        {"no room beside its first value", between, 1, firstValue, QRectF(300, 700, 1500, 3000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoxGroup& marked = c.borings[c.own].group;
        BoxGroup bare = marked;
        bare.hungMarks.clear();
        const auto without = planBoxGroups({{bare}}, obstacles(c.borings), c.area);
        const auto plan = planBoxGroups({{marked}}, obstacles(c.borings), c.area);
        const auto& p = plan[0].place;
        ASSERT_TRUE(p.placed);
        EXPECT_EQ(without[0].place.placed, p.placed);
        EXPECT_EQ(sections::hangs(p), c.hangs);
        EXPECT_TRUE(readsAsOwn(marked, p, c.borings));
        if (!c.hangs) {
            EXPECT_EQ(p.mark, -1);
            continue;
        }
        ASSERT_GE(p.mark, 0);
        const QRectF mark = marked.hungMarks[static_cast<size_t>(p.mark)].translated(p.dx, p.dy);
        EXPECT_TRUE(c.area.contains(mark));
        for (const BoxObstacle& o : obstacles(c.borings))
            if (o.column)
                EXPECT_FALSE(o.rect.adjusted(-sections::GroupGap, -sections::GroupGap, sections::GroupGap, sections::GroupGap)
                                 .intersects(mark));
        for (const QRectF& r : marked.parts)
            EXPECT_FALSE(r.translated(p.dx, p.dy).intersects(mark));
        // Level with its first value, or standing on that value's box.
        const QRectF first = c.first.translated(p.dx, p.dy);
        const bool level = std::abs(mark.center().y() - first.center().y()) <= 1;
        const bool over = mark.left() < first.right() && first.left() < mark.right() && mark.bottom() <= first.top() &&
                          mark.bottom() >= first.top() - 2;
        EXPECT_TRUE(level || over) << mark.left() << "," << mark.top() << "-" << mark.right() << "," << mark.bottom();
    }
}

} // namespace
} // namespace corvalis::test
