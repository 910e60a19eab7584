#pragma once
// A generated site shaped like a real one: boreholes and trial pits at national-grid
// eastings near 476,500 and northings near 228,300 (metres), or at state-plane
// coordinates near 2,145,000 / 700,000 (feet); 1-2.5 m trial pits dug beside 15-20 m
// holes and listed right after them (deep then shallow), holes re-drilled at the very
// spot of the one before, thin layers of 0.2-0.4 m under the surface, and the
// laboratory results a parameter box shows (SPT N and moisture). From it the tests
// build cross sections along the line of the site and fence diagrams of its plan.
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/DocumentState.h"
#include "document/SectionDocuments.h"
#include "gis/document/GisDocument.h"
#include "tests/sections/cross_sample.h"
#include "tests/sections/fence_fixture.h"
#include "tests/support/ProgramFolder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace corvalis::test {

// A folder for a site's drawings: the program's fill patterns and the consultant's own
// logo (three lines at the logo's own sizes).
class SiteTest : public SectionTest {
protected:
    void SetUp() override
    {
        SectionTest::SetUp();
        ensureGuiApplication();
        test::copyProgramFills(folder);
        writeFile("logo.txt", "Harrow & Vale\r\nGeotechnical Ltd\r\nGround Investigation and Testing\r\n0\r\n\r\n\r\n\r\n\r\n");
    }
};

struct SiteOptions {
    int borings = 10;
    bool statePlane = false;  // feet near 2,145,000 / 700,000 instead of metres
    bool inclined = false;    // every fourth hole is drilled at an angle
    bool params = false;      // the section shows N and moisture graphs beside the holes
    std::string fill = "Y";   // "Y" between borings, "N" none, "I" inside the holes
    bool longNames = false;   // every third hole named at a feature of the site (30-80 characters)
    bool behind = false;      // a fence's northernmost hole stands behind the plan's depth
};

// Names consultants give holes at the features of a site: 30 to 80 characters with
// commas and brackets, the two culvert holes alike up to their last bracket.
inline const std::vector<std::string>& longSiteNames()
{
    static const std::vector<std::string> names = {
        "Borehole 1D at the culvert headwall, chainage 0+145 (south side)",
        "Window sample WS7, western attenuation pond outfall (re-drilled)",
        "Trial pit TP 14, north verge (services at 0.6 m)",
        "CPT/BH 22 [rotary follow-on, 31 m]",
        "Borehole 1D at the culvert headwall, chainage 0+145 (north side)",
        "Inclinometer IN 3 on the cutting crest, east slope above the rail line (lower bench)",
    };
    return names;
}

struct SiteBoring {
    std::string file;
    std::string name;
    double east = 0;
    double north = 0;
    double chainage = 0;  // along the line of the site
    double ground = 0;
    bool pit = false;
    std::vector<std::pair<double, std::string>> rows;  // top depth and pattern; the last row is the bottom
    std::vector<std::array<double, 4>> samples;        // top, bottom, N, moisture %
};

