// Pattern fills zoomed in on screen: drawn from the full-resolution pattern, sharp,
// instead of the enlarged pixels of the 25-pixel screen copy.
#include "tests/drawing/fills_support.h"

#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "tests/support/TestSupport.h"

#include <QPainter>

namespace corvalis::test {
namespace {

class FillsZoomTest : public FillFolderTest {
protected:
    // One pattern-filled rectangle as the fill commands leave it, with the print
    // bitmap of the pattern in the fill folder.
    void SetUp() override
    {
        FillFolderTest::SetUp();
        const std::string shipped = std::string(CORVALIS_PROGRAM_DIR) + "/fills/";
        ASSERT_TRUE(exists(shipped + "GW.bmp")) << "build the fill_patterns target";
        std::filesystem::copy_file(shipped + "GW.bmp", fills + "GW.bmp");
        full = image(fills + "GW.bmp").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(full.width(), canvas::PatternTileUnits);
        FPF("GW");
        drawing.setPageExtent(3000, 3000);
        drawing.addObject(canvas::ObjectType::Rectangle, 0, 0, 3000, 3000);
        canvas::Object& o = *drawing.current();
        o.lineStyle = canvas::LineNone;
        o.setFillPicture(canvas::Picture::fromFile(fills + fillstate().CurrentFill));
        o.setAttribute("Fill", "GW.bmp");
        o.setAttribute("Color", "16777215");
    }

    // The page's top-left 600 x 600 units painted at `pixelsPerUnit`.
    QImage paint(double pixelsPerUnit, bool detail, long colour = 16777215)
    {
        drawing.current()->setAttribute("Color", std::to_string(colour));
        const int side = static_cast<int>(600 * pixelsPerUnit);
        QImage img(side, side, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        canvas::RenderOptions options;
        options.source = QRectF(0, 0, 600, 600);
        options.target = QRectF(0, 0, side, side);
        if (detail)
            options.patternDetail = [](const canvas::Object& o) { return fillDetailImage(o); };
        canvas::render(drawing, p, options);
        return img;
    }

    static int greys(const QImage& img)
    {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int g = qGray(img.pixel(x, y));
                n += g > 40 && g < 215;
            }
        return n;
    }

    canvas::Drawing drawing;
    QImage full;
};

TEST_F(FillsZoomTest, ZoomedInPatternIsThePrintBitmapPixelForPixel)
{
    // Six screen pixels to each pixel of the screen copy: one tile is 150 pixels, as
    // many as the print bitmap has.
    const QImage shown = paint(1.0, true);
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differ += (qGray(shown.pixel(x, y)) < 128) != (qGray(full.pixel(x % 150, y % 150)) < 128);
    EXPECT_LT(differ, shown.width() * shown.height() / 200);
    EXPECT_EQ(greys(shown), 0);

    // The enlarged screen copy is what the view showed before: grey and blocky.
    const QImage enlarged = paint(1.0, false);
    EXPECT_GT(greys(enlarged), shown.width() * shown.height() / 50);
    shown.save(QString::fromStdString(testOutputFolder() + "/fill_zoom_sharp.png"), "PNG");
    enlarged.save(QString::fromStdString(testOutputFolder() + "/fill_zoom_enlarged_copy.png"), "PNG");

    // Closer still (four screen pixels to a print pixel), the rings stay black and white.
    EXPECT_EQ(greys(paint(4.0, true)), 0);
}

TEST_F(FillsZoomTest, BetweenScreenAndPrintSizeThePatternIsReducedSmoothly)
{
    // 60 pixels a tile: the print bitmap reduced, its ink kept (no rings broken into
    // dots by dropped pixel rows), close to the share of ink of the print bitmap.
    auto ink = [](const QImage& img) {
        double sum = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                sum += 255 - qGray(img.pixel(x, y));
        return sum / (255.0 * img.width() * img.height());
    };
    const QImage shown = paint(0.4, true);
    EXPECT_NEAR(ink(shown), ink(full), 0.02);
}

TEST_F(FillsZoomTest, ColouredAndMissingFillsKeepTheirLookWhenZoomed)
{
    // A coloured fill: the pattern's white shows the colour (red), its ink stays black.
    const QImage red = paint(1.0, true, 255);
    int reds = 0, blacks = 0;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x) {
            const QRgb c = red.pixel(x, y) & 0xFFFFFF;
            reds += c == (qRgb(255, 0, 0) & 0xFFFFFF);
            blacks += c == 0;
        }
    EXPECT_EQ(reds + blacks, red.width() * red.height());
    EXPECT_GT(blacks, 0);

    // A missing pattern's marker: grey with red diagonals, drawn sharp.
    canvas::Object& o = *drawing.current();
    o.setFillPicture(missingPatternPicture());
    o.setAttribute("Fill", "SPX.bmp");
    const QImage marker = paint(2.0, true);
    EXPECT_EQ(marker.pixel(150, 150) & 0xFFFFFF, qRgb(220, 0, 0) & 0xFFFFFF);   // where the diagonals cross
    EXPECT_EQ(marker.pixel(150, 20) & 0xFFFFFF, qRgb(214, 214, 214) & 0xFFFFFF);
}

} // namespace
} // namespace corvalis::test
