// Description wrapping sums the widths of words instead of measuring the whole line so
// far for every word: the lines must stay exactly those of measuring the whole line.
#include "document/BoringCheck.h"
#include "document/BoringFile.h"
#include "platform/memo/QtMemoMeasurer.h"
#include "base/Runtime.h"
#include "base/TextChars.h"

#include "settings_testenv.h"

#include "tests/support/GuiApplication.h"
#include "tests/support/GeneratedLog.h"
#include "tests/support/Vocabulary.h"

#include <algorithm>
#include <filesystem>
#include <random>

using namespace corvalis;
using namespace corvalis::test;

namespace {

void ensureGuiApplication()
{
    test::ensureGuiApplication("test_document");
}

// The plain rule: a line takes words while the whole line up to the word's end fits.
std::vector<std::string> wholeLineWrap(std::string_view text, int widthTwips, const TextMeasurer& m)
{
    std::vector<std::string> out;
    const double area = widthTwips - MemoFrameTwips;
    size_t pos = 0;
    for (;;) {
        const size_t br = text.find_first_of("\r\n", pos);
        const std::string_view para = text.substr(pos, br == std::string_view::npos ? std::string_view::npos : br - pos);
        if (para.empty())
            out.emplace_back();
        for (size_t start = 0; start < para.size();) {
            size_t end = start;
            while (end < para.size()) {
                size_t wordEnd = end;
                while (wordEnd < para.size() && para[wordEnd] != ' ')
                    ++wordEnd;
                if (m.widthTwips(para.substr(start, wordEnd - start)) > area) {
                    if (end == start) {
                        // Cut between letters, a "\U+XXXX" being one.
                        size_t cut = start + modelCharLength(para, start);
                        while (cut < wordEnd) {
                            const size_t next = cut + modelCharLength(para, cut);
                            if (m.widthTwips(para.substr(start, next - start)) > area)
                                break;
                            cut = next;
                        }
                        end = cut;
                        if (cut == wordEnd)
                            while (end < para.size() && para[end] == ' ')
                                ++end;
                    }
                    break;
                }
                end = wordEnd;
                while (end < para.size() && para[end] == ' ')
                    ++end;
            }
            out.emplace_back(para.substr(start, end - start));
            start = end;
        }
        if (br == std::string_view::npos)
            break;
        pos = br + 1;
        if (text[br] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return out;
}

// Long descriptions of words that kern (AV, To, Ty, "A" after a blank), runs of blanks,
// leading blanks, Windows-1252 letters and words wider than any column.
std::vector<std::string> longDescriptions()
{
    const std::vector<std::string> words{"SAND,", "silty", "AVAILABLE", "To", "Type", "Yellow", "WAVY", "fine",
                                         "\xE9t\xE9", "12\xB0", "(SM)", "-", "Wet.", "Tyrol", "LAYER", "a",
                                         "iiiiii", "WWWWWW", "7.5YR", "\xB6", "gravel/cobbles", "T", "Y", "A"};
    std::mt19937 rng(20261214);
    std::vector<std::string> out;
    for (int d = 0; d < 12; ++d) {
        std::string text = d % 3 == 0 ? "  " : "";
        const int n = 150 + 80 * d;
        for (int i = 0; i < n; ++i) {
            text += words[rng() % words.size()];
            const unsigned gap = rng() % 16;
            text += gap == 0 ? "\r\n" : gap == 1 ? "   " : gap == 2 ? "\r\n\r\n" : " ";
        }
        if (d == 5)
            text += std::string(400, 'M') + " end";
        out.push_back(text);
    }
    return out;
}

// The descriptions of every shipped sample and test fixture boring file.
std::vector<std::string> sampleDescriptions()
{
    std::vector<std::string> out;
    std::vector<std::filesystem::path> files;
    for (const char* dir : {"/resources/files", "/tests/fixtures/sections", "/tests/fixtures/metric"})
        for (const auto& e : std::filesystem::directory_iterator(std::string(CORVALIS_SOURCE_DIR) + dir))
            if (e.path().extension() == ".bor")
                files.push_back(e.path());
    for (const auto& f : files) {
        ClearBoringArrays();
        docstate().DataFilePath = f.string();
        EXPECT_TRUE(OpenBoringFile2()) << f;
        for (int i = 1; i <= bor().LithLayerCount; ++i)
            out.push_back(bor().LithLayers[static_cast<size_t>(i)][LithField::Description]);
    }
    return out;
}

// Descriptions as real logs hold them: words from a vocabulary of thousands.
std::vector<std::string> vocabularyDescriptions()
{
    std::mt19937 rng(7);
    std::vector<std::string> out;
    for (int d = 0; d < 24; ++d)
        out.push_back(test::generatedDescription(rng, 10 + 12 * d));
    return out;
}

class DescriptionWrap : public SettingsEnv {
protected:
    void TearDown() override
    {
        setMemoMeasurer(nullptr);
        SettingsEnv::TearDown();
    }
};

TEST_F(DescriptionWrap, SameLinesAsMeasuringTheWholeLine)
{
    ensureGuiApplication();
    std::vector<std::string> texts = sampleDescriptions();
    ASSERT_GT(texts.size(), 10u);
    for (const auto& more : {longDescriptions(), vocabularyDescriptions()})
        texts.insert(texts.end(), more.begin(), more.end());

    const memo::QtMemoMeasurer sans("Arial");
    const memo::QtMemoMeasurer serif("Liberation Serif");
    const FixedWidthMeasurer fixed(90);
    const std::vector<std::pair<const char*, const TextMeasurer*>> measurers{
        {"Arial", &sans}, {"Serif", &serif}, {"fixed", &fixed}};
    for (const auto& [name, m] : measurers)
        for (const int width : {MemoFrameTwips + 200, 1700, 2880, 4320, 7199})
            for (size_t t = 0; t < texts.size(); ++t)
                ASSERT_EQ(memoDisplayLines(texts[t], width, *m), wholeLineWrap(texts[t], width, *m))
                    << name << " width " << width << " text " << t;

    // The font measured ahead on a thread of its own, as the program's start measures
    // it: a plain text then needs no shaping, and every text breaks where measuring as
    // it goes breaks it.
    memo::QtMemoMeasurer ahead("Arial");
    ahead.measureAhead();
    ahead.waitForAhead();
    const size_t shaped = ahead.widths().shapings();
    memoDisplayLines("SAND, fine to medium grained, silty (SM); brown, moist. To 12.5' \"AV\" WA Ty [ok] #4 ~50%", 2880,
                     ahead);
    EXPECT_EQ(ahead.widths().shapings(), shaped);
    for (const int width : {MemoFrameTwips + 200, 1700, 2880, 4320, 7199})
        for (size_t t = 0; t < texts.size(); ++t)
            ASSERT_EQ(memoDisplayLines(texts[t], width, ahead), wholeLineWrap(texts[t], width, sans))
                << "measured ahead, width " << width << " text " << t;
}

// Texts where summing word widths could part from measuring the whole line: letters
// shaped with their neighbours (tabs, letters kept as "\U+XXXX"), words wider than the
// memo, kerning where words meet blanks, blanks that hang over the edge. Each is broken
// by a measurer that meets its pairs for the first time and by one that has measured
// every case before it, as a session does.
TEST_F(DescriptionWrap, AwkwardTextsWrapAsMeasuringTheWholeLine)
{
    ensureGuiApplication();
    const std::string cjk = "\\U+7802\\U+5CA9\\U+9ECF\\U+571F";   // sandstone, clay
    std::string cjkRun;
    for (int i = 0; i < 40; ++i)
        cjkRun += cjk;
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty memo", ""},
        {"only blanks", std::string(300, ' ')},
        {"long words", "SAND " + std::string(300, 'W') + " silty " + std::string(120, 'i') + "x gravel"},
        {"CJK between words", "Layer 1: " + cjk + " clay, " + cjk + "; grey " + cjk + " " + cjk + " wet " + cjk},
        {"CJK with no blank", cjkRun + " end"},
        {"CJK beside kerning letters", "AV" + cjk + "AV T" + cjk + "o Y\\U+0141o W\\U+00C5A " + cjkRun},
        {"tabs", "SAND\tfine\tbrown\t\tmoist\tdense \tgravel\t to 1/2 inch\t\t\tend\tTo\tAV\tWA\t"},
        {"trailing blanks", "silty clay, grey, stiff" + std::string(80, ' ') + "\r\nwet" + std::string(200, ' ')},
        {"kerning pairs", "AVAVAV To Ty WA LT Yo P. F, V; AWAY Tyrol \"Ty\" T. Y, AV A V A"},
        {"blank paragraphs", "\r\n\r\nclay\r\rsand\n\ngravel\r\n"},
        {"backslashes", "C:\\logs\\AV To \\U+005CU+0041 \\\\ \\U+41 end \\"},
    };
    const int widths[] = {MemoFrameTwips + 200, 1700, 2880, 4320};
    for (const char* font : {"Arial", "Liberation Serif"}) {
        const memo::QtMemoMeasurer plain(font);
        const memo::QtMemoMeasurer session(font);
        for (const Case& c : cases)
            for (const int width : widths) {
                const memo::QtMemoMeasurer fresh(font);
                const std::vector<std::string> expected = wholeLineWrap(c.text, width, plain);
                EXPECT_EQ(memoDisplayLines(c.text, width, fresh), expected) << font << ", " << c.what << ", " << width;
                EXPECT_EQ(memoDisplayLines(c.text, width, session), expected) << font << ", " << c.what << ", " << width;
                const std::vector<std::string_view> views = memoDisplayLineViews(c.text, width, session);
                EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), expected) << c.what;
            }
    }
}

