// The view's first picture painted ahead, on threads of their own, while the window is on
// its way to the screen: the first paint shows exactly what the view paints itself, and
// a page, view or window changed in between is shown as it stands then.
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/view/CanvasView.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace corvalis::canvas {
namespace {

// An 8 x 8 checker as a pattern file's bytes.
std::string checkerBmp()
{
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixelColor(x, y, (x + y) % 2 ? QColor(30, 90, 30) : QColor(230, 230, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "BMP");
    return bytes.toStdString();
}

// A log-like page: a title, soil names in three styles down the page (across the
// threads' bands of rows), boxes, a polygon, an ellipse and two pattern fills, one
// of which the view shows with another picture (a pattern whose file is gone).
void buildPage(Drawing& d)
{
    d.setPageExtent(4800, 6000);
    d.setWorld(0, 0, 4800, 6000);
    d.addObject(ObjectType::Text, 300, 200, 300, 200);
    d.current()->text = "LOG OF BORING B-1 (A)";
    d.current()->setTextHeight(-220);
    d.current()->bold = true;
    const char* names[] = {"Silty SAND (SM)", "Lean CLAY with sand", "Well-graded GRAVEL", "AVG WAVE Ty. fi"};
    for (int i = 0; i < 24; ++i) {
        const int y = 500 + 220 * i;
        d.addObject(ObjectType::Rectangle, 250, y - 20, 4550, y + 200);
        d.addObject(ObjectType::Text, 1400, y, 1400, y);
        d.current()->text = std::string(names[i % 4]) + ", moist, " + std::to_string(i * 1.5) + " m";
        d.current()->setTextHeight(-(100 + 7 * (i % 5)));
        d.current()->italic = i % 3 == 1;
        d.current()->bold = i % 3 == 2;
    }
    const std::string bmp = checkerBmp();
    for (int i = 0; i < 2; ++i) {
        d.addObject(ObjectType::Rectangle, 300, 700 + 2400 * i, 1200, 2600 + 2400 * i);
        d.current()->fillStyle = FillPattern;
        d.current()->fillPicture = Picture::fromBytes(i ? "GONE.BMP" : "SM.BMP", bmp);
    }
    d.addObject(ObjectType::Polygon, 0, 0, 0, 0);
    d.setObjectPoints({{3000, 5200}, {4400, 5300}, {3600, 5900}});
    d.current()->setFillStyle(FillFilled);
    d.current()->fillColor = 0x20C0F0;
    d.addObject(ObjectType::Ellipse, 3900, 300, 4500, 700);
}

QImage goneMarker()
{
    QImage marker(4, 4, QImage::Format_RGB32);
    marker.fill(QColor(255, 0, 0));
    return marker;
}

// A view of `drawing` in a window of `size`, shown and not yet painted.
std::unique_ptr<CanvasView> shownView(Drawing& drawing, QSize size)
{
    auto view = std::make_unique<CanvasView>(drawing);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->shownFill = [](const Object& o) { return o.fillPicture.name == "GONE.BMP" ? goneMarker() : QImage(); };
    view->patternDetail = [](const Object&) {
        QImage detail(64, 64, QImage::Format_RGB32);
        detail.fill(QColor(0, 0, 255));
        return detail;
    };
    view->resize(size);
    view->show();
    return view;
}

// What the view paints itself for the page as it stands: a repaint of the whole window.
QImage paintedAfresh(CanvasView& view)
{
    view.refresh();
    return view.viewport()->grab().toImage();
}

int pixelsOf(const QImage& img, QColor colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == colour;
    return n;
}

int darkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y).lightness() < 80;
    return n;
}

TEST(CanvasViewFirstPictureTest, PaintedAheadItIsWhatTheViewPaintsItself)
{
    struct Case {
        QSize window;
        double offsetX, offsetY, width;   // width 0: the page fitted to the window
    };
    const Case cases[] = {
        {{400, 300}, 0, 0, 0},       // the page fitted, margins each side
        {{1000, 700}, 0, 0, 0},
        {{401, 77}, 0, 0, 0},        // too few rows to share out
        {{640, 480}, 130.5, 410.25, 1200},   // zoomed in, scrolled to part pixels
    };
    for (const Case& c : cases) {
        Drawing drawing;
        buildPage(drawing);
        if (c.width > 0) {
            drawing.viewWidth = c.width;
            drawing.viewHeight = c.width * 6000 / 4800;
            drawing.viewOffsetX = c.offsetX;
            drawing.viewOffsetY = c.offsetY;
        }
        auto view = shownView(drawing, c.window);
        view->paintAhead();
        const QImage first = view->viewport()->grab().toImage();
        const QImage fresh = paintedAfresh(*view);
        ASSERT_EQ(first.size(), c.window);
        EXPECT_TRUE(first == fresh) << c.window.width() << "x" << c.window.height();
        // The page is there: its texts, and the gone pattern's marker chosen beforehand.
        EXPECT_GT(darkPixels(first), 200) << c.window.width();
        EXPECT_GT(pixelsOf(first, QColor(255, 0, 0)), 20) << c.window.width();
    }
}

TEST(CanvasViewFirstPictureTest, WhatChangedBeforeTheFirstPaintIsShown)
{
    struct Case {
        const char* what;
        void (*change)(Drawing&, CanvasView&);
    };
    const Case cases[] = {
        {"an object added",
         [](Drawing& d, CanvasView& v) {
             d.addObject(ObjectType::Rectangle, 2000, 2000, 3000, 3000);
             d.current()->setFillStyle(FillFilled);
             d.current()->fillColor = 0xFF00FF;
             v.refresh();
         }},
        {"a scroll", [](Drawing& d, CanvasView&) { d.viewOffsetY += 37; }},
        {"a zoom", [](Drawing& d, CanvasView&) {
             d.viewWidth *= 1.5;
             d.viewHeight *= 1.5;
         }},
        {"a resize", [](Drawing&, CanvasView& v) { v.resize(450, 330); }},
        // Zoomed in past the pattern's pixels: the full pattern, which only the program's
        // thread makes, is drawn.
        {"a zoom past the pattern's pixels", [](Drawing& d, CanvasView&) {
             d.viewWidth = 4800;
             d.viewHeight = 6000;
             d.viewOffsetX = 250;
             d.viewOffsetY = 650;
         }},
    };
    for (const Case& c : cases) {
        for (const bool before : {false, true}) {
            // The change comes after the picture was begun, or before (the zoom past the
            // pattern's pixels then leaves it unfinished).
            Drawing drawing;
            buildPage(drawing);
            auto view = shownView(drawing, QSize(400, 300));
            if (before) {
                view->fitPage();
                c.change(drawing, *view);
                view->paintAhead();
            } else {
                view->paintAhead();
                c.change(drawing, *view);
            }
            const QImage first = view->viewport()->grab().toImage();
            const QImage fresh = paintedAfresh(*view);
            EXPECT_TRUE(first == fresh) << c.what << (before ? ", before" : ", after");
        }
    }
    // The cases show what they change.
    Drawing drawing;
    buildPage(drawing);
    auto view = shownView(drawing, QSize(400, 300));
    view->paintAhead();
    cases[0].change(drawing, *view);
    EXPECT_GT(pixelsOf(view->viewport()->grab().toImage(), QColor(255, 0, 255)), 100);
    drawing.viewWidth = 4800;
    drawing.viewHeight = 6000;
    drawing.viewOffsetX = 250;
    drawing.viewOffsetY = 650;
    EXPECT_GT(pixelsOf(paintedAfresh(*view), QColor(0, 0, 255)), 1000);
}

} // namespace
} // namespace corvalis::canvas
