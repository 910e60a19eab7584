#pragma once
// A generated cross section of n borings, each with its own boring file (samples for
// a value box and a graph box) and `layers` layers: sand, clay, silt and gravel in
// turn, with a clay lens in every third boring, close pairs of borings, inclined
// borings and, when asked, a GIS table with a layer that pinches out. Shared by the
// section tests and the cross-section benchmark.
#include "document/SectionDocuments.h"
#include "gis/document/GisDocument.h"
#include "tests/sections/cross_sample.h"

#include <string>
#include <vector>

namespace corvalis::test {

struct GeneratedCross {
    int borings = 12;
    int layers = 20;
    bool inclined = true;  // every fourth boring leans
    bool gis = false;      // a GIS table "gen.gis" in the folder, named by the document
};

inline std::string generatedPattern(int boring, int layer)
{
    static const char* names[] = {"SP", "CL", "ML", "GW"};
    // A clay lens in the sand of every third boring.
    if (boring % 3 == 0 && layer % 8 == 5)
        return "CL";
    return names[(layer - 1) / 2 % 4];
}

inline float generatedLayerTop(int boring, int layer)
{
    // 3 feet a layer, the contacts rising and falling a little along the section.
    return static_cast<float>(3 * (layer - 1)) + (layer > 1 ? static_cast<float>((boring * 7 + layer) % 3) * 0.5f : 0.0f);
}

// Writes the boring files and fills the cross-section document (and the GIS file).
inline bool fillGeneratedCross(const std::string& folder, const GeneratedCross& g)
{
    resetSectionDocuments();
    SectionDocuments& d = sectiondocs();
    const int n = g.borings;
    const float bottom = generatedLayerTop(0, g.layers + 1);
    // Close pairs: every fourth boring stands 25 units after the one before it.
    std::vector<int> distance(static_cast<size_t>(n + 1));
    int x = 0;
    for (int i = 1; i <= n; ++i) {
        x += i % 4 == 0 ? 25 : 100;
        distance[static_cast<size_t>(i)] = x;
    }
    for (int i = 1; i <= n; ++i) {
        CrossSampleBoring b;
        b.file = "gen" + std::to_string(i) + ".bor";
        b.name = "B-" + std::to_string(i);
        b.surface = std::to_string(318 - i % 5);
        for (int k = 1; k <= g.layers; ++k)
            b.rows.push_back({std::to_string(generatedLayerTop(i, k)), generatedPattern(i, k)});
        b.rows.push_back({std::to_string(bottom), ""});
        for (int k = 1; k <= 4; ++k) {
            const float top = bottom * static_cast<float>(k) / 5;
            b.samples.push_back({std::to_string(top), std::to_string(top + 1.5f), std::to_string(10 + (i * k) % 20),
                                 std::to_string(5 + (i + 3 * k) % 40)});
        }
        if (i % 5 == 1) {
            b.wellName = "MW-" + std::to_string(i);
            b.stickUp = "2";
            b.screenTop = std::to_string(bottom / 2);
            b.screenBottom = std::to_string(bottom * 0.8f);
        }
        if (!writeCrossSampleBoring(folder, b))
            return false;
        auto& r = d.CrossBorTable[static_cast<size_t>(i)];
        r[CrossField::Distance] = std::to_string(distance[static_cast<size_t>(i)]);
        r[CrossField::BoringFile] = b.file;
        r[CrossField::WaterDepth] = i % 3 == 1 ? "12" : "";
        r[CrossField::LabelKind] = "B";
        r[CrossField::LabelPlace] = i % 6 == 5 ? "B" : "T";
        d.CrossBorCount = static_cast<int16_t>(i);
        if (!getcrossborfile(folder + b.file, i))
            return false;
        if (g.inclined && i % 4 == 2) {
            r[CrossField::Azimuth] = i % 8 == 2 ? "30" : "-90";
            r[CrossField::Incline] = "20";
        }
        if (i % 5 == 1)
            r[CrossField::SecondLabel] = "(MW-" + std::to_string(i) + ")";
    }
    const int end = distance[static_cast<size_t>(n)] + 100;
    const int top = 330;
    const int low = 318 - 4 - static_cast<int>(bottom) - 10;
    d.CrossScales = {"", "0", std::to_string(end), "100", "Distance (feet)", std::to_string(top), std::to_string(low),
                     "10", "Elevation (feet)"};
    d.CrossTitles[1] = "Generated Section";
    d.CrossTitles[6] = "A";
    d.CrossTitles[7] = "A'";
    d.CrossTitles[10] = "Legend";
    d.CrossOptions = {"", "Y", "L", g.gis ? "gen.gis" : "", "P1", ".4", "PG2", ".45", "", "10", ""};
    const char* legend[][3] = {{"SP", "", "Sand"}, {"CL", "", "Clay"}, {"ML", "", "Silt"}, {"GW", "", "Gravel"}};
    for (int i = 0; i < 4; ++i)
        for (int f = 0; f < 3; ++f)
            d.LegendTable[static_cast<size_t>(i + 1)][static_cast<size_t>(f + 1)] = legend[i][f];

    if (g.gis) {
        gis::resetGisDocument();
        gis::GisDocument& t = gis::gisdoc();
        const char* names[] = {"SP", "CL", "ML", "GW"};
        t.GISLayerCount = 4;
        for (int k = 1; k <= 4; ++k)
            gis::layerName(k) = names[k - 1];
        gis::layerColor(3) = "200 170 110";
        t.GISBorCount = n;
        for (int i = 1; i <= n; ++i) {
            gis::borField(i, 1) = "G" + std::to_string(i);
            gis::borField(i, gis::GisX) = std::to_string(distance[static_cast<size_t>(i)]);
            gis::borField(i, gis::GisY) = "0";
            gis::borField(i, gis::GisSurface) = std::to_string(318 - i % 5);
            gis::borField(i, gis::GisFile) = "gen" + std::to_string(i);
            const float q = bottom / 4;
            gis::borLayer(i, 1) = "0-" + std::to_string(q);
            gis::borLayer(i, 2) = std::to_string(2 * q + static_cast<float>(i % 3));
            // The silt pinches out towards the section's end.
            gis::borLayer(i, 3) = i > n - 3 ? "X" : std::to_string(3 * q);
            gis::borLayer(i, 4) = std::to_string(bottom);
        }
        gis::writeGISFile(folder + "gen.gis");
        gis::resetGisDocument();
    }
    return true;
}

} // namespace corvalis::test
