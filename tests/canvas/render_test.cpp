// The renderer: a test page with every line style and width, texts at each
// alignment, anchor and angle, a pattern fill and a white-transparent picture,
// saved as a PNG for a person to look at and checked by pixel probes; a text on a page
// stretched far out of shape.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/Renderer.h"
#include "tests/support/TestSupport.h"

using namespace corvalis::canvas;

namespace {

// Renders need a Qt application for fonts.
QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "test_canvas";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)a;
    return *static_cast<QGuiApplication*>(QGuiApplication::instance());
}

constexpr double kScale = 0.5;   // pixels per unit of the test page (300 dots per inch)
constexpr Rgb kRed = 255;
constexpr Rgb kBlue = 16711680;

Picture bitmap(const QImage& image, const char* name)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "BMP");
    return Picture::fromBytes(name, bytes.toStdString());
}

// A 2 x 2 checker: black top-left and bottom-right.
Picture checker()
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(0, 0, qRgb(0, 0, 0));
    img.setPixel(1, 1, qRgb(0, 0, 0));
    return bitmap(img, "checker.bmp");
}

// Left pixel white, right pixel blue.
Picture whiteBlue()
{
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 255, 255));
    img.setPixel(1, 0, qRgb(0, 0, 255));
    return bitmap(img, "symbol.bmp");
}

int addText(Drawing& d, int x, int y, const std::string& text, int h, int v, double angle = 0, double height = -60)
{
    const int id = d.addObject(ObjectType::Text, x, y, x, y);
    Object& t = *d.current();
    t.text = text;
    t.hAlign = h;
    t.vAlign = v;
    t.angle = angle;
    t.setTextHeight(height);
    return id;
}

void cross(Drawing& d, int x, int y)
{
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        d.addObject(ObjectType::Line, x - 20 * dx, y - 20 * dy, x + 20 * dx, y + 20 * dy);
        d.current()->lineColor = kRed;
        d.current()->lineWidth = 0;
    }
}

struct Ids {
    int anchors[3][3];
    int rotated90;
    int negativeHeight, positiveHeight;
    int plain, bold;
    int decor[4];   // spaced texts: plain, underlined, struck through, red with both
};

