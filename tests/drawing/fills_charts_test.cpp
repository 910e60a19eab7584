// The fill-pattern charts, and PNG pictures of both charts for a person to look at.
#include "tests/support/GuiApplication.h"
#include "tests/drawing/fills_support.h"

#include "drawing/FillHatches.h"
#include "drawing/PageCheck.h"
#include "drawing/kormain/FillCharts.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "base/TextHelpers.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/ImageExport.h"
#include "platform/canvas/Renderer.h"
#include "tests/support/TestSupport.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>

#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

void ensureGuiApp()
{
    test::ensureGuiApplication("test_drawing");
}

class FillsChartTest : public FillFolderTest {
protected:
    // The texts of the main canvas, in drawing order.
    static std::vector<const canvas::Object*> texts()
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : mainCanvas().objects())
            if (o.type == ObjectType::Text)
                out.push_back(&o);
        return out;
    }
    static const canvas::Object* text(const std::string& t)
    {
        for (const auto& o : mainCanvas().objects())
            if (o.type == ObjectType::Text && o.text == t)
                return &o;
        return nullptr;
    }
    // The shipped patterns (made by fillgen), copied so screen copies land in the test folder.
    void shippedPatterns()
    {
        const std::string shipped = std::string(CORVALIS_PROGRAM_DIR) + "/fills";
        ASSERT_TRUE(std::filesystem::exists(shipped + "/GW.bmp")) << "build the fill_patterns target";
        for (const auto& e : std::filesystem::directory_iterator(shipped)) {
            const std::string n = e.path().filename().string();
            if (n.size() > 7 && UCase(n.substr(n.size() - 7)) == "_SC.BMP")
                continue;
            std::filesystem::copy_file(e.path(), fills + n);
        }
    }
    // The page as the screen shows it, and in print mode (print bitmaps), as PNG.
    static void savePng(const std::string& stem)
    {
        ensureGuiApp();
        const auto& d = mainCanvas();
        const int dpi = 150;
        const int w = d.pageExtentX() * dpi / 600, h = d.pageExtentY() * dpi / 600;
        const std::string folder = testOutputFolder() + "/";
        std::string error;
        EXPECT_TRUE(canvas::exportImage(d, folder + stem + ".png", w, h, canvas::ImageFormat::Png, &error)) << error;

        const int pdpi = 300;
        QImage print(d.pageExtentX() * pdpi / 600, d.pageExtentY() * pdpi / 600, QImage::Format_RGB32);
        print.fill(Qt::white);
        QPainter p(&print);
        canvas::RenderOptions opt;
        opt.target = QRectF(0, 0, print.width(), print.height());
        const std::string fillsFolder = fillFolder();
        opt.fillImage = [fillsFolder](const canvas::Object& o) {
            const std::string f = fillFile(o.attribute("Fill"));
            return f.empty() ? QImage() : QImage(QString::fromStdString(f));
        };
        canvas::render(d, p, opt);
        p.end();
        EXPECT_TRUE(print.save(QString::fromStdString(folder + stem + "_print.png"), "PNG"));
    }
};