// Letters measured before, beside blanks only, meet as a pair for the first time: the
// pair is measured with its kerning, not taken for the two letters side by side.
TEST_F(DescriptionWrap, NewPairOfKnownLettersKeepsItsKerning)
{
    ensureGuiApplication();
    std::string kerned;
    for (int i = 0; i < 150; ++i)
        kerned += "AV";
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "To Ty Yo WA LT P. ";
    for (const char* font : {"Arial", "Liberation Serif"})
        for (const std::string& text : {kerned, words})
            for (const int width : {MemoFrameTwips + 200, 1700, 2880, 4320}) {
                const memo::QtMemoMeasurer m(font);
                const memo::QtMemoMeasurer plain(font);
                memoDisplayLines("A V T o y Y W L P .", width, m);
                EXPECT_EQ(memoDisplayLines(text, width, m), wholeLineWrap(text, width, plain))
                    << font << ", " << text.substr(0, 12) << ", " << width;
            }
}

// A text broken into lines is not kept past its breaking: measuring other texts after
// it is gone meets their new pairs alone (a sanitizer run sees any look at the old one).
TEST_F(DescriptionWrap, TextBrokenBeforeIsNotLookedAtAgain)
{
    ensureGuiApplication();
    const memo::QtMemoMeasurer m("Arial");
    const memo::QtMemoMeasurer plain("Arial");
    {
        const std::string gone = "clay sand gravel silt";
        memoDisplayLines(gone, 2880, m);
    }
    const std::string later = "QUIZZICAL JUXTAPOSED OXBOW KAYAK";
    EXPECT_EQ(m.widthTwips(later), plain.widthTwips(later));
    EXPECT_EQ(memoDisplayLines(later, 1700, m), wholeLineWrap(later, 1700, plain));
}

