// The canvas view: placement of the page by the view fields, events in canvas units,
// the picture kept while redraw is off, selection handles and previews over the page.
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/view/CanvasView.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace corvalis::canvas {
namespace {

// Each test starts from a 4800 x 6000 page shown in a 400 x 300 window with no scroll bars, so the
// viewport is the whole window; a test may set the view fields before the first paint.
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
        // Runs the pending events so the shown window has its size and state before the test body
        // runs.
        QCoreApplication::processEvents();
    }
    Drawing drawing;
    std::unique_ptr<CanvasView> view;
};

// The page's 4:5 shape fitted to 300 rows is 240 pixels wide, centred with (400 - 240) / 2 = 80
// pixels each side, hence the offset -80: pixel 80 is unit 0, pixel 320 is unit 4800 and the
// window's centre (200, 150) is the page's centre (2400, 3000).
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

// 4800 units over 480 pixels is 10 units a pixel, and the offsets count in pixels: pixel (48, 50)
// becomes (48 * 10, (50 + 100) * 10) = (480, 1500).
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

// At 10 units a pixel the press at (10, 20) and the release at (60, 80) give corners (100, 200)
// and (600, 800); with the tool set back to 0 a click reports no rectangle.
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

// The first grab paints the fitted page; the red rectangle added while redraw is off must not show
// until redraw is on again, when the window's centre lies on it.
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

// The key goes to the view itself, not its viewport.
TEST_F(CanvasViewTest, KeysBecomeSignals)
{
    QSignalSpy keys(view.get(), &CanvasView::keyPressed);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0][0].toInt(), int(Qt::Key_Delete));
}

// Pixels of the aids' colour within `r` of the picture.
int aidPixels(const QImage& img, QRect r)
{
    int n = 0;
    // Clipping to the image keeps the scan in range for boxes around corners near an edge; QRect's
    // right and bottom are inclusive, hence the <= loops.
    r = r.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixelColor(x, y) == QColor(0, 120, 215))
                ++n;
    return n;
}

// 800 pixels for 4800 units is 6 units a pixel, so the text at (1000, 1400) starts near pixel
// (1000 / 6 - 100, 1400 / 6 - 200), about (67, 33); vAlign is set in the defaults before the
// object is added so the new text takes it.
TEST_F(CanvasViewTest, SelectedTextShowsItsBoxAndHandlesOnScreenOnly)
{
    drawing.viewWidth = 800;
    drawing.viewHeight = 1000;
    drawing.viewOffsetX = 100;
    drawing.viewOffsetY = 200;
    drawing.defaults().vAlign = 0;
    drawing.addObject(ObjectType::Text, 1000, 1400, 1000, 1400);
    drawing.current()->text = "Silty SAND";
    drawing.current()->setTextHeight(-150);
    drawing.setSelected(true);
    view->refresh();
    const QRectF extent = textExtent(*drawing.current());
    const QImage shot = view->viewport()->grab().toImage();
    shot.save(QString::fromStdString(corvalis::test::testOutputFolder() + "/corvalis_selected_text.png"));

    const QPoint tl = view->toPixel(extent.topLeft()).toPoint();
    const QPoint br = view->toPixel(extent.bottomRight()).toPoint();
    // A 13 x 13 box centred on each corner of the text's extent, six pixels each way, must hold
    // some handle pixels.
    for (const QPoint corner : {tl, QPoint(br.x(), tl.y()), br, QPoint(tl.x(), br.y())})
        EXPECT_GT(aidPixels(shot, QRect(corner - QPoint(6, 6), QSize(13, 13))), 10) << corner.x() << "," << corner.y();
    // The text itself is painted inside the box.
    int dark = 0;
    // The box corners come from the extent in pixels, so the dark pixels counted here lie inside
    // the selection box.
    for (int y = tl.y(); y <= br.y(); ++y)
        for (int x = tl.x(); x <= br.x(); ++x)
            dark += shot.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 20);

    // The renderer (print, export) paints no aid.
    QImage page(480, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        // The whole page is rendered into 480 x 600 pixels, 10 units a pixel, with the object
        // still selected.
        RenderOptions o;
        o.target = QRectF(0, 0, 480, 600);
        render(drawing, p, o);
    }
    EXPECT_EQ(aidPixels(page, page.rect()), 0);

    // Deselected: no aid on screen either; a preview outline shows while set.
    drawing.deselectAll();
    view->refresh();
    EXPECT_EQ(aidPixels(view->viewport()->grab().toImage(), QRect(0, 0, 400, 300)), 0);
    // The preview path is in page units, a band from (1000, 1600) to (2000, 2100).
    QPainterPath band;
    band.addRect(QRectF(1000, 1600, 1000, 500));
    view->setPreview(band);
    EXPECT_GT(aidPixels(view->viewport()->grab().toImage(), QRect(0, 0, 400, 300)), 50);
    // An empty path takes the preview off again.
    view->setPreview({});
    EXPECT_EQ(aidPixels(view->viewport()->grab().toImage(), QRect(0, 0, 400, 300)), 0);
}

// With the scroll bars on, 1920 pixels for 4800 units is 2.5 units a pixel, and the scroll bars
// change the view's place.
TEST_F(CanvasViewTest, ScrollingMovesTheKeptPictureAndPaintsTheNewStrip)
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    drawing.viewWidth = 1920;
    drawing.viewHeight = 2400;
    drawing.viewOffsetX = 500;
    drawing.viewOffsetY = 800;
    for (int i = 0; i < 12; ++i) {
        drawing.addObject(ObjectType::Rectangle, 300 * i, 200 * i, 300 * i + 900, 200 * i + 700);
        drawing.current()->setFillStyle(i % 2 ? FillFilled : FillHollow);
        // The product is masked to 24 bits, since * binds tighter than &: i = 0 gives 0x3050A0, i
        // = 1 gives 0x60A140.
        drawing.current()->fillColor = 0x3050A0 * (i + 1) & 0xFFFFFF;
        drawing.addObject(ObjectType::Text, 300 * i + 100, 200 * i + 100, 300 * i + 100, 200 * i + 100);
        drawing.current()->text = "Boring " + std::to_string(i);
        drawing.current()->setTextHeight(-120);
    }
    view->refresh();
    // This grab paints the picture that the scroll steps then move.
    view->viewport()->grab();
    // Right 37, down 23 and back up 50: each step moves what was painted.
    const std::pair<int, int> steps[] = {{37, 0}, {0, 23}, {-11, -50}};
    for (const auto& [dx, dy] : steps) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + dx);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + dy);
        const QImage scrolled = view->viewport()->grab().toImage();
        view->refresh();
        const QImage fresh = view->viewport()->grab().toImage();
        ASSERT_EQ(scrolled.size(), fresh.size());
        int differ = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x) {
                const QColor a = scrolled.pixelColor(x, y), b = fresh.pixelColor(x, y);
                // A pixel counts as different when its red, green and blue differences add up to
                // more than 24.
                differ += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24;
            }
        // Fewer than one pixel in 500 may differ between the moved picture and a full repaint.
        EXPECT_LT(differ, fresh.width() * fresh.height() / 500) << dx << "," << dy;
    }
}

} // namespace
} // namespace corvalis::canvas