TEST_F(FillsChartTest, DefaultChartHasThreeColumnsOf22)
{
    ensureGuiApp();
    shippedPatterns();
    patternstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();

    const auto& objs = mainCanvas().objects();
    // Frame, title, subtitle; per row an outline and its label (on two lines where it
    // is wider than its column), and a sample from row 1 on.
    EXPECT_EQ(objs[0].type, ObjectType::Rectangle);
    EXPECT_EQ(objs[1].text, "GEOLOGICAL FILL PATTERNS");
    EXPECT_EQ(objs[2].text, "Fill Pattern Number & USCS Code or Geologic Code");
    // Row 0: an empty outline labelled F0.
    EXPECT_EQ(objs[3].type, ObjectType::Rectangle);
    EXPECT_EQ(objs[3].fillStyle, canvas::FillHollow);
    EXPECT_EQ(objs[4].text, "F0");
    EXPECT_EQ(objs[5].type, ObjectType::Polygon);
    EXPECT_EQ(objs[5].attribute("Fill"), "GW.bmp");

    // Each row as drawn: its sample's print name, its label's lines joined, and the
    // label's left edge and the middle of its lines.
    struct Drawn {
        std::string fill, label;
        int x = 0, middle = 0;
    };
    std::vector<Drawn> drawn;
    std::string fill;
    for (size_t i = 3; i < objs.size(); ++i) {
        if (objs[i].type == ObjectType::Polygon)
            fill = objs[i].attribute("Fill");
        if (objs[i].type != ObjectType::Rectangle)
            continue;
        Drawn d{fill, "", objs[i + 1].bounds.x1, 0};
        size_t k = i + 1;
        int ySum = 0;
        for (; k < objs.size() && objs[k].type == ObjectType::Text; ++k) {
            d.label += (d.label.empty() ? "" : " ") + objs[k].text;
            ySum += objs[k].bounds.y1;
        }
        d.middle = ySum / int(k - i - 1);
        drawn.push_back(d);
        fill.clear();
    }
    ASSERT_EQ(drawn.size(), 66u);

    struct Row {
        int n;
        const char* label;
        const char* fill;
        int column;
        int row;
    };
    const Row rows[] = {
        {1, "GW, well graded gravels", "GW.bmp", 0, 1},
        {14, "F14, AR, artificial materials or fill", "AR.bmp", 0, 14},
        {21, "F21, MS, mudstone", "MS.bmp", 0, 21},
        {22, "F22, SS, siltstone", "SL.bmp", 1, 0},
        {36, "F36, matrix supported conglomerate", "F36.bmp", 1, 14},
        {43, "F43, rock core", "F43.bmp", 1, 21},
        {44, "F44, roots, organic material", "F44.bmp", 2, 0},
        {65, "F65, micritic limestone", "F65.bmp", 2, 21},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_EQ(fillstate().FillPatternNames[r.n], r.label);
        const Drawn& d = drawn[size_t(r.n)];
        EXPECT_EQ(d.label, r.label);
        EXPECT_EQ(d.fill, r.fill);
        // Columns 2.65 inch apart, rows 0.4 inch apart.
        EXPECT_EQ(d.x - drawn[0].x, 1590 * r.column);
        EXPECT_NEAR(d.middle - drawn[0].middle, 240 * r.row, 1);
    }
    // No label reaches the next column's samples or the frame.
    for (const auto& o : objs)
        if (o.type == ObjectType::Text && o.bounds.y1 > objs[4].bounds.y1 - 60) {
            const QRectF painted = canvas::textExtent(o);
            const int column = int((o.bounds.x1 - drawn[0].x + 100) / 1590);
            const double limit = column < 2 ? drawn[0].x + 1590.0 * (column + 1) - 450 : 0.4 * 600 - 0.25 * 600 + 7.7 * 600;
            EXPECT_LT(painted.right(), limit) << o.text;
        }
    EXPECT_EQ(ui->progress.back().second, "% Complete: 100");
    EXPECT_FALSE(ui->progressVisible);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
    savePng("fill_chart_default");
}

TEST_F(FillsChartTest, AllPatternsChartSkipsScreenCopiesAndTemp)
{
    pattern("GW.bmp");
    pattern("GW_sc.bmp");
    pattern("Temp.bmp");
    pattern("temp2.BMP");
    allpatternstart();
    EXPECT_TRUE(ui->messages.empty());
    std::vector<std::string> labels;
    for (const auto* t : texts())
        labels.push_back(t->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"GEOLOGICAL FILL PATTERNS", "All Patterns", "GW"}));
    EXPECT_EQ(chartablePatterns(), (std::vector<std::string>{"GW.bmp"}));
}

// A fill folder of 501 patterns: the 500 examined, six columns of 27 on the page (no
// column past the frame) and the other 338 named in one message.
TEST_F(FillsChartTest, AllPatternsChartFillsItsPageAndNamesThePatternsPastIt)
{
    // 501 bitmaps (and their screen copies made on the way).
    pattern("P000.bmp");
    for (int k = 1; k <= 500; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "P%03d.bmp", k);
        std::filesystem::copy_file(fills + "P000.bmp", fills + name);
    }
    allpatternstart();
    ASSERT_EQ(chartablePatterns().size(), 500u);
    const auto labels = texts();
    ASSERT_EQ(labels.size(), 2u + AllPatternsSamples);
    EXPECT_EQ(labels.back()->text, "P161");
    // The 28th sample heads a second column, 1.25 inch to the right.
    const canvas::Object* first = labels[2];
    const canvas::Object* head2 = labels[2 + 27];
    EXPECT_EQ(head2->text, "P027");
    EXPECT_EQ(head2->bounds.x1 - first->bounds.x1, 750);
    EXPECT_EQ(head2->bounds.y1, first->bounds.y1);
    // Every sample inside the frame (7.7 in wide, 0.4 in from the paper's edge).
    for (const auto& o : mainCanvas().objects())
        EXPECT_LE(o.bounds.x2, (0.4 - 0.25 + 7.7) * 600) << o.text;
    std::vector<std::string> left;
    for (int k = 162; k < 500; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "P%03d", k);
        left.push_back(name);
    }
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"The chart's page holds 162 patterns: 338 are not on it: " +
                                                      listWords(left) + "."}));
    EXPECT_EQ(ui->progress.back().second, "% Complete: 100");
}

