// A boring's name too long for the room between its neighbours' columns: whole at its
// size where it fits, else at 6 points, else over two lines at 6 points broken at a
// blank or before a bracket, the longer as short as it can be, else cut at such a break
// and marked with the cut mark; a cut never leaves another boring's name, the start of
// one, or the first word alone of a name of words; where no cut fits, the name stays
// whole over two lines for the page's placement; a one-word name is left whole.
#include "boringlog/TextFit.h"
#include "sections/BoringNames.h"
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

// A cut keeps the code and number that identify the boring, wherever the name has them:
// at its end ("... CPT 14" kept after the cut, with as much of the start as fits), or
// at its start (cut after them); two names alike but for their number keep theirs.
TEST(SectionLabelsTest, ACutNameKeepsItsIdentifier)
{
    ensureGuiApplication("test_sections");
    const auto w = [](const std::string& t) { return columns::textWidth(t, 6); };
    struct Id {
        std::string name, id;
        std::string file = {};
    };
    const Id ids[] = {
        {"Cone penetration test at the northern abutment CPT 14", "CPT 14"},
        {"Window sample WS7, western attenuation pond outfall (re-drilled)", "WS7"},
        {"CPT/BH 22 [rotary follow-on, 31 m]", "CPT/BH 22"},
        {"Borehole 1D at the culvert headwall, chainage 0+145 (south side)", "1D"},
        {"Inclinometer IN 3 on the cutting crest", "IN 3"},
        {"NGP-BH-120 North Embankment Piezometer A", "NGP-BH-120"},
        // A re-drill's or twin's suffix belongs to its identifier.
        {"BH1 (A)", "BH1 (A)"},
        {"BH4(B)", "BH4(B)"},
        {"Window sample second re-drill WS12 (B)", "WS12 (B)"},
        {"Rotary core BH7-R, north pier", "BH7-R"},
        // Number words and chainages before the code are none.
        {"Window sample at the east gate, lane 2, WS14", "WS14"},
        {"Trial hole at chainage 0+145 (south side) TH3", "TH3"},
        // The word the boring's file is named for.
        {"Pier P4 boring B-7", "B-7", "C:\\site\\B-7.bor"},
        {"Pier P4 cone CPT 14", "CPT 14", "/site/cpt14.BOR"},
        {"Pier P4 boring B-7", "P4"},
        {"Trial pit beside the gate", ""},
    };
    for (const Id& i : ids)
        EXPECT_EQ(sections::identifierOf(i.name, i.file), i.id) << i.name;

    const std::string cpt14 = "Cone penetration test at the northern abutment CPT 14";
    const std::string cpt15 = "Cone penetration test at the northern abutment CPT 15";
    const std::string landfill = "Cable percussion borehole through the old landfill cap, western cell, gas vent BH 212";
    // A re-drill beside its hole keeps its suffix; number words before a code are no code.
    const std::string redrill = "Window sample second re-drill WS12 (B)";
    const std::string lane = "Window sample at the east gate, lane 2, WS14";
    for (const std::string& name : {cpt14, landfill, redrill, lane}) {
        int cuts = 0;
        for (float room : {w("Cone penetration") + 0.02f, w("Cable percussion borehole through") + 0.02f, 0.4f, 1.0f}) {
            SCOPED_TRACE(name + " in " + std::to_string(room));
            const sections::NameForm f = sections::nameform(name, 10, room, {cpt15, "BH101", "Window sample WS12"});
            std::string shown;
            for (const std::string& l : f.lines) {
                EXPECT_LE(w(l), room) << l;
                shown += (shown.empty() ? "" : " ") + l;
            }
            if (!f.cut) {
                EXPECT_EQ(shown, name);  // whole over two lines
                continue;
            }
            ++cuts;
            const std::string id = sections::identifierOf(name);
            // The identifier ends what is shown, after the cut mark.
            ASSERT_GE(shown.size(), id.size());
            EXPECT_EQ(shown.substr(shown.size() - id.size()), id) << shown;
            const size_t mark = shown.find('\x85');
            ASSERT_NE(mark, std::string::npos) << shown;
            EXPECT_EQ(name.compare(0, mark, shown.substr(0, mark)), 0) << shown;
        }
        EXPECT_GE(cuts, 2);
    }
    // A start that another name shares, with the same identifier, would read as either.
    const std::string south = "Borehole 1D at the culvert headwall, chainage 0+145 (south side)";
    const std::string north = "Borehole 1D at the culvert headwall, chainage 0+145 (north side)";
    EXPECT_FALSE(sections::nameform(south, 10, w("Borehole 1D at the") + 0.01f, {north}).cut);
}

// A second label is written with its name as one block: at the name's size when both
// fit, else both at 6 points, the second label over two lines where it needs them.
TEST(SectionLabelsTest, ASecondLabelTakesItsNamesSize)
{
    ensureGuiApplication("test_sections");
    const auto w = [](const std::string& t, float pt) { return columns::textWidth(t, pt); };
    const std::string name = "NGP-BH-101", second = "Cable percussion, 150 mm";
    struct Case {
        float room;
        float points;
        size_t secondLines;
    };
    const Case cases[] = {
        {w(second, 12) + 0.01f, 12, 1},
        {w(name, 12) + 0.01f, 6, 1},  // the name fits at 12 points, its second label does not
        {w(second, 6) - 0.05f, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        const sections::NameBlock b = sections::nameblock(name, second, 12, c.room);
        EXPECT_FLOAT_EQ(b.points, c.points);
        EXPECT_FLOAT_EQ(b.name.points, c.points);
        ASSERT_EQ(b.second.size(), c.secondLines);
        std::string joined;
        for (const std::string& l : b.second)
            joined += (joined.empty() ? "" : " ") + l;
        EXPECT_EQ(joined, second);
        EXPECT_EQ(b.lines().front(), name);
        EXPECT_EQ(b.lines().back(), b.second.back());
    }
}

} // namespace
} // namespace corvalis::test
