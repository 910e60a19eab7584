// The one text measure: a text's width summed from its characters and pairs is the
// advance Qt gives the text shaped whole, in every installed font and style the program
// uses (and in a font with ligatures, which is measured whole); the kept ink outlines
// give the boxes measuring anew gives.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QTextLayout>

#include "base/Runtime.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/TextChars.h"
#include "platform/canvas/TextMeasure.h"
#include "tests/support/Vocabulary.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace corvalis;
using namespace corvalis::canvas;

namespace {

void ensureApp()
{
    static int argc = 1;
    static char name[] = "test_canvas";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance())
        new QGuiApplication(argc, argv);
}

// Words of descriptions, pairs that kern, Windows-1252 letters, runs of blanks, and
// texts whose characters do not stand alone (tab, soft hyphen) or may join (fi, ffl).
std::vector<std::string> corpus()
{
    std::vector<std::string> texts = {"AVAILABLE To Tyrol WAVY", "Yellow, T. Y. A.", "12\xB0 Caf\xE9 \xBD-in. \xB6",
                                      "  two  blanks  ", "office affluent fjord", "a\tb", "co\xADop", "\x93quoted\x94 \x85",
                                      "W", ""};
    std::mt19937 rng(42);
    for (int i = 0; i < 60; ++i)
        texts.push_back(test::generatedDescription(rng, 12));
    return texts;
}

TEST(TextMeasure, SummedWidthsAreTheShapedAdvances)
{
    ensureApp();
    const std::vector<std::string> texts = corpus();
    std::vector<std::string> families = {"Arial", "Times New Roman", "Courier New", "Arial Narrow"};
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Serif")))
        families.push_back("DejaVu Serif");
    for (const std::string& family : families)
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                dropTextMeasures();
                const FontWidths& widths = layoutWidths(family, bold, italic);
                if (family == "DejaVu Serif")
                    EXPECT_FALSE(widths.pairwise()) << "a font with ligatures is measured text by text";
                for (const std::string& t : texts) {
                    SCOPED_TRACE(family + (bold ? " bold" : "") + (italic ? " italic" : "") + ": " + t);
                    const double shaped = widths.metrics().horizontalAdvance(QString::fromUtf8(cp1252ToUtf8(t)));
                    // Twice: once measured, once from what was kept.
                    EXPECT_DOUBLE_EQ(widths.width(t), shaped);
                    EXPECT_DOUBLE_EQ(widths.width(t), shaped);
                }
            }
}

// A line placed from the widths' advances and kerning is the line shaping places: the
// same glyphs of the same font at the same places, wherever the line starts (left,
// centred, right, at any fraction of a pixel); a text that must be shaped whole (a tab,
// a soft hyphen, a font that joins characters) is left to shaping. A line with a pair
// no shaped line has shown yet is left to shaping too, and teaches its pairs: the lines
// that follow are placed from pairs learnt from the others, and in a second round every
// line is placed.
TEST(TextMeasure, LinesPlacedFromTheWidthsAreTheShapedLines)
{
    ensureApp();
    const std::vector<std::string> texts = corpus();
    std::vector<std::string> families = {"Arial", "Times New Roman", "Courier New", "Arial Narrow"};
    if (QFontDatabase::hasFamily(QStringLiteral("DejaVu Serif")))
        families.push_back("DejaVu Serif");
    int placed = 0, learntFromOthers = 0;
    for (const std::string& family : families)
        for (const bool bold : {false, true})
            for (const bool italic : {false, true}) {
                dropTextMeasures();
                const FontWidths& widths = layoutWidths(family, bold, italic);
                const double ascent = widths.metrics().ascent();
                const auto shape = [&](const std::string& t, QPointF origin) {
                    QTextLayout layout(QString::fromUtf8(cp1252ToUtf8(t)), layoutFont(family, bold, italic));
                    layout.beginLayout();
                    QTextLine line = layout.createLine();
                    layout.endLayout();
                    line.setPosition(QPointF(origin.x(), origin.y() - ascent));
                    return layout.glyphRuns();
                };
                for (const int round : {1, 2})
                    for (size_t i = 0; i < texts.size(); ++i) {
                        const std::string& t = texts[i];
                        SCOPED_TRACE(family + (bold ? " bold" : "") + (italic ? " italic" : "") + ": " + t +
                                     " (round " + std::to_string(round) + ")");
                        const double w = widths.width(t);
                        const QPointF origin(i % 3 == 0 ? 0 : i % 3 == 1 ? -w / 2 : -w, 123.4567 * double(i % 7));
                        QGlyphRun run;
                        const bool fromWidths = widths.glyphRun(t, origin, run);
                        // Line breaks, tabs, controls and the soft hyphen are shaped with their text.
                        const bool alone = std::all_of(t.begin(), t.end(), [](char c) {
                            const auto u = static_cast<unsigned char>(c);
                            return u >= 0x20 && u != 0x7F && u != 0xAD;
                        });
                        if (!widths.pairwise() || !alone || t.empty()) {
                            EXPECT_FALSE(fromWidths);
                            continue;
                        }
                        const QList<QGlyphRun> shaped = shape(t, origin);
                        ASSERT_EQ(shaped.size(), 1);
                        if (!fromWidths) {
                            ASSERT_EQ(round, 1) << "every pair was learnt in the first round";
                            widths.learnPairs(t, shaped);
                            continue;
                        }
                        ++(round == 1 ? learntFromOthers : placed);
                        EXPECT_EQ(run.rawFont(), shaped.front().rawFont());
                        EXPECT_EQ(run.glyphIndexes(), shaped.front().glyphIndexes());
                        EXPECT_EQ(run.positions(), shaped.front().positions());
                    }
            }
    EXPECT_GT(placed, 500);
    EXPECT_GT(learntFromOthers, 20);
}

