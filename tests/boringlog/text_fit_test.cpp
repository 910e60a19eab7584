// The width a column text takes: remembered widths are the measured ones, texts of
// another font or size are kept apart, and they are kept from one page's build to the next.
// A text cut to its room keeps the longest start that fits.
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "tests/boringlog/logpage_fixture.h"

namespace corvalis::test {
namespace {

class TextFitTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        ensureGuiApplication();
    }
};

TEST_F(TextFitTest, RememberedWidthsAreTheMeasuredOnes)
{
    const std::vector<std::string> texts = {"SAMPLE TYPE", "Blows/6 in.", "W", "Silty SAND with gravel"};
    std::vector<float> plain, bold;
    for (const std::string& t : texts)
        plain.push_back(columns::textWidth(t, 8));
    mainCanvas().defaults().bold = true;
    for (const std::string& t : texts)
        bold.push_back(columns::textWidth(t, 8));
    mainCanvas().defaults().bold = false;

    {
        const LogBuildScope outer;
        const LogBuildScope inner;
        for (int round = 0; round < 2; ++round) {
            for (size_t i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(columns::textWidth(texts[i], 8), plain[i]) << texts[i];
                EXPECT_FLOAT_EQ(columns::textWidth(texts[i], 4), plain[i] / 2) << texts[i];
                mainCanvas().defaults().bold = true;
                EXPECT_EQ(columns::textWidth(texts[i], 8), bold[i]) << texts[i];
                mainCanvas().defaults().bold = false;
            }
        }
        EXPECT_GT(bold[3], plain[3]);
        EXPECT_EQ(logpage().MeasuredWidths.size(), 3 * texts.size());
    }
    EXPECT_EQ(logpage().BuildScopes, 0);
    EXPECT_EQ(logpage().MeasuredWidths.size(), 3 * texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(columns::textWidth(texts[i], 8), plain[i]) << texts[i];
}

// A description read where a short heading belongs (a boring file whose lines slipped):
// cut to the longest start that fits its narrow column, found with a few measurements
// rather than one a character, which froze the soil table for seconds.
TEST_F(TextFitTest, ALongTextIsCutToTheLongestStartThatFits)
{
    std::string description;
    while (description.size() < 3000)
        description += "Firm grey silty CLAY with occasional fine gravel, becoming stiff with depth. ";
    struct Case {
        std::string text;
        float pt, width;
    };
    const Case cases[] = {{description, 7, 0.435f}, {description, 10, 2.5f}, {"Moisture content (%)", 7, 0.435f},
                          {"WWWW", 7, 0.01f}};
    for (const Case& c : cases) {
        logpage().MeasuredWidths.clear();
        const std::string cut = columns::fittingText(c.text, c.pt, c.width);
        EXPECT_LT(logpage().MeasuredWidths.size(), 30u) << c.text.size() << " characters measured one by one";
        if (cut.empty()) {
            // Not even one character fits beside the mark.
            EXPECT_GT(columns::textWidth(c.text.substr(0, 1) + CutMark, c.pt), c.width);
            continue;
        }
        ASSERT_GE(cut.size(), 2u);
        const std::string start = cut.substr(0, cut.size() - 1);
        EXPECT_EQ(cut.back(), CutMark[0]);
        EXPECT_EQ(c.text.compare(0, start.size(), start), 0) << cut;
        EXPECT_LE(columns::textWidth(cut, c.pt), c.width) << cut;
        EXPECT_GT(columns::textWidth(c.text.substr(0, start.size() + 1) + CutMark, c.pt), c.width) << cut;
    }
}

} // namespace
} // namespace corvalis::test
