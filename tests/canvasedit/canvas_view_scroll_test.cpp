// Scrolling the drawing view by the user's scroll bar arrows and wheel: what the
// screen shows after each step equals a fresh paint of the whole window.
#include "tests/canvasedit/canvasedit_fixture.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace corvalis::test {
namespace {

// Pixels of two pictures that differ by more than anti-aliasing does.
int differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            n += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 48;
        }
    return n;
}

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
    const auto onScreen = [&] {
        QApplication::processEvents();
        const QPoint at = Canvo->viewport()->mapTo(host.get(), QPoint(0, 0));
        return host->screen()->grabWindow(host->winId(), at.x(), at.y(), Canvo->clientWidth(), Canvo->clientHeight())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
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
        EXPECT_LT(differing(scrolled, fresh), fresh.width() * fresh.height() / 1000) << "step " << i;
    }
    EXPECT_NE(d.viewOffsetX, startX);
    EXPECT_NE(d.viewOffsetY, startY);
}

} // namespace
} // namespace corvalis::test
