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
    std::string secondLabel;  // the boring list's "2nd Label"
};

// A boring of a strip as planned: its name, where it stands and how deep it goes.
struct StripPlan {
    std::string name;
    double chainage;  // metres east of 476,500
    double depth;
    int samples = 0;  // spread evenly from 1 m to the bottom; 0: every 1.5 m
};

// The strip's borings from their plans, listed along the line; names at the bottom
// for all (`allBelow`) or every fifth. `seed` varies the results from strip to strip.
inline std::vector<NamedStripBoring> stripFromPlans(std::vector<StripPlan> plans, bool allBelow, int seed = 17)
{
    // Listed as logged along the line.
    std::stable_sort(plans.begin(), plans.end(), [](const StripPlan& a, const StripPlan& b) { return a.chainage < b.chainage; });
    std::vector<NamedStripBoring> out;
    for (size_t n = 0; n < plans.size(); ++n) {
        const StripPlan& p = plans[n];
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
        const double pitch = p.samples > 1 ? (p.depth - 1.5) / (p.samples - 1) : 1.5;
        for (int k = 0; p.samples == 0 || k < p.samples; ++k) {
            const double top = (site.pit ? 0.5 : 1.0) + pitch * k;
            if (top + 0.45 > p.depth)
                break;
            const int i = static_cast<int>(n);
            site.samples.push_back({top, top + 0.45, double(4 + (k * 7 + i * seed) % 46), double(12 + (k * 3 + i * 7) % 24)});
        }
        out.push_back(b);
    }
    return out;
}

inline std::vector<NamedStripBoring> namedStripBorings(int count, bool allBelow)
{
    using Plan = StripPlan;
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
    return stripFromPlans(plans, allBelow);
}

// A line of a real site as its holes are named: holes re-drilled at one spot named
// "X", "X (A)" and "X (B)"; names that are the start of others ("BH1" of "BH10" and of
// "BH1 (A)", "TP 12" of "TP 12A"); names of 30 to 80 characters with commas and
// brackets, two of them alike up to their last bracket; 16 borings over 300 m.
inline std::vector<NamedStripBoring> redrillLineBorings(bool allBelow)
{
    const std::vector<std::string>& longNames = longSiteNames();
    return stripFromPlans({{"BH1", 10, 15},        {"BH1 (A)", 10.3, 9},     {"BH1 (B)", 10.6, 6},
                           {"BH10", 38, 18},       {"TP 12", 55, 2.5},       {"TP 12A", 57, 3},
                           {longNames[0], 90, 20}, {longNames[4], 96, 12},   {"WS3", 130, 5},
                           {"WS3 (A)", 130.3, 4},  {"BH4", 160, 16},         {longNames[1], 190, 5},
                           {longNames[2], 220, 2}, {longNames[3], 250, 28},  {"BH5", 285, 15},
                           {"BH5 (A)", 285.4, 10}},
                          allBelow, 29);
}

// A strip of 28 holes a few metres apart (2 to 9 m), as a site investigated densely
// around a structure: mostly pits and window samples 1 to 6 m deep with boreholes of 10
// to 20 m among them, two re-drilled at one spot, names that start others.
inline std::vector<NamedStripBoring> denseStripBorings(bool allBelow)
{
    std::vector<StripPlan> plans;
    double at = 20;
    const char* kinds[] = {"TP", "WS", "BH", "WS", "TP", "BH", "TP"};
    for (int i = 0; i < 26; ++i) {
        const std::string kind = kinds[i % 7];
        const double depth = kind == "BH" ? 10 + (i * 7 % 11) : kind == "WS" ? 3 + (i % 4) : 1.2 + (i % 3) * 0.8;
        plans.push_back({kind + std::to_string(201 + i), at, depth});
        if (i == 5 || i == 19)
            plans.push_back({kind + std::to_string(201 + i) + " (A)", at + 0.3, depth * 0.6});
        at += 2 + (i * 5 % 8);
    }
    return stripFromPlans(plans, allBelow, 23);
}

// The 14-boring strip with a second label on every third boring, as logs carry them
// (the rig and the water met, a standpipe's name), drawn with 12-point names.
inline std::vector<NamedStripBoring> secondLabelStripBorings(bool allBelow)
{
    std::vector<NamedStripBoring> out = namedStripBorings(14, allBelow);
    const char* seconds[] = {"Rig 7, dry", "Cable percussion, 150 mm", "(MW-3) standpipe", "Water strike 4.2 m",
                             "Dry, refusal at 3.1 m"};
    for (size_t n = 0; n < out.size(); n += 3)
        out[n].secondLabel = seconds[n / 3 % 5];
    return out;
}

// Names of 30 to 84 characters that say where the hole is first and name it last ("...
// CPT 14"), among short names; two alike but for their last number.
inline const std::vector<std::string>& identifierLastNames()
{
    static const std::vector<std::string> names = {
        "Cone penetration test at the northern abutment CPT 14",
        "Window sample beside the former fuel tank farm WS 22",
        "Rotary cored borehole on the embankment crest, east side, BH 105",
        "Trial pit in the car park extension TP 3",
        "Cable percussion borehole through the old landfill cap, western cell, gas vent BH 212",
        "Cone penetration test at the northern abutment CPT 15",
        // A re-drill 0.8 m from the hole it replaces, number words before a code, and a
        // chainage before it.
        "Window sample second re-drill beside the former fuel tank farm WS 22 (B)",
        "Window sample at the east gate, lane 2, WS 23",
        "Trial hole at the culvert, chainage 0+145 (south side) TH 4",
    };
    return names;
}

inline std::vector<NamedStripBoring> identifierLastStripBorings(bool allBelow)
{
    const std::vector<std::string>& names = identifierLastNames();
    return stripFromPlans({{"BH101", 8, 15},     {names[0], 40, 12},  {"TP102", 62, 2.5}, {names[1], 85, 4},
                           {"BH103", 118, 18},   {names[2], 150, 20}, {names[3], 176, 2}, {"WS104", 200, 5},
                           {names[4], 228, 25},  {names[5], 262, 12}, {"BH106", 292, 15}, {names[6], 85.8, 3},
                           {names[7], 132, 4},   {names[8], 245, 2}},
                          allBelow, 31);
}

// Deep holes of 25 to 30 m with 20 samples each, and shallow pits and window samples
// 30 to 60 m beyond them along the line.
inline std::vector<NamedStripBoring> deepHoleStripBorings(bool allBelow)
{
    return stripFromPlans({{"BH01", 12, 28, 20},  {"TP01", 55, 2.5},     {"BH02", 95, 30, 20}, {"WS01", 140, 4},
                           {"BH03", 172, 25, 20}, {"TP02", 225, 1.8},    {"BH04", 258, 30, 20}, {"TP03", 292, 2.2}},
                          allBelow, 13);
}

// The strip on a letter ("L") or tabloid ("T") page, drawn as Figure 11.
inline bool fillNamedStripCross(const std::string& folder, const std::vector<NamedStripBoring>& borings,
                                const std::string& page, const std::string& moisture, const std::string& namePoints = "10")
{
    if (!fillStripCrossTitled(folder, borings, page, moisture,
                              {"Section B-B'", "Phase 3 Ground Investigation", "Figure 11", "B", "B'"}))
        return false;
    for (size_t n = 0; n < borings.size(); ++n)
        sectiondocs().CrossBorTable[n + 1][CrossField::SecondLabel] = borings[n].secondLabel;
    sectiondocs().CrossOptions[9] = namePoints;
    return true;
}

} // namespace corvalis::test
