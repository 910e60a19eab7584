// The width a column text takes is the advance the page prints it with: the text the
// plot commands draw at that size, in the page's font, bold and italic kept apart; once
// measured, a text of the same characters costs no further shaping.
#include "boringlog/TextFit.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/TextMeasure.h"
#include "tests/boringlog/logpage_fixture.h"

namespace corvalis::test {
namespace {

class TextFitTest : public LogPageTest {
protected:
    void SetUp() override
    {
        LogPageTest::SetUp();
        ensureGuiApplication();
        NewDrawing();
    }

    // The advance in inches of the text A() draws at pt points.
    static double drawnAdvance(const std::string& text, float pt)
    {
        AP(pt);
        A(text);
        return canvas::textAdvance(*mainCanvas().current()) / 600;
    }
};

// In the page's font, in each style a line's prefix gives it (.B., .I., .BI.).
TEST_F(TextFitTest, WidthIsTheAdvanceOfTheDrawnText)
{
    const std::vector<std::string> texts = {"SAMPLE TYPE", "Blows/6 in.", "W", "Silty SAND with gravel",
                                            "AVAILABLE To Tyrol", "12\xB0 Caf\xE9 \xBD-in."};
    for (const char* font : {"Arial", "Times New Roman", "Courier New"})
        for (const char* style : {"", ".B.", ".I.", ".BI."}) {
            mainCanvas().defaults().fontName = font;
            for (const std::string& t : texts)
                for (const float pt : {4.f, 7.f, 10.f}) {
                    SCOPED_TRACE(std::string(font) + " " + style + t + " at " + std::to_string(pt));
                    const double width = columns::textWidth(style + t, pt);
                    EXPECT_NEAR(width, drawnAdvance(style + t, pt), 1e-5);
                    EXPECT_NEAR(columns::textWidth(style + t, pt / 2), width / 2, 1e-5);
                }
        }
    mainCanvas().defaults().fontName = "Arial";
    EXPECT_GT(columns::textWidth(".B.Silty SAND with gravel", 8), columns::textWidth("Silty SAND with gravel", 8));
}

// A line wrapped to a width prints within it, measured in its own style.
TEST_F(TextFitTest, WrappedLinesPrintWithinTheWidth)
{
    const std::string text = "Schedule 40 PVC, flush-threaded joints; 0.010-in. slot screen from 5 to 15 ft, "
                              "AVAILABLE To Tyrol WAVY";
    for (const char* style : {"", ".B.", ".I.", ".BI."})
        for (const float width : {0.6f, 0.9f, 1.4f}) {
            SCOPED_TRACE(std::string(style) + " at " + std::to_string(width));
            std::string joined;
            for (const std::string& line : columns::wrapToWidth(style + text, 7, width)) {
                EXPECT_LE(drawnAdvance(RTrim(line), 7), width + 1e-6) << line;
                joined += line.substr(std::string(style).size());
            }
            EXPECT_EQ(joined, text);
        }
}

TEST_F(TextFitTest, SeenCharactersCostNoShaping)
{
    canvas::dropTextMeasures();
    const canvas::FontWidths& widths = canvas::layoutWidths("Arial", false, false);
    columns::textWidth("Silty SAND with gravel, medium dense", 7);
    const size_t shaped = widths.shapings();
    EXPECT_GT(shaped, 0u);
    // The same characters and pairs in its words and lines, at other sizes.
    for (const float pt : {6.f, 7.f, 8.f})
        for (const char* part : {"Silty", "SAND", "with gravel,", "medium dense", "Silty SAND with gravel, medium dense"})
            columns::textWidth(part, pt);
    EXPECT_EQ(widths.shapings(), shaped);
}

} // namespace
} // namespace corvalis::test
