// The freehand tools draw what the palette shows: each shape takes the palette's
// pattern, fill colour and line colour as it is made, and the screen, the saved
// drawing, the PDF and the DXF all show that; a pattern gone from the fill folder
// shows as missing on the screen as on paper.
#include "tests/app/CanvasEditingWindowFixture.h"

#include "canvasedit/PaletteStrip.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/Dump.h"
#include "tests/support/qt/EventWait.h"

#include <QStringList>

#include <map>
#include <string>
#include <vector>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

// Mean colour of a rectangle of a picture, and the share of its pixels that are no
// shade of `colour` (colour times a factor 0..1, as black flecks on the colour are):
// the light halos a pattern recoloured only where it was pure white shows.
struct Colouring {
    double red = 0, green = 0, blue = 0;
    double foreign = 0;
};
Colouring colouring(const QImage& image, const QRect& r, QColor colour)
{
    Colouring c;
    int n = 0, foreign = 0;
    const double cr = colour.red(), cg = colour.green(), cb = colour.blue();
    const double norm = cr * cr + cg * cg + cb * cb;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QColor p = image.pixelColor(x, y);
            c.red += p.red();
            c.green += p.green();
            c.blue += p.blue();
            const double k = std::clamp((p.red() * cr + p.green() * cg + p.blue() * cb) / norm, 0.0, 1.0);
            const double off = std::abs(p.red() - k * cr) + std::abs(p.green() - k * cg) + std::abs(p.blue() - k * cb);
            foreign += off > 60;
            ++n;
        }
    if (n > 0) {
        c.red /= n;
        c.green /= n;
        c.blue /= n;
        c.foreign = double(foreign) / n;
    }
    return c;
}

QColor qcolour(long rgb) { return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)); }

// A hatch or outline of a DXF as ezdxf reads it: kind ("HATCH" or "OUTLINE"), pattern
// name, solid, colour and the box of its boundary (inches, y up).
struct DxfShape {
    std::string kind, pattern;
    bool solid = false;
    QColor colour;
    QRectF box;
};

std::vector<DxfShape> readDxfShapes(const std::string& path)
{
    static const char* script = R"(import sys, ezdxf
from ezdxf import bbox
doc = ezdxf.readfile(sys.argv[1])
def box(points):
    xs = [p[0] for p in points]; ys = [p[1] for p in points]
    return '%f %f %f %f' % (min(xs), min(ys), max(xs), max(ys))
def colour(e):
    rgb = e.rgb
    return '%d,%d,%d' % tuple(rgb) if rgb else '-1,-1,-1'
for h in doc.modelspace().query('HATCH'):
    pts = []
    for p in h.paths:
        if hasattr(p, 'vertices'):
            pts += [(v[0], v[1]) for v in p.vertices]
        else:
            for e in p.edges:
                pts += [(e.start[0], e.start[1]), (e.end[0], e.end[1])]
    print('HATCH', h.dxf.pattern_name or '-', int(h.dxf.solid_fill), colour(h), box(pts))
for l in doc.modelspace().query('LWPOLYLINE POLYLINE ELLIPSE CIRCLE'):
    b = bbox.extents([l])
    print('OUTLINE', '-', 0, colour(l), box([b.extmin, b.extmax]))
)";
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), QString::fromStdString(path)});
    EXPECT_TRUE(reader.waitForFinished(-1));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    std::vector<DxfShape> shapes;
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() != 8)
            continue;
        const QStringList rgb = f[3].split(QLatin1Char(','));
        DxfShape s;
        s.kind = f[0].toStdString();
        s.pattern = f[1].toStdString();
        s.solid = f[2] == QLatin1String("1");
        s.colour = rgb[0].toInt() < 0 ? QColor() : QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
        s.box = QRectF(QPointF(f[4].toDouble(), f[5].toDouble()), QPointF(f[6].toDouble(), f[7].toDouble()));
        shapes.push_back(s);
    }
    return shapes;
}

bool ezdxfInstalled()
{
    return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) == 0;
}

class EditingFillsTest : public CanvasEditingWindowTest {
protected:
    // Every test here reads the paper too: print goes into a PDF that pdftoppm reads.
    void SetUp() override
    {
        CanvasEditingWindowTest::SetUp();
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        if (!printToPdf())
            GTEST_SKIP() << "a printer is installed here";
    }

