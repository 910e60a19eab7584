// Cross sections and fence diagrams of a site shaped like a real one (national-grid
// and state-plane coordinates, trial pits beside deep holes, re-drilled holes, thin
// layers, inclined holes with parameter graphs): no message, everything inside the
// frame, no text over another or across a column or direction marker, every panel's
// fills between its own borings' depths. Each page is written to PNG for a person to
// look at.
#include "drawing/LabelPlacement.h"
#include "sections/ColumnOwnership.h"
#include "sections/BoringNames.h"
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
                                  line.rfind("The boring list is not in order of distance along the section: ", 0) == 0 ||
                                  line.rfind("The name \"", 0) == 0 ||
                                  line.find(" outside the fence's plan range ") != std::string::npos;
                EXPECT_TRUE(said) << "message: " << line;
            }
        }
        const std::string note = ui->messages.empty() ? "" : ui->messages.front();
        std::vector<std::string> names;
        for (const SiteBoring& b : borings)
            names.push_back(b.name);
        const auto drawn = page::namesOnCanvas(names, name.find("fence") == std::string::npos ? "crossborings" : "fenceinfo");
        for (const SiteBoring& b : borings) {
            const auto times = std::count_if(drawn.begin(), drawn.end(), [&](const page::DrawnName& d) { return d.name == b.name; });
            EXPECT_EQ(times + page::namedAsLeftOut(note, b.name) + outsidePlan(note, b.name), 1) << b.name;
        }
        // Each name beside its column (a line or two above it, with its second line),
        // or joined to it by a leader.
        if (name.find("fence") == std::string::npos) {
            const auto stray = page::strayNames(names, 3);
            EXPECT_TRUE(stray.empty()) << stray.size() << " names away from their columns:" << page::joined(stray);
        }
        const auto out = page::outside(page::frame(ps.PageWidth, ps.PageHeight));
        EXPECT_TRUE(out.empty()) << out.size() << " objects outside the frame:" << page::joined(out);
        const auto over = page::overprints();
        EXPECT_TRUE(over.empty()) << over.size() << " texts overprint:" << page::joined(over);
        const auto across = page::crossings(keepClear);
        EXPECT_TRUE(across.empty()) << across.size() << " texts across columns or markers:" << page::joined(across);
        const auto struck = page::struckByFrame(ps.PageWidth, ps.PageHeight);
        EXPECT_TRUE(struck.empty()) << struck.size() << " texts on the frame's rules:" << page::joined(struck);
    }

    // Whether the note names the boring as standing outside a fence's plan range.
    static int outsidePlan(const std::string& note, const std::string& name)
    {
        const size_t at = note.find("outside the fence's plan range");
        const std::string line = at == std::string::npos ? "" : note.substr(at, note.find('\n', at) - at);
        return line.find("\"" + name + "\" at X ") != std::string::npos ? 1 : 0;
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

    // Draws a fence of the site's first 15 borings and checks its page; returns them.
    std::vector<SiteBoring> drawFence(const std::string& name, const SiteOptions& o, const std::string& facing)
    {
        const auto borings = siteBorings(o);
        EXPECT_TRUE(writeSiteBorings(folder, borings));
        fillSiteFence(o, borings, facing);
        ui->messages.clear();
        tpanelstart();
        const std::vector<SiteBoring> drawn(borings.begin(), borings.begin() + std::min<size_t>(borings.size(), 15));
        auto keepClear = page::fenceColumns(fenceColumnLines());
        keepClear.push_back(page::block(sectionstate().FenceArrowFirstId, sectionstate().FenceBoringsFirstId, "north arrow"));
        checkPage(name, keepClear, drawn);
        return drawn;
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
        drawFence(c.name, c.o, c.facing);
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

// A fence of the site with its holes at features named as consultants name them (30 to
// 80 characters, commas and brackets, two alike up to their last bracket) and its
// northernmost hole behind the plan's depth: every name stands whole, wrapped or cut
// (never to another's name or the start of one, always with its identifier) inside the
// frame, its middle nearer its own column than any other's; no leader runs across
// another column; the hole behind the plan is not drawn but named, with the plan range
// that holds every boring.
TEST_F(RealSiteTest, FenceWithLongNamesAndAHoleBehindThePlan)
{
    struct Case {
        const char* name;
        SiteOptions o;
        const char* facing;
    };
    const Case cases[] = {
        {"site_fence_long_names", {15, false, false, false, "Y", true, true}, "N"},
        {"site_fence_long_names_nofill", {12, false, false, false, "N", true, true}, "N"},
        {"site_fence_long_names_E", {15, false, false, false, "Y", true, true}, "E"},
    };
    int names = 0, drawnNames = 0, wrapped = 0, cut = 0, nearerAnother = 0, leadersAcross = 0, overprinting = 0, struck = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SiteBoring> drawnBorings = drawFence(c.name, c.o, c.facing);
        const PlotState& ps = plotstate();
        overprinting += static_cast<int>(page::overprints().size());
        struck += static_cast<int>(page::struckByFrame(ps.PageWidth, ps.PageHeight).size());
        const std::string note = ui->messages.empty() ? "" : ui->messages.front();

        // The columns as drawn: boring i's line from its top down to its plan point.
        const SectionState& s = sectionstate();
        std::vector<QRectF> columns;
        for (size_t i = 1; i <= drawnBorings.size(); ++i) {
            if (outsidePlan(note, drawnBorings[i - 1].name)) {
                columns.emplace_back();
                continue;
            }
            const double x = (s.SectionColumnLeft[i] + s.SectionColumnRight[i]) / 2;
            bool drawn = false;
            for (int id : fenceColumnLines()) {
                const auto pts = mainCanvas().find(id)->placedPoints();
                drawn = drawn || (std::abs(pts.front().x - x) <= 1 && std::abs(pts.back().y - s.SectionColumnBottom[i]) <= 2);
            }
            EXPECT_TRUE(drawn) << drawnBorings[i - 1].name << "'s column";
            columns.emplace_back(QPointF(s.SectionColumnLeft[i], s.SectionColumnTop[i]),
                                 QPointF(s.SectionColumnRight[i], s.SectionColumnBottom[i]));
        }
        std::vector<std::string> allNames;
        for (const SiteBoring& b : drawnBorings)
            allNames.push_back(b.name);
        const auto shown = page::namesOnCanvas(allNames, "fenceinfo");
        for (const page::DrawnName& d : shown) {
            ++drawnNames;
            wrapped += d.lines.size() > 1;
            const size_t own = static_cast<size_t>(std::find(allNames.begin(), allNames.end(), d.name) - allNames.begin());
            if (d.cut) {
                ++cut;
                for (const std::string& other : allNames)
                    EXPECT_FALSE(other != d.name && other.compare(0, d.kept.size(), d.kept) == 0)
                        << d.name << " is cut to \"" << d.kept << "\", the start of " << other;
                const std::string id = sections::identifierOf(d.name);
                if (id.empty())
                    EXPECT_NE(d.kept.find(' '), std::string::npos) << d.name << " is cut to its first word";
                else
                    EXPECT_NE(d.kept.find(id), std::string::npos) << d.name << " is cut to \"" << d.kept << "\" without " << id;
            }
            QRectF box;
            for (const auto* l : d.lines)
                box = box.isNull() ? canvas::textExtent(*l) : box.united(canvas::textExtent(*l));
            const QPointF middle = box.center();
            std::vector<QRectF> rivals;
            for (size_t k = 0; k < columns.size(); ++k)
                if (k != own && !columns[k].isNull() && !sections::oneSpot(columns[k], columns[own]))
                    rivals.push_back(columns[k]);
            if (!nearerOwn({QRectF(middle, middle)}, columns[own], rivals, 0)) {
                ++nearerAnother;
                ADD_FAILURE() << d.name << "'s middle stands nearer another boring's column than its own";
            }
        }
        names += static_cast<int>(drawnBorings.size());
        // Leaders (the lines drawn after every column, fill and marker) run across no
        // other boring's column.
        int lastShape = 0;
        for (const auto& o : mainCanvas().objects())
            if (o.type != canvas::ObjectType::Line && o.type != canvas::ObjectType::Text)
                lastShape = std::max(lastShape, o.id);
        for (const auto& o : mainCanvas().objects()) {
            if (o.type != canvas::ObjectType::Line || o.id < lastShape || o.attribute("groupname") != "fenceinfo")
                continue;
            const auto pts = o.placedPoints();
            const QLineF leader(pts.front().x, pts.front().y, pts.back().x, pts.back().y);
            // A leader ends on its own column: it crosses another where it runs through
            // one it does not end on.
            for (size_t k = 0; k < columns.size(); ++k) {
                if (columns[k].isNull())
                    continue;
                const QRectF c = columns[k].adjusted(-2, 0, 2, 0);
                const bool ends = c.adjusted(-3, -3, 3, 3).contains(leader.p1()) || c.adjusted(-3, -3, 3, 3).contains(leader.p2());
                QPointF a = leader.p1(), z = leader.p2();
                if (!ends && clipSegment(a, z, c)) {
                    ++leadersAcross;
                    ADD_FAILURE() << "a leader runs across " << drawnBorings[k].name << "'s column: " << page::describe(o)
                                  << " from " << leader.x1() << "," << leader.y1() << " to " << leader.x2() << "," << leader.y2();
                }
            }
        }
        // The hole behind the plan has no place on its grid: it is named, with the plan
        // range that holds every boring.
        EXPECT_NE(note.find("stands outside the fence's plan range"), std::string::npos) << note;
        EXPECT_NE(note.find(" hold every boring."), std::string::npos) << note;
    }
    std::cout << "[ figures ] long-named fences: names drawn " << drawnNames << " of " << names << " (wrapped " << wrapped
              << ", cut " << cut << "), nearer another column " << nearerAnother << ", leaders across other columns "
              << leadersAcross << ", overprinting texts " << overprinting << ", texts on the frame's rules " << struck << "\n";
}

} // namespace
} // namespace corvalis::test
