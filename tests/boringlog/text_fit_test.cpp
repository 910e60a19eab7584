// The width a column text takes: remembered widths are the measured ones, texts of
// another font or size are kept apart, and they are kept from one page's build to the next.
#include "boringlog/TextFit.h"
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

} // namespace
} // namespace corvalis::test