// The kerning of a text's new pairs learnt in one shaping is, pair by pair, the kerning
// of each pair shaped alone: in every font the program uses, at the memos' small size on
// a screen (hinted) and at the layout size, for letters, digits, signs and blanks beside
// each other (a pair of signs is shaped alone in no script of a letter, a letter beside
// a sign in the letter's), and for pairs met again in a later text. It costs fewer
// shapings than the pairs. Each text is as wide as Qt shapes it in the font with the
// fonts that stand in for letters it lacks (a Chinese letter kept as "\U+6C34").
TEST(TextMeasure, KerningLearntAtOnceIsEachPairShapedAlone)
{
    ensureApp();
    // Every sort of character beside every other, and the texts of the corpus.
    const std::string sorts = "AVTWYLPFaeoyvw.,-'\"1479 ()/%&\xB0\xBD\xB1\xE9\xC9\xD7\xF7\x96\x93\x94\x85\x80\xB5";
    std::vector<std::string> texts;
    for (const char left : sorts) {
        std::string t;
        for (const char right : sorts) {
            t += left;
            t += right;
        }
        texts.push_back(t);
    }
    for (const std::string& t : corpus())
        texts.push_back(t);
    texts.push_back("Water \\U+6C34 level");
    QImage screen(1, 1, QImage::Format_RGB32);
    screen.setDotsPerMeterX(3780);
    screen.setDotsPerMeterY(3780);
    for (const char* family : {"Arial", "Times New Roman", "Courier New", "Arial Narrow"})
        for (const bool small : {true, false}) {
            SCOPED_TRACE(std::string(family) + (small ? " at 8.25 points on a screen" : " at the layout size"));
            QFont font = layoutFont(family, false, false);
            if (small)
                font.setPointSizeF(8.25);
            const FontWidths learnt(font, small ? &screen : nullptr), alone(font, small ? &screen : nullptr);
            const QFontMetricsF shaped(font, small ? &screen : nullptr);
            ASSERT_TRUE(learnt.pairwise());
            size_t pairs = 0;
            for (const std::string& t : texts) {
                learnt.learnKerning(t);
                for (size_t i = 1; i < t.size(); ++i, ++pairs) {
                    const auto l = static_cast<unsigned char>(t[i - 1]), r = static_cast<unsigned char>(t[i]);
                    ASSERT_EQ(learnt.kerning(l, r), alone.kerning(l, r)) << "pair " << t.substr(i - 1, 2) << " in " << t;
                }
                EXPECT_DOUBLE_EQ(learnt.width(t), shaped.horizontalAdvance(drawnText(t))) << t;
            }
            EXPECT_LT(learnt.shapings() * 2, alone.shapings()) << pairs << " pairs";
        }
}

TEST(TextMeasure, AdvanceScalesWithTheTextHeight)
{
    ensureApp();
    Object o;
    o.type = ObjectType::Text;
    o.text = "Silty SAND\r\nwith gravel and cobbles";
    o.textHeight = -100;
    const double em100 = textAdvance(o);
    EXPECT_DOUBLE_EQ(em100, layoutWidths("Arial", false, false).width("with gravel and cobbles") / 10);
    o.textHeight = -50;
    EXPECT_DOUBLE_EQ(textAdvance(o), em100 / 2);
    o.textHeight = 0;
    EXPECT_EQ(textAdvance(o), 0);
}

// The ink box from the kept outline is the box of the outline built anew, at every
// angle and alignment.
TEST(TextMeasure, KeptOutlinesGiveTheBoxesOfNewOnes)
{
    ensureApp();
    for (const double angle : {0.0, 90.0, 30.0, 180.0})
        for (const int hAlign : {0, 1, 2}) {
            Object o;
            o.type = ObjectType::Text;
            o.text = "Lab No. S-12\r\nTyrol";
            o.textHeight = -120;
            o.angle = angle;
            o.hAlign = hAlign;
            o.bounds = {600, 900, 600, 900};
            dropTextMeasures();
            const QRectF fresh = textOutline(o).boundingRect();
            ASSERT_FALSE(fresh.isEmpty());
            o.bounds = {1200, 300, 1200, 300};   // moved: the kept outline serves
            const QRectF moved = textExtent(o);
            EXPECT_NEAR(moved.left(), fresh.left() + 600, 1e-6) << angle << " " << hAlign;
            EXPECT_NEAR(moved.top(), fresh.top() - 600, 1e-6) << angle << " " << hAlign;
            EXPECT_NEAR(moved.width(), fresh.width(), 1e-6) << angle << " " << hAlign;
            EXPECT_NEAR(moved.height(), fresh.height(), 1e-6) << angle << " " << hAlign;
        }
}

} // namespace
