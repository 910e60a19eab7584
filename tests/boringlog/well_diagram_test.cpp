// The well diagram column: heading and width, annular layers with packers and
// centralizers, surface casings, stick-up and cover, nested wells, water levels, the
// small variant, redraw in place and the helpers.
#include "columns_fixture.h"

#include "boringlog/WellDiagram.h"
#include "drawing/LineCommands.h"

#include <optional>

namespace corvalis::test {
namespace {

using canvas::ObjectType;

class WellTest : public ColumnTest {
protected:
    // Diagram origin with no surface casing: 0.2 in right of the column, 0.1 in below
    // the data-top line.
    static constexpr int DX = X0 + 120;

    void SetUp() override
    {
        ColumnTest::SetUp();
        part(1, "WELL DIAGRAM", "-", "WELL");
        auto& b = bor();
        b.WellLabels = {"", "Well", "Elev.", "Surface", "Casing", "Cover", "", "", "", "", ""};
        b.WellInfo[5] = "312.5";
        // Every pattern the tests name, so that only the plain boxes are solid.
        int k = 0;
        for (const char* name : {"well_fill", "well_grout", "well_seal", "well_filter", "well_pack", "well_screen",
                                 "GP", "FB", "PACKER"})
            pattern(name, Qt::darkGray, k++ % 3);
    }
    static void outer(int row, const std::string& top, const std::string& bottom, const std::string& material,
                      const std::string& offset = "", const std::string& colour = "", const std::string& fill = "")
    {
        bor().WellOuterLayers[row] = {"", top, bottom, material, offset, colour, fill};
        bor().WellOuterLayerCount = static_cast<int16_t>(std::max<int>(bor().WellOuterLayerCount, row));
    }
    static void inner(int row, const std::string& top, const std::string& bottom, const std::string& text,
                      const std::string& width = "", const std::string& fill = "")
    {
        bor().WellInnerLayers[row] = {"", top, bottom, text, "", width, fill};
        bor().WellInnerLayerCount = static_cast<int16_t>(std::max<int>(bor().WellInnerLayerCount, row));
    }
    static std::vector<canvas::Object> polygons() { return ofType(ObjectType::Polygon, "welldiagram"); }
    static std::vector<canvas::Object> lines() { return ofType(ObjectType::Line, "welldiagram"); }
    // The leader line that ends where a label's text begins (0.02 in before it).
    static const canvas::Object* leaderOf(const std::string& text)
    {
        const canvas::Object* t = textObject(text);
        if (!t)
            return nullptr;
        for (const auto& o : all())
            if (o.type == ObjectType::Line && o.bounds.height() == 0 && o.bounds.y1 == t->textAnchor().y &&
                std::abs(o.bounds.x2 + 12 - t->textAnchor().x) <= 1)
                return &o;
        return nullptr;
    }
};

TEST_F(WellTest, HeadingWidthAndEndPointFollowWellsAndCasings)
{
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> casings;   // WellInfo 6, 7, 8
        std::vector<std::string> wellLines;
        float symbolWidth;
        int endX;                           // from the column's left edge
    };
    const Case cases[] = {
        {{"", "", "", ""}, {"", "", ""}, {"Well: "}, 0.3f, 960},
        {{"MW-1", "", "", ""}, {"10", "", ""}, {"Well: MW-1"}, 0.3f, 960},
        {{"A", "B", "", ""}, {"10", "5", ""}, {"Well1: A", "Well2: B"}, 0.48f, 960},
        {{"A", "B", "C", ""}, {"10", "5", "3"}, {"Well1: A", "Well2: B", "Well3: C"}, 0.66f, 1068},
        {{"", "", "", "D"}, {"", "5", ""}, {"Well1: ", "Well2: ", "Well3: ", "Well4: D"}, 0.84f, 1176 - 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wellLines.back());
        resetCanvases();
        NewDrawing();
        start();
        auto& b = bor();
        for (int k = 0; k < 4; ++k)
            b.WellInfo[k + 1] = c.names[k];
        for (int k = 0; k < 3; ++k)
            b.WellInfo[k + 6] = c.casings[k];
        drawgw(0.6f, 0);
        EXPECT_TRUE(ui->messages.empty());
        EXPECT_FLOAT_EQ(logpage().SymbolWidth, c.symbolWidth);
        EXPECT_NEAR(plotstate().CurX, X0 + c.endX, 0.5);
        EXPECT_NEAR(plotstate().CurY, Y0, 0.5);
        EXPECT_EQ(plotstate().VScaleDivisor, 1);
        EXPECT_TRUE(plotstate().DrawObjName.empty());
        // Elevation 0.45 in above the data-top line, wells stacked above it, well 1 on top.
        const canvas::Object* elev = textObject("Elev.: 312.5");
        ASSERT_NE(elev, nullptr);
        EXPECT_EQ(elev->textAnchor().y, Y0 - 270);
        EXPECT_EQ(elev->textAnchor().x, X0 + 90);
        for (size_t k = 0; k < c.wellLines.size(); ++k) {
            const canvas::Object* line = textObject(c.wellLines[k]);
            ASSERT_NE(line, nullptr) << c.wellLines[k];
            EXPECT_EQ(line->textAnchor().y, Y0 - 270 - 90 * static_cast<int>(c.wellLines.size() - k));
            EXPECT_EQ(line->attribute("groupname"), "welldiagram");
        }
    }
}

TEST_F(WellTest, AnnularLayersPackersCentralizersAndLabels)
{
    outer(1, "0", "10", "Bentonite seal");
    outer(2, "10", "12", "Packer");
    outer(3, "15", "", "Centralizer,2");
    outer(4, "20", "30", "Filter pack", "n");
    outer(5, "30", "40", "Grout", "2");
    outer(6, "40", "50", "Sand", "", "", "packer");   // the glyph by its fill name
    outer(7, "50", "55", "Sand", "", "", "PACKER");   // a pattern that happens to be named so
    inner(1, "0", "60", "");
    plotstate().ProgressTotal = 7 + 1 + 4;
    drawgw(0.6f, 0);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(plotstate().ProgressDone, plotstate().ProgressTotal);

    // Seal: a box the diagram wide over its depths, labelled at its middle after a
    // 0.1-in leader from the diagram's right edge.
    const auto poly = polygons();
    auto boxAt = [&](int y1, int y2) {
        return std::count_if(poly.begin(), poly.end(), [&](const canvas::Object& o) {
            return o.bounds.x1 == DX && o.bounds.x2 == DX + 180 && o.bounds.y1 == y1 && o.bounds.y2 == y2;
        });
    };
    EXPECT_EQ(boxAt(yOf(0), yOf(10)), 1);
    const canvas::Object* seal = leaderOf("Bentonite seal");
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->bounds.x1, DX + 180);
    EXPECT_EQ(seal->bounds.x2, DX + 240);
    EXPECT_EQ(seal->bounds.y1, yOf(5));

