// The cross-section driver: the order of the blocks, what it leaves behind (redraw on,
// progress hidden, later fills stacked behind), a GIS file without a GIS reader, and
// printing during a batch print.
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "platform/canvas/Dump.h"
#include "sections/CrossSection.h"
#include "tests/sections/cross_fixture.h"

namespace corvalis::test {
namespace {

class CrossDriverTest : public CrossTest {
protected:
    void SetUp() override
    {
        CrossTest::SetUp();
        scales("0", "100", "10", "100", "40", "10");
        boring(1, "20", "100", "30", {"10, SP", "30, CL"});
        boring(2, "70", "98", "30", {"12, SP", "30, CL"});
    }
};

TEST_F(CrossDriverTest, BuildsTheWholeDrawing)
{
    sectiondocs().CrossOptions[1] = "Y";
    tsectstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_TRUE(mainCanvas().redrawEnabled);
    EXPECT_FALSE(ui->progressVisible);
    EXPECT_EQ(plotstate().FillsToBack, 1);
    EXPECT_TRUE(plotstate().DrawGroupName.empty());
    // Two quadrilaterals between the borings, two strips on each edge.
    EXPECT_EQ(fills().size(), 6u);
    EXPECT_EQ(nodeMarkers().size(), 6u);
    EXPECT_FALSE(all().back().attribute("nodeselected").empty());
    EXPECT_NE(textObject("B-1"), nullptr);
    // The page is an 11 x 8.5 inch landscape page (drawable 10.5 x 8).
    EXPECT_EQ(mainCanvas().pageExtentX(), 6300);
    EXPECT_EQ(mainCanvas().pageExtentY(), 4800);
}

TEST_F(CrossDriverTest, MissingGisFileIsReportedAndBoringsAreDrawnWithoutFills)
{
    sectiondocs().CrossOptions[1] = "Y";
    sectiondocs().CrossOptions[3] = "site.gis";
    tsectstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "GIS File Not Found: " + folder + "site.gis");
    EXPECT_TRUE(fills().empty());
    EXPECT_EQ(nodeMarkers().size(), 6u);
}

// Rows that hold only where their borings stand (an old cross section whose boring
// files were not read): nothing of them is drawn, not a water level or a parameter
// box, and no fill; the drawing names them and ends whole, also when no boring is left.
TEST_F(CrossDriverTest, BoringsWithNothingReadFromTheirFilesAreLeftOut)
{
    SectionDocuments& d = sectiondocs();
    d.CrossOptions[1] = "Y";
    d.CrossOptions[4] = "PG1";
    for (int b = 1; b <= 2; ++b) {
        auto& row = d.CrossBorTable[static_cast<size_t>(b)];
        for (int f = CrossField::BoringName; f <= CrossField::Screen3; ++f)
            row[static_cast<size_t>(f)].clear();
        row[CrossField::BoringFile] = "b-" + IntText(b) + ".bor";
        row[CrossField::WaterDepth] = "5";
        d.CrossLayerCounts[static_cast<size_t>(b)] = 0;
    }
    tsectstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "These borings are not drawn: nothing has been read from their boring files (no name, "
                               "elevation, depths or layers): boring 1 (b-1.bor), boring 2 (b-2.bor). Choose each with "
                               "\"Browse for Boring File\" in Cross Section Boring Info to draw it.");
    EXPECT_TRUE(fills().empty());
    EXPECT_TRUE(nodeMarkers().empty());
    EXPECT_TRUE(where("groupname", "crossborings").empty());
    for (const auto& o : all())
        EXPECT_NE(o.type, canvas::ObjectType::Polygon) << canvas::dumpObject(o);  // no water-level triangle
    EXPECT_TRUE(mainCanvas().redrawEnabled);
}

TEST_F(CrossDriverTest, SecondParameterBoxAloneDrawsNothing)
{
    sectiondocs().CrossOptions[6] = "P1";  // box 1 empty: the boring files are not even looked for
    tsectstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
}