Drawing testPage(Ids& ids)
{
    Drawing d;
    d.defaults().vAlign = 0;
    // Line styles 0..6 at width 4, then widths 0..20 solid.
    for (int s = 0; s <= 6; ++s) {
        addText(d, 300, 300 + 100 * s, "style " + std::to_string(s), 0, 1);
        d.addObject(ObjectType::Line, 800, 300 + 100 * s, 2200, 300 + 100 * s);
        d.current()->lineStyle = s;
    }
    for (int w = 0; w <= 5; ++w) {
        addText(d, 2500, 300 + 100 * w, "width " + std::to_string(4 * w), 0, 1);
        d.addObject(ObjectType::Line, 3000, 300 + 100 * w, 4400, 300 + 100 * w);
        d.current()->lineWidth = 4 * w;
    }
    // Texts at every alignment and anchor, each on a red cross.
    const char* hn[] = {"left", "centre", "right"};
    const char* vn[] = {"top", "middle", "bottom"};
    for (int v = 0; v < 3; ++v)
        for (int h = 0; h < 3; ++h) {
            const int x = 800 + 1500 * h, y = 1300 + 250 * v;
            cross(d, x, y);
            ids.anchors[h][v] = addText(d, x, y, std::string(hn[h]) + "/" + vn[v], h, v);
        }
    // Angles about one point.
    cross(d, 1000, 2700);
    for (int a : {0, 45, 90, 180, 270})
        addText(d, 1000, 2700, "  angle " + std::to_string(a), 0, 1, a);
    ids.rotated90 = d.find(d.currentId() - 2)->id;
    // Height sign, bold and italic.
    ids.negativeHeight = addText(d, 2600, 2300, "Hg -200", 0, 0, 0, -200);
    ids.positiveHeight = addText(d, 2600, 2600, "Hg +200", 0, 0, 0, 200);
    ids.plain = addText(d, 2600, 2900, "Plain text", 0, 0, 0, -100);
    ids.bold = addText(d, 2600, 3100, "Plain text", 0, 0, 0, -100);
    d.current()->bold = true;
    addText(d, 2600, 3300, "Italic text", 0, 0, 0, -100);
    d.current()->italic = true;
    addText(d, 2600, 3500, "Bold italic, Times", 0, 0, 0, -100);
    d.current()->bold = d.current()->italic = true;
    d.current()->fontName = "Times New Roman";

    // Underline and strikethrough cross the blanks between letters; a text colour.
    for (int i = 0; i < 4; ++i) {
        ids.decor[i] = addText(d, 300 + 1100 * i, 5600, "i      i", 0, 0, 0, -100);
        d.current()->underline = i == 1 || i == 3;
        d.current()->strikethrough = i == 2 || i == 3;
        if (i == 3)
            d.current()->textColor = kRed;
    }

    // A pattern fill on tile boundaries, a solid fill, shapes.
    d.addObject(ObjectType::Polygon, 0, 0, 0, 0);
    d.setObjectPoints({{600, 3900}, {1200, 3900}, {1200, 4500}, {600, 4500}});
    d.current()->setFillPicture(checker());
    d.addObject(ObjectType::Rectangle, 1500, 3900, 2100, 4500);
    d.current()->setFillStyle(FillFilled);
    d.current()->fillColor = 65280;
    d.addObject(ObjectType::RoundRect, 2400, 3900, 3000, 4500);
    d.addObject(ObjectType::Ellipse, 3300, 3900, 3900, 4500);
    d.current()->setFillStyle(FillFilled);
    d.current()->fillColor = 16776960;
    d.addObject(ObjectType::Arc, 900, 4700, 1200, 4850);   // apex first, bulging up
    d.setObjectPoints({{600, 4850}, {1200, 4850}});
    d.current()->lineWidth = 8;

    // A white-transparent picture over red, and an opaque one beside it.
    for (int mode : {0, 1}) {
        const int x = 1500 + 1200 * mode;
        d.addObject(ObjectType::Rectangle, x, 4700, x + 900, 5300);
        d.current()->setFillStyle(FillFilled);
        d.current()->fillColor = kRed;
        d.current()->lineStyle = LineNone;
        d.addObject(ObjectType::Picture, x + 150, 4850, x + 750, 5150);
        d.current()->picture = whiteBlue();
        d.current()->pictureBackMode = mode;
    }
    return d;
}

QColor px(const QImage& img, double ux, double uy)
{
    return img.pixelColor(int(ux * kScale), int(uy * kScale));
}

bool dark(const QColor& c)
{
    return c.red() < 96 && c.green() < 96 && c.blue() < 96;
}

// Bounding box, in units, of the dark pixels inside a region given in units.
QRectF ink(const QImage& img, const QRectF& units)
{
    int x1 = INT32_MAX, y1 = INT32_MAX, x2 = -1, y2 = -1;
    for (int y = int(units.top() * kScale); y < int(units.bottom() * kScale); ++y)
        for (int x = int(units.left() * kScale); x < int(units.right() * kScale); ++x)
            if (dark(img.pixelColor(x, y))) {
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
    if (x2 < 0)
        return {};
    return QRectF(QPointF(x1 / kScale, y1 / kScale), QPointF((x2 + 1) / kScale, (y2 + 1) / kScale));
}

int inkCount(const QImage& img, const QRectF& units)
{
    int n = 0;
    for (int y = int(units.top() * kScale); y < int(units.bottom() * kScale); ++y)
        for (int x = int(units.left() * kScale); x < int(units.right() * kScale); ++x)
            n += dark(img.pixelColor(x, y));
    return n;
}

class CanvasRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        page = testPage(ids);
        image = renderImage(page, int(4800 * kScale), int(6300 * kScale));
        ASSERT_FALSE(image.isNull());
    }
    Ids ids{};
    Drawing page;
    QImage image;
};

} // namespace

