// Where the parameter boxes of a section stand: a group takes its own place on its
// column's left where it is free, else a place beside its column that cannot be read
// as another's, else a place joined to its column by a leader, taking its boring's name
// along; a group with no free place is not placed. Canvas units (600 an inch).
#include "sections/BoxGroupLayout.h"

#include <gtest/gtest.h>

namespace corvalis::test {
namespace {

using sections::BoxGroup;
using sections::BoxObstacle;
using sections::planBoxGroups;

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
    // further aside), each joined to its column by a leader that starts at it and ends
    // on its column, and each takes its name along, clear of every other name.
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
            if (p.leader.isNull())
                continue;
            ++led;
            const QRectF boxes = b[i].group.boxes.translated(p.dx, p.dy);
            const QRectF name = b[i].name.translated(p.nameDx, p.nameDy);
            EXPECT_TRUE(boxes.united(name).adjusted(-20, -20, 20, 20).contains(p.leader.p1())) << i;
            EXPECT_TRUE(b[i].column.adjusted(-1, -1, 1, 1).contains(p.leader.p2())) << i;
            ASSERT_TRUE(p.nameMoves);
            EXPECT_LE(name.bottom(), boxes.top());
            for (size_t k = 0; k < b.size(); ++k)
                if (k != i && !plan[k].place.nameMoves)
                    EXPECT_FALSE(name.intersects(b[k].name)) << i << " over " << k;
        }
        EXPECT_GE(led, 2);
    }
    // No room anywhere: not placed.
    {
        const std::vector<Boring> b = {boring(1000)};
        const auto plan = planBoxGroups({{b[0].group}}, obstacles(b), QRectF(900, 800, 300, 2300));
        EXPECT_FALSE(plan[0].place.placed);
    }
}

} // namespace
} // namespace corvalis::test