// Every missing pattern of the chart is named, not the first only: all 65 in one message.
TEST_F(FillsChartTest, MissingPatternsShowAsMissingEachNamedOnce)
{
    patternstart();
    std::vector<std::string> names;
    for (int n = 1; n <= 65; ++n)
        names.push_back(standardPatternName(n) + ".bmp");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Missing Fill Pattern Files: " + listWords(names)}));
    int samples = 0;
    for (const auto& o : mainCanvas().objects())
        if (o.type == ObjectType::Polygon) {
            ++samples;
            EXPECT_EQ(o.fillPicture.name, MissingPatternPictureName);
        }
    EXPECT_EQ(samples, 65);
    savePng("fill_chart_missing");
}

// A pattern file that cannot be read shows the marker in its own sample only; the
// chart goes on and names the file and why.
TEST_F(FillsChartTest, UnreadablePatternShowsAsMissingAndTheChartGoesOn)
{
    pattern("A.bmp");
    writeFileBytes(fills + "B.bmp", "not a bitmap");
    pattern("C.bmp");
    allpatternstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find(fills + "B.bmp: not a bitmap."), std::string::npos) << ui->messages[0];
    std::vector<std::string> labels;
    for (const auto* t : texts())
        labels.push_back(t->text);
    EXPECT_EQ(labels, (std::vector<std::string>{"GEOLOGICAL FILL PATTERNS", "All Patterns", "A", "B", "C"}));
    std::map<std::string, std::string> shown;
    for (const auto& o : mainCanvas().objects())
        if (o.type == ObjectType::Polygon)
            shown[o.attribute("Fill")] = o.fillPicture.name;
    EXPECT_EQ(shown, (std::map<std::string, std::string>{
                         {"A.bmp", "A_sc.bmp"}, {"B.bmp", MissingPatternPictureName}, {"C.bmp", "C_sc.bmp"}}));
    EXPECT_FALSE(ui->progressVisible);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
}

// The screen copies of the shipped patterns: the finest ones and the mixed soils stay
// sharp at 25 pixels (few grey pixels), and no two patterns look the same.
TEST_F(FillsChartTest, ShippedScreenCopiesAreSharpAndDistinct)
{
    shippedPatterns();
    std::vector<std::pair<std::string, QImage>> copies;
    for (const std::string& name : chartablePatterns()) {
        FPF(name);
        const QImage copy = image(fills + fillstate().CurrentFill).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_EQ(copy.size(), QSize(ScreenCopyPixels, ScreenCopyPixels)) << name;
        copies.emplace_back(name.substr(0, name.size() - 4), copy);
    }
    auto grey = [](const QImage& img, int x, int y) { return int(img.constScanLine(y)[x]); };

    const std::set<std::string> sharp = {"SH", "tarnloam", "F34", "F35", "samp_cond4", "cutt_fine",
                                         "well_filter", "F48", "GM", "GC", "SM", "SC", "CH", "F45", "F47"};
    for (const auto& [name, img] : copies) {
        if (!sharp.count(name))
            continue;
        int greys = 0, blacks = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int g = grey(img, x, y);
                greys += g > 64 && g < 192;
                blacks += g <= 64;
            }
        EXPECT_LE(greys, 625 / 10) << name;
        EXPECT_GE(blacks, 10) << name;
    }

    for (size_t a = 0; a < copies.size(); ++a)
        for (size_t b = a + 1; b < copies.size(); ++b) {
            int differ = 0;
            for (int y = 0; y < ScreenCopyPixels; ++y)
                for (int x = 0; x < ScreenCopyPixels; ++x)
                    differ += std::abs(grey(copies[a].second, x, y) - grey(copies[b].second, x, y)) > 96;
            EXPECT_GE(differ, 20) << copies[a].first << " and " << copies[b].first;
        }
}

TEST_F(FillsChartTest, AllShippedPatternsChart)
{
    shippedPatterns();
    allpatternstart();
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(texts().size(), 2u + 80);
    // The solid pattern is an empty outline, as in the default chart.
    const auto& objs = mainCanvas().objects();
    const canvas::Object* f0 = text("F0");
    ASSERT_NE(f0, nullptr);
    const canvas::Object& sample = objs[size_t(f0 - objs.data()) - 1];
    EXPECT_EQ(sample.type, ObjectType::Rectangle);
    EXPECT_EQ(sample.fillStyle, canvas::FillHollow);
    // Every sample shows its own pattern, not the solid fallback.
    for (const auto& o : mainCanvas().objects())
        if (o.type == ObjectType::Polygon && o.attribute("Fill") != "F0.bmp")
            EXPECT_NE(o.fillPicture.name, "F0_sc.bmp") << o.attribute("Fill");
    savePng("fill_chart_all");
}

