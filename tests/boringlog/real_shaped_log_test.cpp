// Real-shaped logs printed at 10, 20 and 31 m a page and read back from the PDF, text
// by text: each description, remark block, the well-construction notes, the general
// notes and the log titles have their words in order in their own column or box, on
// the pages whose depths hold them (a continuation on the next page counts), or are
// named in the one message. Each description's first line stands in its layer's band
// or is joined to its layer by its own contact line, and no two contact lines run
// closer than a point.
#include "tests/boringlog/real_shaped_pages.h"

#include <iostream>

namespace corvalis::test {
namespace {

class RealShapedLogTest : public RealShapedPagesTest {};

TEST_F(RealShapedLogTest, EveryTextInOrderBesideItsOwner)
{
    Figures total;
    for (const float pageMetres : {10.0f, 20.0f, 31.0f}) {
        Figures scale;
        for (int seed = 1; seed <= holesPerScale(); ++seed) {
            const std::string label = "real_" + std::to_string(static_cast<int>(pageMetres)) + "m_" + std::to_string(seed);
            SCOPED_TRACE(label);
            const Figures f = checkHole({seed, pageMetres, ""}, label);
            scale += f;
        }
        std::cout << "[ scale] " << pageMetres << " m a page: " << scale.summary() << "\n";
        total += scale;
    }
    std::cout << "[ total] " << total.summary() << "\n";
    EXPECT_EQ(total.lost(), 0);
    EXPECT_EQ(total.strayDescriptions, 0);
    EXPECT_EQ(total.closeContacts, 0);
    EXPECT_EQ(total.titlesOutside, 0);
}

// Holes beyond the few above that once went wrong: a layer just above a page's break
// whose description begins at the next page's top (its first line printed over the
// page's top), and thin-layered holes whose bottom line pushes the descriptions of
// many layers above aside (the page left out one layer's description and named
// another's).
TEST_F(RealShapedLogTest, HolesThatCrowdAPageBreakOrTheBoringsBottom)
{
    const struct {
        int seed;
        float pageMetres;
    } holes[] = {{44, 10}, {64, 10}, {66, 10}, {72, 20}, {60, 31}, {75, 31}};
    Figures total;
    for (const auto& h : holes) {
        const std::string label = "crowded_" + std::to_string(static_cast<int>(h.pageMetres)) + "m_" + std::to_string(h.seed);
        SCOPED_TRACE(label);
        total += checkHole({h.seed, h.pageMetres, ""}, label);
    }
    EXPECT_EQ(total.lost(), 0);
    EXPECT_EQ(total.strayDescriptions, 0);
    EXPECT_EQ(total.closeContacts, 0);
}

} // namespace
} // namespace corvalis::test