TEST_F(DescriptionWrap, OpenedBoringWrapsAsTheMemo)
{
    ensureGuiApplication();
    memo::installQtMemoMeasurer([] { return settings().DefaultFont; });
    ship("_bor1.bor");
    docstate().DataFilePath = path("_bor1.bor");
    ClearBoringArrays();
    ASSERT_TRUE(OpenBoringFile2());
    BoringTables& b = bor();
    b.LithLayers[1][LithField::Description] = longDescriptions()[7];
    con2desc();
    ASSERT_GT(b.LithLayerCount, 1);
    for (int i = 1; i <= b.LithLayerCount; ++i) {
        auto lines = wholeLineWrap(b.LithLayers[static_cast<size_t>(i)][LithField::Description], b.DescBoxWidth,
                                   memoMeasurer());
        lines.resize(std::min<size_t>(lines.size(), BoringTables::DescLinesPerLayer));
        while (!lines.empty() && LTrim(lines.back()).empty())
            lines.pop_back();
        ASSERT_EQ(b.DescLineCounts[static_cast<size_t>(i)], static_cast<int>(lines.size())) << "layer " << i;
        for (size_t j = 0; j < lines.size(); ++j)
            EXPECT_EQ(b.DescLines[static_cast<size_t>(i)][j + 1], lines[j]) << "layer " << i << " line " << j + 1;
    }
    EXPECT_GT(b.DescLineCounts[1], 50);
    EXPECT_TRUE(ui->messages.empty());
}