// Both charts pass the page check their build runs: no label over another or over a
// sample's outline, none off the paper, every one through the text door.
TEST_F(FillsChartTest, BothChartsPassThePageCheck)
{
    ensureGuiApp();
    shippedPatterns();
    for (const auto build : {&patternstart, &allpatternstart}) {
        build();
        EXPECT_TRUE(lastPageCheck().clean()) << lastPageCheck().report();
    }
}

// The default chart saved as DXF and read by ezdxf: the hatches keep what tells the
// patterns apart. A well graded sand's discs are of two sizes, the largest larger than
// a poorly graded sand's even ones (whose chords all stay under them), and coal is
// black rows broken by its white streaks, not a solid fill.
TEST_F(FillsChartTest, ChartAsDxfKeepsWhatTellsPatternsApart)
{
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    ensureGuiApp();
    shippedPatterns();
    patternstart();
    const std::string dxf = testOutputFolder() + "/fill_chart_default.dxf";
    std::string error;
    ASSERT_TRUE(canvas::saveDxfFile(mainCanvas(), dxf, &error, dxfExportOptions())) << error;
    // Each hatch of SW, SP and CO: its pattern's name, whether it is solid, its longest
    // dash and how many of its lines have gaps.
    const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for h in doc.modelspace().query('HATCH'):
    name = h.dxf.pattern_name.upper()
    if name not in ('SW', 'SP', 'CO'):
        continue
    lines = h.pattern.lines if h.pattern else []
    dashes = [d for l in lines for d in l.dash_length_items if d > 0]
    gaps = sum(1 for l in lines if any(d < 0 for d in l.dash_length_items))
    print(name, h.dxf.solid_fill, len(lines), max(dashes) if dashes else 0, gaps)
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), QString::fromStdString(dxf)});
    ASSERT_TRUE(p.waitForFinished(-1));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::map<std::string, std::tuple<int, int, double, int>> read;
    std::istringstream out(p.readAllStandardOutput().toStdString());
    std::string name;
    int solid = 0, lines = 0, gaps = 0;
    double longest = 0;
    while (out >> name >> solid >> lines >> longest >> gaps)
        read[name] = {solid, lines, longest, gaps};
    ASSERT_EQ(read.size(), 3u);
    for (const auto& [n, h] : read)
        EXPECT_EQ(std::get<0>(h), 0) << n << " is written solid";
    // The largest discs: 14 pixels of the 600 dpi tile in a well graded sand, 10 in a
    // poorly graded one.
    EXPECT_NEAR(std::get<2>(read["SW"]) / std::get<2>(read["SP"]), 1.4, 0.1);
    EXPECT_GT(std::get<1>(read["SW"]), 100);
    EXPECT_GT(std::get<3>(read["CO"]), 4);
}

// The shipped print bitmaps at full size, two tiles square each, with their chart
// labels: a sheet to look at every pattern closely.
TEST_F(FillsChartTest, PatternSheetPng)
{
    ensureGuiApp();
    shippedPatterns();
    loadfillnames();
    // Four sheets of three rows of six.
    const int cell = 300, labelHeight = 40, columns = 6, perSheet = 18;
    for (int first = 0; first <= 65; first += perSheet) {
        QImage sheet(columns * (cell + 20) + 20, 3 * (cell + labelHeight + 20) + 20, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        QFont font("Liberation Sans");
        font.setPixelSize(18);
        p.setFont(font);
        for (int n = std::max(first, 1); n < std::min(first + perSheet, 66); ++n) {
            const QImage tile(QString::fromStdString(fills + standardPatternName(n) + ".bmp"));
            ASSERT_FALSE(tile.isNull()) << n;
            const int k = n - first;
            const int x = 20 + (k % columns) * (cell + 20), y = 20 + (k / columns) * (cell + labelHeight + 20);
            p.fillRect(QRect(x, y, cell, cell), QBrush(tile.convertToFormat(QImage::Format_RGB32)));
            p.setPen(Qt::black);
            p.drawRect(QRect(x, y, cell, cell));
            p.drawText(QRect(x, y + cell + 4, cell, labelHeight), Qt::AlignLeft | Qt::TextWordWrap,
                       QString::fromStdString(fillstate().FillPatternNames[n]));
        }
        p.end();
        const std::string file = testOutputFolder() + "/fill_pattern_sheet" + IntText(first / perSheet + 1) + ".png";
        EXPECT_TRUE(sheet.save(QString::fromStdString(file), "PNG"));
    }
}

} // namespace
} // namespace corvalis::test