TEST_F(CanvasRender, SavesTheTestPage)
{
    const std::string file = corvalis::test::testOutputFolder() + "/canvas_test_page.png";
    std::string error;
    ASSERT_TRUE(exportImage(page, file, int(4800 * kScale), int(6300 * kScale), ImageFormat::Png, &error)) << error;
    QImage back(QString::fromStdString(file));
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixelColor(10, 10), QColor(Qt::white));

    // A close-up of the anchored texts (2 pixels per unit) for a person to look at.
    QImage detail(2 * 3400, 2 * 700, QImage::Format_RGB32);
    detail.fill(Qt::white);
    QPainter p(&detail);
    RenderOptions options;
    options.source = QRectF(500, 1150, 3400, 700);
    options.target = QRectF(detail.rect());
    render(page, p, options);
    p.end();
    EXPECT_TRUE(detail.save(QString::fromStdString(corvalis::test::testOutputFolder() + "/canvas_test_texts.png")));
}

TEST_F(CanvasRender, LineStylesAndWidths)
{
    // Row y of style s is 300 + 100 s; lines run from x 800.
    EXPECT_TRUE(dark(px(image, 1000, 300)));                // solid
    EXPECT_TRUE(dark(px(image, 800 + 24, 400)));            // long dash: 48 on
    EXPECT_FALSE(dark(px(image, 800 + 60, 400)));           // then 24 off
    EXPECT_TRUE(dark(px(image, 800 + 4, 500)));             // dot: 8 on
    EXPECT_FALSE(dark(px(image, 800 + 16, 500)));           // 16 off
    EXPECT_EQ(inkCount(image, QRectF(800, 780, 1400, 40)), 0);   // style 5: nothing
    EXPECT_TRUE(dark(px(image, 800 + 15, 900)));            // short dash: 30 on
    EXPECT_FALSE(dark(px(image, 800 + 45, 900)));           // 30 off

    // Width 0 still shows one pixel; width 20 is 20 units (10 pixels) thick.
    const QRectF hair = QRectF(3500, 280, 100, 40);
    bool shown = false;
    for (int y = int(hair.top() * kScale); y < int(hair.bottom() * kScale); ++y)
        shown = shown || px(image, 3550, y / kScale).lightness() < 200;
    EXPECT_TRUE(shown);
    const QRectF thick = ink(image, QRectF(3500, 750, 100, 100));
    EXPECT_NEAR(thick.height(), 20, 2.5);
}

TEST_F(CanvasRender, TextAlignmentsAndAnchors)
{
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v) {
            const Object& t = *page.find(ids.anchors[h][v]);
            const QRectF e = textExtent(t);
            const double x = t.bounds.x1, y = t.bounds.y1;
            SCOPED_TRACE("h " + std::to_string(h) + " v " + std::to_string(v));
            if (h == 0) EXPECT_NEAR(e.left(), x, 8);
            if (h == 1) EXPECT_NEAR(e.center().x(), x, 8);
            if (h == 2) EXPECT_NEAR(e.right(), x, 8);
            // Extents follow the letters; the cell (ascent, descent) is a little larger.
            if (v == 0) { EXPECT_GE(e.top(), y); EXPECT_LT(e.top(), y + 25); }
            if (v == 1) EXPECT_NEAR(e.center().y(), y, 12);
            if (v == 2) { EXPECT_LE(e.bottom(), y); EXPECT_GT(e.bottom(), y - 25); }
            // The painted letters sit where the outline says.
            const QRectF painted = ink(image, e.adjusted(-30, -30, 30, 30));
            EXPECT_NEAR(painted.center().x(), e.center().x(), 6);
            EXPECT_NEAR(painted.center().y(), e.center().y(), 6);
        }
}

TEST_F(CanvasRender, AnglesHeightsAndStyles)
{
    const QRectF vertical = textExtent(*page.find(ids.rotated90));
    EXPECT_GT(vertical.height(), 3 * vertical.width());
    EXPECT_LT(vertical.bottom(), 2700 + 5);   // 90 degrees turns the text upward
    EXPECT_NEAR(vertical.center().x(), 1000, 12);   // centred on its point across the line

    // A negative height is the character height, a positive one the whole cell.
    const double neg = textExtent(*page.find(ids.negativeHeight)).height();
    const double pos = textExtent(*page.find(ids.positiveHeight)).height();
    EXPECT_GT(neg, pos * 1.05);
    EXPECT_LT(pos, 200);

    const QRectF plainBox = textExtent(*page.find(ids.plain));
    const QRectF boldBox = textExtent(*page.find(ids.bold));
    EXPECT_GT(inkCount(image, boldBox), inkCount(image, plainBox) * 1.2);

    EXPECT_EQ(fontFamilyFor("Arial"), "Liberation Sans");
    EXPECT_EQ(QFontInfo(QFont(fontFamilyFor("ARIAL"))).family(), "Liberation Sans");
}