inline std::string fixed(double v, int decimals = 2)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The borings of the site in the order they were logged.
inline std::vector<SiteBoring> siteBorings(const SiteOptions& o)
{
    const double unit = o.statePlane ? 3.2808 : 1.0;  // feet per metre on a state-plane site
    const double east0 = o.statePlane ? 2145000.0 : 476500.0;
    const double north0 = o.statePlane ? 700000.0 : 228300.0;
    const double heading = 35.0 * 3.14159265358979 / 180.0;  // the site's line runs north-east
    std::vector<SiteBoring> out;
    double chainage = 0;
    int holes = 0;
    int lastHole = -1;  // index of the last hole (not a pit) in out
    for (int i = 1; i <= o.borings; ++i) {
        SiteBoring b;
        double depth = 0;
        double offset = 0;  // across the line
        if (i % 3 == 0 && lastHole >= 0) {
            const SiteBoring& hole = out[static_cast<size_t>(lastHole)];
            // A trial pit a few metres beside the hole logged before it.
            b.pit = true;
            b.name = std::string(holes < 10 ? "TP0" : "TP") + fixed(holes, 0) + (i % 2 ? "A" : "");
            b.chainage = hole.chainage + 1.5 + (i % 4) * 0.5;
            offset = 2.0 + (i % 3);
            depth = 1.0 + (i % 4) * 0.5;
        } else if (i % 7 == 5 && lastHole >= 0) {
            const SiteBoring& hole = out[static_cast<size_t>(lastHole)];
            // Re-drilled at the spot of the hole before, after it met refusal.
            b.name = hole.name + (hole.name.size() > 15 ? " (A)" : "R");
            b.chainage = hole.chainage;
            b.east = hole.east;
            b.north = hole.north;
            depth = 9.0 + (i % 3);
        } else {
            ++holes;
            chainage += 14.0 + (i * 13 % 23);
            b.name = std::string(holes < 10 ? "BH0" : "BH") + fixed(holes, 0);
            if (o.longNames && holes % 3 == 2)
                b.name = longSiteNames()[static_cast<size_t>(holes / 3) % longSiteNames().size()];
            b.chainage = chainage;
            depth = 15.0 + (i * 7 % 6);
        }
        if (b.east == 0) {
            b.east = east0 + (b.chainage * std::cos(heading) - offset * std::sin(heading)) * unit;
            b.north = north0 + (b.chainage * std::sin(heading) + offset * std::cos(heading)) * unit;
        }
        // A long name is no file name: such a hole's file is named for its number.
        b.file = o.longNames ? "H" + fixed(i, 0) + ".bor" : b.name + ".bor";
        b.ground = (46.2 + 0.012 * b.chainage + 0.4 * std::sin(b.chainage / 17.0)) * (o.statePlane ? unit : 1.0);

        // Thin made ground and topsoil, then the site's strata, their contacts rising
        // and falling a little along the line.
        const double wave = 0.6 * std::sin(b.chainage / 40.0);
        const std::vector<std::pair<double, std::string>> strata = {
            {0.0, "PT"}, {0.25 + (i % 2) * 0.1, "SM"}, {0.55 + (i % 3) * 0.1, "ML"}, {0.9 + (i % 2) * 0.2, "CL"},
            {2.6 + wave, "SP"}, {6.1 + wave, i % 4 == 1 ? "CL" : "SP"}, {6.5 + wave, "SP"}, {9.8 + wave, "SW"},
            {12.4 + wave, "GW"}, {16.2 + wave, "CH"}};
        for (const auto& [top, pattern] : strata)
            if (top < depth - 0.05)
                b.rows.push_back({top * (o.statePlane ? unit : 1.0), pattern});
        // The bottom row repeats the last layer's pattern, as many logs do.
        b.rows.push_back({depth * (o.statePlane ? unit : 1.0), b.rows.back().second});
        for (int k = 0; 1.0 + 1.5 * k + 0.45 < depth; ++k) {
            const double top = (1.0 + 1.5 * k) * (o.statePlane ? unit : 1.0);
            b.samples.push_back({top, top + 0.45, double(4 + (k * 7 + i * 3) % 45), double(12 + (k * 5 + i) % 22)});
        }
        out.push_back(b);
        if (!b.pit)
            lastHole = static_cast<int>(out.size()) - 1;
    }
    return out;
}

// Writes the borings' files in the current layout (the boring tables are left cleared).
inline bool writeSiteBorings(const std::string& folder, const std::vector<SiteBoring>& borings)
{
    for (const SiteBoring& s : borings) {
        CrossSampleBoring b;
        b.file = s.file;
        b.name = s.name;
        b.surface = fixed(s.ground);
        for (const auto& [top, pattern] : s.rows)
            b.rows.push_back({fixed(top), pattern});
        for (const auto& smp : s.samples)
            b.samples.push_back({fixed(smp[0]), fixed(smp[1]), fixed(smp[3], 0), fixed(smp[2], 0)});
        if (!writeCrossSampleBoring(folder, b))
            return false;
    }
    return true;
}

// The consultant's client block and the fill-pattern legend of a site drawing.
inline void siteClientAndLegend(const std::vector<std::array<const char*, 2>>& legend)
{
    bor().ClientLines = {"", "Harrow & Vale Geotechnical", "Site Investigation", "Unit 4, Mill Lane", "", "Job 24-0613"};
    bor().ClientStyle = 1;
    for (size_t i = 0; i < legend.size(); ++i) {
        sectiondocs().LegendTable[i + 1][1] = legend[i][0];
        sectiondocs().LegendTable[i + 1][3] = legend[i][1];
    }
}

inline double roundDown(double v, double step) { return std::floor(v / step) * step; }
inline double roundUp(double v, double step) { return std::ceil(v / step) * step; }

