#pragma once
// A long narrow site (a road widening: 60 m across, 480 m from south to north) whose
// fences of 5 to 8 borings are set up as consultants set them up, with a square plan
// range around the first holes: the plan shows less of the site's length than it
// holds, so the northern holes stand behind it. Holes 6 to 20 m deep with SPT N and
// moisture; two named at length with their code last; panels between neighbours.
#include "tests/sections/named_strip.h"

#include <string>
#include <vector>

namespace corvalis::test {

// The site's borings from south to north (the first `count`, 5 to 8).
inline std::vector<SiteBoring> narrowSiteBorings(int count)
{
    struct Plan {
        std::string name;
        double east, north, depth;
    };
    const std::vector<Plan> plans = {
        {"RW-BH01", 512430, 187020, 15},
        {"RW-TP02", 512452, 187085, 3},
        {identifierLastNames()[0], 512418, 187150, 12},
        {"RW-BH04", 512461, 187230, 20},
        {"RW-WS05", 512440, 187300, 6},
        {"Rotary cored borehole at the northern culvert headwall RW-BH06", 512425, 187380, 18},
        {"RW-TP07", 512470, 187440, 2.5},
        {"RW-BH08", 512447, 187500, 16},
    };
    std::vector<SiteBoring> out;
    for (int n = 0; n < count && n < static_cast<int>(plans.size()); ++n) {
        const Plan& p = plans[static_cast<size_t>(n)];
        SiteBoring b;
        b.name = p.name;
        b.file = "N" + std::to_string(n + 1) + ".bor";
        b.east = p.east;
        b.north = p.north;
        b.chainage = p.north - 187000;
        b.pit = p.depth < 6;
        b.ground = 62.4 - 0.01 * b.chainage + 0.4 * std::sin(b.chainage / 31.0);
        const double wave = 0.4 * std::sin(b.chainage / 45.0);
        const std::vector<std::pair<double, std::string>> strata = {
            {0.0, "PT"}, {0.3, "SM"}, {1.1 + wave, "CL"}, {3.4 + wave, "SP"}, {8.2 + wave, "GW"}, {13.5 + wave, "CH"}};
        for (const auto& [top, pattern] : strata)
            if (top < p.depth - 0.05)
                b.rows.push_back({top, pattern});
        b.rows.push_back({p.depth, b.rows.back().second});
        for (int k = 0; (b.pit ? 0.5 : 1.0) + 1.5 * k + 0.45 <= p.depth; ++k) {
            const double top = (b.pit ? 0.5 : 1.0) + 1.5 * k;
            b.samples.push_back({top, top + 0.45, double(6 + (k * 5 + n * 3) % 40), double(14 + (k * 3 + n) % 20)});
        }
        out.push_back(b);
    }
    return out;
}

// The plan range of a fence: X start, X end, Y start (site units).
struct FenceRange {
    double xStart = 0, xEnd = 0, yStart = 0;
};

// The square plan range a consultant draws around the site's first holes: 300 m
// across from 512300 and from 186980 north, whatever the holes' spread.
inline FenceRange squareRange() { return {512300, 512600, 186980}; }

// A fence of the borings at their grid coordinates with panels between neighbours,
// labels at the top (or the bottom), on a letter ("L") or tabloid ("T") page.
inline void fillNarrowFence(const std::vector<SiteBoring>& borings, const std::string& page, bool below,
                            const FenceRange& range)
{
    resetSectionDocuments();
    ClearBoringArrays();
    SectionDocuments& d = sectiondocs();
    double top = -1e9, low = 1e9;
    const auto stem = [](const SiteBoring& s) { return s.file.substr(0, s.file.find('.')); };
    for (size_t k = 0; k < borings.size(); ++k) {
        const SiteBoring& s = borings[k];
        d.FenceBorTable[k + 1] = {"", fixed(s.east), fixed(s.north), stem(s), s.pit ? "" : fixed(2.5 + (k % 3) * 0.4),
                                  below ? "B" : "T", "B", "", ""};
        top = std::max(top, s.ground);
        low = std::min(low, s.ground - s.rows.back().first);
    }
    d.FenceBorCount = static_cast<int16_t>(borings.size());
    for (size_t k = 1; k < borings.size(); ++k)
        d.FenceSections[k] = stem(borings[k - 1]) + ", " + stem(borings[k]);
    d.FenceScales = {"",
                     fixed(range.xStart, 0),
                     fixed(range.xEnd, 0),
                     "50",
                     "Easting / Northing (m)",
                     fixed(range.yStart, 0),
                     fixed(roundUp(top + 2, 5), 0),
                     fixed(roundDown(low - 1, 5), 0),
                     "5",
                     "Elevation (m OD)"};
    d.CrossTitles[1] = "Fence Diagram";
    d.CrossTitles[2] = "A47 Widening";
    d.CrossTitles[3] = "Ground Investigation";
    d.CrossTitles[4] = "Northern Section";
    d.CrossTitles[5] = "Figure 12";
    d.CrossTitles[6] = "Y";
    d.CrossTitles[7] = "N";
    d.CrossTitles[8] = page;
    d.CrossTitles[10] = "Legend";
    siteClientAndLegend({{"PT", "Topsoil"}, {"SM", "Made Ground"}, {"CL", "Firm Clay"}, {"SP", "Sand"}, {"GW", "Gravel"},
                         {"CH", "Stiff Clay"}});
}

} // namespace corvalis::test
