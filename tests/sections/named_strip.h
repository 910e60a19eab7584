#pragma once
// A 300 m strip of a real site named as consultants name their holes: site code, kind
// and number, 9 to 12 characters ("NGP-BH-103A"), and one piezometer named at title
// length (40 characters, in words). Holes 1 to 30 m deep at real eastings (476,500 to
// 476,800): a deep hole at the Start Distance, a trial pit 0.8 m from a deep hole, three
// window samples at one easting, two deep holes 1 m apart, pits and window samples a
// few metres beside the holes; SPT N and moisture every 1.5 m (pits from 0.5 m). The
// strip has 12, 14 or 28 borings, drawn on a letter or a tabloid page with the N graph
// and the moisture as values or as a second graph, names at the top (a few at the
// bottom) or all at the bottom.
#include "tests/sections/real_site_strip.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvalis::test {

// The boring with the title-length name.
inline const std::string LongBoringName = "NGP-BH-120 North Embankment Piezometer A";

struct NamedStripBoring {
    SiteBoring site;
    bool labelBelow = false;
};

inline std::vector<NamedStripBoring> namedStripBorings(int count, bool allBelow)
{
    struct Plan {
        std::string name;
        double chainage;  // metres east of 476,500
        double depth;
    };
    const std::vector<Plan> twelve = {
        {"NGP-BH-101", 0, 15},      {"NGP-WS-102", 17, 4},      {"NGP-BH-103A", 45, 20},  {"NGP-BH-104", 92, 15},
        {"NGP-TP-104A", 92.8, 3},   {LongBoringName, 140, 18},  {"NGP-WS-106A", 165, 3},  {"NGP-WS-106B", 165, 4},
        {"NGP-WS-106C", 165, 5},    {"NGP-BH-107", 230, 22},    {"NGP-BHR-1107", 231, 28}, {"NGP-BH-108", 298, 15},
    };
    const std::vector<Plan> two = {{"NGP-TP-09", 60, 2.0}, {"NGP-BH-110", 110, 30}};
    const std::vector<Plan> fourteen = {
        {"NGP-TP-111", 113, 1.8},  {"NGP-BH-112", 124, 15},  {"NGP-WS-113", 143, 4.5}, {"NGP-BH-114", 156, 17},
        {"NGP-TP-115", 178, 2.2},  {"NGP-BH-116", 200, 16},  {"NGP-TP-116A", 204, 1.5}, {"NGP-BH-117", 214, 18},
        {"NGP-WS-118", 240, 5},    {"NGP-BHR-1119", 250, 26}, {"NGP-TP-120", 262, 1.0}, {"NGP-BH-121", 270, 16},
        {"NGP-TP-122", 282, 1.6},  {"NGP-BH-123", 288, 12},
    };
    std::vector<Plan> plans = twelve;
    if (count > 12)
        plans.insert(plans.end(), two.begin(), two.end());
    if (count > 14)
        plans.insert(plans.end(), fourteen.begin(), fourteen.end());
    plans.resize(std::min<size_t>(plans.size(), static_cast<size_t>(count)));
    // Listed as logged along the line.
    std::stable_sort(plans.begin(), plans.end(), [](const Plan& a, const Plan& b) { return a.chainage < b.chainage; });

    std::vector<NamedStripBoring> out;
    for (size_t n = 0; n < plans.size(); ++n) {
        const Plan& p = plans[n];
        NamedStripBoring b;
        SiteBoring& site = b.site;
        site.name = p.name;
        site.file = "B" + std::to_string(n + 1) + ".bor";
        site.chainage = p.chainage;
        site.east = 476500.0 + p.chainage;
        site.north = 228300.0 + 0.08 * p.chainage;
        site.pit = p.depth < 6;
        site.ground = 46.2 + 0.01 * p.chainage + 0.5 * std::sin(p.chainage / 23.0);
        b.labelBelow = allBelow || n % 5 == 3;
        const double wave = 0.5 * std::sin(p.chainage / 37.0);
        const std::vector<std::pair<double, std::string>> strata = {
            {0.0, "PT"}, {0.3, "SM"}, {0.9 + 0.1 * wave, "CL"}, {2.8 + wave, "SP"}, {6.4 + wave, "SW"},
            {10.1 + wave, "GW"}, {13.6 + wave, "CL"}, {19.5 + wave, "CH"}};
        for (const auto& [top, pattern] : strata)
            if (top < p.depth - 0.05)
                site.rows.push_back({top, pattern});
        site.rows.push_back({p.depth, site.rows.back().second});
        for (int k = 0;; ++k) {
            const double top = (site.pit ? 0.5 : 1.0) + 1.5 * k;
            if (top + 0.45 > p.depth)
                break;
            const int i = static_cast<int>(n);
            site.samples.push_back({top, top + 0.45, double(4 + (k * 7 + i * 17) % 46), double(12 + (k * 3 + i * 7) % 24)});
        }
        out.push_back(b);
    }
    return out;
}

// The strip on a letter ("L") or tabloid ("T") page, drawn as Figure 11.
inline bool fillNamedStripCross(const std::string& folder, const std::vector<NamedStripBoring>& borings,
                                const std::string& page, const std::string& moisture)
{
    return fillStripCrossTitled(folder, borings, page, moisture,
                                {"Section B-B'", "Phase 3 Ground Investigation", "Figure 11", "B", "B'"});
}

} // namespace corvalis::test
