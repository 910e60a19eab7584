// What a whole cross section draws stays on its page: borings deeper than the bottom
// elevation (and said) or above the top, labels below deep borings, edge fills, parameter boxes
// that would cover the neighbouring column. Scales of 10 units per inch both ways put
// the plot box from x 1.3 to 9.7 in and y 2.7 to 7.5 in; elevation 43 at y 7.3 in.
#include "platform/canvas/Renderer.h"
#include "drawing/TextCommands.h"
#include "sections/CrossSection.h"
#include "sections/SectionBounds.h"
#include "sections/SectionLabels.h"
#include "sections/SectionSupport.h"
#include "tests/sections/cross_fixture.h"
#include "tests/sections/cross_sample.h"

namespace corvalis::test {
namespace {

class CrossBoundsTest : public CrossTest {
protected:
    void SetUp() override
    {
        CrossTest::SetUp();
        ensureGuiApplication();
        scales("0", "84", "10", "43", "0", "10");
    }
    // Extent in paper inches: left, bottom, right, top.
    static std::array<double, 4> inches(const canvas::Object& o)
    {
        QRectF r = o.type == canvas::ObjectType::Text
                       ? canvas::textExtent(o)
                       : QRectF(o.bounds.x1, o.bounds.y1, o.bounds.x2 - o.bounds.x1, o.bounds.y2 - o.bounds.y1);
        return {r.left() / 600 + 0.25, 8.25 - r.bottom() / 600, r.right() / 600 + 0.25, 8.25 - r.top() / 600};
    }
};

TEST_F(CrossBoundsTest, BoringsFillsAndLabelsStayInTheirArea)
{
    struct Case {
        const char* what;
        const char *fill, *surface, *bottom, *place;
    };
    const Case cases[] = {
        {"deeper than the bottom elevation", "Y", "43", "80", "T"},
        {"labelled below a deep boring", "N", "43", "80", "B"},
        {"standing above the top elevation", "Y", "60", "30", "T"},
        {"inside-borehole fills", "I", "43", "80", "B"},
    };
    const double tol = 0.004;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetSectionDocuments();
        scales("0", "84", "10", "43", "0", "10");
        sectiondocs().CrossOptions[1] = c.fill;
        boring(1, "20", c.surface, c.bottom, {"30, SP", std::string(c.bottom) + ", CL"});
        boring(2, "60", c.surface, c.bottom, {"30, SP", std::string(c.bottom) + ", CL"});
        sectiondocs().CrossBorTable[1][CrossField::LabelPlace] = c.place;
        tsectstart();
        // Cut at the frame, a column deeper than the scale is said, with its depth.
        if (std::string(c.bottom) == "80") {
            ASSERT_EQ(ui->messages.size(), 1u);
            EXPECT_NE(ui->messages.front().find("\"B-1\" (to 80) and \"B-2\" (to 80) reach below the bottom"),
                      std::string::npos)
                << ui->messages.front();
            ui->messages.clear();
        }
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
        ASSERT_NE(textObject("B-1"), nullptr);
        bool deepest = false;
        for (const auto& o : all()) {
            const bool boringPart = o.attribute("groupname") == "crossborings";
            const bool fill = o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty();
            if (!boringPart && !fill)
                continue;
            if (o.type == canvas::ObjectType::Text && o.text.empty())
                continue;
            const auto e = inches(o);
            // Inside the plot box, and above it only up to the frame.
            EXPECT_GE(e[0], 1.3 - tol) << o.text << " #" << o.id;
            EXPECT_LE(e[2], 9.7 + tol) << o.text << " #" << o.id;
            EXPECT_GE(e[1], 2.7 - tol) << o.text << " #" << o.id;
            EXPECT_LE(e[3], 7.8 + tol) << o.text << " #" << o.id;
            if (o.type != canvas::ObjectType::Text)
                deepest = deepest || e[1] < 2.7 + tol;
        }
        // The columns are cut at the plot box's bottom, not left short of it.
        if (std::string(c.bottom) == "80")
            EXPECT_TRUE(deepest);
    }
}

TEST_F(CrossBoundsTest, ParameterBoxesWithoutRoomBetweenColumnsStandBesideTheirOwn)
{
    // Two borings 0.6 in apart, 0.1 in wide: the value boxes and the 0.45-in graph box
    // of the second boring (0.6 in with the gap) do not fit in the 0.4 in between the
    // columns at a width that still reads, so they stand on the second column's other
    // side, whole, and nothing of them covers the first column.
    for (const auto& b : crossSampleBorings())
        ASSERT_TRUE(writeCrossSampleBoring(folder, b));
    boring(1, "20", "43", "30", {"30, SP"});
    boring(2, "26", "43", "30", {"30, SP"});
    sectiondocs().CrossBorTable[1][CrossField::BoringFile] = "_crossb1.bor";
    sectiondocs().CrossBorTable[2][CrossField::BoringFile] = "_crossb2.bor";
    sectiondocs().CrossOptions[1] = "N";
    sectiondocs().CrossOptions[4] = "P1";
    sectiondocs().CrossOptions[6] = "PG2";
    sectiondocs().CrossOptions[7] = ".45";
    tsectstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    // Columns: boring 1 from x 3.25 to 3.35, boring 2 from 3.85 to 3.95.
    int graphs = 0, values = 0;
    for (const auto* o : ofType(canvas::ObjectType::Polygon, where("groupname", "crossborings"))) {
        const auto e = inches(*o);
        if (e[2] - e[0] < 0.11 && e[3] - e[1] > 1)
            continue;  // a column
        EXPECT_TRUE(e[2] <= 3.25 - 0.05 + 0.004 || e[0] >= 3.35 + 0.05 - 0.004) << "over boring 1's column";
        EXPECT_TRUE(e[2] <= 3.85 - 0.05 + 0.004 || e[0] >= 3.95 + 0.05 - 0.004) << "over boring 2's column";
        if (e[0] < 3.6)
            continue;  // boring 1's own boxes, on its left
        if (e[3] - e[1] > 2.9) {
            ++graphs;
            EXPECT_NEAR(e[2] - e[0], 0.45, 0.004);  // its full width
            // Right beside boring 2 (a little further where its name would meet the
            // box's scale numbers).
            EXPECT_GE(e[0], 3.95 + 0.05 - 0.004);
            EXPECT_LE(e[0], 3.95 + 0.3);
        } else {
            ++values;
        }
    }
    EXPECT_EQ(graphs, 1);
    EXPECT_EQ(values, 4);  // the four samples of boring 2's file
    // No two texts of the borings overprint.
    std::vector<const canvas::Object*> texts;
    for (const auto* o : ofType(canvas::ObjectType::Text, where("groupname", "crossborings")))
        if (!o->text.empty())
            texts.push_back(o);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(canvas::textExtent(*texts[i]).intersects(canvas::textExtent(*texts[j])))
                << texts[i]->text << " / " << texts[j]->text;
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// A name over two lines drawn above the plot area (a column at the back of a fence's
// plan, a tall one on a section) comes inside as one block: both lines move alike, the
// second still a line under the first, as a single text moves alone.
TEST_F(CrossBoundsTest, AWrappedNameMovesInsideAsOneBlock)
{
    const SectionArea area{600, 600, 6000, 4000};
    AP(6);
    AC();
    sectionstate().SectionLabels.clear();
    const int first = sections::nextObject();
    sections::text(sections::Pt{1200, 500}, "Rotary cored borehole at the");
    sections::text(sections::Pt{1200, 550}, "culvert\x85 RW-BH06");
    sections::addsectionlabel(first, LabelMoves::Up, sections::BoringNames, "RW-BH06");
    const int lone = sections::nextObject();
    sections::text(sections::Pt{3000, 580}, "RW-BH01");
    const auto anchor = [](int id) { return mainCanvas().find(id)->textAnchor(); };
    const canvas::Point a0 = anchor(first), b0 = anchor(first + 1);
    clipsection(first, area);
    const canvas::Point a = anchor(first), b = anchor(first + 1);
    EXPECT_EQ(a.y - a0.y, b.y - b0.y);
    EXPECT_EQ(b.y - a.y, 50);
    EXPECT_GE(canvas::textExtent(*mainCanvas().find(first)).top(), area.top);
    EXPECT_GE(canvas::textExtent(*mainCanvas().find(lone)).top(), area.top);
}

} // namespace
} // namespace corvalis::test