    // Packers: a black bar and four black wedges each; the pattern named PACKER is a box.
    int blackBars = 0, wedges = 0;
    for (const auto& o : poly) {
        if (o.fillStyle != canvas::FillFilled || o.fillColor != 0)
            continue;
        if (o.bounds.width() == 180)
            ++blackBars;
        else if (o.bounds.width() == 72 && o.bounds.height() == 72)
            ++wedges;
    }
    EXPECT_EQ(blackBars, 2);
    EXPECT_EQ(wedges, 8);
    EXPECT_EQ(boxAt(yOf(50), yOf(55)), 1);

    // Level-2 centralizer: wedges with their apexes 0.2 in outside the diagram, and the
    // label without its level at the end of a leader from the right apex.
    int apexLeft = 0, apexRight = 0;
    for (const auto& o : poly) {
        if (o.bounds.height() != 120 || o.bounds.y1 != yOf(15) - 60)
            continue;
        apexLeft += o.bounds.x1 == DX - 120;
        apexRight += o.bounds.x2 == DX + 180 + 120;
    }
    EXPECT_EQ(apexLeft, 1);
    EXPECT_EQ(apexRight, 1);
    const canvas::Object* cent = leaderOf("Centralizer");
    ASSERT_NE(cent, nullptr);
    EXPECT_EQ(cent->bounds.x1, DX + 300);
    EXPECT_EQ(cent->bounds.y1, yOf(15));

