// Scrolling the drawing view by the user's scroll bar arrows and wheel: what the
// screen shows after each step equals a fresh paint of the whole window.
#include "tests/canvasedit/canvasedit_fixture.h"
#include "tests/support/qt/ScreenPixels.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace corvalis::test {
namespace {

TEST_F(CanvasEditTest, ScrolledViewShowsWhatAFreshPaintShows)
{
    canvas::Drawing& d = mainCanvas();
    for (int i = 0; i < 14; ++i) {
        d.addObject(canvas::ObjectType::Ellipse, 300 * i, 400 * i, 300 * i + 800, 400 * i + 500);
        d.current()->setFillStyle(i % 2 ? canvas::FillFilled : canvas::FillHollow);
        d.current()->fillColor = 0x3050A0 * (i + 1) & 0xFFFFFF;
        d.addObject(canvas::ObjectType::Text, 300 * i + 100, 400 * i + 100, 300 * i + 100, 400 * i + 100);
        d.current()->text = "Boring B-" + std::to_string(i) + "\r\nsilty sand";
        d.current()->setTextHeight(-90);
        d.current()->underline = i % 3 == 0;
    }
    Canvo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Canvo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    d.viewWidth *= 4;
    d.viewHeight *= 4;
    d.viewOffsetX = 300;
    d.viewOffsetY = 900;
    Canvo->refresh();
    QApplication::processEvents();

    // What the window system shows of the view (the moved pixels and the painted strip).
    const auto onScreen = [&] { return shownOnScreen(Canvo->viewport()); };
    QScrollBar* across = Canvo->horizontalScrollBar();
    QScrollBar* down = Canvo->verticalScrollBar();
    const auto wheel = [&](int dy) {
        const QPointF at(100, 100);
        QWheelEvent e(at, Canvo->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(Canvo->viewport(), &e);
    };
    // Steps one at a time, as a user clicks, each painted before the next; enough of
    // them each way that the kept picture's origin wraps around its edges.
    const auto repeat = [](int times, const std::function<void()>& step) {
        return [=] {
            for (int i = 0; i < times; ++i) {
                step();
                QApplication::processEvents();
            }
        };
    };
    const std::vector<std::function<void()>> steps = {
        repeat(30, [&] { across->triggerAction(QAbstractSlider::SliderSingleStepAdd); }),
        repeat(40, [&] { down->triggerAction(QAbstractSlider::SliderSingleStepAdd); }),
        repeat(2, [&] { wheel(-120); }),
        repeat(9, [&] { across->triggerAction(QAbstractSlider::SliderSingleStepSub); }),
        repeat(7, [&] { down->triggerAction(QAbstractSlider::SliderSingleStepSub); }),
        repeat(3, [&] { wheel(120); }),
    };
    const double startX = d.viewOffsetX, startY = d.viewOffsetY;
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        const QImage scrolled = onScreen();
        Canvo->refresh();
        const QImage fresh = onScreen();
        ASSERT_FALSE(fresh.isNull());
        EXPECT_LT(differingPixels(scrolled, fresh), fresh.width() * fresh.height() / 1000) << "step " << i;
    }
    EXPECT_NE(d.viewOffsetX, startX);
    EXPECT_NE(d.viewOffsetY, startY);
}

// The wheel moves the view between the page's first edge and its far edge standing
// WheelMargin pixels into the window; an offset beyond them may only come back.
TEST(CanvasViewWheel, StopsAtThePageEdgesAndTheirMargin)
{
    const int m = canvas::CanvasView::WheelMargin;
    struct Row {
        double offset, move, size;
        int client;
        double expected;
    };
    const Row rows[] = {
        {100, 60, 2000, 500, 160},                   // inside the page
        {1400, 300, 2000, 500, 1500 + m},            // stops at the foot
        {10, -300, 2000, 500, -m},                   // stops at the head
        {0.4, -300, 2000, 500, -m},                  // also from a fraction
        {-50, 5, 400, 500, -45},                     // a page smaller than the window
        {-50, 300, 400, 500, -m},                    //   its head margin at most
        {-50, -300, 400, 500, 400 - 500 + m},        //   and its foot's
        {-300, -30, 2000, 500, -300},                // beyond already: no further
        {-300, 30, 2000, 500, -270},                 //   but back
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(canvas::CanvasView::wheelLimited(r.offset, r.move, r.size, r.client), r.expected)
            << r.offset << " " << r.move;
}

} // namespace
} // namespace corvalis::test
