// Lithology graphic, USCS, elevation and formation columns.
#include "base/TextChars.h"
#include "boringlog/TextFit.h"
#include "columns_fixture.h"

#include <map>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class LithologyTest : public ColumnTest {
protected:
    void SetUp() override
    {
        ColumnTest::SetUp();
        part(1, "GRAPHIC", "0.5", "GRAPHIC");
    }
    static std::vector<canvas::Object> fills() { return ofType(ObjectType::Polygon, "USCS-graphic"); }
};

TEST_F(LithologyTest, LastRowOnlyMarksTheBottomAndRowsPastTheCountAreNotRead)
{
    layer(1, "0", "SW");
    bor().LithLayers[2][LithField::Top] = "10";   // old text above the count
    drawgraphic(0.5f, 0);
    EXPECT_TRUE(fills().empty());

    // A full table: the last row's layer would need row 102.
    resetCanvases();
    NewDrawing();
    start();
    page(0, 200);
    for (int i = 1; i <= BoringTables::LithCapacity; ++i)
        layer(i, std::to_string(i), "CL", "CL");
    drawgraphic(0.5f, 0);
    drawuscs(0.5f, 1);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(fills().size(), 100u);
    EXPECT_EQ(textsOf(ofType(ObjectType::Text, "USCS-graphic")).size(), 100u);
}

TEST_F(LithologyTest, FillCodesColoursAndCurvedContacts)
{
    pattern("SW", Qt::darkYellow, 2);
    pattern("SM", Qt::darkGray, 0);
    pattern("CL", Qt::darkGreen, 1);
    layer(1, "0", "sw-sm");
    layer(2, "10", "/SM");
    bor().LithLayers[2][LithField::ContactType] = "curved";
    layer(3, "20", "CL");
    bor().LithLayers[3][LithField::FillColor] = "255 0 0";
    layer(4, "30");
    drawgraphic(0.5f, 0);

    const auto f = fills();
    ASSERT_EQ(f.size(), 3u);
    // Layer 1: SW left half, SM right half, each 0.25 in wide.
    int halves = 0;
    for (const auto& o : f)
        if (o.attribute("groupname") == "USCS-graphic1") {
            EXPECT_EQ(o.bounds.width(), 150);
            EXPECT_EQ(o.bounds.y1, DataTop);
            EXPECT_EQ(o.bounds.y2, yOf(10));
            ++halves;
        }
    EXPECT_EQ(halves, 2);
    // Layer 3 in red.
    for (const auto& o : f)
        if (o.attribute("groupname") == "USCS-graphic3")
            EXPECT_EQ(o.attribute("Color"), "255");
    // Layer 2 has no fill but its curved contact: two arcs at depth 10.
    const auto arcs = ofType(ObjectType::Arc, "USCS-graphic");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].attribute("groupname"), "USCS-graphic2");
    // The fills lie behind everything else.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(all()[k].type, ObjectType::Polygon);
    EXPECT_EQ(plotstate().DrawGroupName, "");
    EXPECT_EQ(plotstate().VScaleDivisor, 1);
}

TEST_F(LithologyTest, LayersAreClippedToThePage)
{
    page(10, 30);
    layer(1, "5", "CL");
    bor().LithLayers[1][LithField::ContactType] = "CURVED";
    layer(2, "25", "SW");
    bor().LithLayers[2][LithField::FillLabel] = "SW";
    layer(3, "40");
    drawgraphic(0.5f, 0);
    drawuscs(0.5f, 1);
    const auto f = fills();
    ASSERT_EQ(f.size(), 2u);
    for (const auto& o : f) {
        if (o.attribute("groupname") == "USCS-graphic1") {
            EXPECT_EQ(o.bounds.y1, DataTop);
            EXPECT_EQ(o.bounds.y2, yOf(25));
        } else {
            EXPECT_EQ(o.bounds.y1, yOf(25));
            EXPECT_EQ(o.bounds.y2, yOf(30));
        }
    }
    // Layer 1's own top lies above the page: no curved contact.
    EXPECT_TRUE(ofType(ObjectType::Arc).empty());
    // The USCS label sits at the middle of the part on the page.
    const canvas::Object* label = textObject("SW");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->textAnchor().y, yOf(27.5f), 1);
}

