// Cross-section layer fills from the GIS table: the cell forms (top-bottom, single
// bottom, empty, absent "X" with and without a depth), colours and patterns, the
// matching by file name, distances completed from plan coordinates, the stacking,
// and the error report.
#include "document/CrossFile.h"
#include "drawing/Positioning.h"
#include "platform/canvas/ImageExport.h"
#include "sections/CrossFrame.h"
#include "sections/CrossSection.h"
#include "sections/GisLayerFills.h"
#include "tests/sections/cross_fixture.h"
#include "tests/sections/cross_sample.h"
#include "tests/sections/page_checks.h"
#include "platform/canvas/Dump.h"

#include <iostream>

namespace corvalis::test {
namespace {

struct Vertex {
    float distance;
    float elevation;
};

class GisFillsCrossTest : public CrossTest {
protected:
    void SetUp() override
    {
        CrossTest::SetUp();
        scales("0", "100", "10", "100", "40", "10");
        sectiondocs().CrossOptions[1] = "Y";
        sectiondocs().CrossOptions[3] = "site.gis";
        boring(1, "20", "100", "30", {});
        boring(2, "70", "98", "30", {});
        file(1, "b-1.bor");
        file(2, "b-2.bor");
    }
    static void file(int row, const std::string& name)
    {
        sectiondocs().CrossBorTable[static_cast<size_t>(row)][CrossField::BoringFile] = name;
    }
    static void gisLayers(const std::vector<std::pair<std::string, std::string>>& layers)
    {
        gis::GisDocument& g = gis::gisdoc();
        g.GISLayerCount = static_cast<int>(layers.size());
        for (size_t k = 0; k < layers.size(); ++k) {
            gis::layerName(static_cast<int>(k + 1)) = layers[k].first;
            gis::layerColor(static_cast<int>(k + 1)) = layers[k].second;
            // Each layer names a pattern of the fill folder.
            const std::string pattern = settings().FillFolder + layers[k].first + ".bmp";
            if (!std::filesystem::exists(pattern))
                std::filesystem::copy_file(settings().FillFolder + "SP.bmp", pattern);
        }
    }
    static void gisBoring(int row, const std::string& fileName, const std::string& x, const std::string& y,
                          const std::string& surface, const std::vector<std::string>& cells)
    {
        gis::GisDocument& g = gis::gisdoc();
        g.GISBorCount = std::max(g.GISBorCount, row);
        const std::string fields[] = {"", "G" + fileName, x, y, surface, fileName};
        for (int f = 1; f <= 5; ++f)
            gis::borField(row, f) = fields[f];
        for (size_t k = 0; k < cells.size(); ++k)
            gis::borLayer(row, static_cast<int>(k + 1)) = cells[k];
    }
    // Two GIS borings at B-1 (surface 100) and B-2 (surface 98) with these cells.
    static void pair(const std::vector<std::string>& left, const std::vector<std::string>& right)
    {
        std::vector<std::pair<std::string, std::string>> layers;
        for (size_t k = 0; k < left.size(); ++k)
            layers.push_back({"L" + std::to_string(k + 1), ""});
        gisLayers(layers);
        gisBoring(1, "B-1", "0", "0", "100", left);
        gisBoring(2, "B-2", "0", "0", "98", right);
    }
    // The shipped sample section and its four boring files, opened (not drawn).
    void openShippedSample()
    {
        ensureGuiApplication();
        copyProgramFills();
        const std::string resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
        for (const char* name : {"_cross1.cro", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"})
            writeFileBytes(folder + name, readFileBytes(resources + name));
        docstate().DataFilePath = folder + "_cross1.cro";
        ASSERT_TRUE(OpenCrossFile());
    }
    static void draw()
    {
        getcrossdata();
        NewDrawing();
        drawcrossframe();
        fillcrossGIS();
    }
    static std::vector<const canvas::Object*> polygons()
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty())
                out.push_back(&o);
        return out;
    }
    // Vertices back in section units: distance and elevation.
    static std::vector<Vertex> vertices(const canvas::Object& o)
    {
        const SectionState& s = sectionstate();
        std::vector<Vertex> out;
        for (const auto& p : o.placedPoints())
            out.push_back({(p.x - ux(1.3)) * s.CrossHorzFactor / 600, 100 + (uy(7.3) - p.y) * s.CrossVertFactor / 600});
        return out;
    }
    static bool hasVertex(const canvas::Object& o, float distance, float elevation)
    {
        const float tol = 0.3f;
        for (const Vertex& v : vertices(o))
            if (std::abs(v.distance - distance) <= tol && std::abs(v.elevation - elevation) <= tol)
                return true;
        return false;
    }
};

TEST_F(GisFillsCrossTest, TopBottomAndSingleBottomCellsGiveTheSameQuadrilaterals)
{
    for (const bool single : {false, true}) {
        resetCanvases();
        if (single)
            pair({"10", "25", "40"}, {"10", "25", "40"});
        else
            pair({"0-10", "10-25", "25-40"}, {"0-10", "10-25", "25-40"});
        draw();
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
        const auto p = polygons();
        ASSERT_EQ(p.size(), 3u) << single;
        const float tops[] = {0, 10, 25};
        const float bottoms[] = {10, 25, 40};
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(hasVertex(*p[k], 20, 100 - tops[k])) << k;
            EXPECT_TRUE(hasVertex(*p[k], 20, 100 - bottoms[k])) << k;
            EXPECT_TRUE(hasVertex(*p[k], 70, 98 - bottoms[k])) << k;
            EXPECT_TRUE(hasVertex(*p[k], 70, 98 - tops[k])) << k;
        }
    }
    EXPECT_EQ(plotstate().FillsToBack, 0);
}

TEST_F(GisFillsCrossTest, AbsentLayersEndInATipHalfWay)
{
    struct Case {
        const char* what;
        std::vector<std::string> left, right;
        int layer;        // 1-based layer of the triangle
        Vertex tip;
        Vertex right1, right2;
    };
    const Case cases[] = {
        // Tip at the mean of the two borings' layer-1 middles: ((100 - 5) + (98 - 5)) / 2.
        {"X under a layer", {"0-10", "X"}, {"0-10", "10-25"}, 2, {45, 94}, {70, 88}, {70, 73}},
        {"X with a depth", {"0-10", "X-12"}, {"0-10", "10-25"}, 2, {45, 88}, {70, 88}, {70, 73}},
        // Layer 1: on the straight line between the ground points.
        {"X at the top", {"X"}, {"0-10"}, 1, {45, 99}, {70, 98}, {70, 88}},
        {"lower case x", {"x"}, {"0-10"}, 1, {45, 99}, {70, 98}, {70, 88}},
    };
    for (const Case& c : cases) {
        resetCanvases();
        pair(c.left, c.right);
        draw();
        const auto p = polygons();
        ASSERT_EQ(p.size(), static_cast<size_t>(c.layer)) << c.what;
        const auto& tri = *p.back();
        EXPECT_TRUE(hasVertex(tri, c.tip.distance, c.tip.elevation)) << c.what;
        EXPECT_TRUE(hasVertex(tri, c.right1.distance, c.right1.elevation)) << c.what;
        EXPECT_TRUE(hasVertex(tri, c.right2.distance, c.right2.elevation)) << c.what;
        EXPECT_FALSE(hasVertex(tri, 20, 100 - 10)) << c.what;
    }
}

TEST_F(GisFillsCrossTest, LayersAbsentOrEmptyAtBothBoringsDrawNothing)
{
    pair({"0-10", "X", "", "20"}, {"0-10", "X", "", "20"});
    draw();
    const auto p = polygons();
    // Layer 1 and layer 4, whose top is the last real depth above: layer 1's bottom.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(hasVertex(*p[1], 20, 90));
    EXPECT_TRUE(hasVertex(*p[1], 20, 80));
}

TEST_F(GisFillsCrossTest, SingleNumberTakesItsTopFromTheLastRealDepthAbove)
{
    struct Case {
        const char* what;
        std::vector<std::string> cells;
        float top, bottom;  // of the last layer
    };
    const Case cases[] = {
        {"after an absent layer", {"0-10", "X", "25"}, 10, 25},
        {"after a top-bottom cell", {"5-12", "30"}, 12, 30},
        {"after a pinch-out depth", {"0-10", "X-14", "25"}, 14, 25},
        {"after empty and absent cells", {"8", "", "X", "20"}, 8, 20},
        {"first layer", {"15"}, 0, 15},
    };
    for (const Case& c : cases) {
        resetCanvases();
        pair(c.cells, c.cells);
        draw();
        const auto p = polygons();
        ASSERT_FALSE(p.empty()) << c.what;
        EXPECT_TRUE(hasVertex(*p.back(), 20, 100 - c.top)) << c.what;
        EXPECT_TRUE(hasVertex(*p.back(), 20, 100 - c.bottom)) << c.what;
        EXPECT_TRUE(hasVertex(*p.back(), 70, 98 - c.top)) << c.what;
    }
}

TEST_F(GisFillsCrossTest, ColouredLayerIsSolidOtherLayersUseTheirPattern)
{
    pair({"0-10", "10-20"}, {"0-10", "10-20"});
    gis::layerColor(1) = "255 0 0";
    gis::layerName(2) = "SP";
    draw();
    const auto p = polygons();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0]->fillColor, 255);
    EXPECT_EQ(p[0]->attribute("Fill"), "");
    EXPECT_NE(p[1]->attribute("Fill"), "");
}

