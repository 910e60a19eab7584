// The width a column text takes is the advance the page prints it with: the text the
// plot commands draw at that size, in the page's font, bold and italic kept apart; once
// measured, a text of the same characters costs no further shaping. A text cut to its
// room keeps the longest start that fits.
#include "base/TextChars.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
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

// A line wrapped to a width prints within it, measured in its own style; a word wider
// than the width is broken with a hyphen, which fits too.
TEST_F(TextFitTest, WrappedLinesPrintWithinTheWidth)
{
    const std::string text = "Schedule 40 PVC, flush-threaded joints; 0.010-in. slot screen from 5 to 15 ft, "
                              "AVAILABLE To Tyrol WAVY";
    for (const char* style : {"", ".B.", ".I.", ".BI."})
        for (const float width : {0.6f, 0.9f, 1.4f}) {
            SCOPED_TRACE(std::string(style) + " at " + std::to_string(width));
            std::string joined;
            int broken = 0;
            for (const std::string& line : columns::wrapToWidth(style + text, 7, width)) {
                EXPECT_LE(drawnAdvance(RTrim(line), 7), width + 1e-6) << line;
                std::string piece = line.substr(std::string(style).size());
                // The hyphen of a broken word is not the text's own.
                if (piece.size() > 1 && piece.back() == '-' && text.compare(joined.size(), piece.size(), piece) != 0)
                    piece.pop_back();
                joined += piece;
                // Broken inside a word: at a hyphen, its own or the one added.
                if (joined.size() < text.size() && joined.back() != ' ') {
                    ++broken;
                    EXPECT_EQ(line.back(), '-') << line;
                }
            }
            EXPECT_EQ(joined, text);
            // "flush-threaded" is wider than 0.6 in at 7 pt.
            EXPECT_EQ(broken > 0, width == 0.6f);
        }
}

// A word broken to fit leaves at least two letters on each side of its hyphen
// ("Completi-" / "on", never "Completio-" / "n"), at every width; a unit breaks after
// its slash ("(mg/" / "kg)").
TEST_F(TextFitTest, HyphenationLeavesTwoLettersOnEachSide)
{
    const std::vector<std::string> texts = {"Completion", "Well Completion Report", "Construction details",
                                            "Groundwater", "Conductivity", "Dissolved"};
    int breaks = 0;
    for (const std::string& text : texts)
        for (float width = 0.2f; width <= 0.9f; width += 0.01f)
            for (const float pt : {6.f, 7.f, 8.f}) {
                const std::vector<std::string> lines = columns::wrapToWidth(text, pt, width);
                for (size_t k = 0; k + 1 < lines.size(); ++k) {
                    const std::string& line = lines[k];
                    if (line.empty() || line.back() != '-')
                        continue;
                    ++breaks;
                    const size_t blank = line.find_last_of(' ');
                    const std::string head = line.substr(blank == std::string::npos ? 0 : blank + 1);
                    const std::string& next = lines[k + 1];
                    const std::string tail = next.substr(0, next.find(' '));
                    EXPECT_GE(head.size(), 3u) << text << " at " << width << " in, " << pt << " pt: " << line << " / "
                                               << next;
                    EXPECT_GE(tail.size(), 2u) << text << " at " << width << " in, " << pt << " pt: " << line << " / "
                                               << next;
                }
            }
    EXPECT_GT(breaks, 100);
    const std::vector<std::string> unit = columns::wrapToWidth("(mg/kg)", 6, columns::textWidth("(mg/k", 6));
    EXPECT_EQ(unit, (std::vector<std::string>{"(mg/", "kg)"}));
}

