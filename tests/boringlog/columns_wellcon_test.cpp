// Well-construction box, water levels and remarks.
#include "columns_fixture.h"

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class WellConTest : public ColumnTest {};

TEST_F(WellConTest, ItemsHeadingsRuleAndNotes)
{
    part(1, "WELL CONSTRUCTION INFO", "2", "WELL", "CONSTRUCTION");
    auto& b = bor();
    b.WellConItems[1] = {"", "Casing", "heading"};
    b.WellConItems[2] = {"", "Diameter", "2 in"};
    b.WellConItems[3] = {"", "Screen", ""};
    b.WellConItems[4] = {"", "", ""};
    b.WellConItemCount = 4;
    b.WellConNotes[1] = std::string("Installed 12 May") + Pilcrow;
    b.WellConNoteCount = 1;
    drawwcon(2, 0);

    const int origin = Y0 + 60;   // data origin, 0.1 in below the data-top line
    const canvas::Object* heading = textObject("Casing");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->textAnchor().y, origin + 30 + 30);
    EXPECT_EQ(textObject("Diameter")->textAnchor().y, origin + 30 + 120);
    EXPECT_EQ(textObject(": 2 in")->textAnchor().x, X0 + 30 + 540);
    EXPECT_NE(textObject(": "), nullptr);   // a prompt without text
    // Blank item: no text, but its 0.1 in; the rule 0.1 in below.
    EXPECT_EQ(horizontalLinesY("wellcon"), (std::vector<int>{origin + 30 + 120 + 180 + 60}));
    EXPECT_EQ(textObject("Installed 12 May")->textAnchor().y, origin + 30 + 120 + 180 + 120);
    EXPECT_EQ(textObject("Installed 12 May")->attribute("objname"), "wellcon");
    EXPECT_NEAR(plotstate().CurX, X0 + 1200, 0.5);
    EXPECT_NEAR(plotstate().CurY, Y0, 0.5);

    // A count above the table is refused with the column's message.
    resetCanvases();
    NewDrawing();
    start();
    b.WellConNoteCount = 61;
    drawwcon(2, 0);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in drawwcon.  Please contact Varnel");
}

TEST_F(WellConTest, WaterLevelsBelowTheStickUp)
{
    part(1, "WATER LEVEL", "-", "WATER");
    auto& b = bor();
    b.WellInnerLayers[1][WellInnerField::Start] = "-2.5";
    b.WellInfo[12] = "10";
    b.WellInfo[13] = "80";   // below the page
    b.WellInfo[14] = "20";
    drawborwaterlevels(0);
    const auto lines = horizontalLinesY("waterlevels");
    EXPECT_EQ(lines, (std::vector<int>{yOf(7.5f), yOf(17.5f)}));
    // The filled triangle and the diamond.
    EXPECT_EQ(ofType(ObjectType::Polygon, "waterlevels").size(), 2u);
    EXPECT_EQ(ofType(ObjectType::Rectangle).size(), 1u);   // the column box
}

TEST_F(WellConTest, RemarksFollowTheirMarkers)
{
    part(1, "REMARKS", "1.5", "REMARKS");
    auto& b = bor();
    const std::vector<std::string> lines = {"hidden", "-0", "at top", std::string("second") + Pilcrow,
                                            "-70",    "off page", "-60", "at bottom"};
    for (size_t i = 0; i < lines.size(); ++i)
        b.RemarkLines[i + 1] = lines[i];
    b.RemarkLineCount = static_cast<int16_t>(lines.size());
    drawremarks(1.5f, 0);
    EXPECT_EQ(textsOf(withObjName("remarks")), (std::vector<std::string>{"at top", "second", "at bottom"}));
    EXPECT_EQ(textObject("at top")->textAnchor().y, yOf(0));
    EXPECT_EQ(textObject("at top")->textAnchor().x, X0 + 30);
    EXPECT_EQ(textObject("second")->textAnchor().y, yOf(0) + 72);
    EXPECT_EQ(textObject("at bottom")->textAnchor().y, yOf(60));
}

} // namespace
} // namespace corvalis::test