TEST_F(CanvasRender, UnderlineStrikethroughAndColourOfTexts)
{
    // Between the two letters only the decorations paint: underline low, strike high.
    const auto blankColumns = [&](int i) { return QRectF(page.find(ids.decor[i])->bounds.x1 + 60, 5600, 90, 0); };
    const auto upper = [&](int i) { return inkCount(image, blankColumns(i).adjusted(0, 20, 0, 75)); };
    const auto lower = [&](int i) { return inkCount(image, blankColumns(i).adjusted(0, 80, 0, 125)); };
    EXPECT_EQ(upper(0) + lower(0), 0);
    EXPECT_GT(lower(1), 40);
    EXPECT_EQ(upper(1), 0);
    EXPECT_GT(upper(2), 40);
    EXPECT_EQ(lower(2), 0);
    // The red text: both lines, in red.
    int red = 0;
    const QRectF both = blankColumns(3).adjusted(0, 20, 0, 125);
    for (int y = int(both.top() * kScale); y < int(both.bottom() * kScale); ++y)
        for (int x = int(both.left() * kScale); x < int(both.right() * kScale); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(red, 80);
}

// A text's width factor narrows or widens its glyphs about its anchor; a negative one
// mirrors it to the other side of the anchor, in the painting and in the box a click
// and the view look at alike.
TEST(CanvasRenderWidthFactor, NarrowsStretchesAndMirrorsAboutTheAnchor)
{
    app();
    Drawing d;
    addText(d, 1200, 600, "Silty SAND", 0, 3, 0, -120);
    const int narrow = addText(d, 1200, 1200, "Silty SAND", 0, 3, 0, -120);
    d.find(narrow)->widthFactor = 0.5;
    const int mirrored = addText(d, 1200, 1800, "Silty SAND", 0, 3, 0, -120);
    d.find(mirrored)->widthFactor = -1;
    const QImage img = renderImage(d, int(4800 * kScale), int(6300 * kScale));
    const QRectF a = ink(img, QRectF(0, 400, 4800, 250));
    const QRectF b = ink(img, QRectF(0, 1000, 4800, 250));
    const QRectF c = ink(img, QRectF(0, 1600, 4800, 250));
    EXPECT_NEAR(a.left(), 1200, 20);
    EXPECT_NEAR(b.left(), 1200, 20);
    EXPECT_NEAR(b.width(), a.width() / 2, 12);
    // Mirrored: as wide, on the left of its anchor, the "S" reading backwards last.
    EXPECT_NEAR(c.right(), 1200, 20);
    EXPECT_NEAR(c.width(), a.width(), 12);
    EXPECT_NEAR(textExtent(*d.find(mirrored)).right(), 1200, 20);
    EXPECT_TRUE(paintedBox(*d.find(mirrored)).contains(c));
    EXPECT_EQ(objectAt(d, QPointF(c.center().x(), 1750), 5), mirrored);
}

// Pixels (out of all) where two pictures differ by more than a trace of anti-aliasing.
int differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            n += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 96;
        }
    return n;
}

TEST_F(CanvasRender, TextsShapedOnceLookAsTextsShapedEachTime)
{
    const auto paint = [&](TextLayoutCache* cache) {
        QImage img(image.size(), QImage::Format_RGB32);
        QPainter p(&img);
        RenderOptions options;
        options.target = QRectF(img.rect());
        options.textLayouts = cache;
        render(page, p, options);
        return img;
    };
    TextLayoutCache cache;
    EXPECT_LT(differing(paint(&cache), image), 40);
    // A text changed after it was shaped is shaped again; a moved one only moves.
    Object& t = *page.find(ids.anchors[1][1]);
    t.text = "centre/middle\r\nsecond line";
    t.underline = true;
    page.find(ids.plain)->moveBy(300, 40);
    page.find(ids.bold)->setTextHeight(150);
    image = renderImage(page, image.width(), image.height());
    EXPECT_LT(differing(paint(&cache), image), 40);
}

