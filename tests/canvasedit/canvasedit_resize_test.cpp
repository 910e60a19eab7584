// Resizing with the select tool (a corner of the one selected object) and turning
// with the rotate tool, with the undo snapshot a move takes.
#include "tests/canvasedit/canvasedit_fixture.h"
#include "canvasedit/NodeList.h"

#include "canvasedit/ShapeTransforms.h"
#include "canvasedit/EditSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace corvalis::test {
namespace {

class CanvasResizeTest : public CanvasEditTest {
protected:
    // A left-button drag on the main canvas between two canvas points.
    void drag(QPointF from, QPointF to)
    {
        const QPoint a = pixel(from.x(), from.y()), b = pixel(to.x(), to.y());
        QTest::mousePress(Canvo->viewport(), Qt::LeftButton, {}, a);
        QMouseEvent move(QEvent::MouseMove, QPointF(b), Canvo->viewport()->mapToGlobal(QPointF(b)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Canvo->viewport(), &move);
        QTest::mouseRelease(Canvo->viewport(), Qt::LeftButton, {}, b);
    }
    int selectedRect(int x1, int y1, int x2, int y2)
    {
        const int id = rect(x1, y1, x2, y2);
        mainCanvas().setSelected(true);
        return id;
    }
    // One pixel of the view in canvas units: the precision of a mouse position.
    double pixelUnits() const { return mainCanvas().worldWidth() / mainCanvas().viewWidth + 1; }
};

TEST_F(CanvasResizeTest, DraggingACornerResizesAndKeepsTheOppositeCorner)
{
    struct Row {
        QPointF corner, to;
        canvas::Rect expected;
    };
    const Row rows[] = {
        {{1000, 1000}, {800, 700}, {800, 700, 1600, 1400}},
        {{1600, 1000}, {2000, 900}, {1000, 900, 2000, 1400}},
        {{1600, 1400}, {1300, 1200}, {1000, 1000, 1300, 1200}},
        {{1000, 1400}, {500, 2000}, {500, 1000, 1600, 2000}},
        {{1600, 1400}, {700, 600}, {700, 600, 1000, 1000}},   // past the fixed corner
    };
    canvas::Drawing& d = mainCanvas();
    Canvo->createTool = 11;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.corner.x() * 10000 + r.corner.y());
        d.clear();
        resetCanvasEditState();
        resetNodeList();
        docstate().DrawingChanged = 0;
        const int id = selectedRect(1000, 1000, 1600, 1400);
        drag(r.corner, r.to);
        const canvas::Rect got = d.find(id)->bounds;
        EXPECT_NEAR(got.x1, r.expected.x1, pixelUnits());
        EXPECT_NEAR(got.y1, r.expected.y1, pixelUnits());
        EXPECT_NEAR(got.x2, r.expected.x2, pixelUnits());
        EXPECT_NEAR(got.y2, r.expected.y2, pixelUnits());
        EXPECT_EQ(mainCanvas().undo.UndoCount(), 1);
        EXPECT_EQ(mainCanvas().undo.UndoKind, 1);
        EXPECT_EQ(docstate().DrawingChanged, 1);
        ASSERT_TRUE(undoRecorded(d));
        EXPECT_EQ(d.find(id)->bounds, (canvas::Rect{1000, 1000, 1600, 1400}));
    }
}

// A text's handle scales its height by how far the handle goes from the opposite
// corner of its box; the sign stays and a tiny height is held at the least one.
TEST(TextHandles, HeightFollowsTheDraggedCorner)
{
    const QRectF box(1000, 900, 800, 100);   // diagonal from (1000, 900) to (1800, 1000)
    struct Row {
        double height;
        int corner;
        QPointF to;
        double expected;
    };
    const Row rows[] = {
        {-100, 2, {2600, 1100}, -200},    // bottom right, twice as far
        {-100, 0, {1400, 950}, -50},      // top left, half as far
        {120, 2, {2600, 1100}, 240},      // a cell height keeps its sign
        {-100, 2, {1001, 901}, -MinTextHeight},
        {-100, 5, {2600, 1100}, -100},    // no such corner
    };
    for (const Row& r : rows)
        EXPECT_NEAR(resizedTextHeight(r.height, box, r.corner, r.to), r.expected, 1e-9) << r.corner;
}

TEST_F(CanvasResizeTest, ResizingAPolygonScalesItsPoints)
{
    canvas::Drawing& d = mainCanvas();
    const int id = d.addObject(canvas::ObjectType::Polygon, 0, 0, 0, 0);
    d.setObjectPoints({{1000, 1000}, {2000, 1000}, {1500, 2000}});
    d.setSelected(true);
    Canvo->createTool = 11;
    drag({2000, 2000}, {3000, 3000});
    const std::vector<canvas::Point> pts = d.find(id)->placedPoints();
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[0], (canvas::Point{1000, 1000}));
    EXPECT_NEAR(pts[1].x, 3000, pixelUnits());
    EXPECT_NEAR(pts[2].x, 2000, pixelUnits());
    EXPECT_NEAR(pts[2].y, 3000, pixelUnits());
}

