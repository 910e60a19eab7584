// The main window's view zoomed in on a pattern fill: the pattern is drawn from its
// full-resolution bitmap, sharp, not as the enlarged pixels of its screen copy.
#include "tests/app/AppFixture.h"

#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"

#include <QCoreApplication>

namespace corvalis::test {
namespace {

using FillZoomViewTest = AppTest;

TEST_F(FillZoomViewTest, ZoomedInFillStaysSharp)
{
    app::DrawArea& w = window();
    w.Canvo->setFixedSize(400, 300);
    w.Canvo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w.Canvo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w.show();
    QCoreApplication::processEvents();

    // A page filled with the shipped gravel pattern, as a fill command leaves it.
    FPF("GW");
    canvas::Drawing& d = mainCanvas();
    d.clear();
    d.setPageExtent(6000, 3000);
    d.setWorld(0, 0, 6000, 3000);
    d.addObject(canvas::ObjectType::Rectangle, 0, 0, 6000, 3000);
    canvas::Object& o = *d.current();
    o.lineStyle = canvas::LineNone;
    o.setFillPicture(canvas::Picture::fromFile(fillFile(fillstate().CurrentFill)));
    o.setAttribute("Fill", "GW.bmp");
    o.setAttribute("Color", "16777215");
    ASSERT_FALSE(o.fillPicture.empty());

    // One screen pixel a unit: a quarter-inch tile is 150 pixels, six to each pixel of
    // the 25-pixel screen copy.
    d.viewWidth = 6000;
    d.viewHeight = 3000;
    d.viewOffsetX = 0;
    d.viewOffsetY = 0;
    auto shot = [&] {
        w.Canvo->refresh();
        QCoreApplication::processEvents();
        return w.Canvo->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto greys = [](const QImage& img) {
        int n = 0, black = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int g = qGray(img.pixel(x, y));
                n += g > 40 && g < 215;
                black += g <= 40;
            }
        EXPECT_GT(black, img.width() * img.height() / 50);
        return n;
    };
    const QImage sharp = shot();
    const int area = sharp.width() * sharp.height();
    EXPECT_LT(greys(sharp), area / 200);

    // Without the full-resolution pattern the view shows the enlarged screen copy.
    w.Canvo->patternDetail = nullptr;
    EXPECT_GT(greys(shot()), area / 50);
}

} // namespace
} // namespace corvalis::test
