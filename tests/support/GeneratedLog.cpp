#include "tests/support/GeneratedLog.h"

#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "tests/support/Vocabulary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace corvalis::test {

GeneratedLog realLikeLog(int seed)
{
    std::mt19937 rng(static_cast<unsigned>(seed) * 7919u + 17u);
    GeneratedLog log;
    log.seed = seed;
    log.layers = 3 + static_cast<int>(rng() % 18);
    log.layerFeet = 1.0 + static_cast<double>(rng() % 11) / 2.0;
    log.descriptionWords = 6 + static_cast<int>(rng() % 25);
    // One or two pages, in whole feet (real logs average a little under two).
    log.pageFeet = std::max(5.0, std::round(log.layers * log.layerFeet / (0.8 + 0.25 * static_cast<double>(rng() % 4))));
    return log;
}

bool writeGeneratedLog(const std::string& templatePath, const std::string& path, const GeneratedLog& log)
{
    static const std::array<const char*, 6> fills = {"SM", "CL", "SP", "GW", "ML", "CH"};
    static const std::array<const char*, 4> soils = {
        "Silty SAND, fine to medium grained, brown, moist, medium dense, trace gravel",
        "Lean CLAY, low plasticity, grey mottled orange, stiff, occasional silt partings",
        "Poorly graded SAND, medium grained, tan, wet, loose to medium dense, rounded",
        "Well graded GRAVEL with sand, subangular, grey, wet, dense, cobbles noted"};

    ClearBoringArrays();
    docstate().DataFilePath = templatePath;
    if (!OpenBoringFile2())
        return false;
    BoringTables& b = bor();
    const int layers = std::min(log.layers, BoringTables::LithCapacity - 1);
    std::mt19937 rng(static_cast<unsigned>(log.seed));
    const bool varied = log.descriptionWords > 0;
    // Layer tops; the last entry is the bottom of the log.
    std::vector<double> tops{0.0};
    for (int i = 1; i <= layers; ++i) {
        // Varied thicknesses in half feet.
        const double feet = varied ? std::max(0.5, std::round(log.layerFeet * (0.4 + 0.2 * (rng() % 19))) / 2)
                                   : log.layerFeet;
        tops.push_back(tops.back() + feet);
    }
    b.ScaleSettings[0] = "0";
    b.ScaleSettings[1] = Str(tops.back());
    b.ScaleSettings[4] = Str(log.pageFeet);
    b.LithLayerCount = static_cast<int16_t>(layers);
    for (int i = 1; i <= layers; ++i) {
        auto& row = b.LithLayers[i];
        row = {};
        const int k = (i + log.seed) % static_cast<int>(fills.size());
        row[LithField::Top] = Str(tops[static_cast<size_t>(i - 1)]);
        row[LithField::Fill] = fills[k];
        row[LithField::FillLabel] = fills[k];
        row[LithField::LineType] = "solid";
        row[LithField::ContactType] = "flat";
        const std::string label = "Layer " + std::to_string(i) + ": ";
        if (varied)
            row[LithField::Description] =
                label + generatedDescription(rng, log.descriptionWords / 2
                                                      + static_cast<int>(rng() % static_cast<unsigned>(
                                                          log.descriptionWords * 3 / 2 + 1)));
        else
            row[LithField::Description] = label + soils[(i + log.seed) % soils.size()]
                                          + "; no odour, no staining observed while drilling " + "boring "
                                          + std::to_string(log.seed) + ".";
    }
    // A sample in each layer; in every other one in a real-like log.
    const int step = varied ? 2 : 1;
    const int samples = std::min((layers + step - 1) / step, BoringTables::SampleCapacity);
    b.SampleCount = static_cast<int16_t>(samples);
    for (int i = 1; i <= samples; ++i) {
        const double top = tops[static_cast<size_t>((i - 1) * step)] + 0.5;
        b.SampleTable[i] = {"", Str(top), Str(top + 1.5), i % 2 ? "SPT" : "SHELBY", "4,6,9",
                            "S-" + std::to_string(i)};
    }
    if (!log.name.empty())
        b.BoringName = log.name;
    docstate().DataFilePath = path;
    return SaveBoringFile();
}

std::vector<std::string> writeRealLikeLogs(const std::string& templatePath, const std::string& folder, int count,
                                           int firstSeed)
{
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "RL-%03d.bor", i);
        paths.push_back(folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name);
        GeneratedLog log = realLikeLog(firstSeed + i - 1);
        log.name = std::string(name).substr(0, std::strlen(name) - 4); // without ".bor"
        if (!writeGeneratedLog(templatePath, paths.back(), log))
            return {};
    }
    return paths;
}

} // namespace corvalis::test