// A text wrapped to a column and wrapped again after a lead (a remark or description
// begun with its depth, its part on the next page begun with "(cont.)") breaks each
// word once: a piece that already ends in its break hyphen keeps it, never giving a
// letter and the hyphen a line of their own ("quigarrowyvi-" / "l-" / "le").
TEST_F(TextFitTest, AWrappedTextWrappedAgainAfterALeadBreaksEachWordOnce)
{
    const std::vector<std::string> texts = {"clay sand quigarrowyville montonoscorite dense silt",
                                            "Hydrocarbon-impacted Tesullamishstone, nonplastic (mg/kg) medium-dense"};
    int rewrapped = 0;
    for (const std::string& text : texts)
        for (float width = 0.45f; width <= 1.2f; width += 0.01f)
            for (const std::string lead : {"19.8 m: ", "0.30-0.45 m (cont.): "}) {
                std::string once;
                for (const std::string& piece : columns::wrapToWidth(text, 7, width))
                    once += piece;
                const std::vector<std::string> lines = columns::wrapToWidth(lead + once, 7, width);
                rewrapped += lines.size() > 1 ? 1 : 0;
                for (size_t k = 0; k + 1 < lines.size(); ++k) {
                    const std::string& line = lines[k];
                    if (!columns::goesOnInWord(line, lines[k + 1]))
                        continue;
                    // Two letters at least before the break, as on a first wrapping.
                    const size_t blank = line.find_last_of(' ');
                    const std::string head = line.substr(blank == std::string::npos ? 0 : blank + 1);
                    EXPECT_GE(head.size(), 3u) << text << " at " << width << " in: " << line << " / " << lines[k + 1];
                    EXPECT_NE(lines[k + 1].rfind('-', 0), 0u) << text << " at " << width << " in: " << line;
                }
            }
    EXPECT_GT(rewrapped, 100);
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
    // Names in letters Windows-1252 lacks: measured and cut as the letters they are.
    std::string names;
    while (names.size() < 600)
        names += modelTextOfUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 "
                                 "\xE4\xB8\xAD\xE6\x96\x87 \xE2\x89\xA5 ");
    const Case cases[] = {{description, 7, 0.435f}, {description, 10, 2.5f}, {"Moisture content (%)", 7, 0.435f},
                          {"WWWW", 7, 0.01f}, {names, 7, 0.435f}, {names, 10, 1.37f}, {names, 8, 0.9f}};
    for (const Case& c : cases) {
        // The width is the letters' advance: a code is no wider than its letter.
        const std::string head = c.text.substr(0, modelCharStart(c.text, 60));
        EXPECT_NEAR(columns::textWidth(head, c.pt), drawnAdvance(head, c.pt), 0.002) << head;
        const std::string cut = columns::fittingText(c.text, c.pt, c.width);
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
        const size_t next = start.size() + modelCharLength(c.text, start.size());
        EXPECT_GT(columns::textWidth(c.text.substr(0, next) + CutMark, c.pt), c.width) << cut;
        EXPECT_EQ(utf8OfModelText(start).find('\\'), std::string::npos) << "a code cut: " << cut;
    }
}

// A last word alone that is too wide loses whole letters before the cut mark, never
// half of a letter kept as a code.
TEST_F(TextFitTest, AWordCutBeforeTheMarkLosesWholeLetters)
{
    const std::string word = modelTextOfUtf8("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1\xCE\xB4\xCE\xB1"
                                             "\xCE\xB4\xCE\xB1\xCE\xB4\xCE\xB1"); // Greek
    for (const float width : {0.1f, 0.2f, 0.3f, 0.45f}) {
        const std::string cut = columns::withCutMark(word, 7, width);
        ASSERT_FALSE(cut.empty());
        const std::string start = cut.substr(0, cut.size() - 1);
        EXPECT_EQ(word.compare(0, start.size(), start), 0) << cut;
        EXPECT_EQ(utf8OfModelText(start).find('\\'), std::string::npos) << "a code cut: " << cut;
        if (!start.empty())
            EXPECT_LE(columns::textWidth(cut, 7), width) << cut;
    }
}

} // namespace
} // namespace corvalis::test
