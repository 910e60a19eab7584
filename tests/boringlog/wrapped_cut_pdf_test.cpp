// Text wrapped to a log column and cut where a page ends (descriptions, remarks, the
// well-construction notes) printed to PDF at many column widths and read back: every
// word of every text once, in order, in its own column, from its own depth on (a part
// on a later page begun with its depth and the mark), or named in the one message.
#include "tests/boringlog/real_shaped_pages.h"

#include "tests/support/Vocabulary.h"

#include <cstdlib>
#include <iostream>
#include <random>

namespace corvalis::test {
namespace {

class WrappedCutTest : public RealShapedPagesTest {};

// The column widths of one log, inches.
struct Widths {
    const char* description;
    const char* remarks;
    const char* well;
};

void setWidth(BoringTables& b, const char* keyword, const char* width)
{
    for (int i = 1; i <= b.ReportPartCount; ++i)
        if (UCase(b.ReportParts[static_cast<size_t>(i)][ReportPartField::Keyword]).rfind(keyword, 0) == 0)
            b.ReportParts[static_cast<size_t>(i)][ReportPartField::Width] = width;
}

// Descriptions long enough that the text of the layers runs over one to three page
// breaks: every layer's three to eight times as long as a real one (the layer kept
// to its hundred lines).
void lengthenDescriptions(BoringTables& b, int seed)
{
    std::mt19937 rng(static_cast<unsigned>(seed) * 31u + 5u);
    for (int i = 1; i < b.LithLayerCount; ++i)
        b.LithLayers[static_cast<size_t>(i)][LithField::Description] =
            generatedDescription(rng, 40 + static_cast<int>(rng() % 60));
}

TEST_F(WrappedCutTest, EveryWordOnceInOrderInItsColumnAtEveryWidth)
{
    // Narrow to wide: the remarks from a fifth under their memo's width to well over
    // it, the descriptions and notes likewise.
    const Widths widths[] = {{"1.8", "0.7", "1.1"}, {"2.3", "0.95", "1.3"}, {"2.6", "1.1", "1.45"},
                             {"3", "1.2", "1.5"},   {"3.15", "1.3", "1.6"}, {"2.2", "1.55", "1.75"},
                             {"2", "1.85", "1.2"}};
    // Holes whose remarks stand at ground level, above each page's bottom, at layer
    // tops and at the bottom of the hole, at 10 m a page (two or three pages).
    const int seeds = std::getenv("CORVALIS_WRAP_SEEDS") ? std::atoi(std::getenv("CORVALIS_WRAP_SEEDS")) : 3;
    Figures total;
    int logs = 0;
    for (const Widths& w : widths)
        for (int seed = 1; seed <= seeds; ++seed)
            for (const bool longText : {false, true}) {
                const std::string label = std::string("wrapcut_") + w.description + "_" + w.remarks + "_" + w.well +
                                          "_" + std::to_string(seed) + (longText ? "_long" : "");
                SCOPED_TRACE(label);
                const Figures f = checkHole({seed, 10, ""}, label, [&](BoringTables& b) {
                    setWidth(b, "DESCRIPTIONS", w.description);
                    setWidth(b, "REMARKS", w.remarks);
                    setWidth(b, "WELL C", w.well);
                    if (longText)
                        lengthenDescriptions(b, seed);
                });
                total += f;
                ++logs;
            }
    std::cout << "[ sweep] " << logs << " logs: " << total.summary() << "\n";
    EXPECT_EQ(total.lost(), 0);
    EXPECT_EQ(total.continuedUnmarked, 0);
    EXPECT_EQ(total.backwardContinuations, 0);
    EXPECT_EQ(total.remarksAway, 0);
    EXPECT_EQ(total.remarksNamedWithRoom, 0);
    EXPECT_EQ(total.leftOutWithPaper, 0);
    EXPECT_EQ(total.strayDescriptions, 0);
    EXPECT_EQ(total.awayUnranged, 0);
}

} // namespace
} // namespace corvalis::test
