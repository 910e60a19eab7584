// The page frame: slot geometry of the three layouts, header heights by page, title items, the default font.
#include "boringlog/Frame.h"
#include "boringlog/LogPage.h"
#include "tests/boringlog/logpage_fixture.h"

namespace corvalis::test {
namespace {

// Fixture for the frame tests: each test sets the layout record, draws one frame and reads the
// result back from the canvas objects and the log-page state.
class FrameTest : public LogPageTest {
protected:
    // Reads the layout record through the driver's working-copy step and draws the frame.
    static void frame(const std::string& layout, const std::string& firstHeader = "", int page = 1)
    {
        bor().PageLayout = layout;
        bor().HeaderHeights[1] = firstHeader;
        docstate().CurrentPage = page;
        // The working-copy step must come before NewDrawing and drawframe, or the frame would be
        // drawn from the previous layout record.
        gettbordata();
        NewDrawing();
        drawframe();
    }
    static std::vector<canvas::Rect> rectangles(const std::string& group)
    {
        std::vector<canvas::Rect> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Rectangle && o.attribute("groupname") == group)
                out.push_back(o.bounds);
        return out;
    }
    // Full-width lines without names: the header's bottom line and the footer line.
    static std::vector<int> ruleLines()
    {
        std::vector<int> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Line && o.attribute("groupname").empty())
                out.push_back(o.bounds.y1);
        return out;
    }
};

// Frame is in canvas units, 600 to the inch with a 0.45 in (270) margin; corners are in inches,
// with y negative downward from the frame top.
struct LayoutCase {
    const char* code;
    const char* size;
    canvas::Rect frame;
    float body;
    std::vector<std::pair<float, float>> corners;  // corners of slots 1.. in inches
};