    // A single click on a palette object (its swatch name), acted on when the
    // palette's double-click wait has passed (its timer has fired).
    void palette(app::DrawArea& w, int id, Qt::MouseButton button = Qt::LeftButton)
    {
        const canvas::Object* o = paletteCanvas().find(id);
        ASSERT_NE(o, nullptr);
        const canvas::Rect b = o->bounds.normalized();
        const QPoint at = w.Canvo3->toPixel(QPointF((b.x1 + b.x2) / 2.0, (b.y1 + b.y2) / 2.0)).toPoint();
        QTest::mouseClick(w.Canvo3->viewport(), button, {}, at);
        waitForTimer(paletteTimer());
    }
    static int fillSwatch(int slot) { return PaletteFillSwatchBase + slot; }
    static int colourSwatch(int slot) { return PaletteColorSwatchBase + slot; }

    // A triangle with the polygon tool: two clicks and a double click on the third
    // corner, or three clicks and Escape.
    void triangle(app::DrawArea& w, QPointF a, QPointF b, QPointF c, bool escape)
    {
        toolButton(w, 11);
        click(w, a);
        click(w, b);
        click(w, c);
        if (escape) {
            key(w, Qt::Key_Escape);
        } else {
            QTest::mouseDClick(w.Canvo->viewport(), Qt::LeftButton, {}, pixel(w, c));
        }
    }

    // The picture of a PDF page at 100 dpi (a pixel is 6 units, the page a quarter
    // inch in from the paper's corner).
    static QImage rasterised(const std::string& pdf)
    {
        const std::string png = pdf.substr(0, pdf.size() - 4);
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), QString::fromStdString(pdf),
                                                  QString::fromStdString(png)});
        EXPECT_TRUE(raster.waitForFinished(-1));
        return QImage(QString::fromStdString(png + ".png")).convertToFormat(QImage::Format_RGB32);
    }
    static QRect onPaper(const QRectF& units)
    {
        return QRectF(units.topLeft() / 6.0 + QPointF(25, 25), units.size() / 6.0).toAlignedRect();
    }
};

