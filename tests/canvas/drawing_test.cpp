// The drawing model: ids, z-order, groups, geometry, find and walk, clipboard.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"

using namespace corvalis::canvas;

namespace {

// Collects the object ids in the drawing's list order, back to front, so every test can compare
// z-order as one vector.
std::vector<int> order(const Drawing& d)
{
    std::vector<int> ids;
    for (const Object& o : d.objects())
        ids.push_back(o.id);
    return ids;
}

// Five rectangles with ids 1..5, back to front.
Drawing fiveRects()
{
    // Each rectangle is 50 by 50 at x = 0, 100, 200, 300, 400, so id 3 spans 200 to 250; the first
    // addObject on an empty drawing gets id 1.
    Drawing d;
    for (int i = 0; i < 5; ++i)
        d.addObject(ObjectType::Rectangle, i * 100, 0, i * 100 + 50, 50);
    return d;
}

// Deselecting first makes the selection exactly the listed ids; each id must exist, as the result
// of find is dereferenced.
void select(Drawing& d, std::initializer_list<int> ids)
{
    d.deselectAll();
    for (int id : ids)
        d.find(id)->selected = true;
}

} // namespace

TEST(CanvasModel, IdsAreStableAndRestartAfterClear)
{
    Drawing d = fiveRects();
    EXPECT_EQ(order(d), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(d.currentId(), 5);

    // Deleting id 2 leaves id 3's bounds as they were; nothing shifts into the gap.
    select(d, {2});
    d.deleteSelected();
    EXPECT_EQ(d.find(2), nullptr);
    EXPECT_EQ(d.find(3)->bounds, (Rect{200, 0, 250, 50}));
    EXPECT_EQ(d.addObject(ObjectType::Line, 0, 0, 10, 10), 6);   // ids are never reused
    select(d, {1});
    d.toFront();
    EXPECT_EQ(order(d), (std::vector<int>{3, 4, 5, 6, 1}));       // moves keep ids

    // Clearing also resets the id counter to 0, so the next object gets id 1 again and the old ids
    // are gone.
    d.clear();
    EXPECT_EQ(d.count(), 0);
    EXPECT_EQ(d.currentId(), 0);
    EXPECT_EQ(d.addObject(ObjectType::Text, 5, 5, 5, 5), 1);
    EXPECT_EQ(d.find(1)->type, ObjectType::Text);
    EXPECT_EQ(d.find(3), nullptr);
}

TEST(CanvasModel, ArrangeSelectionTable)
{
    // Each case names a Drawing member to call through a member pointer, so one loop drives every
    // arrange operation.
    struct Case {
        const char* name;
        std::initializer_list<int> selected;
        void (Drawing::*op)();
        std::vector<int> expected;
    };
    // Several selected objects each step one place and keep their order: back one of {2, 4} swaps
    // 2 with 1 and 4 with 3, giving {2, 1, 4, 3, 5}, while the block {1, 2} moved forward passes 3
    // as a whole.
    const Case cases[] = {
        {"to back", {3}, &Drawing::toBack, {3, 1, 2, 4, 5}},
        {"to back keeps order", {2, 4}, &Drawing::toBack, {2, 4, 1, 3, 5}},
        {"to front", {1, 3}, &Drawing::toFront, {2, 4, 5, 1, 3}},
        {"back one", {3}, &Drawing::backOne, {1, 3, 2, 4, 5}},
        {"back one at the back", {1}, &Drawing::backOne, {1, 2, 3, 4, 5}},
        {"back one of two", {2, 4}, &Drawing::backOne, {2, 1, 4, 3, 5}},
        {"forward one", {3}, &Drawing::forwardOne, {1, 2, 4, 3, 5}},
        {"forward one at the front", {5}, &Drawing::forwardOne, {1, 2, 3, 4, 5}},
        {"forward one of a block", {1, 2}, &Drawing::forwardOne, {3, 1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        // A fresh drawing per case keeps the cases from sharing a selection or an order.
        Drawing d = fiveRects();
        select(d, c.selected);
        (d.*c.op)();
        EXPECT_EQ(order(d), c.expected) << c.name;
        // Out of the order they were made in, each is still found by its id.
        for (int id = 1; id <= 5; ++id) {
            ASSERT_NE(d.find(id), nullptr) << c.name << " " << id;
            EXPECT_EQ(d.find(id)->id, id) << c.name;
            ASSERT_TRUE(d.setCurrent(id)) << c.name << " " << id;
            EXPECT_EQ(d.current()->id, id) << c.name;
        }
        EXPECT_EQ(d.find(6), nullptr) << c.name;
    }
}

TEST(CanvasModel, FillsStackedAtTheBackKeepTheirDrawingOrder)
{
    // Each new fill: selected, sent to the back, moved forward once per earlier fill.
    Drawing d = fiveRects();
    // setSelected acts on the current object, which addObject makes the new fill; with i = 2 the
    // fill goes to the back and then steps forward past the two earlier fills.
    int stacked = 0;
    std::vector<int> fills;
    for (int i = 0; i < 3; ++i) {
        fills.push_back(d.addObject(ObjectType::Polygon, 0, 0, 0, 0));
        d.setSelected(true);
        d.toBack();
        for (int k = 0; k < stacked; ++k)
            d.forwardOne();
        ++stacked;
        // Deselecting keeps the next toBack from also moving this fill.
        d.setSelected(false);
    }
    EXPECT_EQ(order(d), (std::vector<int>{fills[0], fills[1], fills[2], 1, 2, 3, 4, 5}));
}

TEST(CanvasModel, GeometrySurvivesCollapseAndRestore)
{
    Drawing d;
    // Created with a single point, the polygon gets its shape from setObjectPoints; its bounds
    // become the points' extent, x 600 to 1200 and y 2400 to 3000.
    d.addObject(ObjectType::Polygon, 600, 3000, 600, 3000);
    d.setObjectPoints({{600, 3000}, {1200, 3000}, {1200, 2400}, {600, 2400}});
    EXPECT_EQ(d.bounds(), (Rect{600, 2400, 1200, 3000}));

    const Rect saved = d.bounds();
    // Squeezed to one point, every placed point sits at that point, yet restoring the saved bounds
    // gives back the exact corners.
    d.setBounds({-2000, -2000, -2000, -2000});
    for (const Point& p : d.current()->placedPoints())
        EXPECT_EQ(p, (Point{-2000, -2000}));
    d.setBounds(saved);
    EXPECT_EQ(d.current()->placedPoints(), (std::vector<Point>{{600, 3000}, {1200, 3000}, {1200, 2400}, {600, 2400}}));

    // Resizing scales the shape; a line keeps its direction (drawn right to left here).
    d.setBounds({0, 0, 1200, 1200});
    // Scaling 600 by 600 at (600, 2400) to 1200 by 1200 at the origin takes (1200, 3000) to ((1200
    // - 600) * 2, (3000 - 2400) * 2) = (1200, 1200).
    EXPECT_EQ(d.current()->placedPoints()[1], (Point{1200, 1200}));
    d.addObject(ObjectType::Line, 500, 100, 100, 100);
    EXPECT_EQ(d.bounds(), (Rect{100, 100, 500, 100}));
    // The line was drawn from x 500 to 100; after resizing, its first point stays the right end,
    // 1000.
    d.setBounds({200, 300, 1000, 300});
    EXPECT_EQ(d.current()->placedPoints(), (std::vector<Point>{{1000, 300}, {200, 300}}));

    // An arc keeps the apex given to addObject when its ends come.
    d.addObject(ObjectType::Arc, 300, 40, 600, 100);
    // Given only the two ends, the arc inserts the apex (300, 40) from addObject between them, so
    // its bounds reach up to y 40.
    d.setObjectPoints({{0, 100}, {600, 100}});
    EXPECT_EQ(d.current()->points, (std::vector<Point>{{0, 100}, {300, 40}, {600, 100}}));
    EXPECT_EQ(d.bounds(), (Rect{0, 40, 600, 100}));
}

TEST(CanvasModel, GroupAndUngroup)
{
    Drawing d = fiveRects();
    select(d, {2});
    // Grouping one object returns 0 and leaves the drawing untouched.
    EXPECT_EQ(d.groupSelection(), 0);   // fewer than two: refused
    EXPECT_EQ(d.count(), 5);

    select(d, {2, 4});
    // The group takes the next id, 6, stands where 4, the frontmost member, stood, and its bounds
    // are the union of 100..150 and 300..350.
    const int g = d.groupSelection();
    EXPECT_EQ(g, 6);
    EXPECT_EQ(order(d), (std::vector<int>{1, 3, 6, 5}));   // at the place of the frontmost
    EXPECT_EQ(d.currentId(), g);
    EXPECT_EQ(d.bounds(), (Rect{100, 0, 350, 50}));
    EXPECT_NE(d.find(4), nullptr);   // children are found by id

    // Moving the group moves the children; collapsing and restoring it keeps them.
    d.setBounds({-2000, -2000, -2000, -2000});
    // From (100, 0) to (200, 100) is a shift of 100 both ways, so after ungrouping 2 sits at
    // 200..250 and 4 at 400..450, even after the squeeze to one point.
    d.setBounds({200, 100, 450, 150});
    d.ungroupSelection();
    EXPECT_EQ(order(d), (std::vector<int>{1, 3, 2, 4, 5}));
    EXPECT_EQ(d.find(2)->bounds, (Rect{200, 100, 250, 150}));
    EXPECT_EQ(d.find(4)->bounds, (Rect{400, 100, 450, 150}));
    EXPECT_TRUE(d.find(2)->selected && d.find(4)->selected);
}

TEST(CanvasModel, FindWalkAndDeleteByName)
{
    Drawing d = fiveRects();
    for (int id : {2, 4})
        d.find(id)->setAttribute("objname", "binfo");
    d.find(5)->setAttribute("groupname", "client");

    // The first match in drawing order, 2 rather than 4, is returned and made current; a miss
    // returns 0 and leaves the current object as it was.
    EXPECT_EQ(d.findObject("objname", "binfo"), 2);
    EXPECT_EQ(d.currentId(), 2);
    EXPECT_EQ(d.findObject("objname", "nothing"), 0);
    EXPECT_EQ(d.currentId(), 2);
    EXPECT_EQ(d.attribute("groupname"), "");
    d.setCurrent(5);
    EXPECT_EQ(d.attribute("groupname"), "client");

    // The walk that deletes by object name: select exactly the matches, delete.
    d.deselectAll();
    int visited = 0;
    // The walk makes each object current in turn, so setSelected marks that one; after the last,
    // onObject reports false.
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        ++visited;
        d.setSelected(d.attribute("objname") == "binfo");
    }
    EXPECT_EQ(visited, 5);
    EXPECT_FALSE(d.onObject());
    d.deleteSelected();
    EXPECT_EQ(order(d), (std::vector<int>{1, 3, 5}));

    // Walking the selection.
    select(d, {1, 5});
    std::vector<int> seen;
    for (bool on = d.walkFirstSelected(); on; on = d.walkNextSelected())
        seen.push_back(d.currentId());
    EXPECT_EQ(seen, (std::vector<int>{1, 5}));
}

TEST(CanvasModel, CopyAndPaste)
{
    Drawing d = fiveRects();
    d.find(3)->setAttribute("objname", "x");
    select(d, {3, 4});
    // The copies are appended in front with ids 6 and 7 and become the selection, while the
    // originals are deselected; the last pasted, 7, is current.
    d.copySelection();
    d.pasteClipboard();
    EXPECT_EQ(order(d), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(d.countSelected(), 2);
    EXPECT_FALSE(d.find(3)->selected);
    EXPECT_EQ(d.find(6)->attribute("objname"), "x");
    EXPECT_EQ(d.find(6)->bounds, d.find(3)->bounds);
    EXPECT_EQ(d.currentId(), 7);

    // The pasted objects move by the selection move; the originals stay.
    d.moveSelection(100 - d.bounds().x1, 100 - d.bounds().y1);
    EXPECT_EQ(d.find(7)->bounds, (Rect{100, 100, 150, 150}));
    EXPECT_EQ(d.find(4)->bounds, (Rect{300, 0, 350, 50}));
}

TEST(CanvasModel, RefusesValuesThatWouldDivideByZero)
{
    Drawing d;
    // A zero or negative extent is refused and the default 4800 is kept, as is a world of zero
    // width; zero and NaN text heights are likewise refused and keep -83.3.
    EXPECT_FALSE(d.setPageExtent(0, 6300));
    EXPECT_FALSE(d.setPageExtent(4800, -1));
    EXPECT_EQ(d.pageExtentX(), 4800);
    EXPECT_TRUE(d.setPageExtent(6300, 4800));
    EXPECT_FALSE(d.setWorld(0, 0, 0, 4800));
    EXPECT_EQ(d.worldWidth(), 4800);

    d.addObject(ObjectType::Text, 0, 0, 0, 0);
    EXPECT_FALSE(d.current()->setTextHeight(0));
    EXPECT_FALSE(d.current()->setTextHeight(std::nan("")));
    EXPECT_DOUBLE_EQ(d.current()->textHeight, -83.3);
    EXPECT_TRUE(d.current()->setTextHeight(66.67));
}

TEST(CanvasModel, NewObjectsStartFromTheDefaults)
{
    Drawing d;
    // A new object copies the drawing's defaults, except that bold and italic always start off for
    // text.
    d.defaults().lineColor = 255;
    d.defaults().lineWidth = 8;
    d.defaults().vAlign = 1;
    d.defaults().bold = true;   // a new text is never bold or italic
    d.addObject(ObjectType::Text, 10, 20, 10, 20);
    const Object& t = *d.current();
    EXPECT_EQ(t.lineColor, 255);
    EXPECT_FALSE(t.bold);
    EXPECT_EQ(t.textAnchor(), (Point{10, 20}));

    // Setting a fill picture switches the fill style to pattern; a later setFillStyle overrides
    // it.
    d.current()->setFillPicture(Picture::fromBytes("gw_sc.bmp", "BM.."));
    EXPECT_EQ(d.current()->fillStyle, FillPattern);
    d.current()->setFillStyle(FillFilled);
    EXPECT_EQ(d.current()->fillStyle, FillFilled);
}

TEST(CanvasDump, OneStableLinePerObject)
{
    Drawing d;
    d.addObject(ObjectType::Polygon, 0, 0, 0, 0);
    d.setObjectPoints({{0, 0}, {100, 0}, {100, 50}});
    d.current()->setFillPicture(Picture::fromBytes("gw_sc.bmp", "x"));
    d.setAttribute("Fill", "gw.bmp");
    d.setAttribute("Color", "16777215");
    d.addObject(ObjectType::Text, 450, 0, 450, 0);
    d.current()->text = "Sand \"fine\" \xB6";
    d.current()->setTextHeight(-83.3333);
    d.current()->italic = true;
    d.addObject(ObjectType::Line, 0, 0, 10, 0);
    d.addObject(ObjectType::Line, 0, 10, 10, 10);
    d.deselectAll();
    d.find(3)->selected = d.find(4)->selected = true;
    d.groupSelection();
    // The 10-by-10 group scaled to 20 by 20 doubles its lines' lengths and spacing, as the dump
    // shows for children 3 and 4.
    d.setBounds({0, 0, 20, 20});

    // The dump lists objects by id with attributes sorted in braces, quotes and non-ASCII bytes
    // escaped as \x, and a group's children indented under the group.
    EXPECT_EQ(dumpDrawing(d),
              "page 4800 6300 world 0 0 4800 6300\n"
              "1 Polygon 0,0,100,50 pts 0,0 100,0 100,50 line 0/4/0 fill pattern \"gw_sc.bmp\" "
              "{Color=16777215; Fill=gw.bmp}\n"
              "2 Text 450,0,450,0 text \"Sand \\x22fine\\x22 \\xB6\" font \"Arial\" h -83.3333 italic "
              "align 0/1 angle 0 colour 0\n"
              "5 Group 0,0,20,20 sel\n"
              "  3 Line 0,0,20,0 pts 0,0 20,0 line 0/4/0\n"
              "  4 Line 0,20,20,20 pts 0,20 20,20 line 0/4/0\n");
}