TEST_F(LithologyTest, ZeroWidthDrawsAQuarterInchColumn)
{
    layer(1, "0", "CL");
    layer(2, "10");
    drawgraphic(0, 0);
    const auto boxes = ofType(ObjectType::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].bounds.width(), 150);
    EXPECT_EQ(fills().at(0).bounds.width(), 150);
}

TEST_F(LithologyTest, ElevationScale)
{
    part(1, "ELEVATION", "-", "ELEV.", "(FT)");
    drawelev();
    EXPECT_EQ(plotstate().DrawGroupName, "columns");   // blank surface: heading only
    for (const auto& o : all())
        EXPECT_NE(o.attribute("groupname"), "scale");

    resetCanvases();
    NewDrawing();
    start();
    LogPageState& lp = logpage();
    lp.SurfaceElevText = "100.5";
    lp.SurfaceElev = 100.5f;
    lp.FirstElevation = 100;
    lp.ScaleInterval = 10;
    drawelev();
    std::vector<std::string> labels;
    for (const auto& o : all())
        if (o.type == ObjectType::Text && o.attribute("groupname") == "scale")
            labels.push_back(o.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"100", "90", "80", "70", "60", "50"}));
    EXPECT_NEAR(textObject("100")->textAnchor().y, yOf(0.5f), 1);
}

TEST_F(LithologyTest, FormationNamesAndShortNames)
{
    part(1, "FORMATIONS", "-", "FORMATION");
    LogPageState& lp = logpage();
    lp.FormationDepths[1] = 1;
    lp.FormationNames[1] = "Long Name";
    lp.FormationShortNames[1] = "LN";
    lp.FormationDepths[2] = 40;
    lp.FormationNames[2] = "Second Formation";
    lp.FormationShortNames[2] = "";
    lp.FormationDepths[3] = 60;
    lp.FormationNames[3] = "Abc";
    lp.PageFirstFormation = 1;
    lp.PageLastFormation = 3;
    drawformation(0);
    // 1 depth unit is 0.1 in: under 0.2 in the short name is shown.
    EXPECT_NE(textObject("LN"), nullptr);
    EXPECT_NE(textObject("Second Formation"), nullptr);
    EXPECT_NE(textObject("Abc"), nullptr);
    EXPECT_EQ(horizontalLinesY("formation"), (std::vector<int>{yOf(1), yOf(40), yOf(60)}));
    EXPECT_NEAR(plotstate().CurX, X0 + 150, 0.5);
}

// A name of three letters is shown in a thin interval in any alphabet as "Lal" is:
// whole, at the legible size at least, even where the interval is shorter (names of
// three characters or fewer are never shortened), never cut or nothing; a fourth
// letter, of any alphabet, gives way to the short name where the name does not fit.
TEST_F(LithologyTest, ThreeLetterFormationNamesAreShownAsLalIs)
{
    const char* const names[] = {
        "Lal",
        "\\U+0141al",                     // Polish
        "\\U+0130st",                     // Turkish
        "\\U+039B\\U+03B1\\U+03BB",         // Greek "Lal"
        "\\U+041B\\U+0430\\U+043B",         // Cyrillic "Lal"
        "\\U+005CU+",                     // "\U+" as typed
        "Lala",
        "\\U+0141ala",
    };
    // What each name shows in an interval of the given depth units (0.1 in each).
    const auto shown = [&](const char* name, float interval) {
        resetCanvases();
        NewDrawing();
        start();
        part(1, "FORMATIONS", "-", "FORMATION");
        LogPageState& lp = logpage();
        lp.FormationDepths[1] = interval;
        lp.FormationNames[1] = name;
        lp.FormationShortNames[1] = "S";
        lp.PageFirstFormation = lp.PageLastFormation = 1;
        drawformation(0);
        std::vector<std::string> texts;
        for (const auto& o : ofType(ObjectType::Text, "formation"))
            texts.push_back(o.text);
        EXPECT_EQ(texts.size(), 1u) << name;
        return texts.empty() ? std::string() : texts.front();
    };
    for (const float interval : {1.95f, 1.6f, 1.4f, 1.2f}) {
        SCOPED_TRACE(interval);
        const float room = interval / 10 - 0.04f;
        for (const char* name : names) {
            SCOPED_TRACE(name);
            const std::string text = shown(name, interval);
            EXPECT_FALSE(text.empty()) << "nothing shown";
            const bool whole = modelCharCount(name) <= 3 || columns::textWidth(name, columns::LegiblePt) <= room;
            EXPECT_EQ(text, whole ? std::string(name) : std::string("S"));
        }
        EXPECT_EQ(shown("\\U+0141al", interval), "\\U+0141al");
    }
    EXPECT_EQ(shown("Lal", 1.95f), "Lal"); // a thin interval that holds three letters
    EXPECT_EQ(shown("\\U+0141al", 1.95f), "\\U+0141al");
    // Thinner still: three letters stay whole ("Qal" at 0.16 in, "Łód").
    EXPECT_EQ(shown("Qal", 1.6f), "Qal");
    EXPECT_EQ(shown("\\U+0141\xF3" "d", 0.8f), "\\U+0141\xF3" "d");
    EXPECT_EQ(shown("Lod", 0.5f), "Lod");
}