// A cross section along the site's line through every boring, in the order logged.
inline bool fillSiteCross(const std::string& folder, const SiteOptions& o, const std::vector<SiteBoring>& borings)
{
    resetSectionDocuments();
    ClearBoringArrays();
    SectionDocuments& d = sectiondocs();
    double top = -1e9, low = 1e9, end = 0;
    for (size_t n = 0; n < borings.size(); ++n) {
        const SiteBoring& s = borings[n];
        const int i = static_cast<int>(n + 1);
        auto& r = d.CrossBorTable[n + 1];
        r[CrossField::Distance] = fixed(s.chainage * (o.statePlane ? 3.2808 : 1.0), 1);
        r[CrossField::BoringFile] = s.file;
        r[CrossField::WaterDepth] = s.pit ? "" : fixed(3.5 + (i % 3) * 0.4);
        r[CrossField::LabelKind] = "B";
        r[CrossField::LabelPlace] = i % 9 == 4 ? "B" : "T";
        if (i % 5 == 1)
            r[CrossField::SecondLabel] = "(MW" + fixed(i, 0) + ")";
        d.CrossBorCount = static_cast<int16_t>(i);
        if (!getcrossborfile(folder + s.file, i))
            return false;
        if (o.inclined && !s.pit && i % 4 == 2) {
            r[CrossField::Azimuth] = i % 8 == 2 ? "30" : "250";
            r[CrossField::Incline] = "20";
        }
        top = std::max(top, s.ground);
        low = std::min(low, s.ground - s.rows.back().first);
        end = std::max(end, s.chainage * (o.statePlane ? 3.2808 : 1.0));
    }
    const double step = o.statePlane ? 100 : 25;
    const std::string units = o.statePlane ? "feet" : "m";
    d.CrossScales = {"",
                     "0",
                     fixed(roundUp(end + step / 2, step), 0),
                     fixed(step, 0),
                     "Distance Along Section (" + units + ")",
                     fixed(roundUp(top + 2, 5), 0),
                     fixed(roundDown(low - 1, 5), 0),
                     o.statePlane ? "10" : "5",
                     "Elevation (" + units + " AOD)"};
    d.CrossTitles[1] = "Section A-A'";
    d.CrossTitles[2] = "Northgate Business Park";
    d.CrossTitles[3] = "Phase 2 Ground Investigation";
    d.CrossTitles[4] = "Borehole and Trial Pit Logs";
    d.CrossTitles[5] = "Figure 7";
    d.CrossTitles[6] = "A";
    d.CrossTitles[7] = "A'";
    d.CrossTitles[10] = "Legend";
    // Box 1 the SPT N graph, box 2 the moisture graph.
    d.CrossOptions = {"", o.fill, "L", "", o.params ? "PG2" : "", ".4", o.params ? "PG1" : "", ".4", "", "10", ""};
    siteClientAndLegend({{"PT", "Topsoil"}, {"SM", "Made Ground"}, {"ML", "Silt"}, {"CL", "Firm Clay"}, {"SP", "Sand"},
                         {"SW", "Dense Sand"}, {"GW", "Gravel"}, {"CH", "Stiff Clay"}});
    return true;
}

// The site's GIS table: each boring at its grid coordinates and ground, its strata as
// the table's layers ("top-bottom" where it reaches them, "X" below its bottom), the
// layers named by their fill patterns. Boring files are named without ".bor", as Add
// to GIS leaves them.
inline void fillSiteGis(const std::vector<SiteBoring>& borings)
{
    gis::resetGisDocument();
    gis::GisDocument& g = gis::gisdoc();
    const char* strata[] = {"PT", "SM", "ML", "CL", "SP", "CL", "SP", "SW", "GW", "CH"};
    g.GISLayerCount = 10;
    for (int k = 1; k <= 10; ++k)
        gis::layerName(k) = strata[k - 1];
    g.GISBorCount = static_cast<int>(borings.size());
    for (size_t n = 0; n < borings.size(); ++n) {
        const SiteBoring& s = borings[n];
        const int row = static_cast<int>(n + 1);
        gis::borField(row, gis::GisName) = s.name;
        gis::borField(row, gis::GisX) = fixed(s.east);
        gis::borField(row, gis::GisY) = fixed(s.north);
        gis::borField(row, gis::GisSurface) = fixed(s.ground);
        gis::borField(row, gis::GisFile) = s.name;
        for (size_t k = 0; k < 10; ++k)
            gis::borLayer(row, static_cast<int>(k + 1)) =
                k + 1 < s.rows.size() ? fixed(s.rows[k].first) + "-" + fixed(s.rows[k + 1].first) : "X";
    }
}

// The plan distance along the borings of the site, chained boring to boring in the
// order logged, as a section whose every Distance is 0 places them from the GIS table.
inline double sitePlanLength(const std::vector<SiteBoring>& borings)
{
    double length = 0;
    for (size_t n = 1; n < borings.size(); ++n)
        length += std::hypot(borings[n].east - borings[n - 1].east, borings[n].north - borings[n - 1].north);
    return length;
}