TEST_F(GisFillsCrossTest, MatchesByFileNameAndCompletesDistancesFromPlanPoints)
{
    boring(1, "0", "100", "30", {});
    boring(2, "", "100", "30", {});
    boring(3, "0", "100", "30", {});
    file(3, "b-3.bor");
    gisLayers({{"L1", ""}});
    gisBoring(1, "B-3", "30", "100", "97", {"5"});
    gisBoring(2, "B-1", "0", "0", "99", {"5"});
    gisBoring(3, "b-2.BOR", "30", "40", "98", {"5"});
    draw();
    const SectionState& s = sectionstate();
    EXPECT_EQ(s.SectionGISRows[1], 2);
    EXPECT_EQ(s.SectionGISRows[2], 3);
    EXPECT_EQ(s.SectionGISRows[3], 1);
    EXPECT_FLOAT_EQ(s.CrossDistances[1], 0);
    EXPECT_FLOAT_EQ(s.CrossDistances[2], 50);
    EXPECT_FLOAT_EQ(s.CrossDistances[3], 110);
    // The fills stand on the document's ground, as the columns do (not the GIS 98).
    EXPECT_FLOAT_EQ(s.SectionSurfaceY[2], 100 - 100);
    EXPECT_EQ(gis::borField(1, gis::GisFile), "B-3.BOR");
    EXPECT_EQ(gis::borField(3, gis::GisFile), "B-2.BOR");

    // A boring with its own distance keeps it; the next one continues from it.
    resetSectionState();
    resetCanvases();
    sectiondocs().CrossBorTable[2][CrossField::Distance] = "20";
    draw();
    EXPECT_FLOAT_EQ(sectionstate().CrossDistances[3], 80);

    // A file entered with a folder matches no GIS row: named once, drawn without GIS
    // fills, and it takes nobody's row.
    resetCanvases();
    file(1, "sub/b-1.bor");
    draw();
    EXPECT_EQ(sectionstate().SectionGISRows[1], 0);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "No row of the GIS file names these borings; they are drawn without GIS fills: sub/b-1.bor");
    // Pair 1-2 has no fill; pair 2-3 keeps its own.
    const auto p = polygons();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(hasVertex(*p[0], 20, 100 - 5));
    for (const Vertex& v : vertices(*p[0]))
        EXPECT_GE(v.distance, 19.9f);
}

