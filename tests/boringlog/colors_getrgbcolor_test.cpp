// Colour names to RGB: the colour texts, the argument left unchanged, a table count beyond capacity.
#include "boringlog/Colors.h"
#include "tests/boringlog/logpage_fixture.h"

namespace corvalis::test {
namespace {

class ColorTextTest : public LogPageTest {
protected:
    static void colour(int i, const std::string& name, const std::string& rgb)
    {
        settings().ColorTable[i][1] = name;
        settings().ColorTable[i][2] = rgb;
        settings().ColorCount = std::max(settings().ColorCount, i);
    }
};

struct ColourCase {
    std::string text;
    long expected;
    std::string message;  // "" = none
};

TEST_F(ColorTextTest, ColourTexts)
{
    colour(1, "Brick", "178 34 34");
    colour(2, "Sky", "135 206 235");
    colour(3, "sky", "0 0 128");     // the later of two equal names wins
    colour(4, "Pale", "255 0");      // a table entry with a missing value
    const ColourCase cases[] = {
        {"255 0 0", 255, ""},
        {"0 0 255", 16711680, ""},
        {"0 255 0", 65280, ""},
        {"255 255 255", 16777215, ""},
        {"brick", 178 + 256 * 34 + 65536 * 34, ""},
        {"BRICK", 178 + 256 * 34 + 65536 * 34, ""},
        {"Sky", 65536 * 128, ""},
        {"", 0, ""},
        {"255", -1, ""},
        {"Mauve", -1, ""},
        {"255 0", 16777215, "Missing 1 Color Value: 255 0"},
        {"pale", 16777215, "Missing 1 Color Value: 255 0"},
        {"300 0 0", 16777215, "Color values must be in the range of 0 to 255: 300 0 0"},
        {"0 -1 0", 16777215, "Color values must be in the range of 0 to 255: 0 -1 0"},
        {"1  2 3", 1 + 65536 * 23, ""},                        // two blanks: green 0, blue "2 3"
        {" 255 0 0", 256 * 255, ""},                           // leading blank: red 0
        {"127.5 0.5 1.5", 128 + 0 + 65536 * 2, ""},            // halves to even
        {"abc 7 9", 0 + 256 * 7 + 65536 * 9, ""},              // no digits read 0
        // Beyond 16 bits: reported and white like any other out-of-range value.
        {"40000 0 0", 16777215, "Color values must be in the range of 0 to 255: 40000 0 0"},
        {"0 0 1E30", 16777215, "Color values must be in the range of 0 to 255: 0 0 1E30"},
    };
    for (const auto& c : cases) {
        ui->messages.clear();
        EXPECT_EQ(getrgbcolor(c.text), c.expected) << "'" << c.text << "'";
        if (c.message.empty())
            EXPECT_TRUE(ui->messages.empty()) << "'" << c.text << "'";
        else
            EXPECT_EQ(ui->messages, std::vector<std::string>{c.message}) << "'" << c.text << "'";
    }
}

TEST_F(ColorTextTest, ArgumentStaysUnchanged)
{
    colour(1, "Brick", "178 34 34");
    const std::string name = "brick";
    getrgbcolor(name);
    EXPECT_EQ(name, "brick");
}

TEST_F(ColorTextTest, TableCountBeyondCapacityIsSubscriptError)
{
    settings().ColorCount = Settings::ColorCapacity + 1;
    try {
        getrgbcolor("1 2 3");
        FAIL() << "expected error 9";
    } catch (const CorvalisError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

} // namespace
} // namespace corvalis::test