// The cross-section document as a version 5.0 file holds it: up to 15 lines of
// distance, boring file, water depth and label kind; the scales, titles, fill option and
// legend. Nothing of the borings' own (names, elevations, layers) is kept.
inline std::vector<std::string> crossAs50(const SectionDocuments& d)
{
    std::vector<std::string> lines = {""};
    for (int i = 1; i <= 15; ++i) {
        const auto& r = d.CrossBorTable[static_cast<size_t>(i)];
        lines.push_back(i > d.CrossBorCount ? std::string()
                                            : r[CrossField::Distance] + "," + r[CrossField::BoringFile] + "," +
                                                  r[CrossField::WaterDepth] + "," + r[CrossField::LabelKind]);
    }
    lines.push_back("");
    // The axis labels were units alone ("feet"), the words added on reading.
    for (int i = 1; i <= 8; ++i) {
        const std::string& scale = d.CrossScales[static_cast<size_t>(i)];
        const size_t open = scale.rfind('('), close = scale.rfind(')');
        const bool label = (i == 4 || i == 8) && open != std::string::npos && close > open;
        lines.push_back(label ? scale.substr(open + 1, close - open - 1) : scale);
    }
    lines.push_back("");
    for (int i : {1, 4, 5, 6, 7})
        lines.push_back(d.CrossTitles[static_cast<size_t>(i)]);
    lines.push_back(d.CrossOptions[1]);
    for (int r = 1; r <= 8; ++r)
        lines.push_back(d.LegendTable[static_cast<size_t>(r)][1] + ";" + d.LegendTable[static_cast<size_t>(r)][3]);
    return lines;
}

// A fence of the site's first 15 borings at their grid coordinates, with a panel
// between each boring and the one logged after it, facing `facing`.
inline void fillSiteFence(const SiteOptions& o, const std::vector<SiteBoring>& borings, const std::string& facing)
{
    resetSectionDocuments();
    ClearBoringArrays();
    SectionDocuments& d = sectiondocs();
    const size_t n = std::min<size_t>(borings.size(), 15);
    const auto stem = [](const SiteBoring& s) { return s.file.substr(0, s.file.find('.')); };
    double minE = 1e12, maxE = -1e12, minN = 1e12, maxN = -1e12, top = -1e9, low = 1e9;
    for (size_t k = 0; k < n; ++k) {
        const SiteBoring& s = borings[k];
        auto& r = d.FenceBorTable[k + 1];
        r = {"", fixed(s.east), fixed(s.north), stem(s), s.pit ? "" : fixed(3.5 + (k % 3) * 0.4), "", "B", "", ""};
        minE = std::min(minE, s.east);
        maxE = std::max(maxE, s.east);
        minN = std::min(minN, s.north);
        maxN = std::max(maxN, s.north);
        top = std::max(top, s.ground);
        low = std::min(low, s.ground - s.rows.back().first);
    }
    d.FenceBorCount = static_cast<int16_t>(n);
    for (size_t k = 1; k < n && k <= 20; ++k)
        d.FenceSections[k] = stem(borings[k - 1]) + ", " + stem(borings[k]);
    const double step = o.statePlane ? 200 : 50;
    const double xStart = roundDown(minE - step / 2, step);
    const double range = roundUp(maxE - xStart + step / 2, step) + step;
    if (o.behind) {
        // The northernmost hole a fifth of the plan's depth behind its back edge (on a
        // letter page the plan shows 0.7 of its range in depth).
        const double back = roundDown(minN - step / 2, step) + 0.7 * range * 1.2;
        for (size_t k = 0; k < n; ++k)
            if (borings[k].north == maxN)
                d.FenceBorTable[k + 1][FenceField::Y] = fixed(back);
    }
    const std::string units = o.statePlane ? "feet" : "m";
    d.FenceScales = {"",
                     fixed(xStart, 0),
                     fixed(xStart + range, 0),
                     fixed(step, 0),
                     "Easting / Northing (" + units + ")",
                     fixed(roundDown(minN - step / 2, step), 0),
                     fixed(roundUp(top + 2, 5), 0),
                     fixed(roundDown(low - 1, 5), 0),
                     o.statePlane ? "10" : "5",
                     "Elevation (" + units + ")"};
    d.CrossTitles[1] = "Fence Diagram";
    d.CrossTitles[2] = "Geologic Fence Diagram";
    d.CrossTitles[3] = "Northgate Business Park";
    d.CrossTitles[4] = "Phase 2 Ground Investigation";
    d.CrossTitles[5] = "Figure 8";
    d.CrossTitles[6] = o.fill == "Y" ? "Y" : "N";
    d.CrossTitles[7] = facing;
    d.CrossTitles[8] = "L";
    d.CrossTitles[10] = "Legend";
    siteClientAndLegend({{"PT", "Topsoil"}, {"SM", "Made Ground"}, {"CL", "Firm Clay"}, {"SP", "Sand"}, {"GW", "Gravel"},
                         {"CH", "Stiff Clay"}});
}

} // namespace corvalis::test