// Every slot holds a client block; one per drawn slot shows where the slot lies.
TEST_F(FrameTest, FrameAndSlotGeometryOfTheThreeLayouts)
{
    const LayoutCase cases[] = {
        {"P", "8.5,11", {270, 270, 4590, 6030}, 9.6f - 1.5f - 0.75f,
         {{0, 0}, {0, -0.75f}, {0, -8.85f}, {2.4f, 0}, {2.4f, -0.75f}, {2.4f, -8.85f}, {4.8f, 0}, {4.8f, -0.75f},
          {4.8f, -8.85f}}},
        {"L", "11,8.5", {270, 270, 6030, 4530}, 7.1f - 1.5f,
         {{0, 0}, {0, -0.75f}, {2.4f, 0}, {2.4f, -0.75f}, {4.8f, 0}, {4.8f, -0.75f}, {7.2f, 0}, {7.2f, -0.75f}}},
        {"T", "17,11", {270, 270, 9630, 6030}, 9.6f - 1.5f,
         {{0, 0}, {0, -0.75f}, {2.6f, 0}, {2.6f, -0.75f}, {5.2f, 0}, {5.2f, -0.75f}, {7.8f, 0}, {7.8f, -0.75f},
          {10.4f, 0}, {10.4f, -0.75f}, {13, 0}, {13, -0.75f}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.code);
        resetCanvases();
        // Layout record: page code, width, height, then twelve slot item codes; every slot gets
        // item 2 so every slot that has a corner draws a client block.
        frame(std::string(c.code) + "," + c.size + ",2,2,2,2,2,2,2,2,2,2,2,2,");
        const LogPageState& lp = logpage();
        EXPECT_FLOAT_EQ(lp.HeaderHeight, 1.5f);
        EXPECT_FLOAT_EQ(lp.BodyHeight, c.body);
        ASSERT_FALSE(all().empty());
        EXPECT_EQ(all()[0].type, canvas::ObjectType::Rectangle);
        EXPECT_EQ(all()[0].bounds, c.frame);
        // Column 33's origin is the frame's top-left corner.
        EXPECT_NEAR(lp.ColumnOriginX[33], 270, 0.01);
        EXPECT_NEAR(lp.ColumnOriginY[33], 270, 0.01);

        // The header's bottom line across the frame; on "P" also the footer line.
        std::vector<int> rules{270 + 900};
        // Only "P" has a footer row, at 8.85 in below the frame top: 270 + 5310 = 5580.
        if (std::string(c.code) == "P")
            rules.push_back(270 + static_cast<int>(std::lround(8.85 * 600)));
        EXPECT_EQ(ruleLines(), rules);

        // On "T" each block widens by 0.1 in on both sides: 2.6 in is 1560 units, against 1440 on
        // the other layouts; every block is 450 units (0.75 in) tall.
        const float to = std::string(c.code) == "T" ? 0.1f : 0;
        const int boxWidth = static_cast<int>(std::lround((2.4 + 2 * to) * 600));
        std::vector<canvas::Rect> expected;
        for (size_t i = 0; i < c.corners.size(); ++i) {
            float x = 0, y = 0;
            ASSERT_TRUE(headerSlotCorner(c.code[0], static_cast<int>(i + 1), x, y));
            EXPECT_FLOAT_EQ(x, c.corners[i].first);
            EXPECT_FLOAT_EQ(y, c.corners[i].second);
            EXPECT_FLOAT_EQ(lp.HeaderSlotX[i + 1], x);
            EXPECT_FLOAT_EQ(lp.HeaderSlotY[i + 1], y);
            const int x1 = 270 + static_cast<int>(std::lround(x * 600));
            // Slot y is negative downward, so negating it gives the canvas offset: -0.75 in
            // becomes 270 + 450 = 720.
            const int y1 = 270 + static_cast<int>(std::lround(-y * 600));
            expected.push_back({x1, y1, x1 + boxWidth, y1 + 450});
        }
        float x = 0, y = 0;
        // One past the last slot has no corner, so the slot count per layout is exactly the corner
        // count.
        EXPECT_FALSE(headerSlotCorner(c.code[0], static_cast<int>(c.corners.size() + 1), x, y));
        EXPECT_EQ(rectangles("client"), expected);

        // The first column starts 1.2 in below the header's bottom line.
        EXPECT_NEAR(plotstate().CurX, 270, 0.01);
        // 1620 is 900 for the 1.5 in header plus 720 for the 1.2 in gap.
        EXPECT_NEAR(plotstate().CurY, 270 + 1620, 0.01);
    }
}

TEST_F(FrameTest, ShortHeaderDrawsOnlyTheFirstRowAndTheFooter)
{
    // A 0.75 in header leaves no room for the second row (slots 2, 5, 8), while the footer slots
    // 3, 6 and 9 are still drawn.
    frame("P,8.5,11,2,2,2,2,2,2,2,2,2,0,0,0,", ".75");
    EXPECT_EQ(rectangles("client").size(), 6u);  // slots 1, 3, 4, 6, 7, 9
    resetCanvases();
    frame("L,11,8.5,2,2,2,2,2,2,2,2,2,2,2,2,", ".75");
    EXPECT_EQ(rectangles("client").size(), 4u);  // slots 1, 3, 5, 7; 9 to 12 have no corner
}

TEST_F(FrameTest, PortraitWithoutFooterItems)
{
    // Slots 3, 6 and 9 are empty, so there is no footer: the body takes 9.6 - 1.5 = 8.1 in and
    // only the header line at 1170 is drawn.
    frame("P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,");
    EXPECT_FLOAT_EQ(logpage().BodyHeight, 8.1f);
    EXPECT_EQ(ruleLines(), std::vector<int>{1170});
}

TEST_F(FrameTest, HeaderHeightsByPage)
{
    // Page 2 reads its own entry; once that entry is emptied, the 1.5 in default applies rather
    // than page 1's 2.5 in.
    bor().HeaderHeights[2] = "1.75";
    frame("P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,", "2.5", 1);
    EXPECT_FLOAT_EQ(logpage().HeaderHeight, 2.5f);
    frame("P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,", "2.5", 2);
    EXPECT_FLOAT_EQ(logpage().HeaderHeight, 1.75f);
    bor().HeaderHeights[2] = "";
    frame("P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,", "", 2);
    EXPECT_FLOAT_EQ(logpage().HeaderHeight, 1.5f);
}

TEST_F(FrameTest, TitleItemsCountedAndNotesStyle)
{
    frame("T,17,11,3,0,9,0,12,0,10,0,0,0,0,0,");
    EXPECT_EQ(logpage().TitleItemCount, 3);
    EXPECT_EQ(logpage().NotesBoxTall, 1);
    EXPECT_FLOAT_EQ(logpage().TitleOffsetX, 0.1f);
    frame("P,8.5,11,11,0,0,3,0,0,0,0,0,0,0,0,");
    EXPECT_EQ(logpage().TitleItemCount, 1);
    EXPECT_EQ(logpage().NotesBoxTall, 0);
    EXPECT_FLOAT_EQ(logpage().TitleOffsetX, 0);
    // Any other page code gets the tabloid frame, but the title offset only on "T".
    frame("t,17,11,0,0,0,0,0,0,0,0,0,0,0,0,");
    EXPECT_FLOAT_EQ(logpage().BodyHeight, 9.6f - 1.5f);
    EXPECT_EQ(all()[0].bounds, (canvas::Rect{270, 270, 9630, 6030}));
    EXPECT_FLOAT_EQ(logpage().TitleOffsetX, 0);
}

TEST_F(FrameTest, DefaultFontFilledIn)
{
    // An empty default font is filled in with no message to the user.
    settings().DefaultFont = "";
    frame("P,8.5,11,0,0,0,0,0,0,0,0,0,0,0,0,");
    EXPECT_EQ(settings().DefaultFont, "Arial");
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace
} // namespace corvalis::test
