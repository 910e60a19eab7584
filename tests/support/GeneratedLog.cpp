#include "tests/support/GeneratedLog.h"

#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"

#include <algorithm>
#include <array>

namespace corvalis::test {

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
    const double depth = layers * log.layerFeet;
    b.ScaleSettings[0] = "0";
    b.ScaleSettings[1] = Str(depth);
    b.ScaleSettings[4] = Str(log.pageFeet);
    b.LithLayerCount = static_cast<int16_t>(layers);
    for (int i = 1; i <= layers; ++i) {
        auto& row = b.LithLayers[i];
        row = {};
        const int k = (i + log.seed) % static_cast<int>(fills.size());
        row[LithField::Top] = Str((i - 1) * log.layerFeet);
        row[LithField::Fill] = fills[k];
        row[LithField::FillLabel] = fills[k];
        row[LithField::LineType] = "solid";
        row[LithField::ContactType] = "flat";
        row[LithField::Description] = "Layer " + std::to_string(i) + ": "
            + soils[(i + log.seed) % soils.size()] + "; no odour, no staining observed while drilling "
            + "boring " + std::to_string(log.seed) + ".";
    }
    const int samples = std::min(layers, BoringTables::SampleCapacity);
    b.SampleCount = static_cast<int16_t>(samples);
    for (int i = 1; i <= samples; ++i) {
        const double top = (i - 1) * log.layerFeet + 0.5;
        b.SampleTable[i] = {"", Str(top), Str(top + 1.5), i % 2 ? "SPT" : "SHELBY", "4,6,9",
                            "S-" + std::to_string(i)};
    }
    docstate().DataFilePath = path;
    return SaveBoringFile();
}

} // namespace corvalis::test