// A text over a fill reads where it carries a halo: it stands on white the size of its
// painted box (and a hair more), and the fill around that box stays as it was.
TEST(CanvasRenderHalo, ATextWithAHaloStandsOnWhiteOverAFill)
{
    app();
    Drawing d;
    d.addObject(ObjectType::Rectangle, 200, 200, 2200, 800);
    d.current()->setFillStyle(FillFilled);
    d.current()->fillColor = 0;
    const int plain = addText(d, 300, 500, "BH-12 (MW3)", 0, 1, 0, -100);
    const int haloed = addText(d, 1200, 500, "BH-12 (MW3)", 0, 1, 0, -100);
    d.current()->setAttribute("halo", "1");
    const QImage image = renderImage(d, int(4800 * kScale), int(6300 * kScale));
    ASSERT_FALSE(image.isNull());
    const auto light = [&](const QRectF& r) {
        int n = 0;
        for (int y = int(r.top() * kScale); y < int(r.bottom() * kScale); ++y)
            for (int x = int(r.left() * kScale); x < int(r.right() * kScale); ++x)
                n += !dark(image.pixelColor(x, y));
        return n;
    };
    const QRectF a = textExtent(*d.find(plain)), b = textExtent(*d.find(haloed));
    EXPECT_EQ(light(a), 0);  // black on black: struck out by the fill
    const int pixels = int(b.width() * kScale) * int(b.height() * kScale);
    EXPECT_GT(light(b), pixels / 3);  // the glyphs stand on white
    EXPECT_EQ(light(b.adjusted(-40, -40, 40, 40)) - light(b.adjusted(-8, -8, 8, 8)), 0);  // not beyond its box
}

TEST_F(CanvasRender, PatternTilesAtAFixedSize)
{
    // The 2 x 2 checker covers 150 x 150 units from the page corner: each bitmap pixel
    // is a 75-unit square, black at the top left of every tile.
    for (int tx = 600; tx < 1200; tx += 150)
        for (int ty = 3900; ty < 4500; ty += 150) {
            EXPECT_TRUE(dark(px(image, tx + 37, ty + 37))) << tx << "," << ty;
            EXPECT_FALSE(dark(px(image, tx + 112, ty + 37))) << tx << "," << ty;
            EXPECT_TRUE(dark(px(image, tx + 112, ty + 112))) << tx << "," << ty;
        }
    // The same pattern at another resolution has the same physical size.
    const QImage coarse = renderImage(page, 480, 630);
    EXPECT_LT(coarse.pixelColor(64, 394).lightness(), 96);   // unit (640, 3940)
    EXPECT_GT(coarse.pixelColor(71, 394).lightness(), 160);  // unit (715, 3940)

    // Print mode: a replacement bitmap is used for this rendering only.
    RenderOptions print;
    print.target = QRectF(0, 0, 480, 630);
    print.fillImage = [](const Object& o) {
        QImage solid(1, 1, QImage::Format_RGB32);
        solid.fill(Qt::blue);
        return o.fillPicture.name == "checker.bmp" ? solid : QImage();
    };
    QImage printed(480, 630, QImage::Format_RGB32);
    QPainter p(&printed);
    render(page, p, print);
    p.end();
    EXPECT_EQ(printed.pixelColor(71, 394), QColor(Qt::blue));
    for (const Object& o : page.objects())   // objects untouched
        if (o.type == ObjectType::Polygon)
            EXPECT_EQ(o.fillPicture.name, "checker.bmp");
}

TEST_F(CanvasRender, WhiteOfATransparentPictureShowsWhatLiesBehind)
{
    // Picture left half white, right half blue, over red.
    EXPECT_EQ(px(image, 1500 + 300, 5000), QColor(255, 0, 0));   // back mode 0: red shows
    EXPECT_EQ(px(image, 1500 + 600, 5000), QColor(0, 0, 255));
    EXPECT_EQ(px(image, 2700 + 300, 5000), QColor(255, 255, 255));   // opaque
    EXPECT_EQ(px(image, 2700 + 600, 5000), QColor(0, 0, 255));
    // Solid fill and the arc's apex.
    EXPECT_EQ(px(image, 1800, 4200), QColor(0, 255, 0));
    EXPECT_TRUE(dark(px(image, 900, 4700)));
}

