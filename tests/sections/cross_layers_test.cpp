// Layer matching between neighbouring borings: the decision table and the walk (case
// sequences), the slot limit, the fence's rule at the last layer, and the polygons a
// cross section fills.
#include "sections/CrossBorings.h"
#include "sections/CrossFrame.h"
#include "sections/CrossSection.h"
#include "sections/LayerMatching.h"
#include "drawing/Positioning.h"
#include "tests/sections/cross_fixture.h"

namespace corvalis::test {
namespace {

using Layers = std::vector<std::pair<float, std::string>>;  // bottom depth, pattern

class LayerMatchingTest : public CrossTest {
protected:
    // Boring b with its ground at elevation 100 and the given layers.
    static void layers(int b, const Layers& list)
    {
        SectionState& s = sectionstate();
        s.SectionLayerCounts[b] = static_cast<int16_t>(list.size());
        for (size_t k = 0; k < list.size(); ++k) {
            layerDepth(static_cast<int>(k + 1), b) = list[k].first;
            layerPattern(static_cast<int>(k + 1), b) = list[k].second;
        }
        s.SectionTopElevations[b] = 100;
        s.SectionStickUps[b] = 0;
    }
    // The cases of walking pair 1-2, as the fill procedures do, without drawing.
    static std::string walk(bool fence)
    {
        SectionState& s = sectionstate();
        s.LayerTolerance = 10;
        s.SectionVertRange = 60;
        s.LeftLayer = 1;
        s.RightLayer = 1;
        s.CurPanelLeft = 1;
        s.CurPanelRight = 2;
        std::string seq;
        while (s.LeftLayer <= s.SectionLayerCounts[1] && seq.size() < 50) {
            for (char c : chooselayercase(1, 2, fence)) {
                seq += c;
                if (fence)
                    setfencepoints(std::string(1, c));
                else
                    setcrosspoints(std::string(1, c), 1);
            }
        }
        return seq;
    }
};

TEST_F(LayerMatchingTest, CaseSequences)
{
    struct Case {
        const char* what;
        Layers left, right;
        const char* cross;
        const char* fence;
    };
    const Case cases[] = {
        {"same layers", {{5, "SM"}, {12, "CL"}, {20, "GW"}}, {{6, "SM"}, {10, "CL"}, {22, "GW"}}, "BBB", "BBB"},
        {"clay pinches out to the right", {{5, "SP"}, {10, "CL"}, {20, "GW"}}, {{6, "SP"}, {20, "GW"}}, "BIB", "BIB"},
        {"clay pinches out to the left", {{5, "SP"}, {20, "GW"}}, {{6, "SP"}, {12, "CL"}, {20, "GW"}}, "BJB", "BJB"},
        {"lens in the left boring", {{5, "SP"}, {10, "CL"}, {15, "SP"}, {25, "GW"}}, {{12, "SP"}, {25, "GW"}}, "CDB",
         "CDB"},
        {"lens in the right boring", {{15, "SP"}, {25, "GW"}}, {{5, "SP"}, {10, "CL"}, {15, "SP"}, {25, "GW"}}, "GHB",
         "GHB"},
        {"one left layer over a lens", {{15, "SP"}}, {{5, "SP"}, {10, "CL"}, {15, "SP"}}, "GH", "B"},
        {"right boring shorter", {{5, "SP"}, {10, "CL"}, {20, "GW"}}, {{6, "SP"}}, "BII", "BII"},
        // A layer without a name is no known material: it matches nothing, not even
        // another without a name, and pinches out (unfilled).
        {"empty names match nothing", {{5, ""}, {10, ""}}, {{6, ""}, {10, ""}}, "II", "II"},
        {"an unlogged interval between matching layers", {{5, "SP"}, {5.1f, ""}, {10, "CL"}},
         {{6, "SP"}, {10, "CL"}}, "BIB", "BIB"},
        {"an unlogged interval in the right boring", {{5, "SP"}, {10, "CL"}},
         {{6, "SP"}, {6.1f, ""}, {10, "CL"}}, "BJB", "BJB"},
        // Next layers match too: the bottoms, compared within the tolerance, find the lens.
        {"left lens, right contact far below", {{5, "SP"}, {10, "CL"}, {15, "SP"}, {25, "GW"}},
         {{40, "SP"}, {45, "CL"}, {50, "GW"}}, "CDJB", "CDJB"},
        {"right lens, left contact far below", {{30, "SP"}, {35, "CL"}, {50, "GW"}},
         {{5, "SP"}, {10, "CL"}, {30, "SP"}, {35, "CL"}, {50, "GW"}}, "GHBB", "GHBB"},
    };
    for (const Case& c : cases) {
        resetSectionState();
        layers(1, c.left);
        layers(2, c.right);
        EXPECT_EQ(walk(false), c.cross) << c.what;
        resetSectionState();
        layers(1, c.left);
        layers(2, c.right);
        EXPECT_EQ(walk(true), c.fence) << c.what;
    }
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(LayerMatchingTest, CasePolygonsAndFillLayers)
{
    SectionState& s = sectionstate();
    layers(1, {{5, "SP"}, {10, "CL"}, {15, "SP"}, {25, "GW"}});
    layers(2, {{12, "SP"}, {25, "GW"}});
    s.SectionFillX[1] = 10;
    s.SectionFillX[2] = 110;
    s.SectionSurfaceY[1] = -5;
    s.SectionSurfaceY[2] = -8;
    s.CrossDistances[1] = 9;
    s.CrossDistances[2] = 111;
    s.BoreWidthUnits = 2;
    s.LeftLayer = 1;
    s.RightLayer = 1;
    setcrosspoints("C", 1);
    EXPECT_EQ(s.FillLayer, 1);
    EXPECT_EQ(s.LeftLayer, 1);
    const float c[][2] = {{10, -5}, {10, -20}, {108, -20}, {108, -8}, {10, -5}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(s.FillPolyX[static_cast<size_t>(i + 1)], c[i][0]) << i;
        EXPECT_FLOAT_EQ(s.FillPolyY[static_cast<size_t>(i + 1)], c[i][1]) << i;
    }
    setcrosspoints("D", 1);
    EXPECT_EQ(s.FillLayer, 2);
    EXPECT_EQ(s.LeftLayer, 4);
    EXPECT_EQ(s.RightLayer, 2);
    // The tip half the centre-line distance right of the left face; y the mean of the
    // lens's two bottoms and the right layer's top and bottom.
    EXPECT_FLOAT_EQ(s.FillPolyX[3], 10 + 51);
    EXPECT_FLOAT_EQ(s.FillPolyY[3], (-10 - 15 - 20 - 8) / 4.0f);

    // The fence: tips at the midpoint, no bore width.
    s.CurPanelLeft = 1;
    s.CurPanelRight = 2;
    s.LeftLayer = 1;
    s.RightLayer = 1;
    setfencepoints("D");
    EXPECT_FLOAT_EQ(s.FillPolyX[3], 60);
    EXPECT_FLOAT_EQ(s.FillPolyX[1], 10);
    // "J" is filled with the right boring's layer; any other letter changes nothing.
    s.LeftLayer = 2;
    s.RightLayer = 1;
    setfencepoints("J");
    EXPECT_EQ(s.FillLayer, 1);
    EXPECT_EQ(s.RightLayer, 2);
    setcrosspoints("Q", 1);
    EXPECT_EQ(s.RightLayer, 2);
    setfencepoints("A");
    EXPECT_EQ(s.LeftLayer, 2);
}

TEST_F(LayerMatchingTest, HundredLayersFillInCrossSectionAndFence)
{
    Layers hundred;
    for (int k = 1; k <= 100; ++k)
        hundred.push_back({static_cast<float>(k), k % 2 == 0 ? "SP" : "CL"});
    layers(1, hundred);
    layers(2, hundred);
    // The look-ahead from the last slots reads the empty slots past the table.
    for (const auto& [left, right] : {std::pair{99, 99}, {100, 100}, {99, 100}}) {
        sectionstate().LeftLayer = static_cast<int16_t>(left);
        sectionstate().RightLayer = static_cast<int16_t>(right);
        EXPECT_NO_THROW(chooselayercase(1, 2, false)) << left << "," << right;
        EXPECT_NO_THROW(chooselayercase(1, 2, true)) << left << "," << right;
    }
    sectionstate().LeftLayer = 100;
    sectionstate().RightLayer = 100;
    EXPECT_EQ(chooselayercase(1, 2, false), "B");
    EXPECT_EQ(chooselayercase(1, 2, true), "B");

    // The whole cross fill: every layer between the borings and at both edges.
    scales("0", "100", "10", "100", "0", "10");
    sectiondocs().CrossOptions[1] = "Y";
    getcrossdata();
    NewDrawing();
    drawcrossframe();
    sectionstate().SectionBorCount = 2;
    sectionstate().CrossDistances[1] = 10;
    sectionstate().CrossDistances[2] = 90;
    fillcrosslayers();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const auto f = fills();
    ASSERT_EQ(f.size(), 300u);
    // The hundredth layer between the borings runs from 99 to 100 below the ground.
    const auto last = f[99]->bounds;
    EXPECT_NEAR(last.y1, uy(7.3 - 99 * (8.5 - 4.2) / 100), 2);
    EXPECT_NEAR(last.y2, uy(7.3 - 100 * (8.5 - 4.2) / 100), 2);
    EXPECT_EQ(sectionstate().LeftLayer, 101);
    EXPECT_EQ(plotstate().FillsToBack, 0);
}

TEST_F(LayerMatchingTest, OneBoringGetsOnlyEdgeStrips)
{
    scales("0", "84", "10", "100", "40", "10");
    sectiondocs().CrossOptions[1] = "Y";
    boring(1, "42", "100", "20", {"5, SP", "20, CL"});
    getcrossdata();
    NewDrawing();
    drawcrossframe();
    drawcrossborings();
    fillcrosslayers();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const auto f = fills();
    ASSERT_EQ(f.size(), 4u);
    // Right strips from the column's right face (5.55 in) to the section's right edge
    // (9.7 in); left strips from the left face (5.45 in) to the left axis (1.3 in).
    const auto first = f[0]->bounds;
    EXPECT_NEAR(first.x1, ux(5.55), 1);
    EXPECT_NEAR(first.x2, ux(9.7), 1);
    const auto last = f[3]->bounds;
    EXPECT_NEAR(last.x1, ux(1.3), 1);
    EXPECT_NEAR(last.x2, ux(5.45), 1);
    // Stacked behind every other object, in the order they were made.
    EXPECT_EQ(all()[0].id, f[0]->id);
    EXPECT_EQ(all()[3].id, f[3]->id);
    EXPECT_EQ(plotstate().FillsToBack, 0);
    EXPECT_EQ(sectionstate().LeftLayer, 3);
}

TEST_F(LayerMatchingTest, FencePanels)
{
    SectionState& s = sectionstate();
    plotstate().PageWidth = 11;
    plotstate().PageHeight = 8.5f;
    NewDrawing();
    logpage().PageSizeCode = "L";
    Z(0.85f, 2.7f);  // the fence origin O
    layers(1, {{10, "SP"}, {30, "CL"}});
    layers(2, {{12, "SP"}, {30, "CL"}});
    layers(3, {{8, "SP"}, {30, "CL"}});
    s.SectionBorCount = 3;
    s.FencePlanRange = 500;
    s.FenceVStart = 100;
    s.SectionVertRange = 50;
    s.FenceX[1] = 0;
    s.FenceY[1] = 0;
    s.FenceX[2] = 250;
    s.FenceY[2] = 100;
    s.FenceSecCount = 3;
    s.FenceSecLeft = {0, 1, 0, 2};
    s.FenceSecRight = {0, 2, 3, 3};
    fillfencelayers();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_FLOAT_EQ(s.FenceAxisLength, 6);
    EXPECT_FLOAT_EQ(s.SectionFillX[2], (250 + 0.7071f * 100) * 6 / 500);
    EXPECT_FLOAT_EQ(s.SectionSurfaceY[1], 0);
    EXPECT_FLOAT_EQ(layerDepth(1, 1), 10 * 2 / 50.0f);
    // Panel 2 names boring 0: skipped without a progress step.
    EXPECT_EQ(fills().size(), 4u);
    EXPECT_EQ(plotstate().ProgressTotal, 3);
    EXPECT_EQ(plotstate().ProgressDone, 2);
    EXPECT_EQ(plotstate().FillsToBack, 0);
    // The first panel's top fill joins the two ground points 2 inches above O.
    const auto b = fills()[0]->bounds;
    EXPECT_NEAR(b.x1, ux(0.85), 1);
    EXPECT_NEAR(b.y1, uy(4.7 + 0.7071 * 100 * 6 / 500), 1);

    // A panel naming a row beyond the table ends the fill with its report.
    s.FenceSecLeft[1] = 51;
    fillfencelayers();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in fillfencelayers.  Please contact Varnel");
}

TEST_F(LayerMatchingTest, NoBoringsFillNothing)
{
    sectiondocs().CrossOptions[1] = "Y";
    getcrossdata();
    NewDrawing();
    sectionstate().SectionLayerCounts[1] = 3;  // left from an earlier drawing
    fillcrosslayers();
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_TRUE(fills().empty());
}

} // namespace
} // namespace corvalis::test