    // Offset "n" hides the label; an offset of 2 raises it 0.2 in.
    EXPECT_EQ(textObject("Filter pack"), nullptr);
    const canvas::Object* grout = textObject("Grout");
    ASSERT_NE(grout, nullptr);
    EXPECT_EQ(grout->textAnchor().y, yOf(35) - 120);
}

TEST_F(WellTest, LayersCrossingThePageAreClippedAndLabelledInTheClippedPart)
{
    page(20, 80);
    outer(1, "10", "30", "Seal");
    outer(2, "70", "95", "Sand");
    outer(3, "5", "15", "Off the page");
    drawgw(0.6f, 0);
    EXPECT_EQ(textObject("Off the page"), nullptr);
    ASSERT_NE(textObject("Seal"), nullptr);
    EXPECT_EQ(textObject("Seal")->textAnchor().y, yOf(25));
    EXPECT_EQ(textObject("Sand")->textAnchor().y, yOf(75));

    // The small variant prints the clipped bottom depth after a 0.05-in tick.
    resetCanvases();
    NewDrawing();
    start();
    drawgw(0, 0);
    const canvas::Object* depth = textObject("80");
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->textAnchor().y, yOf(80));
    EXPECT_EQ(depth->textAnchor().x, DX + 180 + 30 + 12);
    EXPECT_NEAR(plotstate().CurX, X0 + 600, 0.5);
}

TEST_F(WellTest, SurfaceCasingsStripsWallsAndLabel)
{
    auto& b = bor();
    b.WellInfo[6] = "20";
    b.WellInfo[7] = "80";   // reaches below the page: no extension
    b.WellInfo[10] = "3";
    drawgw(0.6f, 0);
    EXPECT_TRUE(ui->messages.empty());
    const int dx = DX + 120;   // two casings shift the diagram 0.2 in
    // Casing 1 walls at the diagram's edges, 0.05-in extension of the strips below the
    // wall; casing 2 walls 0.1 in further out, down to the page bottom.
    auto wall = [&](int x) -> const canvas::Object* {
        for (const auto& o : all())
            if (o.type == ObjectType::Line && o.bounds.x1 == x && o.bounds.x2 == x && o.lineWidth == 8)
                return &o;
        return nullptr;
    };
    for (int x : {dx, dx + 180}) {
        const canvas::Object* w = wall(x);
        ASSERT_NE(w, nullptr) << x;
        EXPECT_EQ(w->bounds.y1, DataTop);
        EXPECT_EQ(w->bounds.y2, yOf(20));
    }
    for (int x : {dx - 60, dx + 240}) {
        const canvas::Object* w = wall(x);
        ASSERT_NE(w, nullptr) << x;
        EXPECT_EQ(w->bounds.y2, yOf(60));
    }
    int strips1 = 0, strips2 = 0;
    for (const auto& o : polygons()) {
        if (o.bounds.width() != 60 || o.bounds.y1 != DataTop)
            continue;
        strips1 += o.bounds.y2 == yOf(20) + 30;
        strips2 += o.bounds.y2 == yOf(60);
    }
    EXPECT_EQ(strips1, 2);
    EXPECT_EQ(strips2, 2);
    // The strips lie behind everything else.
    EXPECT_EQ(all().front().type, ObjectType::Polygon);
    // Label 0.2 in up at the right walls, one circle on each.
    const canvas::Object* surface = textObject("Surface");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->textAnchor().y, DataTop - 120);
    EXPECT_EQ(surface->textAnchor().x, dx + 180 + 60 + 90 + 12);
    EXPECT_EQ(textObject("Casing")->textAnchor().y, DataTop - 60);
    EXPECT_EQ(ofType(ObjectType::Ellipse, "welldiagram").size(), 2u);

    // On a later page below casing 1 only casing 2 is drawn.
    resetCanvases();
    NewDrawing();
    start();
    page(60, 120);
    drawgw(0.6f, 0);
    EXPECT_EQ(wall(dx), nullptr);
    ASSERT_NE(wall(dx - 60), nullptr);
    EXPECT_EQ(wall(dx - 60)->bounds.y2, yOf(80));
    EXPECT_EQ(textObject("Surface"), nullptr);
}

