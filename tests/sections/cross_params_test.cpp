// Parameter boxes beside the borings: value boxes and graph boxes from each boring's
// own file, data files of general parameters, and the messages for missing or old
// files. A boring at distance 42 of 84, ground at the top elevation, stands at
// x = 5.5 in with its ground at y = 7.3 in; 10 depth units per inch.
#include "drawing/Positioning.h"
#include "sections/CrossBorings.h"
#include "sections/CrossFrame.h"
#include "sections/CrossParameterBoxes.h"
#include "sections/CrossSection.h"
#include "sections/SectionNote.h"
#include "tests/sections/cross_fixture.h"

namespace corvalis::test {
namespace {

class CrossParamsTest : public CrossTest {
protected:
    void SetUp() override
    {
        CrossTest::SetUp();
        scales("0", "84", "10", "43", "0", "10");
        sectiondocs().CrossOptions[1] = "N";
    }
    // A boring file: samples (top, bottom, value of parameter 1), general rows (depth,
    // value of parameter 1), the scale of both parameter 1 graphs and the data file
    // settings of general parameter 1.
    void writeBoring(const std::string& file, const std::vector<std::array<std::string, 3>>& samples,
                     const std::vector<std::array<std::string, 2>>& rows = {}, const std::string& scale = "0,50,10",
                     const std::string& dataFile = "", const std::string& fieldSpec = "")
    {
        ClearBoringArrays();
        BoringTables& b = bor();
        b.BoringName = file;
        for (const auto& s : samples) {
            ++b.SampleCount;
            b.SampleTable[b.SampleCount][SampleField::Top] = s[0];
            b.SampleTable[b.SampleCount][SampleField::Bottom] = s[1];
            b.SampleParValues[b.SampleCount][1] = s[2];
        }
        for (const auto& r : rows) {
            ++b.GenParCount;
            b.GenParTable[b.GenParCount][GenParRowField::Depth] = r[0];
            b.GenParTable[b.GenParCount][GenParRowField::FirstValue] = r[1];
        }
        b.SampleParSetup[1][ParDefField::GraphScale] = scale;
        b.SampleParSetup[1][ParDefField::Heading1] = "Sample 1";
        b.GenParSetup[1][ParDefField::GraphScale] = scale;
        b.GenParSetup[1][ParDefField::Heading1] = "General 1";
        b.GenParSetup[1][ParDefField::DataFile] = dataFile;
        b.GenParSetup[1][ParDefField::FieldAndHeader] = fieldSpec;
        docstate().DataFilePath = folder + file;
        ASSERT_TRUE(SaveBoringFile());
        ClearBoringArrays();
    }
    void place(int row, const std::string& distance, const std::string& file, const std::string& bottom = "20")
    {
        boring(row, distance, "43", bottom, {});
        sectiondocs().CrossBorTable[static_cast<size_t>(row)][CrossField::BoringFile] = file;
    }
    void build(const std::string& box1, const std::string& box2 = "")
    {
        sectiondocs().CrossOptions[4] = box1;
        sectiondocs().CrossOptions[6] = box2;
        getcrossdata();
        NewDrawing();
        drawcrossframe();
        drawcrossborings();
        firstBoxObject = mainCanvas().nextId();
        drawcrossparams();
    }
    std::vector<const canvas::Object*> boxObjects(canvas::ObjectType type) const
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.id >= firstBoxObject && o.type == type)
                out.push_back(&o);
        return out;
    }
    static double px(double units) { return units / 600 + 0.25; }
    static double py(double units) { return 8.25 - units / 600; }
    // Left and right (inches) of the tallest box drawn: the graph.
    std::pair<double, double> graphBox() const
    {
        const canvas::Object* tallest = nullptr;
        for (const auto* o : boxObjects(canvas::ObjectType::Polygon))
            if (!tallest || o->bounds.height() > tallest->bounds.height())
                tallest = o;
        return tallest ? std::pair{px(tallest->bounds.x1), px(tallest->bounds.x2)} : std::pair{0.0, 0.0};
    }

    int firstBoxObject = 0;
};

