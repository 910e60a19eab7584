// Blow counts as field sheets write them: every separator, weight of hammer or rods,
// refusals kept as typed, notes kept whole, and the N-value only where the
// increments give it.
#include "document/BlowCounts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace corvalis;

namespace {

using Kind = BlowIncrement::Kind;

TEST(BlowCountsTest, EveryFormAFieldSheetWrites)
{
    struct Case {
        std::string text;
        std::vector<std::string> increments;   // as printed, one per increment
        std::vector<Kind> kinds;
        bool counts;
        std::optional<double> n;
        bool drive = true;   // false: no drive of 3 or 4 increments, printed as typed
    };
    const Kind C = Kind::Count, W = Kind::WeightOf, R = Kind::Refusal, O = Kind::Other;
    const Case cases[] = {
        {"5,7,9", {"5", "7", "9"}, {C, C, C}, true, 16},
        {"5-7-9", {"5", "7", "9"}, {C, C, C}, true, 16},
        {"12/18/22", {"12", "18", "22"}, {C, C, C}, true, 40},
        {"6 9 12", {"6", "9", "12"}, {C, C, C}, true, 21},
        {"5, 7, 9", {"5", "7", "9"}, {C, C, C}, true, 16},
        {"5 - 7 - 9", {"5", "7", "9"}, {C, C, C}, true, 16},
        {"WOH,WOH,2", {"WOH", "WOH", "2"}, {W, W, C}, true, 2},
        {"WOH,3,WOH", {"WOH", "3", "WOH"}, {W, C, W}, true, 3},
        // The weight of the rods or hammer sank the sampler so many inches: one reading,
        // over that many inches of the drive.
        {"WOR/12/15", {"WOR/12", "15"}, {W, C}, true, 15},
        {"WOR/18", {"WOR/18"}, {W}, true, 0},
        {"WOR/18\"", {"WOR/18\""}, {W}, true, 0},
        {"WOH/12", {"WOH/12"}, {W}, true, std::nullopt},
        {"WOH/12 in", {"WOH/12 in"}, {W}, true, std::nullopt},
        {"woh/6,4,5", {"woh/6", "4", "5"}, {W, C, C}, true, 9},
        {"woh-1-2", {"woh", "1", "2"}, {W, C, C}, true, 3},
        // A 24-in. spoon: N is still the 2nd and the 3rd, not the last two.
        {"5,7,9,11", {"5", "7", "9", "11"}, {C, C, C, C}, true, 16},
        // Refusals as typed; no N where a refusal stands in the 2nd or 3rd increment.
        {"50/3", {"50/3"}, {R}, true, std::nullopt},
        {"22,50/5\"", {"22", "50/5\""}, {C, R}, true, std::nullopt},
        {"22-50/4", {"22", "50/4"}, {C, R}, true, std::nullopt},
        {"18/50/3", {"18", "50/3"}, {C, R}, true, std::nullopt},
        {"50/5 in", {"50/5 in"}, {R}, true, std::nullopt},
        {"12,35,50/4", {"12", "35", "50/4"}, {C, C, R}, true, std::nullopt},
        {"8,15,50/3,", {"8", "15", "50/3"}, {C, C, R}, true, std::nullopt},
        {"5,7,50/2,9", {"5", "7", "50/2", "9"}, {C, C, R, C}, true, std::nullopt},
        // One count, two: no standard drive, no N.
        {"24", {"24"}, {C}, true, std::nullopt},
        {"12,18", {"12", "18"}, {C, C}, true, std::nullopt},
        // No drive: more increments than a 24-in. spoon, a count no hammer gives.
        {"5,7,9,114-6-8", {"5", "7", "9", "114", "6", "8"}, {C, C, C, C, C, C}, true, std::nullopt, false},
        {"5,7,9,11,13", {"5", "7", "9", "11", "13"}, {C, C, C, C, C}, true, std::nullopt, false},
        {"12,114,20", {"12", "114", "20"}, {C, C, C}, true, std::nullopt, false},
        {"WOR/24,5", {"WOR/24", "5"}, {W, C}, true, std::nullopt, false},
        {"12,100,88", {"12", "100", "88"}, {C, C, C}, true, 188},
        // Not counts: cut at the commas only, each piece kept whole.
        {"no recovery", {"no recovery"}, {O}, false, std::nullopt},
        {"5,7,NR", {"5", "7", "NR"}, {C, C, O}, false, std::nullopt},
        {"push 2-3 ft", {"push 2-3 ft"}, {O}, false, std::nullopt},
        {"-", {"-"}, {O}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BlowCounts b = readBlowCounts(c.text);
        std::vector<std::string> texts;
        std::vector<Kind> kinds;
        for (const BlowIncrement& inc : b.increments) {
            texts.push_back(inc.text);
            kinds.push_back(inc.kind);
        }
        EXPECT_EQ(texts, c.increments);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(b.readAsCounts, c.counts);
        EXPECT_EQ(b.n, c.n);
        EXPECT_EQ(!b.notADrive, c.drive);
    }
}

TEST(BlowCountsTest, WeightOfIsNoBlowAndRefusalsKeepTheirBlows)
{
    const BlowCounts b = readBlowCounts("WOH,50/3");
    ASSERT_EQ(b.increments.size(), 2u);
    EXPECT_EQ(b.increments[0].blows, 0);
    EXPECT_EQ(b.increments[1].blows, 50);
    EXPECT_EQ(nValueText(16), "N=16");
    EXPECT_EQ(nValueText(3), "N=3");
}

TEST(BlowCountsTest, TenIncrementsAtMostTheLastKeepingTheLastCount)
{
    const BlowCounts b = readBlowCounts("1,2,3,4,5,6,7,8,9,10,11,12");
    ASSERT_EQ(b.increments.size(), 10u);
    EXPECT_EQ(b.increments.back().text, "12");
    const BlowCounts s = readBlowCounts("1/2/3/4/5/6/7/8/9/10/11/12");
    ASSERT_EQ(s.increments.size(), 10u);
    EXPECT_EQ(s.increments.back().text, "12");
}

} // namespace
