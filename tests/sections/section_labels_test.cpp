// A boring's name too long for the room between its neighbours' columns: whole at its
// size where it fits, else at 6 points, else over two lines at 6 points broken at a
// blank or before a bracket, the longer as short as it can be, else cut at such a break
// and marked with the cut mark; a cut never leaves another boring's name, the start of
// one, or the first word alone of a name of words; where no cut fits, the name stays
// whole over two lines for the page's placement; a one-word name is left whole.
#include "boringlog/TextFit.h"
#include "sections/SectionLabels.h"
#include "tests/support/GuiApplication.h"

#include <gtest/gtest.h>

namespace corvalis::test {
namespace {

TEST(SectionLabelsTest, LongNamesShrinkThenWrapThenAreCut)
{
    ensureGuiApplication("test_sections");
    const std::string longName = "NGP-BH-120 North Embankment Piezometer A";
    const auto w = [](const std::string& t, float pt) { return columns::textWidth(t, pt); };
    const float evenTwo = std::max(w("NGP-BH-120 North", 6), w("Embankment Piezometer A", 6));
    const float cutTwo = std::max(w("NGP-BH-120 North", 6), w("Embankment\x85", 6));
    struct Case {
        std::string name;
        float room;      // inches
        size_t lines;
        float points;
        bool cut;
    };
    const Case cases[] = {
        {"NGP-BH-101", w("NGP-BH-101", 10) + 0.01f, 1, 10, false},
        {"NGP-BH-101", w("NGP-BH-101", 6) + 0.01f, 1, 6, false},
        {"NGP-BH-101", w("NGP-BH-101", 6) - 0.05f, 1, 10, false},  // one word: left to the placement
        {longName, w(longName, 10) + 0.01f, 1, 10, false},
        {longName, w(longName, 6) + 0.01f, 1, 6, false},
        {longName, evenTwo + 0.01f, 2, 6, false},
        {longName, cutTwo + 0.01f, 2, 6, true},
        {longName, 0.1f, 2, 6, false},  // no cut fits: never its first word alone, whole for the placement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " in " + std::to_string(c.room));
        const sections::NameForm f = sections::nameform(c.name, 10, c.room);
        EXPECT_EQ(f.lines.size(), c.lines);
        EXPECT_FLOAT_EQ(f.points, c.points);
        EXPECT_EQ(f.cut, c.cut);
        std::string joined;
        for (const std::string& l : f.lines) {
            joined += (joined.empty() ? "" : " ") + l;
            if (c.room > 0.1f && (c.lines > 1 || c.points == 6))
                EXPECT_LE(w(l, f.points), c.room) << l;
        }
        // In order, at word boundaries, the cut mark last where it is cut.
        if (c.cut) {
            ASSERT_EQ(joined.back(), '\x85');
            joined.pop_back();
            EXPECT_EQ(c.name.compare(0, joined.size(), joined), 0) << joined;
            EXPECT_EQ(c.name[joined.size()], ' ');
            EXPECT_NE(joined.find(' '), std::string::npos) << "a stub of one word";
        } else {
            EXPECT_EQ(joined, c.name);
        }
    }
    // Two lines as even as the words allow.
    const sections::NameForm two = sections::nameform(longName, 10, evenTwo + 0.01f);
    EXPECT_EQ(two.lines, (std::vector<std::string>{"NGP-BH-120 North", "Embankment Piezometer A"}));
}

TEST(SectionLabelsTest, ANameIsNeverCutToAnothersOrItsFirstWord)
{
    ensureGuiApplication("test_sections");
    const auto w = [](const std::string& t, float pt) { return columns::textWidth(t, pt); };
    // Re-drills at one spot: "X (A)" wraps before its bracket, never cut to "X…".
    const std::vector<std::string> twins = {"BH1", "BH1 (B)", "BH10"};
    const auto redrill = sections::nameform("BH1 (A)", 10, w("(A)", 6) + 0.01f, twins);
    EXPECT_EQ(redrill.lines, (std::vector<std::string>{"BH1", "(A)"}));
    EXPECT_FALSE(redrill.cut);
    const auto joined = sections::nameform("BH4(A)", 10, std::max(w("BH4", 6), w("(A)", 6)) + 0.01f);
    EXPECT_EQ(joined.lines, (std::vector<std::string>{"BH4", "(A)"}));
    const auto tight = sections::nameform("BH1 (A)", 10, 0.05f, twins);
    EXPECT_EQ(tight.lines, (std::vector<std::string>{"BH1", "(A)"}));  // whole, for the placement
    EXPECT_FALSE(tight.cut);

    // Two names alike up to their last bracket: no cut tells them apart, so neither is
    // cut; where the other is not on the page, the cut keeps what fits.
    const std::string south = "Borehole 1D at the culvert headwall, chainage 0+145 (south side)";
    const std::string north = "Borehole 1D at the culvert headwall, chainage 0+145 (north side)";
    const float room = w("Borehole 1D at the culvert", 6) + 0.01f;
    const auto alone = sections::nameform(south, 10, room, {"BH1"});
    EXPECT_TRUE(alone.cut);
    const auto both = sections::nameform(south, 10, room, {north});
    EXPECT_FALSE(both.cut);
    ASSERT_EQ(both.lines.size(), 2u);
    EXPECT_EQ(both.lines[0] + " " + both.lines[1], south);
    // A cut stops short of a trailing comma, and is the start of no other name.
    const std::vector<std::string> others = {"Borehole 1D", "Borehole 1D at the culvert headwall, chainage 0+150"};
    for (float r : {0.6f, 0.9f, 1.2f, 1.5f}) {
        const auto f = sections::nameform(south, 10, r, others);
        if (!f.cut)
            continue;
        std::string kept = f.lines[0] + (f.lines.size() > 1 ? " " + f.lines[1] : "");
        ASSERT_EQ(kept.back(), '\x85');
        kept.pop_back();
        EXPECT_NE(kept.back(), ',') << kept;
        for (const std::string& o : others)
            EXPECT_NE(o.compare(0, kept.size(), kept), 0) << kept << " starts " << o;
        for (const std::string& l : f.lines)
            EXPECT_LE(w(l, 6), r) << l;
    }
}

} // namespace
} // namespace corvalis::test
