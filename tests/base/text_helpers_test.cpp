// The text helpers: quotes and right parts, file and folder checks, text split into lines and wrapped.
#include "base/TextHelpers.h"

#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace corvalis;
namespace fs = std::filesystem;

namespace {

// Copies out the lines a call left in the shared store. The store is 1-based, so slot 0 is skipped
// and TextLineCount lines are read from slot 1.
std::vector<std::string> stored()
{
    const SharedTextLines& s = sharedText();
    return {s.TextLines.begin() + 1, s.TextLines.begin() + 1 + s.TextLineCount};
}

} // namespace

TEST(TextHelpers, RightofStripsAndQuotes)
{
    // rightof drops the first n characters: "abc,def" with 4 gives "def". An n equal to the length
    // gives "", an n of zero or less gives the whole text, and an n past the end throws
    // ErrInvalidCall.
    EXPECT_EQ(rightof("abc,def", 4), "def");
    EXPECT_EQ(rightof("abc", 3), "");
    EXPECT_EQ(rightof("abc", 0), "abc");
    EXPECT_EQ(rightof("abc", -2), "abc");
    try {
        rightof("abc", 4);
        ADD_FAILURE() << "no error";
    } catch (const CorvalisError& e) {
        EXPECT_EQ(e.number(), ErrInvalidCall);
    }

    // striptabs strips trailing tabs in place and returns the result. stripquotes drops a leading
    // quote and a single trailing quote, so "ab\"\"" keeps one quote.
    struct Case { const char* in; const char* tabs; const char* quotes; };
    const Case cases[] = {
        {"x\t\t\t", "x", "x\t\t\t"},
        {"\t\t\t", "", "\t\t\t"},
        {"\"", "\"", ""},
        {"\"ab\"", "\"ab\"", "ab"},
        {"\"ab", "\"ab", "ab"},
        {"ab\"\"", "ab\"\"", "ab\""},
        {"a\tb", "a\tb", "a\tb"},
    };
    for (const auto& c : cases) {
        std::string t = c.in;
        EXPECT_EQ(striptabs(t), c.tabs);
        EXPECT_EQ(t, c.tabs);
        std::string q = c.in;
        EXPECT_EQ(stripquotes(q), c.quotes);
    }
}

TEST(TextHelpers, FileexistsAndCanwritefolder)
{
    // The folder name carries the process id so that concurrent runs don't share it. It is removed
    // first in case an earlier run left it behind.
    const fs::path dir = fs::temp_directory_path() / ("corvalis-helpers-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    test::writeFileBytes((dir / "f.txt").string(), "x");
    EXPECT_TRUE(fileexists((dir / "f.txt").string()));
    EXPECT_FALSE(fileexists((dir / "sub").string()));
    EXPECT_FALSE(fileexists(""));
    EXPECT_FALSE(fileexists((dir / "none.txt").string()));

    // A file of the old probe name is never touched by the probe.
    test::writeFileBytes((dir / "testzzz.who").string(), "mine");
    EXPECT_TRUE(canwritefolder(dir.string()));
    EXPECT_TRUE(canwritefolder(dir.string() + "/"));
    EXPECT_EQ(test::readFileBytes((dir / "testzzz.who").string()), "mine");
    // Counting the folder's entries shows that canwritefolder leaves no probe file behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 3);  // f.txt, sub, testzzz.who: no probe left behind
    EXPECT_FALSE(canwritefolder((dir / "missing").string()));
    EXPECT_FALSE(canwritefolder((dir / "f.txt").string()));
    EXPECT_FALSE(canwritefolder(""));
    fs::remove_all(dir);
}

TEST(TextHelpers, Text2ArraySplitsAndDropsTrailingBlankLines)
{
    struct Case { std::string text; std::vector<std::string> lines; };
    // CR LF, a lone LF and a lone CR each end a line. Blank or all-space lines at the end are
    // dropped, while empty lines between text are kept.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\r\n  \r\n", {"a"}},
        {"", {}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"  \r\n\r\n", {}},
    };
    for (const auto& c : cases) {
        std::string t = c.text;
        Text2Array(t);
        // Text2Array consumes its argument and leaves it empty.
        EXPECT_EQ(t, "");
        EXPECT_EQ(stored(), c.lines) << c.text;
    }
    std::string big;
    for (int i = 1; i <= 450; ++i)
        big += "line " + std::to_string(i) + "\r\n";
    Text2Array(big);
    EXPECT_EQ(sharedText().TextLineCount, 450);
    EXPECT_EQ(sharedText().TextLines[400], "line 400");
    EXPECT_EQ(sharedText().TextLines[401], "");  // counted, not stored
    ASSERT_EQ(sharedText().TextLines.size(), 451u);
}

TEST(TextHelpers, Text2Wrap32MarksHardBreaks)
{
    setMemoMeasurer(std::make_shared<FixedWidthMeasurer>(100));
    // Each character measures 100 twips, and MemoFrameTwips is added for the frame, so 1000 more
    // twips fit exactly ten characters.
    const int width = MemoFrameTwips + 1000;  // ten characters
    struct Case { std::string text; std::vector<std::string> lines; };
    // A hard break appends 0xB6 to the line it ends. A break at the very end yields a final empty
    // line, and empty text yields one empty line.
    const Case cases[] = {
        {"one\r\ntwo", {"one\xB6", "two"}},
        {"one\r\ntwo\r\n", {"one\xB6", "two\xB6", ""}},
        {"alpha beta gamma\r\n\r\nz", {"alpha beta ", "gamma\xB6", "\xB6", "z"}},
        {"a\nb", {"a\xB6", "b"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        Text2Wrap32(c.text, width);
        EXPECT_EQ(stored(), c.lines) << c.text;
    }
    // Far more than 600 hard breaks: no fixed limit on them, at most 1000 lines kept.
    std::string many;
    for (int i = 0; i < 1200; ++i)
        many += "x\r\n";
    Text2Wrap32(many, width);
    EXPECT_EQ(sharedText().TextLineCount, 1000);
    EXPECT_EQ(sharedText().TextLines[1000], "x\xB6");
    // The measurer is reset so that later tests don't inherit the fixed width.
    setMemoMeasurer(nullptr);
}