// A blue slot-3 polygon; then slot 5 in red, and a rectangle, a rounded rectangle, an
// ellipse and a polygon ended by a double click: each takes slot 5 in red (the boxes
// also the line colour picked with a right click; a polygon is outlined black), and
// shows so on the screen, in the saved drawing, the PDF and the DXF (a hatch of the
// pattern over a solid hatch of the colour).
TEST_F(EditingFillsTest, EveryToolDrawsThePaletteFillOnEveryOutput)
{
    app::DrawArea& w = shown();
    newDrawing(w);
    canvas::Drawing& d = mainCanvas();
    FillState& fs = fillstate();
    ASSERT_EQ(fs.PaletteFills[3], "SP_sc.bmp");
    ASSERT_EQ(fs.PaletteFills[5], "ML_sc.bmp");
    const long blue = fs.PaletteColors[12], red = fs.PaletteColors[8], green = fs.PaletteColors[14];
    ASSERT_EQ(red, 255);

    palette(w, fillSwatch(3));
    palette(w, colourSwatch(12));
    triangle(w, {400, 4300}, {1900, 4300}, {1150, 5900}, true);
    const int bluePolygon = d.objects().back().id;
    ASSERT_EQ(d.find(bluePolygon)->type, ObjectType::Polygon);

    palette(w, fillSwatch(5));
    palette(w, colourSwatch(8));
    palette(w, colourSwatch(14), Qt::RightButton);   // the line colour
    EXPECT_EQ(fs.ToolLineColor, green);
    struct Made {
        const char* tool;
        int id;
        QRectF inside;   // units: a part of the shape away from its outline
    };
    std::vector<Made> made;
    const std::pair<int, const char*> drags[] = {{13, "rectangle"}, {14, "rounded rectangle"}, {15, "ellipse"}};
    for (int i = 0; i < 3; ++i) {
        toolButton(w, drags[i].first);
        const QPointF a(400 + 1450 * i, 600), b(1600 + 1450 * i, 2400);
        drag(w, pixel(w, a), pixel(w, b));
        const canvas::Rect r = d.objects().back().bounds;
        const QRectF box(QPointF(r.x1, r.y1), QPointF(r.x2, r.y2));
        made.push_back({drags[i].second, d.objects().back().id, QRectF(box.center() - QPointF(250, 350), QSizeF(500, 700))});
    }
    triangle(w, {2600, 4300}, {4400, 4300}, {3500, 5900}, false);
    made.push_back({"polygon ended by a double click", d.objects().back().id, QRectF(3250, 4500, 500, 500)});
    made.push_back({"slot-3 blue polygon", bluePolygon, QRectF(900, 4500, 500, 500)});

    // The palette's current-fill display: slot 5 in red.
    const canvas::Object* display = paletteCanvas().find(PaletteCurrentFill);
    const canvas::Rect db = display->bounds;
    const QImage strip = shownOnScreen(w.Canvo3->viewport());
    const QRect displayPixels = QRectF(w.Canvo3->toPixel(QPointF(db.x1 + 60, db.y1 + 60)),
                                       w.Canvo3->toPixel(QPointF(db.x2 - 60, db.y2 - 60))).toAlignedRect();
    const Colouring shown = colouring(strip, displayPixels, qcolour(red));
    EXPECT_LT(shown.foreign, 0.03);

    w.Canvo->refresh();
    const QImage screen = onScreen(w);
    screen.save(QString::fromStdString(pictureFolder() + "tool_fills_screen.png"));
    ui->saveAnswers.push_back(data_ + "fills");
    ui->filterAnswers.push_back(1);
    w.runItem("mnuSaveAs");
    canvas::Drawing read;
    ASSERT_TRUE(canvas::loadNativeFile(read, data_ + "fills.vdf"));
    const std::string pdf = data_ + "fills.pdf";
    ui->saveAnswers.push_back(pdf);
    w.runItem("mnuPrint");
    const QImage paper = rasterised(pdf);
    ASSERT_FALSE(paper.isNull());
    paper.save(QString::fromStdString(pictureFolder() + "tool_fills_pdf.png"));

    for (const Made& m : made) {
        SCOPED_TRACE(m.tool);
        const bool isBlue = m.id == bluePolygon;
        const long colour = isBlue ? blue : red;
        const canvas::Object& o = *d.find(m.id);
        EXPECT_EQ(o.fillStyle, canvas::FillPattern);
        EXPECT_EQ(o.attribute("Fill"), isBlue ? "SP.bmp" : "ML.bmp");
        EXPECT_EQ(o.attribute("Color"), std::to_string(colour));
        if (o.type != ObjectType::Polygon)
            EXPECT_EQ(o.lineColor, green);

        // The file keeps what the screen shows.
        const canvas::Object* kept = read.find(m.id);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(canvas::dumpObject(*kept), canvas::dumpObject(o));
        EXPECT_TRUE(kept->fillPicture == o.fillPicture);

        // Screen and paper: flecks on the colour, no light halos, alike on both.
        const QRect seen = QRectF(w.Canvo->toPixel(m.inside.topLeft()), w.Canvo->toPixel(m.inside.bottomRight())).toAlignedRect();
        const Colouring s = colouring(screen, seen, qcolour(colour));
        const Colouring p = colouring(paper, onPaper(m.inside), qcolour(colour));
        EXPECT_LT(s.foreign, 0.03);
        EXPECT_LT(p.foreign, 0.03);
        EXPECT_NEAR(s.red, p.red, 40);
        EXPECT_NEAR(s.green, p.green, 40);
        EXPECT_NEAR(s.blue, p.blue, 40);
        if (!isBlue) {
            EXPECT_NEAR(s.red, shown.red, 40);
            EXPECT_NEAR(s.green, shown.green, 40);
            EXPECT_NEAR(s.blue, shown.blue, 40);
        }
    }

    // The DXF: per shape, the pattern's hatch and a solid hatch of its colour on its
    // boundary, and a rectangle's outline in the line colour.
    if (ezdxfInstalled()) {
        ui->saveAnswers.push_back(data_ + "fills");
        ui->filterAnswers.push_back(2);
        w.runItem("mnuSaveAs");
        const std::vector<DxfShape> shapes = readDxfShapes(data_ + "fills.dxf");
        for (const Made& m : made) {
            SCOPED_TRACE(m.tool);
            const bool isBlue = m.id == bluePolygon;
            const canvas::Rect r = d.find(m.id)->bounds;
            const QRectF inches(QPointF(r.x1 / 600.0, (d.pageExtentY() - r.y2) / 600.0),
                                QPointF(r.x2 / 600.0, (d.pageExtentY() - r.y1) / 600.0));
            const auto on = [&](const DxfShape& s) {
                return std::abs(s.box.left() - inches.left()) < 0.03 && std::abs(s.box.right() - inches.right()) < 0.03
                       && std::abs(s.box.top() - inches.top()) < 0.03 && std::abs(s.box.bottom() - inches.bottom()) < 0.03;
            };
            std::vector<DxfShape> hatches, outlines;
            for (const DxfShape& s : shapes)
                if (on(s))
                    (s.kind == "HATCH" ? hatches : outlines).push_back(s);
            ASSERT_EQ(hatches.size(), 2u);
            const DxfShape& under = hatches[0].solid ? hatches[0] : hatches[1];
            const DxfShape& pattern = hatches[0].solid ? hatches[1] : hatches[0];
            EXPECT_TRUE(under.solid);
            EXPECT_EQ(under.colour, qcolour(isBlue ? blue : red));
            EXPECT_FALSE(pattern.solid);
            EXPECT_EQ(pattern.pattern, isBlue ? "SP" : "ML");
            ASSERT_EQ(outlines.size(), 1u);
            // A polygon's outline is black, as the node polygons'.
            EXPECT_EQ(outlines[0].colour, d.find(m.id)->type == ObjectType::Polygon ? QColor(0, 0, 0) : qcolour(green));
        }
    }

    // A new drawing keeps the palette's choice, not the last shape's.
    newDrawing(w);
    toolButton(w, 13);
    drag(w, pixel(w, {600, 600}), pixel(w, {1800, 1800}));
    ASSERT_EQ(d.count(), 1);
    EXPECT_EQ(d.objects()[0].attribute("Fill"), "ML.bmp");
    EXPECT_EQ(d.objects()[0].attribute("Color"), "255");
}

