// The page's one label placement: labels keep clear of each other (with a gap, so two
// never read as one), of markers, columns and lines, and stay in their area; they move,
// shrink to a legible size, or are left out and named; companions move with their
// label; a mark that is no text moves whole or stays.
#include "drawing/LabelPlacement.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "tests/support/GuiApplication.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvalis::test {
namespace {

using canvas::Object;
using canvas::ObjectType;

class LabelPlacementTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication("test_drawing"); }

    // A text centred on (x, y) at pt points.
    int text(int x, int y, const std::string& t, double pt = 10, int align = 1)
    {
        const int id = d.addObject(ObjectType::Text, x, y, x, y);
        Object& o = *d.current();
        o.text = t;
        o.hAlign = align;
        o.setTextHeight(-pt / 72 * 600);
        return id;
    }
    int shape(ObjectType type, int x1, int y1, int x2, int y2)
    {
        return d.addObject(type, x1, y1, x2, y2);
    }
    QRectF box(int id) const { return canvas::textExtent(*d.find(id)); }
    static bool clipSegmentCopy(const QLineF& l, const QRectF& r)
    {
        QPointF a = l.p1(), b = l.p2();
        return clipSegment(a, b, r);
    }
    double points(int id) const { return std::fabs(d.find(id)->textHeight) * 72 / 600; }

    canvas::Drawing d;
    const QRectF area{0, 0, 3000, 3000};
};

TEST_F(LabelPlacementTest, LabelsStandClearOfEachOtherAndOfWhatIsDrawn)
{
    // Three names at one spot over a column, the third with its direction marker's
    // dots above it; a layer label with a line across it.
    const int column = shape(ObjectType::Rectangle, 970, 1100, 1030, 2000);
    const int a = text(1000, 1040, "BH03");
    const int b = text(1000, 1040, "BH03R");
    const int c = text(1000, 1040, "TP04");
    const int dot = shape(ObjectType::Ellipse, 990, 900, 1010, 920);
    const int line = shape(ObjectType::Line, 2000, 1300, 2400, 1300);
    const int e = text(2200, 1300, "GW", 6, 0);

    LabelPlacement p(d, area);
    p.keepClearOf(column);
    p.keepClearOf(line);
    p.addLabel(a, LabelMoves::Up);
    p.addLabel(b, LabelMoves::Up);
    p.addLabel(c, LabelMoves::Up, {dot});
    p.addLabel(e, LabelMoves::Near);
    EXPECT_TRUE(p.place().empty());

    EXPECT_EQ(d.find(a)->textAnchor(), (canvas::Point{1000, 1040}));  // the first keeps its place
    EXPECT_LT(box(b).bottom(), box(a).top());                         // the second goes up a line
    EXPECT_NEAR(box(b).center().x(), 1000, 2);
    // The third and its marker move together, clear of both names.
    const canvas::Point moved = d.find(c)->textAnchor();
    const canvas::Rect& m = d.find(dot)->bounds;
    EXPECT_EQ(m.x1 - 990, moved.x - 1000);
    EXPECT_EQ(m.y1 - 900, moved.y - 1040);
    const QRectF dotBox(m.x1, m.y1, m.width(), m.height());
    for (int id : {a, b}) {
        EXPECT_FALSE(box(id).intersects(box(c)));
        EXPECT_FALSE(box(id).intersects(dotBox));
    }
    EXPECT_FALSE(box(a).intersects(box(b)));
    for (int id : {a, b, c})
        EXPECT_FALSE(box(id).intersects(QRectF(970, 1100, 60, 900)));
    // A layer label keeps clear of the line (painted a few units wide).
    EXPECT_TRUE(box(e).bottom() < 1296 || box(e).top() > 1304);
}

