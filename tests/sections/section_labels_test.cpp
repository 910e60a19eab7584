// A boring's name too long for the room between its neighbours' columns: whole at its
// size where it fits, else at 6 points, else (a name of words) over two lines at 6
// points, the longer as short as it can be, else cut after the words that fit and
// marked with the cut mark; a one-word name is left whole for the page's placement.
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
        {longName, 0.1f, 1, 6, true},  // the first word at least, cut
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
        } else {
            EXPECT_EQ(joined, c.name);
        }
    }
    // Two lines as even as the words allow.
    const sections::NameForm two = sections::nameform(longName, 10, evenTwo + 0.01f);
    EXPECT_EQ(two.lines, (std::vector<std::string>{"NGP-BH-120 North", "Embankment Piezometer A"}));
}

} // namespace
} // namespace corvalis::test
