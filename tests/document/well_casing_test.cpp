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

#include <memory>

using namespace corvalis;
using namespace corvalis::test;

namespace {

void rows(BoringTables& b, const std::vector<std::array<std::string, 3>>& list)
{
    b.WellInnerLayerCount = static_cast<int16_t>(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        b.WellInnerLayers[i + 1] = {"", list[i][0], list[i][1], list[i][2], "", "", ""};
}

TEST(WellCasingTest, TheCasingRowWhateverTheOrder)
{
    struct Case {
        const char* name;
        std::vector<std::array<std::string, 3>> rows;
        float top;
        int row;
    };
    const Case cases[] = {
        {"casing first", {{"-2.5", "15", "2-in. PVC casing"}, {"15", "55", "Screen"}, {"55", "55.5", "End cap"}}, -2.5f, 1},
        {"screen first", {{"15", "55", "Screen"}, {"-2.5", "15", "2-in. PVC casing"}, {"55", "55.5", "End cap"}}, -2.5f, 2},
        {"flush mount, below grade", {{"15", "55", "Screen"}, {".5", "15", "PVC Casing"}}, 0.5f, 2},
        {"riser", {{"10", "20", "screen"}, {"-3", "10", "Sch. 40 riser"}}, -3, 2},
        // A cap over the casing's top is no casing: the levels are read from the casing.
        {"cap above the casing", {{"-2.7", "-2.5", "J-plug"}, {"-2.5", "15", "casing"}, {"15", "25", "screen"}}, -2.5f, 2},
        // Two casings of nested wells: the higher top; a nested well's "@" reads as 0.
        {"nested", {{"20", "25", "Shallow screen"}, {"-2", "20", "1-in. casing"}, {"@", "30", "2-in. casing"},
                    {"30", "40", "Deep screen"}}, -2, 2},
        // No row named a casing: the highest inner top.
        {"no casing named", {{"10", "20", "Screen"}, {"-1.5", "10", "2-in. PVC"}}, -1.5f, 2},
        {"no inner rows", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = std::make_unique<BoringTables>();
        rows(*b, c.rows);
        const CasingTop top = findCasingTop(*b);
        EXPECT_FLOAT_EQ(top.depth, c.top);
        EXPECT_EQ(top.row, c.row);
        // A section row made from the boring stands its column on the same top.
        const auto d = std::make_unique<SectionDocuments>();
        crossRowFromBoring(*b, *d, 1);
        EXPECT_FLOAT_EQ(static_cast<float>(Val(d->CrossBorTable[1][CrossField::StickUp])), -c.top);
    }
    EXPECT_FLOAT_EQ(depthBelowGround(21.4f, -2.5f), 18.9f);
    EXPECT_FLOAT_EQ(depthBelowGround(21.4f, 0.5f), 21.9f);
}

// The monitoring wells of the environmental log, as the tests of the log, the section
// and the dialog use them: the water depths typed below the casing's top stand where
// the generator put the water.
TEST(WellCasingTest, FixtureWellsTypeTheirLevelsBelowTheCasingTop)
{
    std::vector<SiteWell> wells = siteMonitoringWells(4);
    wells.push_back({"at the ground", {4, 0.6f, false, true, "", 0, WellEntry::CasingFirst}});
    const float tops[] = {-2.5f, -2.5f, 0.5f, -2.5f, 0};
    for (size_t i = 0; i < wells.size(); ++i) {
        SCOPED_TRACE(wells[i].name);
        const EnvironmentalFacts facts = fillEnvironmentalBoring(wells[i].hole);
        EXPECT_FLOAT_EQ(facts.casingTop, tops[i]);
        EXPECT_FLOAT_EQ(casingTopDepth(bor()), tops[i]);
        for (size_t k = 0; k < 2; ++k)
            EXPECT_NEAR(depthBelowGround(static_cast<float>(Val(facts.waterDepths[k])), tops[i]),
                        facts.waterBelowGround[k], 1e-4);
    }
}

} // namespace
