#pragma once
// A 300 m strip of a real site along a line of national-grid eastings (476,500 to
// 476,800), drawn as a cross section whose distances are the eastings themselves:
// holes 14 to 40 m apart with trial pits and window samples 2 to 5 m beside them, the
// first hole at the Start Distance, a hole re-drilled at the very spot of the one
// before, a pit listed after a 30 m hole but standing 20 m before it, a hole with an
// unlogged 0.1 m interval (no pattern) beside a 1.2 m pit, labels at the top and at
// the bottom, and on every boring SPT N and moisture results every 1.5 m (pits from
// 0.5 m). The same strip with 12 or 29 borings.
#include "tests/sections/real_site.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvalis::test {

struct StripBoring {
    SiteBoring site;
    bool labelBelow = false;
    bool unlogged = false;  // holds the 0.1 m interval without a pattern
};

// The strip's borings in the order the consultant listed them.
inline std::vector<StripBoring> stripBorings(int count)
{
    struct StripPlan {
        const char* name;
        double chainage;  // metres east of 476,500
        double depth;
        bool below;       // name under the column
    };
    // Twelve borings, then seventeen more for the dense strip, each list in the order
    // logged: the pit TP03 is listed after BH06 though it stands 20 m west of it.
    static const StripPlan twelve[] = {
        {"BH01", 0, 15, false},    {"BH02", 14, 18, false},   {"WS01", 17, 4, false},   {"BH03", 45, 20, false},
        {"TP01", 49, 1.2, false},  {"BH04", 92, 15, false},   {"BH04A", 92, 9.5, true}, {"BH05", 140, 18, false},
        {"BH06", 185, 30, false},  {"TP03", 165, 2.5, false}, {"BH07", 230, 20, true},  {"BH08", 298, 15, false},
    };
    static const StripPlan more[] = {
        {"TP02", 60, 2.0, false},  {"WS02", 95, 5, false},    {"BH09", 110, 16, false},  {"TP04", 113, 1.8, true},
        {"BH10", 124, 15, false},  {"WS03", 142, 4.5, false}, {"BH11", 156, 17, true},   {"TP05", 171, 2.2, false},
        {"BH12", 200, 16, false},  {"TP06", 204, 1.5, false}, {"BH13", 214, 18, false},  {"WS04", 233, 5, false},
        {"BH14", 246, 15, true},   {"TP07", 250, 2.0, false}, {"BH15", 262, 16, false},  {"TP08", 277, 1.6, false},
        {"BH16", 285, 17, false},
    };
    std::vector<StripPlan> plans(std::begin(twelve), std::end(twelve));
    if (count > 12) {
        // The dense strip: the extra borings logged among the first twelve, each after
        // the first of them that stands beyond it, so that only TP03 stays out of order.
        for (const StripPlan& m : more) {
            if (static_cast<int>(plans.size()) >= count)
                break;
            auto at = std::find_if(plans.begin(), plans.end(), [&](const StripPlan& s) { return s.chainage > m.chainage; });
            plans.insert(at, m);
        }
    }
    plans.resize(std::min<size_t>(plans.size(), static_cast<size_t>(count)));

    std::vector<StripBoring> out;
    for (size_t n = 0; n < plans.size(); ++n) {
        const StripPlan& s = plans[n];
        StripBoring b;
        SiteBoring& site = b.site;
        site.name = s.name;
        site.file = std::string(s.name) + ".bor";
        site.chainage = s.chainage;
        site.east = 476500.0 + s.chainage;
        site.north = 228300.0 + 0.8 * s.chainage * 0.1;
        site.pit = s.depth < 6;
        site.ground = 46.2 + 0.01 * s.chainage + 0.5 * std::sin(s.chainage / 23.0);
        b.labelBelow = s.below;
        const double wave = 0.5 * std::sin(s.chainage / 37.0);
        std::vector<std::pair<double, std::string>> strata = {
            {0.0, "PT"}, {0.3, "SM"}, {0.9 + 0.1 * wave, "CL"}, {2.8 + wave, "SP"}, {6.4 + wave, "SW"},
            {10.1 + wave, "GW"}, {13.6 + wave, "CL"}, {19.5 + wave, "CH"}};
        if (std::string(s.name) == "BH03") {
            // A core lost between 5.0 and 5.1 m: logged as an interval without a pattern.
            strata.insert(strata.begin() + 4, {5.0, ""});
            strata.insert(strata.begin() + 5, {5.1, "SP"});
            b.unlogged = true;
        }
        for (const auto& [top, pattern] : strata)
            if (top < s.depth - 0.05)
                site.rows.push_back({top, pattern});
        site.rows.push_back({s.depth, site.rows.back().second});
        for (int k = 0;; ++k) {
            const double top = (site.pit ? 0.5 : 1.0) + 1.5 * k;
            if (top + 0.45 > s.depth)
                break;
            const int i = static_cast<int>(n);
            site.samples.push_back({top, top + 0.45, double(4 + (k * 7 + i * 5) % 46), double(12 + (k * 3 + i * 7) % 24)});
        }
        out.push_back(b);
    }
    return out;
}

