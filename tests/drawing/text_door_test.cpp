// The one door for the texts of a page: the fitting rule (breaks at blanks and at a
// word's own hyphen or slash, never between a number and its unit nor inside a unit, a
// hyphen with two letters at least on each side, smaller down to the floor, then cut
// and named as typed), texts kept apart in their room with a leader where they move
// far, and the page check that finds overlapping texts, texts a rule runs through, texts
// off the paper and texts that did not come through the door.
#include "base/Encoding.h"
#include "base/TextChars.h"
#include "drawing/LineCommands.h"
#include "drawing/PageCheck.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "drawing/TextFitting.h"
#include "tests/drawing/plot_fixture.h"

namespace corvalis::test {
namespace {

// Widths of a text as a tenth of an inch a character, at any size: plain to reason about.
float tenth(const std::string& s, float) { return static_cast<float>(modelCharCount(s)) * 0.1f; }

class TextDoorTest : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        SH(1);
        SV(1);
        AL();
        AP(8);
    }
};

TEST_F(TextDoorTest, TheFittingRuleBreaksWhereAReaderExpects)
{
    struct Case {
        const char* text;
        float width;    // tenths of an inch: characters a line holds
        std::vector<std::string> lines;
    } cases[] = {
        // At blanks.
        {"silty sand with gravel", 1.2f, {"silty sand", "with gravel"}},
        // After a word's own hyphen or slash.
        {"Garmisch-Partenkirchen Süd", 1.4f, {"Garmisch-", "Partenkirchen", "Süd"}},
        {"sand/gravel mixture", 1.2f, {"sand/gravel", "mixture"}},
        // A number stays with its unit, a unit is never broken.
        {"chiselling near 9.7 m, hard", 1.9f, {"chiselling near", "9.7 m, hard"}},
        {"TPH (mg/kg) dry", 0.9f, {"TPH", "(mg/kg)", "dry"}},
        // A word too long for any line: a hyphen, two letters at least on either side.
        {"Grundwasserabsenkung", 0.8f, {"Grundwa-", "sserabs-", "enkung"}},
        {"abcdefghi", 0.3f, {"ab-", "cd-", "ef-", "ghi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = utf8ToCp1252(c.text);
        const FittedBlock f = fitBlock(text, 8, c.width + 1e-3f, 10, tenth, 8);
        std::vector<std::string> expected;
        for (const std::string& l : c.lines)
            expected.push_back(utf8ToCp1252(l));
        EXPECT_EQ(f.lines, expected);
        EXPECT_EQ(f.left, "");
    }
}

TEST_F(TextDoorTest, ATextFitsItsPlaceSmallerThenCutAndNamedAsTyped)
{
    TextDoor door(mainCanvas());
    std::vector<CutText> said;
    door.sayCut = [&said](const CutText& c) { said.push_back(c); };
    const TextDoorScope bound(door);
    S(1, -5);
    // Fits at 8 pt: one object, as typed.
    TextDoor::Written w = textDoor().write("Riverside", fitIn(2, 0, 8, "the title"));
    ASSERT_EQ(w.ids.size(), 1u);
    EXPECT_EQ(mainCanvas().find(w.ids[0])->text, "Riverside");
    EXPECT_FALSE(w.cut);
    // Too long for two lines even at 6 pt: cut after whole words, the cut mark last, and
    // named once with the text as typed and as printed.
    const std::string typed = "Remediation of former gasworks, Phase II site investigation, boreholes BH-101 to BH-148";
    S(1, -6);
    w = textDoor().write(typed, fitIn(1, 0.25f, 8, "the client line"));
    EXPECT_TRUE(w.cut);
    EXPECT_NEAR(w.block.pt, SmallestPt, 1e-3);
    EXPECT_EQ(w.block.lines.back().back(), CutMark[0]);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].typed, typed);
    EXPECT_EQ(said[0].shown, w.shown());
    EXPECT_EQ(cutSentence(said[0]).find("left out"), std::string::npos);
    // Every object it made came through the door; one written past it is found.
    S(5, -9);
    A("written past the door");
    const PageFindings f = checkPage(mainCanvas(), door);
    ASSERT_EQ(f.bypassed.size(), 1u);
    EXPECT_NE(f.bypassed[0].find("written past the door"), std::string::npos);
}

TEST_F(TextDoorTest, TextsSharingABandAreKeptApartWithALeaderWhenMovedFar)
{
    TextDoor door(mainCanvas());
    const TextDoorScope bound(door);
    // Three short names wanted at one spot of a column 0.25 in wide.
    TextPlace place = asIs("the formation name");
    const auto& ps = plotstate();
    place.room = QRectF(ps.OriginX + 600, ps.OriginY + 600, 150, 3000);
    place.step = QPointF(0, 6);
    place.maxSteps = 500;
    place.leadTo = QRectF(ps.OriginX + 600 + 120, ps.OriginY + 2000, 24, 30);
    AC();
    for (const char* name : {"Qal", "Tsm", "Kbf"}) {
        S(1.12f, -3.4f);
        door.write(name, place);
    }
    const PageFindings f = checkPage(mainCanvas(), door);
    EXPECT_TRUE(f.overlaps.empty()) << f.report();
    int leaders = 0;
    for (const canvas::Object& o : mainCanvas().objects())
        leaders += o.type == canvas::ObjectType::Line ? 1 : 0;
    EXPECT_GE(leaders, 1);
}

TEST_F(TextDoorTest, ThePageCheckFindsOverlapsRulesAndPaper)
{
    TextDoor door(mainCanvas());
    const TextDoorScope bound(door);
    S(1, -3);
    door.write("first text", asIs());
    S(1.05f, -3);
    door.write("second text", asIs());
    S(3, -5);
    LR(2);
    S(3.2f, -5);
    door.write("struck", asIs());
    // Ending at the paper's edge, it begins past it.
    S(0.05f, -7);
    AR();
    door.write("off the paper", asIs());
    AL();
    PageFindings f = checkPage(mainCanvas(), door);
    EXPECT_EQ(f.overlaps.size(), 1u) << f.report();
    EXPECT_EQ(f.overRules.size(), 1u) << f.report();
    EXPECT_EQ(f.offPaper.size(), 1u) << f.report();
    EXPECT_TRUE(f.bypassed.empty());
    // Knocked out of the rule behind it, the text stands clear.
    TextPlace knocked = asIs();
    knocked.knockOut = true;
    S(4.2f, -5);
    door.write("knocked", knocked);
    f = checkPage(mainCanvas(), door);
    EXPECT_EQ(f.overRules.size(), 1u) << f.report();
}

} // namespace
} // namespace corvalis::test