// Six borings, every Distance 0, placed by the GIS table's plan coordinates (a real
// site's spacing: 40 to 90 m apart on a bending line). A boring that the table leaves
// out, or gives no X and Y, could only stand at the start, where it would read as the
// boring there: it is left out of the page (column, names, fills), named in the
// message, and moves none of the others. The page is the page of the list without it.
TEST_F(GisFillsCrossTest, ABoringThatCannotBePlacedIsLeftOutAndMovesNoneOfTheOthers)
{
    ensureGuiApplication();
    scales("0", "400", "50", "100", "40", "10");
    const double xs[] = {0, 40, 66, 120, 180, 230};
    const double ys[] = {0, 30, 0, 60, 140, 170};
    gisLayers({{"L1", ""}, {"L2", ""}});
    for (int b = 1; b <= 6; ++b) {
        boring(b, "0", "100", "30", {"10, SP", "30, CL"}, "BH" + IntText(b));
        file(b, "bh" + IntText(b) + ".bor");
        gisBoring(b, "BH" + IntText(b), IntText(std::llround(xs[b - 1])), IntText(std::llround(ys[b - 1])), "100",
                  {"10", "30"});
    }
    const SectionDocuments listed = sectiondocs();
    const gis::GisDocument table = gis::gisdoc();
    // The page of a list and a table, drawn afresh.
    auto drawPage = [&](const SectionDocuments& list, const gis::GisDocument& gisTable) {
        resetSectionState();
        resetCanvases();
        ui->messages.clear();
        sectiondocs() = list;
        gis::gisdoc() = gisTable;
        gis::writeGISFile(folder + "site.gis");
        gis::resetGisDocument();
        tsectstart();
        return canvas::dumpObjects(mainCanvas());
    };
    // The plan distance of each boring from the first, chained boring to boring.
    auto along = [&](const std::vector<int>& placed) {
        std::vector<float> at(7, 0.0f);
        for (size_t i = 1; i < placed.size(); ++i) {
            const int a = placed[i - 1], b = placed[i];
            at[static_cast<size_t>(b)] = at[static_cast<size_t>(a)] +
                static_cast<float>(std::hypot(xs[b - 1] - xs[a - 1], ys[b - 1] - ys[a - 1]));
        }
        return at;
    };

    drawPage(listed, table);
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    const std::vector<float> whole = along({1, 2, 3, 4, 5, 6});
    for (int b = 1; b <= 6; ++b)
        EXPECT_NEAR(sectionstate().CrossDistances[b], whole[static_cast<size_t>(b)], 0.01) << b;

    struct Case {
        const char* what;
        std::vector<int> leftOut;  // borings the table cannot place
        bool rowMissing;           // no row names them (else their row has no X and Y)
        std::string message;
    };
    const Case cases[] = {
        {"BH2 missing from the table", {2}, true,
         "These borings could not be placed: their Distance is 0 and no row of the GIS file gives their X and Y: "
         "BH2 (bh2.bor). They are not drawn; enter their Distance, or their X and Y in the GIS file, to draw them."},
        {"BH3 without X and Y", {3}, false,
         "These borings could not be placed: their Distance is 0 and their row of the GIS file has no X and Y: "
         "BH3 (bh3.bor). They are not drawn; enter their Distance, or their X and Y in the GIS file, to draw them."},
        // A table straight after Add to GIS: rows without X and Y. The first boring
        // stands at the start as entered; the others are said, not stacked on it.
        {"every row without X and Y", {2, 3, 4, 5, 6}, false,
         "These borings could not be placed: their Distance is 0 and their row of the GIS file has no X and Y: "
         "BH2 (bh2.bor), BH3 (bh3.bor), BH4 (bh4.bor), BH5 (bh5.bor), BH6 (bh6.bor). They are not drawn; enter their "
         "Distance, or their X and Y in the GIS file, to draw them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gis::GisDocument cut = table;
        std::vector<int> kept;
        for (int b = 1; b <= 6; ++b)
            if (std::find(c.leftOut.begin(), c.leftOut.end(), b) == c.leftOut.end())
                kept.push_back(b);
        for (int b : c.leftOut) {
            if (c.rowMissing)
                cut.GISBorTable[static_cast<size_t>(b)][gis::GisFile] = "OTHER";
            else
                cut.GISBorTable[static_cast<size_t>(b)][gis::GisX] = cut.GISBorTable[static_cast<size_t>(b)][gis::GisY] = "";
        }
        if (c.leftOut.size() == 5)
            cut.GISBorTable[1][gis::GisX] = cut.GISBorTable[1][gis::GisY] = "";
        const std::string page = drawPage(listed, cut);
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], c.message);

        // The others stand where their own coordinates put them, measured from BH1.
        const std::vector<float> at = along(c.leftOut.size() == 5 ? std::vector<int>{1} : kept);
        for (int b : kept)
            EXPECT_NEAR(sectionstate().CrossDistances[b], at[static_cast<size_t>(b)], 0.01) << b;
        // Nothing of a boring left out: no name, one column per boring drawn, and the
        // fills join the borings drawn, neighbour to neighbour (two layers each).
        for (int b : c.leftOut)
            EXPECT_EQ(textObject("BH" + IntText(b)), nullptr) << b;
        EXPECT_EQ(page::crossColumns().size(), kept.size());
        const auto p = polygons();
        ASSERT_EQ(p.size(), 2 * (kept.size() - 1));
        for (size_t i = 0; i + 1 < kept.size(); ++i) {
            const float from = at[static_cast<size_t>(kept[i])], to = at[static_cast<size_t>(kept[i + 1])];
            for (size_t k = 0; k < 2; ++k) {
                float low = 1e9f, high = -1e9f;
                for (const Vertex& v : vertices(*p[2 * i + k])) {
                    low = std::min(low, v.distance);
                    high = std::max(high, v.distance);
                }
                EXPECT_NEAR(low, from, 0.5) << kept[i];
                EXPECT_NEAR(high, to, 0.5) << kept[i + 1];
            }
        }

        // The very page of the list without them.
        SectionDocuments without = listed;
        for (auto b = c.leftOut.rbegin(); b != c.leftOut.rend(); ++b)
            deleteCrossBoring(without, *b);
        EXPECT_EQ(page, drawPage(without, cut));
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    }
}