TEST_F(CanvasResizeTest, CornerOfSeveralSelectedObjectsMovesThemInstead)
{
    canvas::Drawing& d = mainCanvas();
    const int a = selectedRect(1000, 1000, 1600, 1400);
    const int b = selectedRect(2000, 2000, 2400, 2400);
    Canvo->createTool = 11;
    drag({1000, 1000}, {1200, 1100});
    const canvas::Rect ra = d.find(a)->bounds, rb = d.find(b)->bounds;
    EXPECT_EQ(ra.width(), 600);
    EXPECT_EQ(ra.height(), 400);
    EXPECT_NEAR(ra.x1, 1200, pixelUnits());
    EXPECT_EQ(rb.x1 - ra.x1, 1000);   // moved together
    EXPECT_EQ(mainCanvas().undo.UndoKind, 1);
}

TEST_F(CanvasResizeTest, RotateToolTurnsAboutTheCentre)
{
    canvas::Drawing& d = mainCanvas();
    const int line = d.addObject(canvas::ObjectType::Line, 1000, 1000, 2000, 1000);
    const int text = d.addObject(canvas::ObjectType::Text, 3000, 3000, 3000, 3000);
    d.current()->text = "Well 1";
    d.current()->angle = 10;
    const int box = rect(1000, 4000, 1600, 4200);
    Canvo->createTool = 13;

    // A quarter turn counter-clockwise: from the right of the centre to above it.
    d.deselectAll();
    drag({1950, 1000}, {1500, 500});
    const std::vector<canvas::Point> pts = d.find(line)->placedPoints();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, 1500, 2 * pixelUnits());
    EXPECT_NEAR(pts[0].y, 1500, 2 * pixelUnits());
    EXPECT_NEAR(pts[1].x, 1500, 2 * pixelUnits());
    EXPECT_NEAR(pts[1].y, 500, 2 * pixelUnits());
    EXPECT_EQ(mainCanvas().undo.records.at(0).id, line);
    EXPECT_EQ(mainCanvas().undo.UndoKind, 1);
    EXPECT_EQ(docstate().DrawingChanged, 1);
    // Undo brings the turned points back, not only the bounds.
    ASSERT_TRUE(undoRecorded(d));
    const std::vector<canvas::Point> back = d.find(line)->placedPoints();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_NEAR(back[0].x, 1000, 1);
    EXPECT_NEAR(back[0].y, 1000, 1);
    EXPECT_NEAR(back[1].x, 2000, 1);
    EXPECT_NEAR(back[1].y, 1000, 1);

    // A text turns by its angle and keeps its place; the drag may start beside it.
    d.deselectAll();
    d.setCurrent(text);
    d.setSelected(true);
    drag({3600, 3000}, {3000, 3600});   // a quarter turn clockwise
    EXPECT_NEAR(d.find(text)->angle, 280, 2);
    EXPECT_EQ(d.find(text)->bounds, (canvas::Rect{3000, 3000, 3000, 3000}));
    ASSERT_TRUE(undoRecorded(d));
    EXPECT_NEAR(d.find(text)->angle, 10, 0.01);

    // A rectangle turns by the nearest quarter turn about its centre.
    d.deselectAll();
    drag({1590, 4100}, {1300, 3500});
    EXPECT_EQ(d.find(box)->bounds, (canvas::Rect{1200, 3800, 1400, 4400}));
    EXPECT_TRUE(d.find(box)->selected);
    EXPECT_FALSE(d.find(line)->selected);
    ASSERT_TRUE(undoRecorded(d));
    EXPECT_EQ(d.find(box)->bounds, (canvas::Rect{1000, 4000, 1600, 4200}));
}

TEST_F(CanvasResizeTest, RotateToolClickOrNoSingleSelectionChangesNothing)
{
    canvas::Drawing& d = mainCanvas();
    const int a = selectedRect(1000, 1000, 1600, 1200);
    const int b = selectedRect(3000, 3000, 3600, 3200);
    Canvo->createTool = 13;
    drag({4000, 500}, {4500, 1500});   // two selected: nothing turns
    EXPECT_EQ(d.find(a)->bounds, (canvas::Rect{1000, 1000, 1600, 1200}));
    EXPECT_EQ(d.find(b)->bounds, (canvas::Rect{3000, 3000, 3600, 3200}));
    EXPECT_EQ(docstate().DrawingChanged, 0);
    // A click selects and changes no shape nor the undo record.
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(1300, 1100));
    EXPECT_EQ(d.find(a)->bounds, (canvas::Rect{1000, 1000, 1600, 1200}));
    EXPECT_TRUE(d.find(a)->selected);
    EXPECT_EQ(mainCanvas().undo.UndoCount(), 0);
}

TEST(ShapeTransforms, ArcsAndPolylinesTurnByTheirPointsPicturesDoNot)
{
    canvas::Drawing d;
    const int arc = d.addObject(canvas::ObjectType::Arc, 0, 0, 0, 0);
    d.setObjectPoints({{0, 0}, {100, 100}, {200, 0}});
    const canvas::Object before = *d.find(arc);
    ASSERT_TRUE(rotateCurrent(d, before, 180));
    EXPECT_EQ(d.find(arc)->placedPoints(), (std::vector<canvas::Point>{{200, 100}, {100, 0}, {0, 100}}));
    ASSERT_TRUE(rotateCurrent(d, before, 360));
    EXPECT_EQ(d.find(arc)->placedPoints(), before.placedPoints());

    d.addObject(canvas::ObjectType::Picture, 0, 0, 300, 100);
    EXPECT_FALSE(rotateCurrent(d, *d.current(), 90));
    EXPECT_EQ(d.bounds(), (canvas::Rect{0, 0, 300, 100}));
    EXPECT_EQ(cornerAt({50, 50, 50, 50}, 50, 50, 5), -1);   // a point has no corner
}

} // namespace
} // namespace corvalis::test
