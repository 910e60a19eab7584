// Cross sections and fence diagrams of a site shaped like a real one (national-grid
// and state-plane coordinates, trial pits beside deep holes, re-drilled holes, thin
// layers, inclined holes with parameter graphs): no message, everything inside the
// frame, no text over another or across a column or direction marker, every panel's
// fills between its own borings' depths. Each page is written to PNG for a person to
// look at.
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "tests/sections/fence_fixture.h"
#include "tests/sections/page_checks.h"
#include "tests/sections/real_site.h"
#include "tests/support/ProgramFolder.h"
#include "platform/canvas/Dump.h"
#include "document/CrossFile.h"

#include <iostream>
#include <regex>

namespace corvalis::test {
namespace {

class RealSiteTest : public SiteTest {
protected:
    // The checks every page must pass; the page goes to PNG first. The drawing says in
    // one note what it could not show as asked: labels that find no room (layer labels
    // where they crowd: a pit beside a hole, a hole re-drilled at one spot, no fills; a
    // name with no place nearer its own column than another's); boxes without room; a
    // list out of order of distance (the site lists a re-drilled hole after the pit
    // logged before it). No other message comes, and every boring keeps its name or is
    // named as left out.
    void checkPage(const std::string& name, const std::vector<page::Area>& keepClear,
                   const std::vector<SiteBoring>& borings)
    {
        const PlotState& ps = plotstate();
        std::cout << "[ page ] " << page::writePng(name, ps.PageWidth, ps.PageHeight) << "\n";
        EXPECT_LE(ui->messages.size(), 1u);
        for (const std::string& m : ui->messages) {
            std::cout << "[ note ] " << m << "\n";
            for (size_t at = 0; at < m.size();) {
                const size_t end = std::min(m.find('\n', at), m.size());
                const std::string line = m.substr(at, end - at);
                at = end + 1;
                const bool said = line.find("left out") != std::string::npos ||
                                  line.rfind("No room was found for the parameter boxes of ", 0) == 0 ||
                                  line.rfind("The boring list is not in order of distance along the section: ", 0) == 0;
                EXPECT_TRUE(said) << "message: " << line;
            }
        }
        const std::string note = ui->messages.empty() ? "" : ui->messages.front();
        const size_t leftOut = note.find("left out: ");
        for (const SiteBoring& b : borings) {
            const bool named = leftOut != std::string::npos &&
                               std::regex_search(note.substr(leftOut), std::regex("[ ,]" + b.name + "[,.]"));
            EXPECT_EQ(countText(b.name) + (named ? 1 : 0), 1) << b.name;
        }
        // Each name beside its column (a line or two above it, with its second line),
        // or joined to it by a leader.
        if (name.find("fence") == std::string::npos) {
            std::vector<std::string> names;
            for (const SiteBoring& b : borings)
                names.push_back(b.name);
            const auto stray = page::strayNames(names, 3);
            EXPECT_TRUE(stray.empty()) << stray.size() << " names away from their columns:" << page::joined(stray);
        }
        const auto out = page::outside(page::frame(ps.PageWidth, ps.PageHeight));
        EXPECT_TRUE(out.empty()) << out.size() << " objects outside the frame:" << page::joined(out);
        const auto over = page::overprints();
        EXPECT_TRUE(over.empty()) << over.size() << " texts overprint:" << page::joined(over);
        const auto across = page::crossings(keepClear);
        EXPECT_TRUE(across.empty()) << across.size() << " texts across columns or markers:" << page::joined(across);
    }

    std::vector<SiteBoring> drawCross(const SiteOptions& o)
    {
        const auto borings = siteBorings(o);
        EXPECT_TRUE(writeSiteBorings(folder, borings));
        EXPECT_TRUE(fillSiteCross(folder, o, borings));
        ui->messages.clear();
        tsectstart();
        return borings;
    }