TEST_F(WellTest, StickUpCoverAndWaterLevelsOnTheFirstPage)
{
    page(0, 60);
    logpage().VertScale = 5;   // 120 units per depth unit
    auto y5 = [](float d) { return static_cast<int>(std::lround(DataTop + 120 * d)); };
    auto& b = bor();
    b.WellInfo[6] = "10";
    b.WellInfo[11] = "y";
    b.WellInfo[12] = "10";   // 7 below the ground: inside the casing
    b.WellInfo[13] = "40";   // 37 below the ground: outside it
    b.WellInfo[14] = "70";   // below the page
    inner(1, "-3", "20", "Casing");
    drawgw(0.6f, 0);
    EXPECT_TRUE(ui->messages.empty());
    const int dx = DX + 60;

    // The casing box starts 0.25 in above the ground.
    int casingBoxes = 0;
    for (const auto& o : ofType(ObjectType::Rectangle, "welldiagram"))
        casingBoxes += o.bounds.y1 == DataTop - 150 && o.bounds.y2 == y5(20);
    EXPECT_EQ(casingBoxes, 1);
    // The surface casing rises 0.3 in, closed across its top; the cover stands on it.
    const auto h = horizontalLinesY("welldiagram");
    EXPECT_EQ(std::count(h.begin(), h.end(), DataTop - 180), 1);
    EXPECT_EQ(std::count(h.begin(), h.end(), DataTop - 210), 1);
    EXPECT_NE(textObject("Cover"), nullptr);

    // Water levels: 0.16-in lines left of the diagram, passing the casing where inside it.
    // A copy: lines() is a fresh list, gone after the loop.
    auto levelLine = [&](int y) -> std::optional<canvas::Object> {
        for (const auto& o : lines())
            if (o.bounds.height() == 0 && o.bounds.y1 == y && o.bounds.width() == 96)
                return o;
        return std::nullopt;
    };
    const auto l1 = levelLine(y5(7));
    ASSERT_TRUE(l1.has_value());
    EXPECT_EQ(l1->bounds.x2, dx - 60);
    const auto l2 = levelLine(y5(37));
    ASSERT_TRUE(l2.has_value());
    EXPECT_EQ(l2->bounds.x2, dx);
    EXPECT_FALSE(levelLine(y5(67)).has_value());
    // A filled triangle for level 1, an outline for level 2.
    int filledTriangles = 0;
    for (const auto& o : polygons())
        filledTriangles += o.bounds.y2 == y5(7) && o.fillStyle == canvas::FillFilled;
    EXPECT_EQ(filledTriangles, 1);

    // On a later page there is neither stick-up nor cover.
    resetCanvases();
    NewDrawing();
    start();
    page(40, 100);
    logpage().VertScale = 5;
    drawgw(0.6f, 0);
    EXPECT_EQ(textObject("Cover"), nullptr);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(WellTest, NestedWellsScreensAndTheSmallVariant)
{
    auto& b = bor();
    b.WellInfo[1] = "MW-1";
    b.WellInfo[2] = "MW-1D";
    b.WellInfo[6] = "15";
    b.WellInfo[11] = "Y";
    inner(1, "0", "20", "Riser");
    inner(2, "20", "30", "Screen", "M");
    inner(3, "@", "40", "Riser 2");
    inner(4, "40", "50", "Well screen");
    drawgw(0.6f, 0);
    EXPECT_TRUE(ui->messages.empty());
    const int dx = DX + 60;
    auto box = [&](float top, float bottom) -> std::optional<canvas::Rect> {
        for (const auto& o : ofType(ObjectType::Rectangle, "welldiagram"))
            if (o.bounds.y1 == yOf(top) && o.bounds.y2 == yOf(bottom))
                return o.bounds;
        return std::nullopt;
    };
    // Well 1 centred 0.15 in into the diagram, 0.06 in wide; the screen 0.09 in (M),
    // which the second well keeps; "@" starts the second well 0.18 in to the right.
    ASSERT_TRUE(box(0, 20) && box(20, 30) && box(0, 40) && box(40, 50));
    EXPECT_EQ(box(0, 20)->x1, dx + 90 - 18);
    EXPECT_EQ(box(20, 30)->width(), 54);
    EXPECT_EQ(box(0, 40)->x1, dx + 90 + 108 - 27);
    EXPECT_EQ(box(40, 50)->width(), 54);
    int screens = 0;
    for (const auto& o : polygons())
        screens += o.attribute("Fill") == "well_screen.bmp";
    EXPECT_EQ(screens, 2);
    // Labels pass the surface casing where they stand inside it.
    const canvas::Object* riser = leaderOf("Riser");
    ASSERT_NE(riser, nullptr);
    EXPECT_EQ(riser->bounds.x1, dx + 108);
    EXPECT_EQ(riser->bounds.x2, dx + 288 + 60 + 30);

    // Small variant: depth numbers in place of texts, no casing or cover label.
    resetCanvases();
    NewDrawing();
    start();
    drawgw(0, 0);
    EXPECT_EQ(textObject("Riser"), nullptr);
    EXPECT_EQ(textObject("Surface"), nullptr);
    EXPECT_EQ(textObject("Cover"), nullptr);
    const auto texts = textsOf(withObjName("welldiagram"));
    for (const char* depth : {"0", "20", "30", "40", "50"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), depth), texts.end()) << depth;
    EXPECT_NEAR(plotstate().CurX, X0 + 600, 0.5);
}