TEST_F(CrossParamsTest, ValueBoxesAtSampleMidDepths)
{
    writeBoring("b1.bor", {{"5", "7", "12"}, {"10", "12", ""}});
    place(1, "42", "b1");  // ".bor" is added, the last folder put in front
    build("P1", "P");      // box 2 without a number draws nothing
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const auto boxes = boxObjects(canvas::ObjectType::Polygon);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->bounds.width(), 75);   // 0.0375 x 2 + 0.05 inch
    EXPECT_EQ(boxes[0]->bounds.height(), 72);  // 0.12 inch
    EXPECT_NEAR(py((boxes[0]->bounds.y1 + boxes[0]->bounds.y2) / 2.0), 6.7, 0.002);
    EXPECT_NEAR(px((boxes[0]->bounds.x1 + boxes[0]->bounds.x2) / 2.0), 5.5 - 0.1 - 0.0625, 0.002);
    EXPECT_EQ(boxes[0]->attribute("groupname"), "crossborings");
    EXPECT_EQ(texts(boxObjects(canvas::ObjectType::Text)), std::vector<std::string>{"12"});
}

TEST_F(CrossParamsTest, ValuesTooCloseForTheirBoxesAreThinnedNeverShrunk)
{
    // Samples every half unit, 0.05 in apart at 10 units an inch: boxes 0.12 in tall
    // would print over each other. Every third value stays, each at its own depth and
    // at 6 points, and the drawing's note names the boring and how many went.
    const auto depth = [](double v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", v);
        return std::string(text);
    };
    std::vector<std::array<std::string, 3>> samples;
    for (int k = 0; k < 10; ++k)
        samples.push_back({depth(5 + 0.5 * k), depth(5.5 + 0.5 * k), IntText(10 + k)});
    writeBoring("b1.bor", samples);
    place(1, "42", "b1.bor");
    boring(1, "42", "43", "20", {}, "B-7");
    build("P1");
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    std::vector<std::pair<std::string, double>> kept;  // value, paper y
    for (const auto* t : boxObjects(canvas::ObjectType::Text)) {
        EXPECT_NEAR(std::fabs(t->textHeight), 6.0 / 72 * 600, 0.5) << t->text;
        kept.push_back({t->text, py(t->textAnchor().y)});
    }
    // Mid-depths 5.25, 6.75, 8.25, 9.75: 0.15 in apart, each value 0.005 in over its
    // box's middle.
    const std::vector<std::pair<std::string, double>> expected = {
        {"10", 7.3 - 0.525}, {"13", 7.3 - 0.675}, {"16", 7.3 - 0.825}, {"19", 7.3 - 0.975}};
    ASSERT_EQ(kept.size(), expected.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].first, expected[i].first);
        EXPECT_NEAR(kept[i].second, expected[i].second + 0.005, 0.004) << kept[i].first;
    }
    EXPECT_EQ(sections::notetext(), "Values that stood closer together than their boxes are tall were left out of the "
                                    "value boxes of \"B-7\" (6 of 10); a larger vertical scale shows them all.");
}

TEST_F(CrossParamsTest, GraphBoxClampsToItsScale)
{
    writeBoring("b1.bor", {{"4", "6", "60"}, {"9", "11", "-5"}, {"14", "16", "25,20,30"}});
    place(1, "42", "b1.bor");
    build("PG1", "P1");
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    std::vector<std::pair<double, double>> circles;
    for (const auto* o : boxObjects(canvas::ObjectType::Ellipse))
        circles.push_back({px((o->bounds.x1 + o->bounds.x2) / 2.0), py((o->bounds.y1 + o->bounds.y2) / 2.0)});
    ASSERT_EQ(circles.size(), 3u);
    // The 0.4-in box ends 0.05 in left of the column (x 5.45), or a little further where
    // the boring's name above the column would meet its scale numbers; 60 lies on its
    // right edge, -5 on its left, the range value at its first number.
    const auto [left, right] = graphBox();
    EXPECT_NEAR(right - left, 0.4, 0.002);
    EXPECT_LE(right, 5.4 + 0.002);
    EXPECT_GE(right, 5.4 - 0.1);
    EXPECT_NEAR(circles[0].first, right, 0.002);
    EXPECT_NEAR(circles[0].second, 6.8, 0.002);
    EXPECT_NEAR(circles[1].first, left, 0.002);
    EXPECT_NEAR(circles[2].first, left + 0.2, 0.002);
    EXPECT_NE(textObject("Sample 1"), nullptr);
    EXPECT_NE(textObject("50"), nullptr);
    // Box 2 (values) stands a further 0.45 to the left, and shows the range whole.
    const canvas::Object* range = textObject("25,20,30");
    ASSERT_NE(range, nullptr);
    const double bw = 0.0375 * 8 + 0.05;
    EXPECT_NEAR(px(range->textAnchor().x), right - bw / 2 - 0.45, 0.003);
}