    // The fence's columns and elevation axes: vertical lines of the borings' group
    // longer than a tenth of an inch.
    static std::vector<int> fenceColumnLines()
    {
        std::vector<int> ids;
        for (const auto& o : all()) {
            if (o.type != canvas::ObjectType::Line || o.attribute("groupname") != "fenceinfo")
                continue;
            const auto pts = o.placedPoints();
            if (std::abs(pts.front().x - pts.back().x) <= 1 && std::abs(pts.front().y - pts.back().y) > 60)
                ids.push_back(o.id);
        }
        return ids;
    }
};

TEST_F(RealSiteTest, CrossSectionsOfTheSite)
{
    struct Case {
        const char* name;
        SiteOptions o;
    };
    const Case cases[] = {
        {"site_cross_10", {10, false, false, false, "Y"}},
        {"site_cross_12_params", {12, false, true, true, "Y"}},
        {"site_cross_12_nofill", {12, false, true, false, "N"}},
        {"site_cross_12_inside", {12, false, false, false, "I"}},
        {"site_cross_29", {29, false, true, false, "Y"}},
        {"site_cross_stateplane", {12, true, true, true, "Y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto borings = drawCross(c.o);
        auto keepClear = page::crossColumns();
        const auto markers = page::directionMarkers();
        keepClear.insert(keepClear.end(), markers.begin(), markers.end());
        checkPage(c.name, keepClear, borings);
    }
}

// Borings a site's section cannot draw: placed from the site's GIS table (every
// Distance 0), a hole the table leaves out and a pit whose row has no X and Y yet;
// opened from a 5.0 file, a hole whose boring file is not there. Each is named and
// left out, and the page is the very page of the list without it: the fills join its
// neighbours, and nothing stands at its place.
TEST_F(RealSiteTest, BoringsThatCannotBeDrawnAreLeftOutAndNamed)
{
    const SiteOptions o{12, true, false, false, "Y"};
    const auto borings = siteBorings(o);
    ASSERT_TRUE(writeSiteBorings(folder, borings));
    auto pageWithout = [&](std::vector<int> rows) {
        std::sort(rows.rbegin(), rows.rend());
        for (int row : rows)
            deleteCrossBoring(sectiondocs(), row);
        resetSectionState();
        ui->messages.clear();
        tsectstart();
        return canvas::dumpObjects(mainCanvas());
    };

    // From the GIS table: BH03 (4) is not in it; TP05A's row (9) has no X and Y.
    ASSERT_TRUE(fillSiteCross(folder, o, borings));
    SectionDocuments& d = sectiondocs();
    for (int b = 1; b <= d.CrossBorCount; ++b)
        d.CrossBorTable[static_cast<size_t>(b)][CrossField::Distance] = "0";
    d.CrossScales[2] = fixed(roundUp(sitePlanLength(borings) + 50, 100), 0);
    d.CrossOptions[3] = "site.gis";
    fillSiteGis(borings);
    gis::borField(4, gis::GisFile) = "BH03-OLD";
    gis::borField(9, gis::GisX) = gis::borField(9, gis::GisY) = "";
    gis::writeGISFile(folder + "site.gis");
    const SectionDocuments listed = d;
    ui->messages.clear();
    tsectstart();
    std::cout << "[ page ] " << page::writePng("site_cross_gis_left_out", 11, 8.5) << "\n";
    ASSERT_FALSE(ui->messages.empty());
    EXPECT_EQ(ui->messages[0],
              "These borings could not be placed: their Distance is 0 and no row of the GIS file gives their X and Y: "
              "BH03 (BH03.bor).\nThese borings could not be placed: their Distance is 0 and their row of the GIS file "
              "has no X and Y: TP05A (TP05A.bor). They are not drawn; enter their Distance, or their X and Y in the GIS "
              "file, to draw them.");
    EXPECT_EQ(countText("BH03"), 0);
    EXPECT_EQ(countText("TP05A"), 0);
    EXPECT_EQ(countText("BH03R"), 1);
    const std::string gisPage = canvas::dumpObjects(mainCanvas());
    sectiondocs() = listed;
    EXPECT_EQ(gisPage, pageWithout({4, 9}));

    // From a 5.0 file beside the boring files, BH05 (8) not among them.
    ASSERT_TRUE(fillSiteCross(folder, o, borings));
    writeFile("site50.cro", joinFileLines(crossAs50(sectiondocs())));
    std::filesystem::remove(folder + "BH05.bor");
    ui->messages.clear();
    docstate().DataFilePath = folder + "site50.cro";
    ASSERT_TRUE(OpenCrossFile());
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_NE(ui->messages[1].find("\nboring 8, BH05.bor: not found"), std::string::npos) << ui->messages[1];
    const SectionDocuments opened = sectiondocs();
    ui->messages.clear();
    tsectstart();
    std::cout << "[ page ] " << page::writePng("site_cross_50_left_out", 11, 8.5) << "\n";
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("These borings are not drawn: nothing has been read from their boring files (no "
                                   "name, elevation, depths or layers): boring 8 (BH05.bor)."),
              std::string::npos)
        << ui->messages[0];
    EXPECT_EQ(countText("BH05"), 0);
    EXPECT_EQ(countText("BH04"), 1);
    EXPECT_EQ(countText("BH06"), 1);
    const std::string oldPage = canvas::dumpObjects(mainCanvas());
    sectiondocs() = opened;
    EXPECT_EQ(oldPage, pageWithout({8}));
}

TEST_F(RealSiteTest, FencesOfTheSiteInEveryFacing)
{
    struct Case {
        const char* name;
        SiteOptions o;
        const char* facing;
    };
    const Case cases[] = {
        {"site_fence_N", {15, false, false, false, "Y"}, "N"},
        {"site_fence_E", {15, false, false, false, "Y"}, "E"},
        {"site_fence_S", {15, false, false, false, "Y"}, "S"},
        {"site_fence_W", {15, false, false, false, "Y"}, "W"},
        {"site_fence_N90", {15, false, false, false, "Y"}, "N,90"},
        {"site_fence_N180", {15, false, false, false, "Y"}, "N,180"},
        {"site_fence_N270", {15, false, false, false, "Y"}, "N,270"},
        {"site_fence_nofill", {12, false, false, false, "N"}, "N"},
        {"site_fence_stateplane", {12, true, false, false, "Y"}, "E,90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto borings = siteBorings(c.o);
        ASSERT_TRUE(writeSiteBorings(folder, borings));
        fillSiteFence(c.o, borings, c.facing);
        ui->messages.clear();
        tpanelstart();
        auto keepClear = page::fenceColumns(fenceColumnLines());
        keepClear.push_back(page::block(sectionstate().FenceArrowFirstId, sectionstate().FenceBoringsFirstId, "north arrow"));
        checkPage(c.name, keepClear,
                  std::vector<SiteBoring>(borings.begin(), borings.begin() + std::min<size_t>(borings.size(), 15)));
        // The panels lie over the borings but under every label.
        int lastFill = -1, firstLabel = -1, index = 0;
        for (const auto& o : all()) {
            if (o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty() && !o.attribute("Fill").empty())
                lastFill = index;
            if (o.type == canvas::ObjectType::Text && o.attribute("groupname") == "fenceinfo" && firstLabel < 0 &&
                o.id >= sectionstate().FenceBoringsFirstId)
                firstLabel = index;
            ++index;
        }
        if (c.o.fill == "Y")
            EXPECT_LT(lastFill, firstLabel);
        const auto stray = page::strayFenceFills();
        EXPECT_TRUE(stray.empty()) << stray.size() << " fills outside their panel:" << page::joined(stray);
    }
}

} // namespace
} // namespace corvalis::test