TEST_F(CanvasRender, ClicksFindTheFrontmostPaintedObject)
{
    auto idOf = [&](ObjectType type) {
        for (const Object& o : page.objects())
            if (o.type == type)
                return o.id;
        return 0;
    };
    const int round = idOf(ObjectType::RoundRect);
    EXPECT_EQ(objectAt(page, {1800, 4200}, 10), idOf(ObjectType::Rectangle));   // filled inside
    EXPECT_EQ(objectAt(page, {2700, 4200}, 10), 0);                  // hollow inside
    EXPECT_EQ(objectAt(page, {2405, 4200}, 10), round);              // on its border
    EXPECT_EQ(objectAt(page, {900, 4702}, 10), idOf(ObjectType::Arc));   // its apex
    EXPECT_EQ(objectAt(page, {900, 4800}, 10), 0);                      // under the arc
    EXPECT_EQ(objectAt(page, {1500, 300}, 10), page.find(2)->id);    // the style 0 line
    EXPECT_EQ(objectAt(page, {2650, 2350}, 10), ids.negativeHeight);
    EXPECT_EQ(objectAt(page, {4000, 6000}, 10), 0);
}

namespace corvalis::canvas {
namespace {

// A page one unit wide stretched onto an image gives glyphs many thousand pixels
// wide and less than one high; the drawing still paints (Qt's glyph cache failed on it).
TEST(CanvasRenderExtremes, TextsOnAPageStretchedFarOutOfShape)
{
    app();
    Drawing d;
    ASSERT_TRUE(loadNativeFile(d, std::string(CORVALIS_FIXTURES) + "/canvas/stretched_page.vdf"));
    ASSERT_EQ(d.pageExtentX(), 1);
    EXPECT_FALSE(renderImage(d, 170, 220).isNull());

    // The view's kept layouts take the same way round for glyphs this large.
    QImage image(170, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    TextLayoutCache layouts;
    RenderOptions options;
    options.target = QRectF(0, 0, 170, 220);
    options.textLayouts = &layouts;
    render(d, painter, options);
    painter.end();
}

TEST(CanvasHitTest, TextsByTheirLineBoxesAndMarkersBeforeShapes)
{
    app(); // text boxes are measured with the real fonts
    Drawing d;
    // Two lines, left aligned at (1000, 1000), top at the point, 100 units high.
    d.defaults().vAlign = 0;
    const int text = d.addObject(ObjectType::Text, 1000, 1000, 1000, 1000);
    d.current()->text = "A long first line\r\nx";
    d.current()->setTextHeight(-100);
    const QRectF extent = textExtent(*d.current());
    ASSERT_GT(extent.width(), 500);
    EXPECT_EQ(objectAt(d, {1000 + extent.width() * 0.8, 1050}, 5), text);   // far from the anchor
    EXPECT_EQ(objectAt(d, {1005, 1150}, 5), text);                           // the short line
    EXPECT_EQ(objectAt(d, {1000 + extent.width() * 0.8, 1150}, 5), 0);       // beside it
    EXPECT_EQ(objectAt(d, {1000, 1400}, 5), 0);

    // A marker under the filled polygon built from it is still found first.
    const int marker = d.addObject(ObjectType::Ellipse, 2976, 2976, 3024, 3024);
    d.current()->setFillStyle(FillFilled);
    d.setAttribute("nodeselected", "F");
    const int polygon = d.addObject(ObjectType::Polygon, 0, 0, 0, 0);
    d.setObjectPoints({{3000, 3000}, {4000, 3000}, {3500, 4000}});
    d.current()->setFillStyle(FillFilled);
    EXPECT_EQ(objectAt(d, {3000, 3000}, 5), marker);
    EXPECT_EQ(objectAt(d, {3500, 3300}, 5), polygon);
}

} // namespace
} // namespace corvalis::canvas