TEST_F(WellTest, RedrawKeepsTheOtherWellColumnAndGivesTheBuildBack)
{
    outer(1, "0", "10", "Seal");
    inner(1, "0", "30", "Riser");
    bor().WellInfo[6] = "10";
    bor().WellInfo[12] = "12";
    part(2, "WELL DIAGRAM-SMALL", "-", "WELL");
    part(3, "WATER LEVEL", "-", "WATER");
    LW(1);   // the pen a page build leaves; the diagram draws in it up to its first wall
    drawgw(0.6f, 0);
    logpage().ColumnIndex = 2;
    drawgw(0, 0);
    logpage().ColumnIndex = 3;
    drawborwaterlevels(0);
    const auto built = shapeOf("welldiagram");
    const auto water = shapeOf("waterlevels");
    const int count = mainCanvas().count();

    SV(1);
    S(3, 3);   // anywhere
    drawgw(0, 2);
    EXPECT_EQ(mainCanvas().count(), count);
    EXPECT_EQ(shapeOf("welldiagram"), built);
    drawgw(0.6f, 1);
    EXPECT_EQ(shapeOf("welldiagram"), built);
    EXPECT_EQ(shapeOf("waterlevels"), water);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(WellTest, HelpersReadTheWellTables)
{
    struct FillCase {
        const char* material;
        const char* fill;
        const char* expected;
    };
    const FillCase fills[] = {
        {"filter pack", "", "well_filter"}, {"backfill", "", "well_fill"},  {"Bentonite grout", "", "well_grout"},
        {"Seal", "", "well_seal"},          {"sand pack", "", "well_pack"}, {"Packer", "", "packer"},
        {"Centralizer,2", "", "cent2"},     {"centralizer", "", "cent"},    {"grout", "  ", "well_grout"},
        {"grout", "PACKER", "PACKER"},      {"seal", " GP", " GP"},
        // Annulus materials typed by their names: the fill of their kind, never a
        // pattern file named after them.
        {"#2/12 sand", "", "well_pack"},    {"20/40 silica", "", "well_pack"}, {"bentonite chips", "", "well_seal"},
        {"bentonite", "", "well_seal"},     {"Bentonite pellets", "", "well_seal"},
        {"Portland cement", "", "well_grout"}, {"pea gravel", "", "well_pack"}, {"Cuttings", "", "well_fill"},
        {"native soil", "", "well_fill"},   {"3/8-in. hole plug", "", "well_fill"},
        // One word shaped as a pattern name names its pattern.
        {"GP", "", "GP"},                   {"my_pat-2", "", "MY_PAT-2"},
    };
    for (const FillCase& c : fills) {
        outer(1, "0", "1", c.material, "", "", c.fill);
        EXPECT_EQ(selectfill(1), c.expected) << c.material << "/" << c.fill;
    }
    EXPECT_EQ(selectfill(31), "");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in selectfill.  Please contact Varnel");

    const std::pair<const char*, float> sizes[] = {{"0.1", 0.1f}, {"L", 0.12f}, {"m", 0.09f}, {"S", 0.06f},
                                                   {"X", 0.06f},  {"0", 0.06f}, {"-1", 0.06f}};
    for (const auto& [text, width] : sizes)
        EXPECT_FLOAT_EQ(getcentsize(text), width) << text;

    const std::pair<const char*, float> extra[] = {{"0.12", 0.12f}, {"0.13", 0.005f}, {"L", 0.0f}, {"0.2", 0.04f}};
    for (const auto& [text, g] : extra) {
        inner(1, "0", "10", "", text);
        EXPECT_NEAR(getwellsymwidth(), g, 1e-6) << text;
    }

    std::string label = "Centralizer,2";
    EXPECT_EQ(findcenttype(label), 2);
    EXPECT_EQ(label, "Centralizer");
    label = "Casing,2";
    EXPECT_EQ(findcenttype(label), 0);
    EXPECT_EQ(label, "Casing,2");

    // Casings 1 (20) and 2 (10) at 10 depth units per inch reach 0.5 beyond their depth.
    bor().WellInfo[6] = "20";
    bor().WellInfo[7] = "10";
    const std::tuple<float, int, float> widths[] = {{5, 0, 0.15f},    {10.5f, 0, 0.15f}, {15, 0, 0.05f},
                                                    {20.6f, 0, 0.0f}, {5, 1, 0.05f},     {0, 0, 0.05f}};
    for (const auto& [depth, level, w] : widths)
        EXPECT_NEAR(findscwidth(depth, level), w, 1e-6) << depth << " level " << level;
    bor().WellInfo[7] = "";
    EXPECT_EQ(findscwidth(0, 0), 0);
}

// Annulus materials typed as their names draw their kind's pattern and say nothing:
// no pattern file is looked for by a name such as "#2/12 SAND".
TEST_F(WellTest, AnnulusNamesDrawTheirKindsFillWithoutAMessage)
{
    outer(1, "0", "10", "Grout");
    outer(2, "10", "12", "bentonite chips");
    outer(3, "12", "30", "#2/12 sand");
    outer(4, "30", "32", "20/40 silica");
    inner(1, "-2.5", "15", "2-in. PVC casing");
    inner(2, "15", "30", "Screen");
    for (int pass = 0; pass < 2; ++pass) {   // a redraw says nothing either
        drawgw(0.6f, pass == 0 ? 0 : 1);
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    }
    std::vector<std::string> fills;
    for (const auto& o : polygons())
        if (!o.attribute("Fill").empty())
            fills.push_back(o.attribute("Fill"));
    for (const char* f : {"well_grout.bmp", "well_seal.bmp", "well_pack.bmp"})
        EXPECT_NE(std::find(fills.begin(), fills.end(), f), fills.end()) << f;
    for (const std::string& f : fills)
        EXPECT_EQ(UCase(f).find("SAND"), std::string::npos) << f;
}

// Water depths are typed below the casing's top: the casing row wherever it was typed
// among the inner rows, a top above the ground lifting them, one below it lowering
// them. The small diagram labels a stick-up's start one way, as the depth it is.
TEST_F(WellTest, WaterLevelsStandBelowTheCasingTopWhateverTheOrder)
{
    page(0, 60);
    logpage().VertScale = 5;   // 120 units per depth unit
    auto y5 = [](float d) { return static_cast<int>(std::lround(DataTop + 120 * d)); };
    struct Case {
        const char* name;
        std::vector<std::array<std::string, 3>> rows;
        float ground;   // where water typed at 21.4 stands below the ground
        const char* startLabel;
    };
    const Case cases[] = {
        {"casing first", {{"-2.5", "15", "2-in. PVC casing"}, {"15", "55", "Screen"}, {"55", "55.5", "End cap"}}, 18.9f, "-2.5"},
        {"screen first", {{"15", "55", "Screen"}, {"-2.5", "15", "2-in. PVC casing"}, {"55", "55.5", "End cap"}}, 18.9f, "-2.5"},
        // Taller than 0.25 in: drawn shortened, still labelled with its start as typed.
        {"tall stick-up", {{"15", "55", "Screen"}, {"-3", "15", "2-in. PVC casing"}}, 18.4f, "-3"},
        {"flush mount", {{"15", "55", "Screen"}, {"0.5", "15", "2-in. PVC casing"}}, 21.9f, ".5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bor().WellInnerLayerCount = 0;
        for (size_t i = 0; i < c.rows.size(); ++i)
            inner(static_cast<int>(i + 1), c.rows[i][0], c.rows[i][1], c.rows[i][2]);
        bor().WellInfo[12] = "21.4";
        for (const float width : {0.6f, 0.0f}) {
            resetCanvases();
            NewDrawing();
            start();
            drawgw(width, 0);
            int marks = 0;
            for (const auto& o : lines())
                marks += o.bounds.height() == 0 && o.bounds.width() == 96 && o.bounds.y1 == y5(c.ground);
            EXPECT_EQ(marks, 1) << "diagram " << width;
        }
        // The small diagram's number at the casing's top.
        const auto texts = textsOf(withObjName("welldiagram"));
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.startLabel), texts.end()) << c.startLabel;
        if (c.startLabel[0] == '-')
            EXPECT_EQ(std::find(texts.begin(), texts.end(), std::string(c.startLabel).substr(1)), texts.end());
        // The water-level column agrees.
        resetCanvases();
        NewDrawing();
        start();
        drawborwaterlevels(0);
        const auto h = horizontalLinesY("waterlevels");
        EXPECT_NE(std::find(h.begin(), h.end(), y5(c.ground)), h.end());
    }
}

