// The canvas view: placement of the page by the view fields, events in canvas units,
// the picture kept while redraw is off.
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace corvalis::canvas {
namespace {

class CanvasViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drawing.setPageExtent(4800, 6000);
        drawing.setWorld(0, 0, 4800, 6000);
        view = std::make_unique<CanvasView>(drawing);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(400, 300);
        view->show();
        QCoreApplication::processEvents();
    }
    Drawing drawing;
    std::unique_ptr<CanvasView> view;
};

TEST_F(CanvasViewTest, FirstPaintFitsThePageAndMapsPixelsToUnits)
{
    view->grab();  // paints
    EXPECT_DOUBLE_EQ(drawing.viewHeight, 300);
    EXPECT_DOUBLE_EQ(drawing.viewWidth, 240);
    EXPECT_DOUBLE_EQ(drawing.viewOffsetX, -80);
    const QPointF world = view->toWorld(QPointF(80, 0));
    EXPECT_NEAR(world.x(), 0, 1e-9);
    EXPECT_NEAR(world.y(), 0, 1e-9);
    EXPECT_NEAR(view->toWorld(QPointF(320, 300)).x(), 4800, 1e-9);
    const QPointF back = view->toPixel(QPointF(2400, 3000));
    EXPECT_NEAR(back.x(), 200, 1e-9);
    EXPECT_NEAR(back.y(), 150, 1e-9);
}

TEST_F(CanvasViewTest, MouseEventsArriveInCanvasUnits)
{
    drawing.viewWidth = 480;
    drawing.viewHeight = 600;
    drawing.viewOffsetX = 0;
    drawing.viewOffsetY = 100;
    QSignalSpy pressed(view.get(), &CanvasView::mousePressed);
    QSignalSpy released(view.get(), &CanvasView::mouseReleased);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(48, 50));
    ASSERT_EQ(pressed.size(), 1);
    ASSERT_EQ(released.size(), 1);
    const QPointF at = pressed[0][0].toPointF();
    EXPECT_NEAR(at.x(), 480, 1e-9);
    EXPECT_NEAR(at.y(), 1500, 1e-9);
}

TEST_F(CanvasViewTest, RectangleToolReportsTheDraggedCorners)
{
    drawing.viewWidth = 480;
    drawing.viewHeight = 600;
    drawing.viewOffsetX = 0;
    drawing.viewOffsetY = 0;
    view->createTool = 2;
    QSignalSpy dragged(view.get(), &CanvasView::rectangleDragged);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(10, 20));
    QTest::mouseMove(view->viewport(), QPoint(60, 80));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(60, 80));
    ASSERT_EQ(dragged.size(), 1);
    EXPECT_NEAR(dragged[0][0].toPointF().x(), 100, 1e-9);
    EXPECT_NEAR(dragged[0][1].toPointF().y(), 800, 1e-9);
    view->createTool = 0;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(dragged.size(), 1);
}

TEST_F(CanvasViewTest, WhileRedrawIsOffTheLastPictureStays)
{
    const QImage before = view->grab().toImage();
    drawing.addObject(ObjectType::Rectangle, 0, 0, 4800, 6000);
    drawing.current()->setFillStyle(FillFilled);
    drawing.current()->fillColor = 255;  // red
    drawing.redrawEnabled = false;
    EXPECT_EQ(view->grab().toImage(), before);
    drawing.redrawEnabled = true;
    const QImage after = view->grab().toImage();
    EXPECT_NE(after, before);
    EXPECT_EQ(after.pixelColor(200, 150), QColor(255, 0, 0));
}

TEST_F(CanvasViewTest, KeysBecomeSignals)
{
    QSignalSpy keys(view.get(), &CanvasView::keyPressed);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0][0].toInt(), int(Qt::Key_Delete));
}

} // namespace
} // namespace corvalis::canvas