TEST_F(CrossDriverTest, ScalesThatCannotBeDrawnAsEnteredAreReplacedAndSaid)
{
    struct Case {
        const char* what;
        const char *start, *end, *inc, *top, *bottom, *vinc;
        const char* message;
        double boring1X;  // paper inches: where the first boring's column stands
        const char* topNumber;  // the number at the top of the elevation scale
    };
    const Case cases[] = {
        {"zero distance increment", "0", "100", "0", "100", "40", "10",
         "The distance increment of the section is 0, which numbers no distance. The distances are numbered every 10; "
         "enter an increment above 0 to choose the step.",
         1.3 + 0.2 * 8.4, "100"},
        {"zero elevation increment", "0", "100", "10", "100", "40", "0",
         "The elevation increment of the section is 0, which numbers no elevation. The elevations are numbered every 10; "
         "enter an increment above 0 to choose the step.",
         1.3 + 0.2 * 8.4, "100"},
        // The range the borings span, rounded out to a readable step and one more.
        {"zero elevation range", "0", "100", "10", "100", "100", "10",
         "The top and bottom elevations of the section are equal. It is drawn from 105 down to 60, the elevations of "
         "its borings; enter two different elevations to choose the range.",
         1.3 + 0.2 * 8.4, "105"},
        {"zero distance range", "50", "50", "10", "100", "40", "10",
         "The start and end distances of the section are equal. It is drawn from 15 to 75, the distances of its "
         "borings; enter two different distances to choose the range.",
         1.3 + 5.0 / 60 * 8.4, "100"},
        // Inverted ranges are drawn the right way up, not upside down or mirrored.
        {"elevations upside down", "0", "100", "10", "40", "100", "10",
         "The elevation scale of the section runs upside down: its top, 40, lies below its bottom, 100. It is drawn "
         "from 100 down to 40; enter the higher elevation as the top to keep it so.",
         1.3 + 0.2 * 8.4, "100"},
        {"distances backwards", "100", "0", "10", "100", "40", "10",
         "The distance scale of the section runs backwards: its end, 0, comes before its start, 100. It is drawn from "
         "0 to 100; enter the larger distance as the end to keep it so.",
         1.3 + 0.2 * 8.4, "100"},
    };
    sectiondocs().CrossOptions[1] = "Y";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->messages.clear();
        scales(c.start, c.end, c.inc, c.top, c.bottom, c.vinc);
        tsectstart();
        EXPECT_TRUE(mainCanvas().redrawEnabled);
        EXPECT_FALSE(ui->progressVisible);
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], c.message);
        // The whole section is drawn with the scales the message names.
        EXPECT_EQ(fills().size(), 6u);
        EXPECT_NE(textObject("B-1"), nullptr);
        const SectionState& s = sectionstate();
        EXPECT_NEAR((s.SectionColumnLeft[1] + s.SectionColumnRight[1]) / 2 / 600.0 + 0.25, c.boring1X, 0.01);
        const canvas::Object* topNumber = textObject(c.topNumber);
        ASSERT_NE(topNumber, nullptr);
        EXPECT_NEAR(8.25 - topNumber->textAnchor().y / 600.0, 8.5 - 1.0 - 0.2, 0.01);
        // The document keeps what was entered.
        EXPECT_EQ(sectiondocs().CrossScales[5], c.top);
        EXPECT_EQ(sectiondocs().CrossScales[2], c.end);
    }
}

// A scale whose increment is replaced or thinned is numbered on round values (1, 2 or
// 5 times a power of ten, counted from a multiple of the step), each number at its own
// elevation or distance; thinning an increment as entered is said in the note.
TEST_F(CrossDriverTest, ReplacedAndThinnedScalesAreNumberedOnRoundValues)
{
    struct Case {
        const char* what;
        const char *start, *end, *inc, *top, *bottom, *vinc;
        double vstep, hstep;  // the steps numbered
        const char* said;     // a sentence of the note
    };
    const Case cases[] = {
        {"zero elevation increment below a top of 26", "0", "100", "10", "26", "0", "0", 5, 10,
         "The elevations are numbered every 5"},
        {"zero distance increment from a start of 3", "3", "103", "0", "100", "40", "10", 10, 10,
         "The distances are numbered every 10"},
        {"an elevation increment of a hundredth", "0", "100", "10", "26.03", "0", ".01", 2, 10,
         "The elevation increment of the section, .01, sets its ticks closer together than can be read: they are "
         "drawn every .5 and numbered every 2; enter a larger increment to choose the step."},
    };
    sectiondocs().CrossOptions[1] = "Y";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->messages.clear();
        resetCanvases();
        scales(c.start, c.end, c.inc, c.top, c.bottom, c.vinc);
        tsectstart();
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_NE(ui->messages[0].find(c.said), std::string::npos) << ui->messages[0];
        const double top = Val(c.top), start = Val(c.start);
        const double axisLeft = (1.3 - 0.25) * 600, axisBottom = (8.5 - 0.25 - 2.7) * 600;
        const double perElevation = 4.3 * 600 / (top - Val(c.bottom));
        const double perDistance = 8.4 * 600 / (Val(c.end) - start);
        int elevations = 0, distances = 0;
        for (const auto& o : all()) {
            if (o.type != canvas::ObjectType::Text || o.attribute("groupname") != "crosstitle" || o.text.empty() ||
                !(std::isdigit(static_cast<unsigned char>(o.text[0])) || o.text[0] == '.'))
                continue;
            const double v = Val(o.text);
            const canvas::Point a = o.textAnchor();
            if (a.x < axisLeft) {
                ++elevations;
                EXPECT_NEAR(std::remainder(v, c.vstep), 0, 1e-4) << o.text;
                EXPECT_LE(v, top + 1e-4) << o.text;
                EXPECT_NEAR(a.y, (1.2 - 0.25) * 600 + (top - v) * perElevation, 2) << o.text;
            } else if (a.y > axisBottom) {
                ++distances;
                EXPECT_NEAR(std::remainder(v, c.hstep), 0, 1e-4) << o.text;
                EXPECT_NEAR(a.x, axisLeft + (v - start) * perDistance, 2) << o.text;
            }
        }
        EXPECT_GE(elevations, 5);
        EXPECT_GE(distances, 5);
    }
}

TEST_F(CrossDriverTest, PrintsDuringABatchPrint)
{
    ensureGuiApplication();
    print::RecordingPrintJob job;
    print::setPrintJob(&job);
    docstate().BatchPrint = 1;
    docstate().BatchNotFirst = 0;
    tsectstart();
    print::setPrintJob(nullptr);
    // (The empty fill folder of the test has no print bitmaps: that is told, nothing else.)
    for (const std::string& m : ui->messages)
        EXPECT_EQ(m.rfind("Missing Fill Pattern File: ", 0), 0u) << m;
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].orientation, print::Orientation::Landscape);

    docstate().BatchPrint = 0;
    job.pages.clear();
    print::setPrintJob(&job);
    tsectstart();
    print::setPrintJob(nullptr);
    EXPECT_TRUE(job.pages.empty());
}

} // namespace
} // namespace corvalis::test
