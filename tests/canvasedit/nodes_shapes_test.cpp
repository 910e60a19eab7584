// Node shapes: markers, filled polygons and polylines, their stacking, arrows, send to back.
#include "canvasedit/NodeShapes.h"
#include "drawing/kormain/ToolHousekeeping.h"
#include "tests/canvasedit/nodes_fixture.h"

namespace corvalis::test {

using canvas::ObjectType;
using canvas::Point;

// Checks that a marker is an ellipse 48 units across centred on the given point: (1000, 2000)
// gives x from 976 to 1024 and y from 1976 to 2024, filled with 255, no outline, and
// "nodeselected" set to "F".
TEST_F(NodesTest, MarkerAtAPointAndClearingTheSelection)
{
    addnodemarkerat(1000, 2000);
    const canvas::Object& m = object(0);
    EXPECT_EQ(m.type, ObjectType::Ellipse);
    EXPECT_EQ(m.bounds, (canvas::Rect{976, 1976, 1024, 2024}));
    EXPECT_EQ(m.fillStyle, canvas::FillFilled);
    EXPECT_EQ(m.fillColor, 255);
    EXPECT_EQ(m.lineWidth, 0);
    EXPECT_EQ(m.attribute("nodeselected"), "F");

    // A selected marker, an unselected one and an ordinary blue object.
    auto& d = mainCanvas();
    // Marks the first marker selected by hand: "T" plus the fill 255 * 65536 that the test uses
    // for a selected marker.
    d.setCurrent(m.id);
    d.setAttribute("nodeselected", "T");
    d.current()->fillColor = 255 * 65536;
    addnodemarkerat(3000, 3000);
    // An ordinary rectangle in the same colour, selected on the canvas; clearnodeselection must
    // drop that selection but leave its colour and its empty "nodeselected" attribute alone.
    const int other = d.addObject(ObjectType::Rectangle, 0, 0, 100, 100);
    d.current()->fillColor = 255 * 65536;
    d.setSelected(true);

    clearnodeselection();
    EXPECT_EQ(object(0).attribute("nodeselected"), "F");
    EXPECT_EQ(object(0).fillColor, 255);
    EXPECT_EQ(object(1).attribute("nodeselected"), "F");
    EXPECT_EQ(d.find(other)->fillColor, 255 * 65536);
    EXPECT_EQ(d.find(other)->attribute("nodeselected"), "");
    EXPECT_EQ(d.countSelected(), 0);

    // Hidden and shown again at the same place, unselected.
    removenodemarkers();
    // Only the rectangle is left, so both markers went; redrawn, they come after it, which puts
    // the first marker at index 1 with its old bounds.
    EXPECT_EQ(d.count(), 1);
    drawnodemarkers();
    ASSERT_EQ(d.count(), 3);
    EXPECT_EQ(object(1).bounds, (canvas::Rect{976, 1976, 1024, 2024}));
}

// Nodes become points in click order; the current point moves to the first node; the outline is
// width 4, solid, colour 0 whatever ToolLineColor holds; the node list is emptied.
TEST_F(NodesTest, PolygonTakesTheSolidFill)
{
    nodes({{1200, 800}, {1500, 900}, {1300, 1100}});
    finishfreepolygon();
    ASSERT_EQ(mainCanvas().count(), 1);
    const canvas::Object& p = object(0);
    EXPECT_EQ(p.type, ObjectType::Polygon);
    EXPECT_EQ(points(p), (std::vector<Point>{{1200, 800}, {1500, 900}, {1300, 1100}}));
    EXPECT_EQ(p.fillStyle, canvas::FillFilled);
    EXPECT_EQ(p.fillColor, 0x00FF00);
    EXPECT_EQ(p.attribute("Fill"), "");
    EXPECT_EQ(p.attribute("Color"), std::to_string(0x00FF00));
    EXPECT_EQ(p.lineWidth, 4);
    EXPECT_EQ(p.lineStyle, canvas::LineSolid);
    EXPECT_EQ(p.lineColor, 0);
    EXPECT_EQ(plotstate().CurX, 1200);
    EXPECT_EQ(plotstate().CurY, 800);
    EXPECT_EQ(nodelist().NodeTop, 0);
}

// ToolFill names "f0_sc.bmp", but the pattern loaded and recorded in "Fill" is "f0.bmp", the file
// written into the fill folder.
TEST_F(NodesTest, PolygonTakesThePatternOfALowerCaseF0)
{
    pattern("f0.bmp");
    fillstate().ToolFill = "f0_sc.bmp";
    nodes({{100, 100}, {400, 100}, {400, 400}});
    finishfreepolygon();
    const canvas::Object& p = object(0);
    EXPECT_EQ(p.fillStyle, canvas::FillPattern);
    EXPECT_FALSE(p.fillPicture.empty());
    EXPECT_EQ(p.attribute("Fill"), "f0.bmp");
    EXPECT_EQ(p.attribute("Color"), std::to_string(0x00FF00));
}

// The missing pattern raises ErrFileNotFound before anything is added, and the three nodes
// (NodeTop 6) stay for another try.
TEST_F(NodesTest, MissingPatternDrawsNothingAndKeepsTheNodes)
{
    fillstate().ToolFill = "SAND_sc.bmp";   // no such pattern in the fill folder
    nodes({{100, 100}, {400, 100}, {400, 400}});
    try {
        finishfreepolygon();
        FAIL() << "no error";
    } catch (const CorvalisError& e) {
        EXPECT_EQ(e.number(), ErrFileNotFound);
    }
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_EQ(nodelist().NodeTop, 6);
}

// The rectangles a and b sit at indices 0 and 1, so a shape added on top lands at index 2.
TEST_F(NodesTest, StackingOfPolygonsAndPolylines)
{
    auto& d = mainCanvas();
    const int a = d.addObject(ObjectType::Rectangle, 0, 0, 10, 10);
    const int b = d.addObject(ObjectType::Rectangle, 0, 0, 20, 20);

    // Not stacked: the polygon stays on top and the count stays.
    nodes({{100, 100}, {400, 100}, {400, 400}});
    finishfreepolygon();
    const int polygon = d.currentId();
    EXPECT_EQ(object(2).id, polygon);
    EXPECT_EQ(plotstate().FillStackCount, 0);

    // A polyline goes to the back whatever FillsToBack holds, in its line colour.
    nodes({{100, 100}, {400, 400}});
    finishfreepolyline();
    const int line1 = d.currentId();
    EXPECT_EQ(object(0).id, line1);
    EXPECT_EQ(object(0).type, ObjectType::Polyline);
    EXPECT_EQ(object(0).lineColor, 0x0000FF);
    EXPECT_EQ(plotstate().FillStackCount, 1);

    // While FillsToBack is 1 a polygon lands in front of the shapes stacked before it.
    plotstate().FillsToBack = 1;
    nodes({{100, 100}, {400, 100}, {400, 400}});
    finishfreepolygon();
    const int polygon2 = d.currentId();
    std::vector<int> order;
    for (const auto& o : d.objects())
        order.push_back(o.id);
    EXPECT_EQ(order, (std::vector<int>{line1, polygon2, a, b, polygon}));
    EXPECT_EQ(plotstate().FillStackCount, 2);
    EXPECT_EQ(d.countSelected(), 0);
    EXPECT_EQ(nodelist().NodeTop, 0);
}

// Each case gives the nodes, the expected shaft from the tip backward, and the head. The head tip
// is the last node, its base is 90 units back and its half width is 36, as in (2000, 1010), (1910,
// 974), (1910, 1046).
TEST_F(NodesTest, Arrows)
{
    struct Case {
        std::vector<std::pair<int, int>> nodes;
        std::vector<Point> shaft;
        std::vector<Point> head;
    };
    const std::vector<Case> cases = {
        // A y difference of 10 straightens the shaft.
        {{{1000, 1000}, {2000, 1010}}, {{2000, 1010}, {1000, 1010}}, {{2000, 1010}, {1910, 974}, {1910, 1046}}},
        {{{1000, 1000}, {1010, 2000}, {2000, 2015}},
         {{2000, 2015}, {1010, 2015}, {1010, 1000}},
         {{2000, 2015}, {1910, 1979}, {1910, 2051}}},
        // 24 units apart: vertical; 25 apart: the slant stays.
        {{{1024, 1400}, {1000, 1000}}, {{1000, 1000}, {1000, 1400}}, {{1000, 1000}, {964, 1090}, {1036, 1090}}},
    };
    // Builds the node list by hand because nodes() takes only an initializer_list, not a vector.
    for (const Case& c : cases) {
        resetCanvases();
        auto& st = nodelist();
        st.NodeTop = 0;
        for (const auto& [x, y] : c.nodes) {
            st.NodeStack[size_t(st.NodeTop++)] = x;
            st.NodeStack[size_t(st.NodeTop++)] = y;
        }
        finishfreearrow();
        // Two objects: the shaft as a polyline in the line colour, then the head as a polygon
        // filled with the line colour, with no outline and no pattern.
        ASSERT_EQ(mainCanvas().count(), 2);
        EXPECT_EQ(object(0).type, ObjectType::Polyline);
        EXPECT_EQ(points(object(0)), c.shaft);
        EXPECT_EQ(object(0).lineColor, 0x0000FF);
        EXPECT_EQ(object(1).type, ObjectType::Polygon);
        EXPECT_EQ(points(object(1)), c.head);
        EXPECT_EQ(object(1).fillColor, 0x0000FF);
        EXPECT_EQ(object(1).lineStyle, canvas::LineNone);
        EXPECT_EQ(object(1).attribute("Fill"), "");
        EXPECT_EQ(st.NodeTop, 0);
    }

    // The 25-unit x difference (1025 against 1000) keeps the slant, unlike the 24-unit case above,
    // which came out vertical.
    resetCanvases();
    nodes({{1025, 1400}, {1000, 1000}});
    finishfreearrow();
    EXPECT_EQ(points(object(0)), (std::vector<Point>{{1000, 1000}, {1025, 1400}}));
}

// Only the current object c moves to the front; a was also selected but keeps its place ahead of
// b; afterwards c stays current and nothing is selected.
TEST_F(NodesTest, SendToBackAndTextColour)
{
    auto& d = mainCanvas();
    const int a = d.addObject(ObjectType::Rectangle, 0, 0, 10, 10);
    d.setSelected(true);
    const int b = d.addObject(ObjectType::Rectangle, 0, 0, 20, 20);
    const int c = d.addObject(ObjectType::Rectangle, 0, 0, 30, 30);
    sendtoback();
    EXPECT_EQ(object(0).id, c);
    EXPECT_EQ(object(1).id, a);   // the other selected object did not move
    EXPECT_EQ(object(2).id, b);
    EXPECT_EQ(d.currentId(), c);
    EXPECT_EQ(d.countSelected(), 0);

    // The colour set here is given to the next text object added.
    settextcolor(0x123456);
    d.addObject(ObjectType::Text, 0, 0, 0, 0);
    EXPECT_EQ(d.current()->textColor, 0x123456);
}

} // namespace corvalis::test
