// Column headings, legend texts and the other fixed texts of the log: each prints
// whole (smaller down to the legible size), or is cut and named in the log's message,
// that very text, never cut without a word.
#include "columns_fixture.h"

#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"

#include "base/Encoding.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class HeadingTest : public ColumnTest {
protected:
    static std::string headingsSaid() { return logpage().TextNotPrinted[static_cast<size_t>(PageText::Headings)]; }
    static bool printedWhole(const std::string& text)
    {
        for (const auto& o : ofType(ObjectType::Text))
            if (o.text == text || shownText(o.text) == text)
                return true;
        return false;
    }
};

// Every writer of a heading or legend text, each with a text too long for its room and
// one that fits: the long one is named (as typed and as printed) in the log's
// message, the short one prints whole and is not named.
TEST_F(HeadingTest, EveryHeadingAndLegendPrintsWholeOrIsNamed)
{
    struct Case {
        const char* what;
        const char* keyword;
        const char* width;
        std::function<void(const std::string&)> draw;   // draws the column with this text
    };
    const std::vector<Case> cases = {
        {"remarks", "REMARKS", "0.5", [](const std::string& h) { part(1, "REMARKS", "0.5", h); drawremarks(0.5f, 0); }},
        {"well construction", "WELL CONSTRUCTION INFO", "0.5",
         [](const std::string& h) { part(1, "WELL CONSTRUCTION INFO", "0.5", "WELL", h); drawwcon(0.5f, 0); }},
        {"descriptions", "DESCRIPTIONS", "0.6",
         [](const std::string& h) { part(1, "DESCRIPTIONS", "0.6", h); drawdes(0.3f, 0); }},
        {"description legend", "DESCRIPTIONS", "0.6",
         [](const std::string& h) {
             part(1, "DESCRIPTIONS", "0.6", "DESC");
             bor().TextLegends[1][6] = "1";
             bor().TextLegends[1][1] = h;
             drawdes(0.3f, 0);
         }},
        {"lab number", "LAB NUMBER", "0.5", [](const std::string& h) { part(1, "LAB NUMBER", "0.5", h); drawlabno(0.5f, 0); }},
        {"lab number rotated", "LAB NUMBER", "0.5",
         [](const std::string& h) { part(1, "LAB NUMBER", "0.5", h, "(ROT)"); drawlabno(0.5f, 0); }},
        {"samples", "SAMPLES", "0.3", [](const std::string& h) { part(1, "SAMPLES", "0.3", h); drawsamp("0.3", 0); }},
        {"graphic", "GRAPHIC", "0.3", [](const std::string& h) { part(1, "GRAPHIC", "0.3", h); drawgraphic(0.3f, 0); }},
        {"formation", "FORMATIONS", "-", [](const std::string& h) { part(1, "FORMATIONS", "-", h); drawformation(0); }},
        {"elevation", "ELEVATION", "0.4", [](const std::string& h) { part(1, "ELEVATION", "0.4", h); drawelev(); }},
        {"cuttings", "CUTTINGS", "-",
         [](const std::string& h) {
             part(1, "CUTTINGS", "-");
             bor().CuttingsHeadings[1] = h;
             drawcuttings(0);
         }},
        {"grain size text", "GRAIN SIZE TEXT", "0.3",
         [](const std::string& h) { part(1, "GRAIN SIZE TEXT", "0.3", h); drawgrainsizetext(0.3f, 0, 1); }},
    };
    const std::string longText = "CONTAMINANT SCREENING RESULTS AND FIELD OBSERVATIONS";
    int named = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& text : {longText, std::string("ID")}) {
            SCOPED_TRACE(text);
            resetCanvases();
            NewDrawing();
            start();
            logpage().TextNotPrinted = {};
            c.draw(text);
            const std::string said = headingsSaid();
            const bool whole = printedWhole(text);
            const bool isNamed = said.find("\"" + text + "\" does not fit") != std::string::npos;
            EXPECT_NE(whole, isNamed) << said;
            if (text == longText) {
                EXPECT_TRUE(isNamed) << said;
                // The message says how it prints, and that is what the page shows.
                const size_t as = said.find("printed as \"");
                ASSERT_NE(as, std::string::npos) << said;
                const std::string shown = said.substr(as + 12, said.find('"', as + 12) - as - 12);
                EXPECT_TRUE(printedWhole(shown)) << shown;
                named += isNamed ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(named, static_cast<int>(cases.size()));
}

// A remarks heading wider than its column goes on more lines, between the data's top
// line and the heading's zone, before it is cut; one cut is named once however often
// the column is drawn.
TEST_F(HeadingTest, ARemarksHeadingTakesMoreLinesBeforeItIsCutAndNamedOnce)
{
    struct Case {
        const char* heading;
        float width;
        bool named;
    };
    const Case cases[] = {
        {"REMARKS", 0.5f, false},                                        // the usual column
        {"REMARKS AND OBSERVATIONS", 0.6f, false},
        {"REMARKS AND OBSERVATIONS OF THE DRILLER ON SITE", 0.3f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        part(1, "REMARKS", std::to_string(c.width), c.heading);
        logpage().TextNotPrinted = {};
        for (int k = 0; k < 3; ++k) {
            resetCanvases();
            NewDrawing();
            start();
            drawremarks(c.width, 0);
        }
        const std::string said = headingsSaid();
        const std::string quoted = "\"" + std::string(c.heading) + "\"";
        EXPECT_EQ(said.find(quoted) != std::string::npos, c.named) << said;
        EXPECT_EQ(said.find(quoted, said.find(quoted) + 1), std::string::npos) << said;
        // The heading's lines, top to bottom, read as the heading; each inside the
        // column and above the data's top line.
        std::vector<canvas::Object> lines = ofType(ObjectType::Text);
        std::sort(lines.begin(), lines.end(),
                  [](const auto& a, const auto& b) { return a.textAnchor().y < b.textAnchor().y; });
        std::string read;
        for (const auto& o : lines) {
            EXPECT_LT(o.textAnchor().y, Y0) << o.text;
            EXPECT_GE(o.bounds.normalized().x1, X0 - 1) << o.text;
            EXPECT_LE(o.bounds.normalized().x2, X0 + static_cast<int>(std::lround(c.width * 600)) + 1) << o.text;
            std::string t = o.text;
            if (!t.empty() && t.back() == '-')
                t.pop_back();
            else if (&o != &lines.back())
                t += ' ';
            read += t;
        }
        if (!c.named)
            EXPECT_EQ(read, c.heading);
    }
}

} // namespace
} // namespace corvalis::test
