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

namespace {

// Letters of their own widths, and kerning that pulls a W toward a blank on either
// side: a line's width is its letters and the kerning of every pair in it.
class KernedMeasurer : public TextMeasurer {
public:
    double widthTwips(std::string_view text) const override
    {
        double w = 0;
        for (size_t i = 0; i < text.size(); ++i)
            w += (text[i] == 'W' ? 200 : text[i] == ' ' ? 60 : 100) + (i > 0 ? kerningTwips(text[i - 1], text[i]) : 0);
        return w;
    }
    double kerningTwips(char left, char right) const override
    {
        if (left == ' ' && right == 'W')
            return -70;
        if (left == 'W' && right == ' ')
            return -40;
        return left == 'a' && right == 'W' ? 10 : 0;
    }
};

} // namespace

TEST(MemoLines, EachLineIsTheLongestThatFitsWithItsKerning)
{
    // Every line, its hanging blanks left out, fits the area as measured whole; with
    // the next word it would not: the widths summed word by word are the line's own,
    // kerning beside blanks and a word carried to the next line included.
    const KernedMeasurer m;
    const std::string para = "aWa W  aaW Waa a WWW aW  W aaaa Wa W W aaWaa WaW aaa W";
    auto visible = [](std::string_view line) { return line.substr(0, line.find_last_not_of(' ') + 1); };
    for (int area = 500; area <= 2500; area += 7) {
        const std::vector<std::string> lines = memoDisplayLines(para, MemoFrameTwips + area, m);
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            EXPECT_LE(m.widthTwips(visible(lines[i])), area) << area << ": " << lines[i];
            // The word after the line, whole (a word wider than the area is cut).
            const size_t at = joined.size();
            if (at < para.size() && lines[i].back() == ' ') {
                const std::string next = lines[i] + para.substr(at, para.find(' ', at) - at);
                EXPECT_GT(m.widthTwips(next), area) << area << ": " << lines[i] << "|" << lines[i + 1];
            }
        }
        EXPECT_EQ(joined, para) << area;
    }
}