TEST_F(LabelPlacementTest, NeighbouringNumbersKeepAGapAndShrinkingStopsAtALegibleSize)
{
    // A scale's ends on a narrow box: "0" and "50" may not touch ("0.50"); the later
    // one moves up a line.
    const int lo = text(1000, 1000, "0", 6, 0);
    const int hi = text(1090, 1000, "50", 6, 2);
    // A 10-point name between two walls 0.37 inch apart shrinks until it fits; one
    // that does not fit at 6 points is left out and named with its owner.
    shape(ObjectType::Rectangle, 1680, 1500, 1690, 1800);
    shape(ObjectType::Rectangle, 1910, 1500, 1920, 1800);
    const int fits = text(1800, 1650, "BH-12A", 10);
    const int tooLong = text(1800, 1750, "TRIAL PIT 12", 10);

    LabelPlacement p(d, QRectF(0, 0, 3000, 3000));
    for (const Object& o : d.objects())
        if (o.type == ObjectType::Rectangle)
            p.keepClearOf(o.id);
    p.addLabel(lo, LabelMoves::Up);
    p.addLabel(hi, LabelMoves::Up);
    p.addLabel(fits, LabelMoves::Stay, {}, 6, "BH-12A");
    p.addLabel(tooLong, LabelMoves::Stay, {}, 6, "TP12");
    const auto leftOut = p.place();

    const QRectF l = box(lo), h = box(hi);
    EXPECT_TRUE(h.bottom() < l.top() || h.left() - l.right() >= 0.2 * 50) << l.right() << " " << h.left();
    ASSERT_NE(d.find(fits), nullptr);
    EXPECT_LT(points(fits), 10);
    EXPECT_GE(points(fits), 6 - 1e-6);
    EXPECT_GE(box(fits).left(), 1690);
    EXPECT_LE(box(fits).right(), 1910);
    // Named in quotes, with what it belongs to.
    ASSERT_EQ(leftOut, std::vector<std::string>{"\"TRIAL PIT 12\" of \"TP12\""});
    EXPECT_EQ(d.find(tooLong), nullptr);
    const std::string message = labelsLeftOutMessage(leftOut, "cross section");
    EXPECT_NE(message.find("One label of the cross section"), std::string::npos) << message;
    EXPECT_NE(message.find("\"TRIAL PIT 12\" of \"TP12\""), std::string::npos) << message;
    EXPECT_TRUE(labelsLeftOutMessage({}, "cross section").empty());
}

TEST_F(LabelPlacementTest, LabelsMovedBeyondTheirHeightAreJoinedToWhatTheyLabel)
{
    // Five names over four columns 0.05 inch apart (a hole re-drilled at its spot, pits
    // beside them) and a column whose top a title takes: each name stays within its own
    // height of where it was drawn from its column, or is joined to the column by a
    // leader that starts at the name, crossing no text and no other leader.
    const QRectF columns[] = {QRectF(970, 1100, 60, 900), QRectF(1000, 1100, 60, 700), QRectF(1030, 1100, 60, 120),
                              QRectF(1060, 1100, 60, 300), QRectF(2200, 1100, 60, 900)};
    for (const QRectF& c : columns)
        shape(ObjectType::Rectangle, int(c.left()), int(c.top()), int(c.right()), int(c.bottom()));
    const int names[] = {text(1000, 1040, "BH03"),  text(1030, 1040, "BH03R"), text(1060, 1040, "TP04"),
                         text(1090, 1040, "TP04A"), text(2230, 1040, "BH05")};
    const size_t count = std::size(names);
    // BH05 may not rise (its room starts at its name) and the title fills its top: it
    // goes under its column's foot.
    const int title = text(2230, 1040, "TITLE LINE", 10);
    const LabelRoom below{QRectF(2100, 1000, 260, 1400)};
    const LabelRoom above{QRectF(0, 0, 3000, 1100)};  // the cluster's names stay over it
    LabelPlacement p(d, QRectF(0, 0, 3000, 3000));
    for (const Object& o : d.objects())
        if (o.type == ObjectType::Rectangle)
            p.keepClearOf(o.id);
    p.keepClearOf(title);
    for (size_t i = 0; i < count; ++i)
        p.addLabel(names[i], LabelMoves::Up, {}, 6, "", i + 1 == count ? below : above, columns[i]);
    std::vector<double> drawn;
    for (size_t i = 0; i < count; ++i)
        drawn.push_back(shortestLine(box(names[i]), columns[i]).length());
    const auto leftOut = p.place();
    ASSERT_TRUE(leftOut.empty()) << leftOut.front();

    const double h = 10.0 / 72 * 600;
    std::vector<QRectF> boxes;
    for (int n : names)
        boxes.push_back(box(n));
    size_t led = 0;
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(d.find(names[i])->text);
        const bool home = shortestLine(boxes[i], columns[i]).length() <= drawn[i] + h + 1;
        int joins = 0;
        for (const QLineF& l : p.leaders())
            joins += boxes[i].adjusted(-14, -14, 14, 14).contains(l.p1()) && columns[i].adjusted(-1, -1, 1, 1).contains(l.p2());
        EXPECT_TRUE(home || joins == 1);
        EXPECT_LE(joins, 1);
        led += joins;
    }
    EXPECT_EQ(led, p.leaders().size());
    EXPECT_GE(led, 1u);                                          // the cluster's names fan out
    EXPECT_GT(boxes[count - 1].top(), columns[count - 1].bottom());  // under its foot
    for (const QLineF& l : p.leaders()) {
        EXPECT_FALSE(clipSegmentCopy(l, box(title)));
        for (const QRectF& b : boxes)
            EXPECT_FALSE(clipSegmentCopy(QLineF(l.pointAt(0.1), l.pointAt(0.9)), b));
        for (const QLineF& other : p.leaders())
            if (other != l)
                EXPECT_NE(l.intersects(other, nullptr), QLineF::BoundedIntersection);
    }
}