// A drawing saved with a sand-filled box, its pattern then taken out of the fill
// folder: reopened, the box shows the missing-pattern marker on the screen, and the
// print says so and prints the marker.
TEST_F(EditingFillsTest, APatternGoneFromTheFillFolderShowsMissingOnScreenAsOnPaper)
{
    app::DrawArea& w = shown();
    newDrawing(w);
    canvas::Drawing& d = mainCanvas();
    palette(w, fillSwatch(3));   // SP
    palette(w, colourSwatch(1));   // white: the pattern in its own colours
    toolButton(w, 13);
    drag(w, pixel(w, {1000, 1000}), pixel(w, {3000, 2600}));
    ASSERT_EQ(d.objects().back().attribute("Fill"), "SP.bmp");
    const QRectF inside(1500, 1400, 1000, 800);
    ui->saveAnswers.push_back(data_ + "sand");
    ui->filterAnswers.push_back(1);
    w.runItem("mnuSaveAs");

    const auto redShare = [](const QImage& image, const QRect& r) {
        int red = 0, all = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                if (!image.rect().contains(x, y))
                    continue;
                const QColor p = image.pixelColor(x, y);
                red += p.red() > 150 && p.green() < 90 && p.blue() < 90;
                ++all;
            }
        return all ? double(red) / all : 0.0;
    };
    const QRect seen = [&] {
        return QRectF(w.Canvo->toPixel(inside.topLeft()), w.Canvo->toPixel(inside.bottomRight())).toAlignedRect();
    }();
    EXPECT_EQ(redShare(onScreen(w), seen), 0.0);

    for (const auto& e : std::filesystem::directory_iterator(program_ + "fills/"))
        if (UCase(e.path().filename().string()).rfind("SP", 0) == 0)
            std::filesystem::remove(e.path());
    ui->openAnswers.push_back({data_ + "sand.vdf"});
    w.runItem("mnuOpen");
    ASSERT_EQ(d.count(), 1);
    const QImage screen = onScreen(w);
    screen.save(QString::fromStdString(pictureFolder() + "missing_pattern_screen.png"));
    EXPECT_GT(redShare(screen, seen), 0.02);

    const std::string pdf = data_ + "sand.pdf";
    ui->saveAnswers.push_back(pdf);
    ui->messages.clear();
    w.runItem("mnuPrint");
    EXPECT_NE(std::find(ui->messages.begin(), ui->messages.end(), "Missing Fill Pattern File: SP.bmp"), ui->messages.end());
    const QImage paper = rasterised(pdf);
    ASSERT_FALSE(paper.isNull());
    paper.save(QString::fromStdString(pictureFolder() + "missing_pattern_pdf.png"));
    EXPECT_GT(redShare(paper, onPaper(inside)), 0.02);
}

} // namespace
} // namespace corvalis::test