// What tells one drawing of the strip from another in its title block.
struct StripTitles {
    std::string section, phase, figure, from, to;
};

// A strip as a cross section of the eastings 476,500 to 476,800, on a letter ("L") or a
// tabloid ("T") page, with box 1 the SPT N graph and box 2 the moisture (`moisture`:
// "P1" its values, "PG1" its graph). `Boring` holds the boring's `site` and whether its
// label stands below (`labelBelow`).
template <class Boring>
inline bool fillStripCrossTitled(const std::string& folder, const std::vector<Boring>& borings,
                                 const std::string& page, const std::string& moisture, const StripTitles& t)
{
    resetSectionDocuments();
    ClearBoringArrays();
    SectionDocuments& d = sectiondocs();
    for (size_t n = 0; n < borings.size(); ++n) {
        const SiteBoring& s = borings[n].site;
        const int i = static_cast<int>(n + 1);
        auto& r = d.CrossBorTable[n + 1];
        r[CrossField::Distance] = fixed(s.east, 1);
        r[CrossField::BoringFile] = s.file;
        r[CrossField::WaterDepth] = s.pit ? "" : fixed(3.2 + (i % 3) * 0.5);
        r[CrossField::LabelKind] = "B";
        r[CrossField::LabelPlace] = borings[n].labelBelow ? "B" : "T";
        d.CrossBorCount = static_cast<int16_t>(i);
        if (!getcrossborfile(folder + s.file, i))
            return false;
    }
    d.CrossScales = {"", "476500", "476800", "25", "Easting (m)", "55", "10", "5", "Elevation (m AOD)"};
    d.CrossTitles[1] = t.section;
    d.CrossTitles[2] = "Northgate Business Park";
    d.CrossTitles[3] = t.phase;
    d.CrossTitles[4] = "Eastern Strip";
    d.CrossTitles[5] = t.figure;
    d.CrossTitles[6] = t.from;
    d.CrossTitles[7] = t.to;
    d.CrossTitles[10] = "Legend";
    d.CrossOptions = {"", "Y", page, "", "PG2", ".4", moisture, ".4", "", "10", ""};
    siteClientAndLegend({{"PT", "Topsoil"}, {"SM", "Made Ground"}, {"CL", "Firm Clay"}, {"SP", "Sand"},
                         {"SW", "Dense Sand"}, {"GW", "Gravel"}, {"CH", "Stiff Clay"}});
    return true;
}

inline bool fillStripCross(const std::string& folder, const std::vector<StripBoring>& borings, const std::string& page,
                           const std::string& moisture)
{
    return fillStripCrossTitled(folder, borings, page, moisture,
                                {"Section A-A'", "Phase 2 Ground Investigation", "Figure 9", "A", "A'"});
}

} // namespace corvalis::test
