/*
 * Reads a depth unit from a boring-information row or from a depth scale's text, names a unit in
 * words, and rewrites a template's depth-scale settings for a unit. The functions share no state,
 * and any of them can be called in any order.
 */
#include "gis/document/DepthUnits.h"

#include "base/Runtime.h"

#include <cctype>

namespace corvalis::gis {

const char* unitWords(DepthUnit unit)
{
    switch (unit) {
    case DepthUnit::Feet: return "feet";
    case DepthUnit::Metres: return "metres";
    default: return "unknown units";
    }
}

DepthUnit unitOfRow(std::string_view prompt, std::string_view text)
{
    // Prompt and text are both trimmed and upper-cased, so "depth units" matches. A trailing full
    // stop is dropped from the text, so "ft." reads as Feet.
    const std::string p = UCase(Trim(prompt));
    const bool unitRow = p == "UNITS" || p == "UNIT" ||
                         (p.find("DEPTH") != std::string::npos && p.find("UNIT") != std::string::npos);
    if (!unitRow)
        return DepthUnit::Unknown;
    std::string t = UCase(Trim(text));
    if (!t.empty() && t.back() == '.')
        t.pop_back();
    for (const char* metres : {"M", "METRE", "METRES", "METER", "METERS"})
        if (t == metres)
            return DepthUnit::Metres;
    for (const char* feet : {"FT", "FOOT", "FEET", "'"})
        if (t == feet)
            return DepthUnit::Feet;
    return DepthUnit::Unknown;
}

DepthUnit unitOfScale(std::string_view scaleText)
{
    const std::string title = UCase(scaleText);
    // Metres are tested before feet, so a text that names both units reads as metres. For example,
    // "DEPTH IN METERS" stops at "MET".
    if (title.find("MET") != std::string::npos)
        return DepthUnit::Metres;
    if (title.find("FEET") != std::string::npos || title.find("FT") != std::string::npos)
        return DepthUnit::Feet;
    // "m" as a word of its own: "Elevation (m AOD)", "Depth (m)".
    const auto letter = [&](size_t i) { return i < title.size() && std::isalpha(static_cast<unsigned char>(title[i])); };
    // For example, in "DEPTH (M)" the M at index 7 has "(" before it and ")" after it, so the text
    // reads as Metres.
    for (size_t at = title.find('M'); at != std::string::npos; at = title.find('M', at + 1))
        if ((at == 0 || !letter(at - 1)) && !letter(at + 1))
            return DepthUnit::Metres;
    return DepthUnit::Unknown;
}

void setScaleUnit(std::array<std::string, 11>& scale, DepthUnit unit)
{
    // Unknown leaves every setting as it was.
    if (unit == DepthUnit::Unknown)
        return;
    const bool metres = unit == DepthUnit::Metres;
    scale[2] = metres ? "1" : "5";
    scale[4] = metres ? MetresAPage : "";
    scale[6] = metres ? "Depth in Meters" : "Depth In Feet";
}

} // namespace corvalis::gis
