// Fence-diagram layer fills from the GIS table: the frame places the borings at their
// GIS coordinates (last matching row), the driver reads the named GIS file, and the
// panels are filled over the fence borings at the boring files' own ground surfaces.
#include "gis/document/GisDocument.h"
#include "sections/FenceDiagram.h"
#include "sections/GisLayerFills.h"
#include "tests/sections/fence_fixture.h"

namespace corvalis::test {
namespace {

class GisFillsFenceTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        ensureGuiApplication();
        TestBoring b1;
        b1.name = "B-1";
        b1.surface = "100";
        b1.stickUp = 2;
        b1.rows = {{"0", "SM"}, {"5", "CL"}, {"20", ""}};
        writeBoring("B-1.bor", b1);
        TestBoring b2;
        b2.name = "B-2";
        b2.surface = "95";
        b2.rows = {{"0", "SM"}, {"8", "CL"}, {"15", ""}};
        writeBoring("B-2.bor", b2);

        auto& d = sectiondocs();
        row(1, "10", "10", "B-1");
        row(2, "20", "20", "b-2.bor");
        d.FenceScales = {"", "0", "500", "100", "DIST", "0", "110", "60", "10", "ELEV (FT)"};
        d.FenceSections[1] = "B-1,B-2";
        d.CrossTitles[6] = "Y";
        d.CrossTitles[7] = "N";
        d.CrossTitles[9] = "site.gis";

        gis::GisDocument& g = gis::gisdoc();
        g.GISLayerCount = 2;
        gis::layerName(1) = "SM";
        gis::layerName(2) = "CL";
        gis::layerColor(2) = "0 0 255";
        g.GISBorCount = 3;
        gisRow(1, "B-1", "999", "999", "0", {"0-5", "5-20"});  // overridden by row 3
        gisRow(2, "B-2.BOR", "300", "50", "95", {"8", "X"});
        gisRow(3, "b-1", "100", "100", "100", {"0-5", "5-20"});
        gis::writeGISFile(folder + "site.gis");
        gis::resetGisDocument();
    }
    // What the table's two rows for B-1 are said as once the fence is drawn.
    std::string twoRows() const
    {
        return "Some values of the GIS file cannot be used as they stand:\n" + folder +
               "site.gis\nthe boring file B-1 is named by 2 borings (line 11 and line 25); a section places the "
               "boring by one of them only.";
    }
    static void row(int i, const std::string& x, const std::string& y, const std::string& file)
    {
        sectiondocs().FenceBorTable[static_cast<size_t>(i)] = {"", x, y, file, "", "", "B", "", ""};
    }
    static void gisRow(int r, const std::string& file, const std::string& x, const std::string& y,
                       const std::string& surface, const std::vector<std::string>& cells)
    {
        const std::string fields[] = {"", file, x, y, surface, file};
        for (int f = 1; f <= 5; ++f)
            gis::borField(r, f) = fields[f];
        for (size_t k = 0; k < cells.size(); ++k)
            gis::borLayer(r, static_cast<int>(k + 1)) = cells[k];
    }
    // Paper x of a plan point and y of an elevation at it (letter page, 500 plan units
    // over 6 inches, 50 elevation units over 2 inches from 60 up).
    static double colX(double px, double py) { return 0.85 + (px + 0.7071 * py) * 6 / 500; }
    static double elevY(double py, double e) { return 2.7 + 0.7071 * py * 6 / 500 + (e - 60) * 2 / 50; }
    static bool hasVertex(const canvas::Object& o, double x, double y)
    {
        for (const auto& p : o.placedPoints())
            if (std::abs(p.x - ux(x)) <= 2 && std::abs(p.y - uy(y, 8.5)) <= 2)
                return true;
        return false;
    }
    static std::vector<const canvas::Object*> panelFills()
    {
        std::vector<const canvas::Object*> out;
        for (const auto& o : all())
            if (o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty())
                out.push_back(&o);
        return out;
    }
};

