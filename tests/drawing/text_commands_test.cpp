// Text commands: line splitting and stepping, style prefixes, short number forms, text state, zero heights.
#include "plot_fixture.h"

#include "base/Runtime.h"
#include "drawing/TextCommands.h"

namespace corvalis::test {
namespace {

using TextCommandsTest = PlotTest;

// Lines of the program's own line-break form ("\\N" either case, as command files and
// custom-header designs hold them) step down, one text object a line.
TEST_F(TextCommandsTest, LinesSplitAtEitherCaseOfTheSeparatorAndStepDown)
{
    at(600, 3000);
    AP(10);
    EXPECT_EQ(programLines("Sand\\NClay\\nSilt"), (std::vector<std::string>{"Sand", "Clay", "Silt"}));
    Alines(programLines("Sand\\NClay\\nSilt"));
    const std::vector<std::string> expected = {
        "1 Text 600,3000,600,3000 text \"Sand\" font \"Arial\" h -83.3333 align 0/1 angle 0 colour 0",
        "2 Text 600,3083,600,3083 text \"Clay\" font \"Arial\" h -83.3333 align 0/1 angle 0 colour 0",
        "3 Text 600,3167,600,3167 text \"Silt\" font \"Arial\" h -83.3333 align 0/1 angle 0 colour 0",
    };
    EXPECT_EQ(objects(), expected);
    EXPECT_EQ(plotstate().CurX, 600); // texts never move the point
    EXPECT_EQ(plotstate().CurY, 3000);
}

TEST_F(TextCommandsTest, RotatedLinesStepToTheRightAndBeforeAnyHeightLinesStepUp)
{
    at(600, 3000);
    Alines({"a", "b"}); // height still -83.3: the canvas gets +83.3 and lines go up
    EXPECT_EQ(object(1).bounds.y1, 2917);
    EXPECT_EQ(object(1).textHeight, 83.3);
    AP(8);
    AD(90);
    AR();
    Alines({"c", "d"});
    EXPECT_EQ(object(3).bounds.x1, 667); // 66.67 units to the right
    EXPECT_EQ(object(3).bounds.y1, 3000);
    EXPECT_EQ(object(3).angle, 90);
    EXPECT_EQ(object(3).hAlign, 2);
}

TEST_F(TextCommandsTest, StylePrefixesAreTakenOffEachLine)
{
    struct Case {
        const char* text;
        const char* shown;
        bool bold, italic;
    };
    const Case cases[] = {
        {".B.Title", "Title", true, false},
        {".i.x", "x", false, true},
        {".bi.x", "x", true, true},
        {".BIx", ".BIx", false, false},
        {"plain", "plain", false, false},
    };
    at(0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        A(c.text);
        const auto* o = mainCanvas().current();
        EXPECT_EQ(o->text, c.shown);
        EXPECT_EQ(o->bold, c.bold);
        EXPECT_EQ(o->italic, c.italic);
    }
    Alines({".B.Title", "Second"});
    EXPECT_FALSE(mainCanvas().current()->bold);
}

TEST_F(TextCommandsTest, EmptyTextsAndTrailingSeparatorsGiveEmptyLines)
{
    at(0, 0);
    A("");
    Alines(programLines("x\\N"));
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(object(0).text, "");
    EXPECT_EQ(object(2).text, "");
}

// A typed backslash before n or N is the text's own: A keeps it on one line, as typed.
TEST_F(TextCommandsTest, ATypedBackslashBeforeNStaysAsTyped)
{
    at(0, 0);
    A("C:\\notes\\New folder");
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(object(0).text, "C:\\notes\\New folder");
}

TEST_F(TextCommandsTest, TextlineKeepsTheWholeTextOnOneLine)
{
    at(0, 0);
    textline(".B.C:\\New\\x.bor");
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(object(0).text, "C:\\New\\x.bor");
    EXPECT_TRUE(object(0).bold);
}

TEST_F(TextCommandsTest, NumbersAreWrittenInTheirShortForms)
{
    const std::pair<float, const char*> cases[] = {
        {12, "12"}, {12.5f, "12.5"}, {0.333f, ".33"}, {7.99999f, "8."}, {0.25f, ".25"},
        {-2.5f, "-2.5"}, {-3, "-3"}, {3.00002f, "3.00002"}, {0, "0"}, {1234.567f, "1234.57"},
        {0.0001f, ".0001"}, // a fraction of 0.0001 as a single is below the limit
    };
    at(0, 0);
    for (auto [x, text] : cases) {
        SCOPED_TRACE(text);
        AN(x);
        EXPECT_EQ(mainCanvas().current()->text, text);
    }
}

TEST_F(TextCommandsTest, TextStateCommands)
{
    AP(8);
    EXPECT_NEAR(plotstate().CurrentTextHeight, 66.6667, 1e-4);
    AC();
    EXPECT_EQ(plotstate().CurrentTextAlign, 1);
    AL();
    EXPECT_EQ(plotstate().CurrentTextAlign, 0);
    mainCanvas().defaults().vAlign = 3;
    AM();
    EXPECT_EQ(mainCanvas().defaults().vAlign, 1);
    AF("Times New Roman");
    EXPECT_EQ(mainCanvas().defaults().fontName, "Times New Roman");
    AF("");
    EXPECT_EQ(mainCanvas().defaults().fontName, "Times New Roman");
    at(0, 0);
    A("x");
    EXPECT_EQ(object(0).fontName, "Times New Roman");
}

TEST_F(TextCommandsTest, ZeroHeightIsRefusedWithAnError)
{
    AP(0);
    at(0, 0);
    try {
        A("x");
        FAIL() << "no error";
    } catch (const CorvalisError& e) {
        EXPECT_EQ(e.number(), ErrInvalidCall);
    }
}

TEST_F(TextCommandsTest, SetfontstyleRestylesTheCurrentObject)
{
    at(0, 0);
    A(".BI.Log");
    std::string t = ".I.New title";
    EXPECT_EQ(setfontstyle(t), "New title");
    EXPECT_EQ(t, "New title");
    EXPECT_FALSE(object(0).bold);
    EXPECT_TRUE(object(0).italic);
    std::string plain = "Plain";
    setfontstyle(plain);
    EXPECT_FALSE(object(0).italic);
    EXPECT_EQ(plain, "Plain");
}

} // namespace
} // namespace corvalis::test