// A formation name longer than three letters without a short name, too long for its
// interval even at the legible size: on two lines across the column where its halves
// fit, else cut to the part that tells it from the log's other names (never two names
// alike), and said once for the log.
TEST_F(LithologyTest, LongFormationNamesWithoutShortNamesAreToldApartAndSaid)
{
    part(1, "FORMATIONS", "-", "FORMATION");
    LogPageState& lp = logpage();
    lp.FormationDepths[1] = 3;
    lp.FormationNames[1] = "Lower Terrace Gravels";
    lp.FormationDepths[2] = 6;
    lp.FormationNames[2] = "Lower Terrace Sands";
    lp.FormationDepths[3] = 40;
    lp.FormationNames[3] = "Alluvium";
    lp.PageFirstFormation = 1;
    lp.PageLastFormation = 3;
    drawformation(0);
    std::vector<std::string> first, second;
    for (const auto& o : ofType(ObjectType::Text, "formation")) {
        if (o.textAnchor().y < yOf(3))
            first.push_back(o.text);
        else if (o.textAnchor().y < yOf(6))
            second.push_back(o.text);
    }
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    std::string a, b;
    for (const std::string& t : first)
        a += t;
    for (const std::string& t : second)
        b += t;
    EXPECT_NE(a, b);
    EXPECT_NE(textObject("Alluvium"), nullptr);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// The deep hole over five pages: each layer's fill is split at the page breaks, its
// pieces together as thick as the layer, and each USCS top line is on its page.
TEST_F(LithologyTest, DeepHoleLayersSplitAtPageBreaks)
{
    deepHole();
    part(2, "USCS", "0.4", "USCS");
    std::map<std::string, double> drawn;   // group name -> inches of fill over all pages
    int topLines = 0;
    for (int p = 1; p <= 5; ++p) {
        deepHolePage(p, 5);
        logpage().ColumnIndex = 1;
        drawgraphic(0.5f, 0);
        SV(1);
        S(0.5f, 0.1f);
        logpage().ColumnIndex = 2;
        drawuscs(0.4f, 0);
        ASSERT_TRUE(ui->messages.empty());
        const int bottom = DataTop + static_cast<int>(std::lround(logpage().PageDrawDepth * 200));
        for (const auto& o : ofType(ObjectType::Polygon, "USCS-graphic")) {
            EXPECT_GE(o.bounds.y1, DataTop);
            EXPECT_LE(o.bounds.y2, bottom);
            if (o.bounds.x1 == X0)   // left halves and whole boxes
                drawn[o.attribute("groupname")] += o.bounds.height() / 600.0;
        }
        topLines += static_cast<int>(horizontalLinesY("USCS-graphic").size());
    }
    for (int i = 1; i <= 24; ++i) {
        if (i == 9)
            continue;
        const double thickness = (Val(bor().LithLayers[i + 1][1]) - Val(bor().LithLayers[i][1])) / 3;
        EXPECT_NEAR(drawn["USCS-graphic" + std::to_string(i)], thickness, 0.01) << "layer " << i;
    }
    EXPECT_EQ(drawn.count("USCS-graphic9"), 0u);
    // One top line per layer piece: 24 layers and the three that cross a page break.
    EXPECT_EQ(topLines, 24 + 3);
}

} // namespace
} // namespace corvalis::test