TEST_F(CrossParamsTest, MissingAndOldBoringFilesAreReportedOnceAndSkipped)
{
    writeBoring("b1.bor", {{"5", "7", "12"}});
    writeFileBytes(folder + "old.bor", "5.0\r\nB-2\r\n");
    for (const char* bad : {"missing.bor", "old.bor"}) {
        SCOPED_TRACE(bad);
        ui->messages.clear();
        resetCanvases();
        place(1, "20", bad);
        place(2, "42", "b1.bor");
        place(3, "60", bad);
        build("P1");
        ASSERT_EQ(ui->messages.size(), 1u);
        const std::string expected = std::string(bad) == "old.bor"
                                         ? "In order to show parameters, this boring file must be updated to version 2002: "
                                         : "Boring File Not Found: ";
        EXPECT_EQ(ui->messages[0], expected + folder + bad);
        // The boring after the bad one keeps its value box at depth 6.
        const auto boxes = boxObjects(canvas::ObjectType::Polygon);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NEAR(py((boxes[0]->bounds.y1 + boxes[0]->bounds.y2) / 2.0), 6.7, 0.002);
        EXPECT_NEAR(px((boxes[0]->bounds.x1 + boxes[0]->bounds.x2) / 2.0), 5.5 - 0.1 - 0.0625, 0.002);
        EXPECT_EQ(plotstate().ProgressDone, plotstate().ProgressTotal);
    }
}

TEST_F(CrossParamsTest, DataFilesOfGeneralParameters)
{
    struct Case {
        const char* what;
        const char* fieldText;
        const char* data;
        std::vector<std::pair<double, double>> line;  // x, y of the points in inches
    };
    // Scale 0..40 over 0.4 inch from the box's left edge (x = 5.0 where nothing moves it); depth d
    // at y = 7.3 - d / 10.
    const Case cases[] = {
        {"header line skipped, second value", "2,1", "depth,a,b\r\n5,1,20\r\n10,2,30\r\n", {{5.2, 6.8}, {5.3, 6.3}}},
        {"blank delimited, no header", "1", "5 10\r\n10 20\r\n", {{5.1, 6.8}, {5.2, 6.3}}},
        {"a line without the field gives no point", "2", "5,1,20\r\n7,1\r\n10,2,30\r\n", {{5.2, 6.8}, {5.3, 6.3}}},
    };
    for (const Case& c : cases) {
        resetCanvases();
        writeFileBytes(folder + "data.txt", c.data);
        writeBoring("g1.bor", {}, {{"3", "1"}}, "0,40,10", "data.txt", c.fieldText);
        place(1, "42", "g1.bor");
        build("GPG1");
        EXPECT_TRUE(ui->messages.empty()) << c.what;
        EXPECT_TRUE(boxObjects(canvas::ObjectType::Ellipse).empty()) << c.what;  // no circles
        std::vector<std::pair<double, double>> pts;
        for (const auto* o : boxObjects(canvas::ObjectType::Line)) {
            if (o->lineStyle != canvas::LineSolid || o->bounds.width() == 0)
                continue;  // the broken middle line and the ticks
            const auto p = o->placedPoints();
            pts = {{px(p[0].x), py(p[0].y)}, {px(p[1].x), py(p[1].y)}};
        }
        ASSERT_EQ(pts.size(), c.line.size()) << c.what;
        const double shift = graphBox().first - 5.0;  // where the box stands
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_NEAR(pts[i].first, c.line[i].first + shift, 0.003) << c.what;
            EXPECT_NEAR(pts[i].second, c.line[i].second, 0.003) << c.what;
        }
    }

    // A missing data file: its message, the box without points.
    resetCanvases();
    writeBoring("g1.bor", {}, {{"3", "1"}}, "0,40,10", "nodata.txt", "1");
    place(1, "42", "g1.bor");
    build("GPG1", "PG1");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Parameter File Not Found: " + folder + "nodata.txt");
    EXPECT_NE(textObject("General 1"), nullptr);
}

TEST_F(CrossParamsTest, SampleGraphBesideGeneralDataFile)
{
    writeFileBytes(folder + "data.txt", "5,20\r\n");
    writeBoring("g1.bor", {{"4", "6", "10"}}, {}, "0,40,10", "data.txt", "1");
    place(1, "42", "g1.bor");
    build("GPG1", "PG1");
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(boxObjects(canvas::ObjectType::Ellipse).size(), 1u);  // the sample point, circled
    EXPECT_NE(textObject("Sample 1"), nullptr);
    EXPECT_NE(textObject("General 1"), nullptr);
}

} // namespace
} // namespace corvalis::test