TEST_F(GisFillsCrossTest, DriverReadsTheFileAndStacksTheFillsBehindEverything)
{
    boring(1, "20", "100", "30", {"10, SP", "30, CL"});
    boring(2, "70", "98", "30", {"12, SP", "30, CL"});
    pair({"0-10", "10-30"}, {"0-12", "12-30"});
    gis::writeGISFile(folder + "site.gis");
    gis::resetGisDocument();
    tsectstart();
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(gis::gisdoc().GISLayerCount, 2);
    const auto p = polygons();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(all()[0].id, p[0]->id);
    EXPECT_EQ(all()[1].id, p[1]->id);
    EXPECT_NE(textObject("B-1"), nullptr);
    EXPECT_NE(textObject("B-2"), nullptr);
}

TEST_F(GisFillsCrossTest, TooManyLayersEndTheFillsWithTheReport)
{
    pair({"0-10"}, {"0-10"});
    gis::gisdoc().GISLayerCount = 101;  // as left by a file declaring too many layers
    draw();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in fillcrossGIS.  Please contact Varnel");
    EXPECT_EQ(polygons().size(), 1u);
    // The borings drawn next are not stacked behind the drawing.
    EXPECT_EQ(plotstate().FillsToBack, 0);
}

// The shipped sample section drawn with its layers from a GIS table (a PNG for a
// person to look at): a solid-coloured silt layer absent at the first two borings, a
// sand layer that pinches out at a depth, and patterns elsewhere.
TEST_F(GisFillsCrossTest, SampleSectionWithGisLayers)
{
    openShippedSample();

    gisLayers({{"SM", ""}, {"ML", "200 170 110"}, {"CL", ""}, {"SP", ""}, {"GW", ""}});
    gisBoring(1, "_crossb1", "0", "0", "318", {"0-6", "X", "6-14", "14-26", "26-34"});
    gisBoring(2, "_crossb2", "130", "0", "315", {"0-4", "X", "4-13", "13-27", "27-36"});
    gisBoring(3, "_crossb3", "260", "0", "311", {"X", "0-5", "5-12", "X-18", "18-30"});
    gisBoring(4, "_crossb4", "380", "0", "309", {"X", "4", "15", "22", "28"});
    gis::writeGISFile(folder + "sample.gis");
    gis::resetGisDocument();
    sectiondocs().CrossOptions[1] = "Y";
    sectiondocs().CrossOptions[3] = "sample.gis";
    tsectstart();
    EXPECT_TRUE(ui->messages.empty()) << (ui->messages.empty() ? "" : ui->messages.front());
    EXPECT_EQ(sectionstate().SectionGISRows[4], 4);
    // Pair 1-2: SM, CL, SP, GW (ML absent at both); pair 2-3 all five; pair 3-4 all
    // but SM (absent at both). They lie at the back, before every other object.
    size_t leading = 0;
    while (leading < all().size() && all()[leading].type == canvas::ObjectType::Polygon &&
           all()[leading].attribute("groupname").empty())
        ++leading;
    EXPECT_EQ(leading, 13u);
    EXPECT_NE(textObject("B-1"), nullptr);

    const std::string png = testOutputFolder() + "/cross_gis_fills.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1650, 1200, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "[ cross GIS ] image " << png << "\n";
}