TEST_F(GisFillsFenceTest, PanelsFilledFromTheGisTableAtGisPositions)
{
    tpanelstart();
    // The last of B-1's two rows places it; the two are said.
    ASSERT_EQ(ui->messages, std::vector<std::string>{twoRows()});
    const SectionState& s = sectionstate();
    EXPECT_EQ(s.SectionGISRows[1], 3);
    EXPECT_EQ(s.SectionGISRows[2], 2);
    EXPECT_FLOAT_EQ(s.FenceX[1], 100);
    EXPECT_FLOAT_EQ(s.FenceY[2], 50);
    EXPECT_EQ(gis::borField(3, gis::GisFile), "B-1.BOR");

    const auto f = panelFills();
    ASSERT_EQ(f.size(), 2u);
    // Drawn over the fence borings; only the labels stand in front of them.
    for (auto it = all().rbegin(); it != all().rend() && it->id != f[1]->id; ++it)
        EXPECT_EQ(it->type, canvas::ObjectType::Text) << it->id;
    // Layer 1: boring 1 from its ground (100, from the boring file) to 95; boring 2
    // from its ground 95 to 87.
    const double x1 = colX(100, 100), x2 = colX(300, 50);
    EXPECT_TRUE(hasVertex(*f[0], x1, elevY(100, 100)));
    EXPECT_TRUE(hasVertex(*f[0], x1, elevY(100, 95)));
    EXPECT_TRUE(hasVertex(*f[0], x2, elevY(50, 87)));
    EXPECT_TRUE(hasVertex(*f[0], x2, elevY(50, 95)));
    // Layer 2, absent at boring 2: a blue triangle ending half-way.
    EXPECT_EQ(f[1]->fillColor, 255 * 65536);
    EXPECT_TRUE(hasVertex(*f[1], x1, elevY(100, 80)));
    const auto pts = f[1]->placedPoints();
    const bool tipHalfWay = std::any_of(pts.begin(), pts.end(),
                                        [&](const auto& p) { return std::abs(p.x - ux((x1 + x2) / 2)) <= 2; });
    EXPECT_TRUE(tipHalfWay);
}

TEST_F(GisFillsFenceTest, BoringWithoutGisRowIsNamedAndItsPanelsStayEmpty)
{
    // Boring 3 matches no GIS row: it keeps its own plan position, and the panel to it
    // has no GIS fills (not those of an empty row reaching to elevation 0).
    writeBoring("B-3.bor", [] {
        TestBoring b;
        b.name = "B-3";
        b.surface = "90";
        b.rows = {{"0", "SM"}, {"10", ""}};
        return b;
    }());
    row(3, "400", "100", "B-3");
    sectiondocs().FenceSections[2] = "B-2,B-3";
    tpanelstart();
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0], "No row of the GIS file names these borings; they are drawn without GIS fills: B-3.bor");
    EXPECT_EQ(ui->messages[1], twoRows());
    EXPECT_EQ(sectionstate().SectionGISRows[3], 0);
    EXPECT_FLOAT_EQ(sectionstate().FenceX[3], 400);
    EXPECT_EQ(panelFills().size(), 2u);  // panel 1 only
    EXPECT_NE(textObject("B-3"), nullptr);
}

TEST_F(GisFillsFenceTest, WithoutFillsTheGisStillPlacesTheBorings)
{
    sectiondocs().CrossTitles[6] = "N";
    tpanelstart();
    ASSERT_EQ(ui->messages, std::vector<std::string>{twoRows()});
    EXPECT_TRUE(panelFills().empty());
    EXPECT_FLOAT_EQ(sectionstate().FenceX[2], 300);
}

TEST_F(GisFillsFenceTest, MissingGisFileIsReportedAndTheFenceIsDrawn)
{
    sectiondocs().CrossTitles[9] = "other";
    tpanelstart();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "GIS File Not Found: " + folder + "other.gis");
    EXPECT_NE(textObject("B-1"), nullptr);
}

TEST_F(GisFillsFenceTest, PanelBoringOutsideTheTableEndsTheFills)
{
    tpanelstart();
    ui->messages.clear();
    resetCanvases();
    SectionState& s = sectionstate();
    s.FenceSecLeft[1] = 51;
    fillfenceGIS();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Error 9 in fillfenceGIS.  Please contact Varnel");
}

} // namespace
} // namespace corvalis::test