// Where the rows leave open which pipe the screen hangs on (no screen typed, two pipes
// from different tops), the log says which row the levels are measured from: in the
// page's message and in the legend's note; a well whose rows are clear says nothing.
TEST_F(WellTest, AnUnclearCasingTopIsNamedByItsRow)
{
    inner(1, "-2", "20", "Casing");
    inner(2, "-3", "5", "Steel casing");
    bor().WellInfo[12] = "12";
    drawgw(0.6f, 0);
    const std::string said = logpage().TextNotPrinted[static_cast<size_t>(PageText::Headings)];
    EXPECT_NE(said.find("measured below the top of inner row 1, \"Casing\", 2"), std::string::npos) << said;
    EXPECT_EQ(waterDepthsNote().rfind("Depths below top of casing (inner row 1, \"Casing\"), 2", 0), 0u)
        << waterDepthsNote();

    logpage().TextNotPrinted = {};
    inner(2, "20", "30", "Screen");
    drawgw(0.6f, 0);
    EXPECT_TRUE(logpage().TextNotPrinted[static_cast<size_t>(PageText::Headings)].empty());
    EXPECT_EQ(waterDepthsNote().rfind("Depths below top of casing, 2", 0), 0u) << waterDepthsNote();
}

TEST_F(WellTest, FullOuterTableStillDrawsWellAndWaterLevels)
{
    for (int i = 1; i <= BoringTables::WellLayerCapacity; ++i)
        outer(i, std::to_string(2 * (i - 1)), std::to_string(2 * i), "Seal " + std::to_string(i));
    inner(1, "0", "50", "Riser");
    bor().WellInfo[12] = "20";
    drawgw(0.6f, 0);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_NE(textObject("Seal 30"), nullptr);
    EXPECT_NE(textObject("Riser"), nullptr);
    int levelMarks = 0;
    for (const auto& o : polygons())
        levelMarks += o.bounds.y2 == yOf(20) && o.bounds.width() < 60;
    EXPECT_EQ(levelMarks, 1);
}

TEST_F(WellTest, BadPartsAndCountsAreReported)
{
    drawgw(0.6f, 34);
    bor().WellOuterLayerCount = 31;
    drawgw(0.6f, 0);
    ASSERT_EQ(ui->messages.size(), 2u);
    for (const auto& m : ui->messages)
        EXPECT_EQ(m, "Error 9 in drawgw.  Please contact Varnel");
}

} // namespace
} // namespace corvalis::test