// A name among the columns of other borings stands with its middle nearer its own
// column than any rival's, whatever leader joins it; its leader runs inside none of the others' (not
// even one at the very spot of its own); with no such place it is left out and the
// report names it once, by its name.
TEST_F(LabelPlacementTest, ANameNeverStandsNearerAnotherColumnThanItsOwn)
{
    // Its own column, a neighbour 0.25 inch to its right whose top stands higher, and a
    // hole at its very spot running deeper. Drawn centred over its own top, the 11-letter
    // name reaches over the neighbour's column; a line higher it would stand clear of
    // everything, but nearer the neighbour's top than its own.
    const QRectF own(1000, 1100, 60, 300), next(1150, 1000, 60, 1200), deeper(1010, 1100, 60, 900);
    for (const QRectF& c : {own, next, deeper})
        shape(ObjectType::Rectangle, int(c.left()), int(c.top()), int(c.right()), int(c.bottom()));
    const int name = text(1030, 1040, "NGP-TP-104A");
    LabelRoom room;
    room.rivals = {next};
    room.others = {next, deeper};
    room.margin = 18;
    LabelPlacement p(d, area);
    for (const Object& o : d.objects())
        if (o.type == ObjectType::Rectangle)
            p.keepClearOf(o.id);
    p.addLabel(name, LabelMoves::Up, {}, 6, "NGP-TP-104A", room, own);
    EXPECT_TRUE(p.place().empty());
    ASSERT_NE(d.find(name), nullptr);
    const QPointF m = box(name).center();
    EXPECT_GE(rectGap(QRectF(m, m), next), rectGap(QRectF(m, m), own) + 18) << m.x() << "," << m.y();
    for (const QLineF& l : p.leaders())
        EXPECT_FALSE(runsInside(l, {next, deeper}));

    // At the edge of its area, which it cannot stand centred over, and with a higher
    // neighbour beside it, its middle finds no place nearer its own column: left out and
    // named once, by its name.
    const int hemmed = text(2530, 2540, "NGP-TP-105A");
    const QRectF own2(2500, 2600, 60, 300), next2(2650, 2500, 60, 400);
    for (const QRectF& c : {own2, next2})
        shape(ObjectType::Rectangle, int(c.left()), int(c.top()), int(c.right()), int(c.bottom()));
    LabelRoom room2;
    room2.rivals = {next2};
    room2.others = {next2};
    room2.margin = 18;
    LabelPlacement q(d, QRectF(2450, 2400, 500, 520));
    for (const Object& o : d.objects())
        if (o.type == ObjectType::Rectangle)
            q.keepClearOf(o.id);
    q.addLabel(hemmed, LabelMoves::Up, {}, 6, "NGP-TP-105A", room2, own2);
    EXPECT_EQ(q.place(), std::vector<std::string>{"\"NGP-TP-105A\""});

    // The report names a label by its text and owner, or once where the text is the
    // owner's name or its first words; every label left out is named.
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i)
        many.push_back("TP" + std::to_string(i));
    const std::string message = labelsLeftOutMessage(many, "cross section");
    for (const std::string& m : many)
        EXPECT_NE(message.find(m + (m == "TP11" ? "." : ",")), std::string::npos) << message;
    EXPECT_EQ(message.find(" more"), message.find(" more room")) << message;
}

