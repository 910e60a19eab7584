// The boring columns of a cross section: layer lists, contacts, node markers, inclined
// columns, screens and water levels. Scales of 10 units per inch both ways put a
// boring at distance 42 on x = 5.5 in and the top elevation 43 on y = 7.3 in.
#include "drawing/Positioning.h"
#include "sections/CrossBorings.h"
#include "sections/CrossFrame.h"
#include "sections/CrossSection.h"
#include "sections/SectionNote.h"
#include "tests/sections/cross_fixture.h"

namespace corvalis::test {
namespace {

class CrossBoringsTest : public CrossTest {
protected:
    void SetUp() override
    {
        CrossTest::SetUp();
        scales("0", "84", "10", "43", "0", "10");
        sectiondocs().CrossOptions[1] = "N";
    }
    void build()
    {
        getcrossdata();
        NewDrawing();
        drawcrossframe();
        drawcrossborings();
        drawwaterlevels();
    }
    struct Centre {
        double x, y;  // paper inches
    };
    static Centre centre(const canvas::Object& o)
    {
        return {(o.bounds.x1 + o.bounds.x2) / 2.0 / 600 + 0.25, 8.25 - (o.bounds.y1 + o.bounds.y2) / 2.0 / 600};
    }
    static std::vector<Centre> markers()
    {
        std::vector<Centre> out;
        for (const auto* o : nodeMarkers())
            out.push_back(centre(*o));
        return out;
    }
    // Lines of the borings block, as (x1, y1, x2, y2) in paper inches.
    static std::vector<std::array<double, 4>> boringLines()
    {
        std::vector<std::array<double, 4>> out;
        for (const auto* o : ofType(canvas::ObjectType::Line, where("groupname", "crossborings"))) {
            const auto pts = o->placedPoints();
            out.push_back({pts[0].x / 600.0 + 0.25, 8.25 - pts[0].y / 600.0, pts[1].x / 600.0 + 0.25,
                           8.25 - pts[1].y / 600.0});
        }
        return out;
    }
};

TEST_F(CrossBoringsTest, LayerEntriesContactsAndNodes)
{
    boring(1, "42", "43", "25", {"10, SP", "25"});
    boring(2, "10", "43", "20", {"12, sand, SP"});
    build();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const SectionState& s = sectionstate();
    EXPECT_FLOAT_EQ(layerDepth(2, 1), 25);
    EXPECT_EQ(layerPattern(1, 1), "SP");
    EXPECT_EQ(layerPattern(2, 1), "F0");
    EXPECT_EQ(layerPattern(1, 2), "sand, SP");
    EXPECT_EQ(s.SectionLayerCounts[1], 2);
    EXPECT_NE(textObject("F0"), nullptr);
    EXPECT_NE(textObject(" SP"), nullptr);
    EXPECT_EQ(where("groupname", "crossborings").size() > 0, true);

    // Node markers of boring 1 on its centre line at the ground, 10 and 25.
    std::vector<double> ys;
    for (const Centre& c : markers())
        if (std::fabs(c.x - 5.5) < 0.002)
            ys.push_back(c.y);
    ASSERT_EQ(ys.size(), 3u);
    EXPECT_NEAR(ys[0], 7.3, 0.002);
    EXPECT_NEAR(ys[1], 6.3, 0.002);
    EXPECT_NEAR(ys[2], 4.8, 0.002);
    // Contact ticks (0.05 right of the right side) at 10 only, and the ground tick.
    int ticks = 0;
    for (const auto& l : boringLines())
        if (std::fabs(l[0] - 5.55) < 0.002 && std::fabs(l[2] - 5.6) < 0.002) {
            ++ticks;
            EXPECT_TRUE(std::fabs(l[1] - 7.3) < 0.002 || std::fabs(l[1] - 6.3) < 0.002) << l[1];
        }
    EXPECT_EQ(ticks, 2);
    // Upright column without casing bottom: the outline runs the whole column.
    bool outline = false;
    for (const auto* o : ofType(canvas::ObjectType::Rectangle, where("groupname", "crossborings")))
        outline = outline || (o->bounds.height() == 1500 && o->bounds.width() == 60);
    EXPECT_TRUE(outline);
}

// A boring deeper than the elevation scale reaches is cut at the frame, and said with
// the depth it goes to; one within it is not named.
TEST_F(CrossBoringsTest, ABoringDeeperThanTheScaleIsSaid)
{
    boring(1, "42", "43", "25", {"25, SP"});
    boring(2, "20", "43", "60", {"60, SP"}, "MW-9");
    sections::clearnote();
    build();
    const std::string note = sections::notetext();
    EXPECT_NE(note.find("The column of \"MW-9\" (to 60) reaches below the bottom of the section's elevation scale"),
              std::string::npos)
        << note;
    EXPECT_EQ(note.find("B-1"), std::string::npos) << note;
}

TEST_F(CrossBoringsTest, InclinedAndUprightColumns)
{
    boring(1, "20", "43", "20", {"20, SP"});
    boring(2, "42", "43", "20", {"20, SP"});
    boring(3, "60", "43", "20", {"20, SP"});
    auto& t = sectiondocs().CrossBorTable;
    t[1][CrossField::Azimuth] = "0";
    t[1][CrossField::Incline] = "30";
    t[2][CrossField::Azimuth] = "45";
    t[2][CrossField::Incline] = "0.4";
    t[3][CrossField::Azimuth] = "0";
    t[3][CrossField::Incline] = "0.5";
    build();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const auto polygons = ofType(canvas::ObjectType::Polygon, where("groupname", "crossborings"));
    // Boring 1 and 2 are parallelograms; boring 3 stands upright (a white box).
    int parallelograms = 0;
    for (const auto* p : polygons) {
        const auto pts = p->placedPoints();
        if (pts.size() == 4 && pts[0].x != pts[1].x && pts[1].x != pts[2].x)
            ++parallelograms;
    }
    EXPECT_EQ(parallelograms, 2);
    // Boring 1 leans 30 degrees to the right going down: the bottom node marker lies
    // 20 x tan 30 / 10 inches right of the top.
    std::vector<Centre> first;
    for (const Centre& c : markers())
        if (c.x > 2.9 && c.x < 4.5)
            first.push_back(c);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NEAR(first[1].x - first[0].x, 2 * std::sin(30 * 3.1415926536 / 180), 0.003);
    EXPECT_NEAR(first[0].y - first[1].y, 2 * std::cos(30 * 3.1415926536 / 180), 0.003);
    // The direction markers of the two inclined borings: five dots each, and a line.
    EXPECT_EQ(ofType(canvas::ObjectType::Ellipse, where("groupname", "crossborings")).size(), 10u);
}

TEST_F(CrossBoringsTest, InclinedBoringWithoutLayerDepthsKeepsItsDots)
{
    boring(1, "42", "43", "20", {});
    sectiondocs().CrossBorTable[1][CrossField::Azimuth] = "30";
    build();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(ofType(canvas::ObjectType::Ellipse, where("groupname", "crossborings")).size(), 5u);
}

TEST_F(CrossBoringsTest, LabelsOffsetsScreensAndWater)
{
    boring(1, "42", "41", "20", {"20, SP"});
    auto& r = sectiondocs().CrossBorTable[1];
    r[CrossField::StickUp] = "2";
    r[CrossField::WaterDepth] = "5";
    r[CrossField::LabelOffset] = "0.5,0.25";
    r[CrossField::SecondLabel] = "MW-1";
    r[CrossField::Screen2] = "10, 20";
    build();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const SectionState& s = sectionstate();
    EXPECT_FLOAT_EQ(s.SectionTopElevations[1], 43);
    // Water point on the left side, 3 below the ground (5 below the top of casing).
    EXPECT_NEAR(s.SectionWaterPointX[1], ux(5.45), 0.5);
    EXPECT_NEAR(s.SectionWaterPointY[1], uy(7.3 - 0.5), 0.5);
    const auto triangles = ofType(canvas::ObjectType::Polygon);
    ASSERT_FALSE(triangles.empty());
    EXPECT_TRUE(triangles.back()->attribute("groupname").empty());
    // Labels sit above the top of casing, moved by the offset; the column does not move.
    const canvas::Object* name = textObject("B-1");
    const canvas::Object* second = textObject("MW-1");
    ASSERT_TRUE(name && second);
    EXPECT_NEAR(centre(*name).x, 6.0, 0.002);
    EXPECT_NEAR(centre(*second).y - centre(*name).y, -10 / 72.0, 0.01);
    EXPECT_NEAR(markers()[0].x, 5.5, 0.002);
    EXPECT_NEAR(markers()[0].y, 7.1, 0.002);
    // One screen box across the column, 10 to 20 below the ground (filled with the
    // screen pattern, the solid pattern here where the fill folder has none).
    const auto screens = [&] {
        std::vector<const canvas::Object*> out;
        for (const auto* o : ofType(canvas::ObjectType::Polygon, where("groupname", "crossborings")))
            if (o->bounds.height() == 600 && o->bounds.width() == 60)
                out.push_back(o);
        return out;
    }();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->bounds.height(), 600);
    EXPECT_NEAR(screens[0]->bounds.y1, uy(7.1 - 1.0), 1);
}

} // namespace
} // namespace corvalis::test