// The shipped sample section placed wholly by the GIS table (every Distance 0), with
// B-2 left out of the table: B-1, B-3 and B-4 stand at their plan distances, B-2 is
// named and not drawn, and the page is that of the sample without B-2 (a PNG for a
// person to look at).
TEST_F(GisFillsCrossTest, SampleSectionPlacedFromTheTableWithABoringLeftOut)
{
    openShippedSample();
    gisLayers({{"SM", ""}, {"CL", ""}, {"SP", ""}, {"GW", ""}});
    gisBoring(1, "_crossb1", "1000", "2000", "318", {"0-6", "6-14", "14-26", "26-34"});
    gisBoring(2, "_crossb3", "1180", "2090", "311", {"0-5", "5-12", "12-24", "24-30"});
    gisBoring(3, "_crossb4", "1270", "2150", "309", {"0-4", "4-15", "15-22", "22-28"});
    gis::writeGISFile(folder + "placed.gis");
    const gis::GisDocument table = gis::gisdoc();
    gis::resetGisDocument();
    SectionDocuments& d = sectiondocs();
    for (int b = 1; b <= d.CrossBorCount; ++b)
        d.CrossBorTable[static_cast<size_t>(b)][CrossField::Distance] = "0";
    d.CrossOptions[1] = "Y";
    d.CrossOptions[3] = "placed.gis";
    const SectionDocuments listed = d;
    tsectstart();
    const SectionState& s = sectionstate();
    EXPECT_NEAR(s.CrossDistances[1], 0, 0.01);
    EXPECT_NEAR(s.CrossDistances[3], std::hypot(180.0, 90.0), 0.01);
    EXPECT_NEAR(s.CrossDistances[4], std::hypot(180.0, 90.0) + std::hypot(90.0, 60.0), 0.01);
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_EQ(ui->messages[0], "These borings could not be placed: their Distance is 0 and no row of the GIS file gives "
                               "their X and Y: B-2 (_crossb2.bor). They are not drawn; enter their Distance, or their X "
                               "and Y in the GIS file, to draw them.");
    // One column at the start, B-1's; no name, box or water level of B-2.
    EXPECT_EQ(textObject("B-2"), nullptr);
    EXPECT_EQ(page::crossColumns().size(), 3u + 3u);  // three columns and three blow-count graphs
    const std::string png = testOutputFolder() + "/cross_gis_boring_left_out.png";
    std::string error;
    EXPECT_TRUE(canvas::exportImage(mainCanvas(), png, 1650, 1200, canvas::ImageFormat::Png, &error)) << error;
    std::cout << "[ cross GIS ] image " << png << "\n";

    const std::string page = canvas::dumpObjects(mainCanvas());
    resetSectionState();
    resetCanvases();
    sectiondocs() = listed;
    deleteCrossBoring(sectiondocs(), 2);
    tsectstart();
    EXPECT_EQ(page, canvas::dumpObjects(mainCanvas()));
}