// Holes re-drilled at one spot ("X", "X (A)", "X (B)"): their names stack over the
// spot, each right over the one before and needing no leader, since the names of kin
// stand together; a name without kin there would need a leader across the stack.
TEST_F(LabelPlacementTest, NamesOfHolesAtOneSpotStackWithoutLeaders)
{
    const QRectF spot[] = {QRectF(1000, 1100, 60, 900), QRectF(1003, 1100, 60, 500), QRectF(1006, 1100, 60, 300)};
    for (const QRectF& c : spot)
        shape(ObjectType::Rectangle, int(c.left()), int(c.top()), int(c.right()), int(c.bottom()));
    const std::string owners[] = {"BH1", "BH1 (A)", "BH1 (B)"};
    int names[3];
    for (int i = 0; i < 3; ++i)
        names[i] = text(1030 + 3 * i, 1040, owners[i]);
    LabelPlacement p(d, area);
    for (const Object& o : d.objects())
        if (o.type == ObjectType::Rectangle)
            p.keepClearOf(o.id);
    for (int i = 0; i < 3; ++i) {
        LabelRoom room;
        room.others = {spot[(i + 1) % 3], spot[(i + 2) % 3]};
        room.kin = {owners[(i + 1) % 3], owners[(i + 2) % 3]};
        p.addLabel(names[i], LabelMoves::Up, {}, 6, owners[i], room, spot[i]);
    }
    EXPECT_TRUE(p.place().empty());
    EXPECT_TRUE(p.leaders().empty());
    // One over the other, centred over the spot, the first drawn lowest.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(d.find(names[i]), nullptr);
        EXPECT_NEAR(box(names[i]).center().x(), 1033, 12) << owners[i];
        if (i > 0)
            EXPECT_LT(box(names[i]).bottom(), box(names[i - 1]).top()) << owners[i];
    }
}

TEST_F(LabelPlacementTest, MarksMoveWholeOrStay)
{
    // A north arrow (a shaft and a circle) over a grid number moves clear of it, whole;
    // one with no free place in its area stays where it was drawn.
    const int number = text(1500, 1500, "228450", 6, 0);
    const int shaft = shape(ObjectType::Line, 1400, 1500, 2000, 1500);
    const int circle = shape(ObjectType::Ellipse, 1630, 1430, 1770, 1570);
    LabelPlacement p(d, area);
    p.keepClearOfTexts();
    p.addLabel(shaft, LabelMoves::Up, {circle});
    EXPECT_TRUE(p.place().empty());
    const canvas::Rect s = d.find(shaft)->bounds, c = d.find(circle)->bounds;
    EXPECT_EQ(s.y1 - 1500, c.y1 - 1430);
    EXPECT_EQ(s.x1 - 1400, c.x1 - 1630);
    EXPECT_FALSE(box(number).intersects(QRectF(c.x1, c.y1, c.width(), c.height())));
    EXPECT_FALSE(box(number).intersects(QRectF(s.x1, s.y1 - 4, s.width(), 8)));

    LabelPlacement tight(d, QRectF(1390, 1420, 620, 160));
    tight.keepClearOfTexts();
    tight.addLabel(shaft, LabelMoves::Up, {circle});
    const canvas::Rect before = d.find(shaft)->bounds;
    d.find(number)->moveBy(c.x1 - 1500 + 100, c.y1 - 1500 + 70);  // under the arrow again
    EXPECT_TRUE(tight.place().empty());
    EXPECT_EQ(d.find(shaft)->bounds, before);
}

// A fence's label drawn far off the page (its scale came from a damaged file): the box
// the clip estimates stands where the text stands, its coordinates summed without
// passing the 32 bits of a canvas unit.
TEST_F(LabelPlacementTest, TextBoxesFarOffThePageStandWhereTheTextStands)
{
    for (const int x : {1148333696, -1148333696, 2000000000}) {
        const int id = text(x, x, "BH03R");
        for (const int align : {0, 1, 2}) {
            d.find(id)->hAlign = align;
            const QRectF b = estimatedTextBox(*d.find(id), 0.6);
            EXPECT_NEAR(b.center().y(), x, 1) << x;
            EXPECT_LE(b.left(), x) << x << " aligned " << align;
            EXPECT_GE(b.right(), x) << x << " aligned " << align;
        }
    }
}

} // namespace
} // namespace corvalis::test