// Each character and each pair of characters is shaped once per font and kept for
// every description wrapped later: a log opened later shapes only what it brings new,
// the same log opened again nothing. Another font is shaped anew and wraps as it does.
TEST_F(DescriptionWrap, CharactersAndPairsAreShapedOncePerFont)
{
    ensureGuiApplication();
    std::string font = "Arial";
    const auto installed = std::make_shared<memo::QtMemoMeasurer>(std::string(), [&font] { return font; });
    setMemoMeasurer(installed);
    const std::vector<std::string> texts = vocabularyDescriptions();
    const int width = 4320;
    size_t words = 0;
    for (const std::string& t : texts) {
        memoDisplayLines(t, width);
        words += static_cast<size_t>(std::count(t.begin(), t.end(), ' '));
    }
    const size_t first = installed->widths().shapings();
    ASSERT_GT(first, 100u);
    EXPECT_LT(first, words / 4) << "far fewer shapings than words";
    for (const std::string& t : texts)
        memoDisplayLines(t, width);
    EXPECT_EQ(installed->widths().shapings(), first) << "every width was known already";

    // A log opened later shares most of its characters and pairs with the ones before.
    ship("_bor1.bor");
    test::GeneratedLog log = test::realLikeLog(5);
    ASSERT_TRUE(test::writeGeneratedLog(path("_bor1.bor"), path("later.bor"), log));
    ClearBoringArrays();
    docstate().DataFilePath = path("later.bor");
    ASSERT_TRUE(OpenBoringFile2());
    const size_t later = installed->widths().shapings() - first;
    ClearBoringArrays();
    ASSERT_TRUE(OpenBoringFile2());
    EXPECT_EQ(installed->widths().shapings(), first + later) << "opening the same log again shapes nothing";
    EXPECT_LT(later, 50u);

    font = "Liberation Serif";
    const memo::QtMemoMeasurer serif("Liberation Serif");
    for (const std::string& t : texts)
        ASSERT_EQ(memoDisplayLines(t, width), wholeLineWrap(t, width, serif));
    EXPECT_GT(installed->widths().shapings(), 100u) << "a new font is shaped anew";
    font = "Arial";
    const memo::QtMemoMeasurer sans("Arial");
    for (const std::string& t : texts)
        ASSERT_EQ(memoDisplayLines(t, width), wholeLineWrap(t, width, sans));
    EXPECT_EQ(installed->widths().shapings(), first + later) << "the first font's widths were kept";
}

// A font whose shaping joins letters (ligatures) is measured text by text, and past
// the bound of the texts it keeps it starts afresh and still wraps exactly.
TEST_F(DescriptionWrap, JoiningFontKeepsWholeTextsBounded)
{
    ensureGuiApplication();
    const memo::QtMemoMeasurer joining("DejaVu Serif");
    if (joining.widths().pairwise())
        GTEST_SKIP() << "no font with ligatures installed";
    std::mt19937 rng(11);
    std::string many;
    for (size_t i = 0; i < canvas::FontWidths::MaxWholeTexts + 1000; ++i)
        many += std::to_string(rng()) + (i % 7 ? " " : " office ");
    EXPECT_EQ(memoDisplayLines(many, 2880, joining), wholeLineWrap(many, 2880, joining));
    for (const std::string& t : vocabularyDescriptions())
        ASSERT_EQ(memoDisplayLines(t, 2880, joining), wholeLineWrap(t, 2880, joining));
}

} // namespace