// A site's table as a spreadsheet saves it: a byte-order mark, a decimal comma, a letter
// in a coordinate, a boring's row twice, and a boring 5 km on. Every boring stands at the
// distance its own coordinates give, or is named with its reason: no value, or beyond
// the scale, with its distance.
TEST_F(GisFillsCrossTest, ASiteTableFromASpreadsheetPlacesEveryBoringOrNamesIt)
{
    ensureGuiApplication();
    scales("0", "400", "50", "100", "40", "10");
    gisLayers({{"L1", ""}, {"L2", ""}});
    for (int b = 1; b <= 6; ++b) {
        boring(b, "0", "100", "30", {"10, SP", "30, CL"}, "BH" + IntText(b));
        file(b, "bh" + IntText(b) + ".bor");
    }
    struct Row {
        const char* file;
        const char* x;
        const char* y;
    };
    const auto table = [&](const std::vector<Row>& rows) {
        std::vector<std::string> lines = {" 2 ", "L1", "", "L2", "", " " + IntText(static_cast<int>(rows.size())) + " "};
        for (const Row& r : rows)
            lines.insert(lines.end(), {std::string("G") + r.file, r.x, r.y, "100", r.file, "10", "30"});
        // Saved by an editor that writes a byte-order mark.
        writeFileBytes(folder + "site.gis", "\xEF\xBB\xBF" + joinFileLines(lines));
        gis::resetGisDocument();
        ui->messages.clear();
        resetSectionState();
        tsectstart();
    };
    // The table as it should be: every boring placed, nothing to say.
    table({{"bh1.bor", "1000", "2000"}, {"bh2.bor", "1040", "2030"}, {"bh3.bor", "1066", "2000"},
           {"bh4.bor", "1120", "2060"}, {"bh5.bor", "1180", "2140"}, {"bh6.bor", "1230", "2140"}});
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    for (int b = 1; b <= 6; ++b) {
        EXPECT_EQ(sectionstate().CrossLeftOut[b], SectionState::Drawn) << b;
        EXPECT_NE(textObject("BH" + IntText(b)), nullptr) << b;
    }
    EXPECT_NEAR(sectionstate().CrossDistances[6], 50 + std::hypot(26, 30) + std::hypot(54, 60) + 100 + 50, 0.01);

    // As it came: a comma, a letter, a boring twice, one 4 km on.
    table({{"bh1.bor", "1000", "2000"}, {"bh2.bor", "1040,0", "2030"}, {"bh3.bor", "1O66", "2000"},
           {"bh4.bor", "1120", "2060"}, {"bh5.bor", "1180", "2140"}, {"bh6.bor", "5180", "2140"},
           {"bh4.bor", "9999", "9999"}});

    // Placed along their plan distances from BH1: BH2 by its comma read as a point,
    // BH4 by its first row.
    const SectionState& s = sectionstate();
    const float d2 = 50, d4 = d2 + static_cast<float>(std::hypot(80, 30)), d5 = d4 + 100;
    EXPECT_NEAR(s.CrossDistances[1], 0, 0.01);
    EXPECT_NEAR(s.CrossDistances[2], d2, 0.01);
    EXPECT_NEAR(s.CrossDistances[4], d4, 0.01);
    EXPECT_NEAR(s.CrossDistances[5], d5, 0.01);
    for (int b : {1, 2, 4, 5})
        EXPECT_NE(textObject("BH" + IntText(b)), nullptr) << b;
    // BH3 by its letter, BH6 by its distance: said, not drawn.
    EXPECT_EQ(s.CrossLeftOut[3], SectionState::NotPlaced);
    EXPECT_EQ(s.CrossLeftOut[6], SectionState::BeyondScale);
    EXPECT_EQ(textObject("BH3"), nullptr);
    EXPECT_EQ(textObject("BH6"), nullptr);
    std::string said;
    for (const std::string& m : ui->messages)
        said += m + "\n";
    for (const std::string& part :
         {std::string("their row of the GIS file gives no number for X or Y: BH3 (bh3.bor): X \"1O66\""),
          std::string("boring \"Gbh2.bor\" (line 15): X \"1040,0\" has a decimal comma; it is read as 1040"),
          std::string("the boring file bh4.bor is named by 2 borings (line 32 and line 53)"),
          std::string("These borings stand beyond the section's distance scale, which runs from 0 to 400, and are "
                      "not drawn: BH6 (bh6.bor) at 4235.4")})
        EXPECT_NE(said.find(part), std::string::npos) << part << "\nin:\n" << said;
    EXPECT_EQ(said.find("Please contact"), std::string::npos);
}

