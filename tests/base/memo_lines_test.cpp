// Memo line breaking: breaks after blanks that cover the whole text, the default measurer until one is installed.
#include "base/MemoLines.h"

#include <gtest/gtest.h>

using namespace corvalis;

TEST(MemoLines, BreaksAfterBlanksAndCoversTheText)
{
    const FixedWidthMeasurer m(100);
    const int tenChars = MemoFrameTwips + 1000;
    using Lines = std::vector<std::string>;
    struct Case { const char* text; Lines lines; };
    const Case cases[] = {
        {"", {""}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\n", {"a", ""}},
        {"0123456789", {"0123456789"}},
        {"0123456789 next", {"0123456789 ", "next"}},          // the blank hangs at the edge
        {"abc def ghi jkl", {"abc def ", "ghi jkl"}},
        {"abc   def", {"abc   def"}},
        {"abcdefghijklmnopqrstuvwxy", {"abcdefghij", "klmnopqrst", "uvwxy"}},  // a word wider than the memo
        {"ab cdefghijklmnop", {"ab ", "cdefghijkl", "mnop"}},
        {"  leading", {"  leading"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memoDisplayLines(c.text, tenChars, m), c.lines) << c.text;

    // Joined, the lines of one paragraph give it back, whatever the width.
    const std::string para = "Silty sand, brown, moist, medium dense; trace  gravel  to 1/2 inch.";
    for (int chars = 1; chars < 30; ++chars) {
        std::string joined;
        for (const auto& l : memoDisplayLines(para, MemoFrameTwips + chars * 100, m)) {
            EXPECT_FALSE(l.empty());
            joined += l;
        }
        EXPECT_EQ(joined, para) << chars;
    }
}

TEST(MemoLines, DefaultMeasurerUntilOneIsInstalled)
{
    EXPECT_GT(memoMeasurer().widthTwips("abc"), 0);
    auto wide = std::make_shared<FixedWidthMeasurer>(1000);
    setMemoMeasurer(wide);
    EXPECT_EQ(&memoMeasurer(), wide.get());
    EXPECT_EQ(memoDisplayLines("a b", MemoFrameTwips + 1000).size(), 2u);
    setMemoMeasurer(nullptr);
    EXPECT_NE(&memoMeasurer(), wide.get());
}
