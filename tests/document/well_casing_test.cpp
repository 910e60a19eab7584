// The top of the casing that water depths are measured from, found the same way for
// the log and for a section row made from the boring, whatever the order the inner
// well rows were typed in.
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/SectionDocuments.h"
#include "document/WellCasing.h"
#include "base/Runtime.h"

#include "tests/support/RealShapedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

using namespace corvalis;
using namespace corvalis::test;

namespace {

void rows(BoringTables& b, const std::vector<std::array<std::string, 3>>& list)
{
    b.WellInnerLayerCount = static_cast<int16_t>(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        b.WellInnerLayers[i + 1] = {"", list[i][0], list[i][1], list[i][2], "", "", ""};
}

// Every case in every order its rows can be typed in (a nested well's second well
// still begins at its "@" row).
TEST(WellCasingTest, TheTopOfThePipeTheScreenHangsOnInEveryOrder)
{
    struct Case {
        const char* name;
        std::vector<std::array<std::string, 3>> rows;
        float top;
        const char* topRow;   // the text of the row measured from
        bool unclear = false;
        size_t permuted = 0;  // the leading rows typed in every order (0: all)
    };
    const Case cases[] = {
        {"casing, screen, cap", {{"-2.5", "15", "2-in. PVC casing"}, {"15", "55", "Screen"}, {"55", "55.5", "End cap"}},
         -2.5f, "2-in. PVC casing"},
        {"flush mount, below grade", {{"15", "55", "Screen"}, {".5", "15", "PVC Casing"}}, 0.5f, "PVC Casing"},
        {"flush mount under a road box", {{"0", "1", "Road box"}, {"0.5", "15", "PVC riser"}, {"15", "30", "Screen"}},
         0.5f, "PVC riser"},
        {"riser", {{"10", "20", "screen"}, {"-3", "10", "Sch. 40 riser"}}, -3, "Sch. 40 riser"},
        // A cap over the casing's top is no casing: the levels are read from the casing.
        {"cap above the casing", {{"-2.7", "-2.5", "J-plug"}, {"-2.5", "15", "casing"}, {"15", "25", "screen"}}, -2.5f,
         "casing"},
        // The first well's pipe; the second well's "@" reads as 0.
        {"nested", {{"20", "25", "Shallow screen"}, {"-2", "20", "1-in. casing"}, {"@", "30", "2-in. casing"},
                    {"30", "40", "Deep screen"}}, -2, "1-in. casing", false, 2},
        {"a pipe named without the word", {{"10", "20", "Screen"}, {"-1.5", "10", "2-in. PVC"}}, -1.5f, "2-in. PVC"},
        // Casings around the well are never its top.
        {"conductor casing", {{"-2.5", "30", "2-in. Sch 40 PVC"}, {"30", "50", "0.010-in. slot screen"},
                              {"0", "20", "6-in. steel conductor casing"}}, -2.5f, "2-in. Sch 40 PVC"},
        {"protective casing over a riser", {{"-3.0", "5", "Protective steel casing"}, {"-2.5", "15", "Riser"},
                                            {"15", "35", "Screen"}}, -2.5f, "Riser"},
        {"a casing beside a pipe without the word", {{"-2.5", "30", "2-in. Sch 40 PVC"}, {"30", "50", "Screen"},
                                                     {"0", "10", "8-in. steel casing"}}, -2.5f, "2-in. Sch 40 PVC"},
        // Left open: the row measured from is said.
        {"no screen", {{"-2", "20", "Casing"}, {"-3", "5", "Steel casing"}}, -2, "Casing", true},
        {"a gap above the screen", {{"-2.5", "14", "Riser"}, {"15", "35", "Screen"}}, -2.5f, "Riser", true},
        {"two pipes meet the screen", {{"-2.5", "15", "PVC riser"}, {"-1", "15", "Steel pipe"}, {"15", "35", "Screen"}},
         -2.5f, "PVC riser", true},
        {"no inner rows", {}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<size_t> order(c.rows.size());
        std::iota(order.begin(), order.end(), 0);
        const auto permuted = order.begin() + static_cast<long>(c.permuted ? c.permuted : order.size());
        do {
            std::vector<std::array<std::string, 3>> typed;
            std::string trace = c.name;
            for (size_t k : order) {
                typed.push_back(c.rows[k]);
                trace += " | " + c.rows[k][2];
            }
            SCOPED_TRACE(trace);
            const auto b = std::make_unique<BoringTables>();
            rows(*b, typed);
            const CasingTop top = findCasingTop(*b);
            EXPECT_FLOAT_EQ(top.depth, c.top);
            EXPECT_EQ(top.row == 0 ? "" : b->WellInnerLayers[static_cast<size_t>(top.row)][WellInnerField::Text],
                      c.topRow);
            EXPECT_EQ(top.unclear, c.unclear);
            // A section row made from the boring stands its column on the same top.
            const auto d = std::make_unique<SectionDocuments>();
            crossRowFromBoring(*b, *d, 1);
            EXPECT_FLOAT_EQ(static_cast<float>(Val(d->CrossBorTable[1][CrossField::StickUp])), -c.top);
        } while (std::next_permutation(order.begin(), permuted));
    }
    EXPECT_FLOAT_EQ(depthBelowGround(21.4f, -2.5f), 18.9f);
    EXPECT_FLOAT_EQ(depthBelowGround(21.4f, 0.5f), 21.9f);
}

// The monitoring wells of the environmental log, as the tests of the log, the section
// and the dialog use them: the water depths typed below the casing's top stand where
// the generator put the water.
TEST(WellCasingTest, FixtureWellsTypeTheirLevelsBelowTheCasingTop)
{
    for (const SiteWell& w : siteMonitoringWells(4)) {
        SCOPED_TRACE(w.name);
        const EnvironmentalFacts facts = fillEnvironmentalBoring(w.hole);
        EXPECT_FLOAT_EQ(facts.casingTop, w.hole.stickUp ? -2.5f : w.hole.belowGrade ? 0.5f : 0.0f);
        const CasingTop top = findCasingTop(bor());
        EXPECT_FLOAT_EQ(top.depth, facts.casingTop);
        EXPECT_FALSE(top.unclear);
        for (size_t k = 0; k < 2; ++k)
            EXPECT_NEAR(depthBelowGround(static_cast<float>(Val(facts.waterDepths[k])), top.depth),
                        facts.waterBelowGround[k], 1e-4);
    }
}

} // namespace