// A job's table of 50 borings along a corridor of kilometres, in a grid's coordinates:
// a section of six of them places each at its plan distance, or names it with its
// distance beyond the scale.
TEST_F(GisFillsCrossTest, ACorridorTablePlacesEachBoringOrNamesItsDistance)
{
    ensureGuiApplication();
    gisLayers({{"L1", ""}, {"L2", ""}});
    // Every 60-90 m, bending east then north: some 3.8 km in all.
    std::vector<std::pair<double, double>> plan;
    double x = 412345.125, y = 5560120.5;
    for (int i = 1; i <= 50; ++i) {
        plan.emplace_back(x, y);
        const double step = 60 + (i * 37) % 31;
        x += i < 30 ? step : step * 0.3;
        y += i < 30 ? step * 0.2 : step;
    }
    std::vector<std::string> lines = {" 2 ", "L1", "", "L2", "", " 50 "};
    for (int i = 1; i <= 50; ++i) {
        char xs[32], ys[32];
        std::snprintf(xs, sizeof xs, "%.3f", plan[static_cast<size_t>(i - 1)].first);
        std::snprintf(ys, sizeof ys, "%.3f", plan[static_cast<size_t>(i - 1)].second);
        lines.insert(lines.end(), {"CH-" + IntText(100 + i), xs, ys, "42.5", "ch-" + IntText(100 + i) + ".bor", "2", "6"});
    }
    writeFileBytes(folder + "site.gis", joinFileLines(lines));
    const int picked[] = {1, 2, 3, 12, 31, 50};
    for (int b = 1; b <= 6; ++b) {
        boring(b, "0", "42.5", "8", {"2, SP", "6, CL"}, "CH-" + IntText(100 + picked[b - 1]));
        file(b, "ch-" + IntText(100 + picked[b - 1]) + ".bor");
    }
    scales("0", "1000", "100", "45", "30", "5");
    ui->messages.clear();
    tsectstart();
    const SectionState& s = sectionstate();
    double along = 0;
    std::string said;
    for (const std::string& m : ui->messages)
        said += m + "\n";
    for (int b = 1; b <= 6; ++b) {
        SCOPED_TRACE(b);
        if (b > 1) {
            const auto& [x0, y0] = plan[static_cast<size_t>(picked[b - 2] - 1)];
            const auto& [x1, y1] = plan[static_cast<size_t>(picked[b - 1] - 1)];
            along += std::hypot(x1 - x0, y1 - y0);
        }
        EXPECT_NEAR(s.CrossDistances[b], along, 0.05);
        const std::string name = "CH-" + IntText(100 + picked[b - 1]);
        if (along <= 1000) {
            EXPECT_EQ(s.CrossLeftOut[b], SectionState::Drawn);
            EXPECT_NE(textObject(name), nullptr);
        } else {
            EXPECT_EQ(s.CrossLeftOut[b], SectionState::BeyondScale);
            EXPECT_EQ(textObject(name), nullptr);
            EXPECT_NE(said.find(name + " (ch-" + IntText(100 + picked[b - 1]) + ".bor) at "), std::string::npos) << said;
        }
    }
}

} // namespace
} // namespace corvalis::test
