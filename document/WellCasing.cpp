#include "document/WellCasing.h"

#include "document/BoringTables.h"
#include "base/Runtime.h"

#include <algorithm>

namespace corvalis {

namespace {

bool namesCasing(const std::string& text)
{
    const std::string t = UCase(text);
    return t.find("CASING") != std::string::npos || t.find("RISER") != std::string::npos;
}

} // namespace

CasingTop findCasingTop(const BoringTables& b)
{
    const int count = std::clamp<int>(b.WellInnerLayerCount, 0, BoringTables::WellLayerCapacity);
    CasingTop casing;
    CasingTop highest;
    for (int i = 1; i <= count; ++i) {
        const auto& row = b.WellInnerLayers[static_cast<size_t>(i)];
        // Read as the well diagram reads it: a nested well's "@" start reads as 0.
        const float start = static_cast<float>(Val(row[WellInnerField::Start]));
        if (highest.row == 0 || start < highest.depth)
            highest = {start, i};
        if (namesCasing(row[WellInnerField::Text]) && (casing.row == 0 || start < casing.depth))
            casing = {start, i};
    }
    return casing.row != 0 ? casing : highest;
}

bool waterDepthsTyped(const BoringTables& b)
{
    for (int level = 12; level <= 14; ++level)
        if (!Trim(b.WellInfo[static_cast<size_t>(level)]).empty())
            return true;
    return false;
}

} // namespace corvalis
