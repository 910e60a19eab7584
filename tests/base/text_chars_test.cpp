// The one rule for letters Windows-1252 lacks: kept in document text as "\U+XXXX",
// read back as the letter, counted, cut and broken into lines as one letter; and a
// backslash of the text kept so that what was typed reads back as typed.
#include "base/MemoLines.h"
#include "base/TextCase.h"
#include "base/TextChars.h"

#include <gtest/gtest.h>

using namespace corvalis;

namespace {

// Site, client and driller names of the countries whose letters Windows-1252 lacks,
// and the signs of a log.
struct Letters {
    const char* utf8;
    const char* model;   // the document's bytes
    size_t letters;
};
const Letters Texts[] = {
    {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "\\U+0141\xF3" "d\\U+017A", 4},                 // Łódź
    {"\xC3\x98rsted", "\xD8rsted", 6},                                              // Ørsted: a byte of its own
    {"\xC5\xA0koda", "\x8Akoda", 5},                                                // Škoda: 0x8A
    {"\xC4\xB0zmir", "\\U+0130zmir", 5},                                            // İzmir
    {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1", "\\U+0395\\U+03BB\\U+03BB\\U+03AC\\U+03B4\\U+03B1", 6}, // Ελλάδα
    {"\xE4\xB8\xAD\xE6\x96\x87", "\\U+4E2D\\U+6587", 2},                            // 中文
    {"\xE2\x89\xA5 \xC2\xB1 \xC2\xB0", "\\U+2265 \xB1 \xB0", 5},                    // ≥ ± °
};

} // namespace

TEST(TextChars, EveryLetterUpToUFFFFIsKeptAndReadBack)
{
    for (const Letters& t : Texts) {
        SCOPED_TRACE(t.utf8);
        EXPECT_EQ(modelTextOfUtf8(t.utf8), t.model);
        EXPECT_EQ(utf8OfModelText(t.model), t.utf8);
        EXPECT_EQ(modelCharCount(t.model), t.letters);
    }
    // Past U+FFFF (an emoji) and a lone surrogate's stand-in U+FFFD: '?', and said so.
    EXPECT_EQ(modelTextOfUtf8("a\xF0\x9F\x98\x80" "b\xEF\xBF\xBD"), "a?b?");
    EXPECT_FALSE(modelKeeps(0x1F600));
    EXPECT_TRUE(modelKeeps(0x4E2D));
    // What is no letter stays as it stands: a path, a short, broken or lower-case code.
    for (const char* plain : {"C:\\New\\x.bor", "\\U+01", "\\U+ZZZZ", "\\U+D800", "\\", "\\u+00e9", "\\U+00e9"})
        EXPECT_EQ(utf8OfModelText(plain), plain);
    // In a message that joins document text with a file name, the same.
    EXPECT_EQ(unescapedUtf8("\\U+0141\xC3\xB3" "d\\U+017A-1 (/data/\xC5\x81\xC3\xB3" "d\xC5\xBA.txt)"),
              "\xC5\x81\xC3\xB3" "d\xC5\xBA-1 (/data/\xC5\x81\xC3\xB3" "d\xC5\xBA.txt)");
}

// A backslash typed, pasted or imported reads back exactly as typed: only where it
// and what follows could be read as a letter's code (now, or once more is put after
// it) is it kept as "\U+005C"; a path keeps its plain backslashes.
TEST(TextChars, TypedBackslashesReadBackAsTyped)
{
    struct Case {
        const char* typed; // UTF-8
        const char* model;
        size_t letters;
    };
    const Case cases[] = {
        {"C:\\Users\\x", "C:\\Users\\x", 10},
        {"\\U+0141", "\\U+005CU+0141", 7},
        {"\\u+00e9", "\\u+00e9", 7},             // never a code: kept as it stands
        {"\\U+00e9", "\\U+00e9", 7},
        {"Lit \\U+0041 sign", "Lit \\U+005CU+0041 sign", 16},
        {"end\\", "end\\U+005C", 4},           // a trailing backslash: a code may follow
        {"\\U+00", "\\U+005CU+00", 5},          // a beginning of the code
        {"\\U", "\\U+005CU", 2},
        {"\\Users", "\\Users", 6},
        {"\\\xC5\x81", "\\\\U+0141", 2},          // a backslash before a letter kept as a code
        {"\\\\U+0041", "\\\\U+005CU+0041", 8},    // two backslashes, the second before a code
        {"\\U+0000 \\U+D800", "\\U+005CU+0000 \\U+005CU+D800", 15}, // codes of no letter too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string model = modelTextOfUtf8(c.typed);
        EXPECT_EQ(model, c.model);
        EXPECT_EQ(utf8OfModelText(model), c.typed);
        EXPECT_EQ(modelCharCount(model), c.letters);
        EXPECT_EQ(canonicalModelText(model), model);
    }
    // Texts put one after another read as both did: the first never leaves half a code.
    const char* pieces[] = {"C:\\", "end\\", "\\U", "\\U+01", "U+0141", "41", "x", "\\"};
    for (const char* a : pieces)
        for (const char* b : pieces)
            EXPECT_EQ(utf8OfModelText(modelTextOfUtf8(a) + modelTextOfUtf8(b)), std::string(a) + b) << a << " + " << b;
}

// Files written before read as they did: "\U+XXXX" of any letter is that letter,
// "\U+005C" a backslash; the program's own form of them is the plain one.
TEST(TextChars, OlderFilesReadAsTheyDid)
{
    EXPECT_EQ(utf8OfModelText("\\U+0141\xF3" "d\\U+017A"), "\xC5\x81\xC3\xB3" "d\xC5\xBA");
    EXPECT_EQ(utf8OfModelText("a\\U+005Cb"), "a\\b");
    EXPECT_EQ(utf8OfModelText("Lit \\U+0041 sign"), "Lit A sign");
    EXPECT_EQ(canonicalModelText("Lit \\U+0041 sign"), "Lit A sign");
    EXPECT_EQ(canonicalModelText("a\\U+005Cb \\U+0141 \\U+005C"), "a\\b \\U+0141 \\U+005C");
    // A code that now makes a backslash before it start one is kept apart.
    EXPECT_EQ(canonicalModelText("\\\\U+0055+0041"), "\\U+005CU+0041");
    EXPECT_EQ(utf8OfModelText(canonicalModelText("\\\\U+0055+0041")), "\\U+0041");
    // For a reader of Windows-1252 alone: the letters it has as bytes.
    EXPECT_EQ(cp1252TextOf("a\\U+005Cb \\U+005CU+0041 \\U+0141 \\U+00E9"), "a\\b \\U+0041 \\U+0141 \xE9");
    // Upper and lower case leave the letter a code names as it is.
    EXPECT_EQ(LCase("M\\U+0141YN"), "m\\U+0141yn");
    EXPECT_EQ(UCase("m\\U+0141yn"), "M\\U+0141YN");
}

TEST(TextChars, CutsFallBetweenLetters)
{
    const std::string t = "a\\U+0141b";
    const size_t expectedStart[] = {0, 1, 1, 1, 1, 1, 1, 1, 8, 9};
    for (size_t at = 0; at <= t.size(); ++at)
        EXPECT_EQ(modelCharStart(t, at), expectedStart[at]) << at;
    EXPECT_EQ(modelCharLength(t, 1), EscapeLength);
    EXPECT_EQ(modelCharLength(t, 0), 1u);
    EXPECT_EQ(modelCharStart("x\\y\\U+0141", 9), 3u);
    // A cut asked past the end of a short text reads nothing beyond it.
    EXPECT_EQ(modelCharStart(std::string("ab\\U+0141"), 60), 60u);
    // The first n letters, and the rest after them.
    const std::string spt = "SPT\\U+21923";  // "SPT→3"
    EXPECT_EQ(modelCharOffset(spt, 3), 3u);
    EXPECT_EQ(spt.substr(modelCharOffset(spt, 4)), "3");
    EXPECT_EQ(modelCharOffset(spt, 9), spt.size());
}

// The memo breaks such text as the letters it shows: each "\U+XXXX" one letter wide,
// a word cut only between letters.
TEST(TextChars, MemoLinesMeasureTheLetterNotTheCode)
{
    const FixedWidthMeasurer m(100);
    const int fiveLetters = MemoFrameTwips + 500;
    const std::string lodz = Texts[0].model;
    using Lines = std::vector<std::string>;
    EXPECT_EQ(memoDisplayLines(lodz + " " + lodz, fiveLetters, m), (Lines{lodz + " ", lodz}));
    const std::string greek = Texts[4].model; // six letters: cut after the fifth
    EXPECT_EQ(memoDisplayLines(greek, fiveLetters, m),
              (Lines{"\\U+0395\\U+03BB\\U+03BB\\U+03AC\\U+03B4", "\\U+03B1"}));
    // Every width: the lines join to the text, and none ends inside a code.
    const std::string para = lodz + " " + Texts[3].model + " " + greek + " " + Texts[5].model + " " + Texts[6].model;
    for (int letters = 1; letters < 20; ++letters) {
        std::string joined;
        for (const std::string& l : memoDisplayLines(para, MemoFrameTwips + letters * 100, m)) {
            EXPECT_EQ(utf8OfModelText(l).find('\\'), std::string::npos) << "a code cut: " << l;
            EXPECT_LE(modelCharCount(l), static_cast<size_t>(std::max(letters, 1)) + 1) << l; // a trailing blank hangs
            joined += l;
        }
        EXPECT_EQ(joined, para) << letters;
    }
}
