/*
 * Converts between the drawing's styles and DXF's. Line styles map to and from linetype names
 * through one static table. Colours map between the drawing's RGB numbers, DXF true colours and
 * the colour indexes of dxflib's dxfColors table, and widths map to and from standard lineweights.
 * An entity's style as read is turned to and from the text kept in its StyleSpecKey attribute, and
 * the anchor heights place text set in DXF's alignments by the drawing's own.
 */
#include "platform/canvas/dxf/DxfStyles.h"

#include <dl_dxf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace corvalis::canvas::dxf {

// Our dash lengths (Renderer.cpp), in inches.
const std::vector<LinetypeEntry>& linetypes()
{
    // Built on first call. Patterns alternate dash (positive) and gap (negative) lengths in
    // inches; DASHED, for example, is a 0.08 in dash then a 0.04 in gap.
    static const std::vector<LinetypeEntry> table = {
        {LineSolid, "CONTINUOUS", "Solid line", {}},
        {LineDash, "DASHED", "Dashed __ __ __", {0.08, -0.04}},
        {LineDot, "DOT", "Dotted . . . .", {0.0133, -0.0267}},
        {LineDashDot, "DASHDOT", "Dash dot __ . __", {0.08, -0.0267, 0.0133, -0.0267}},
        {LineDashDotDot, "DIVIDE", "Divide __ . . __", {0.08, -0.0267, 0.0133, -0.0267, 0.0133, -0.0267}},
        {LineShortDash, "HIDDEN", "Hidden _ _ _ _", {0.05, -0.05}},
    };
    return table;
}

const char* linetypeName(int style)
{
    for (const auto& l : linetypes())
        if (l.style == style)
            return l.name;
    // Any style without an entry is written as CONTINUOUS.
    return "CONTINUOUS";
}

int styleOfLinetype(std::string name)
{
    // Names are matched in upper case, so "dashed" and "Dashed" both give LineDash.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (name.empty() || name == "BYLAYER" || name == "BYBLOCK")
        return -1;
    for (const auto& l : linetypes())
        if (name == l.name)
            return l.style;
    // Other programs' linetypes by their family (DASHED2, CENTERX2, ACAD_ISO02W100 ...).
    static const std::pair<const char*, int> families[] = {
        {"DASHDOT", LineDashDot}, {"CENTER", LineDashDot}, {"DIVIDE", LineDashDotDot},
        {"PHANTOM", LineDashDotDot}, {"HIDDEN", LineShortDash}, {"DASH", LineDash},
        {"DOT", LineDot},           {"BORDER", LineDashDotDot},
    };
    // Prefixes are tried in the table's order, DASHDOT before DASH, so "DASHDOTX2" gives
    // LineDashDot rather than LineDash; a name matching no family is drawn solid.
    for (const auto& [prefix, style] : families)
        if (name.rfind(prefix, 0) == 0)
            return style;
    return LineSolid;
}

// Our RGB number (red in the low byte) as a DXF true colour (red in the high byte).
int trueColor(Rgb rgb)
{
    // Negative numbers are clamped to 0 (black). Pure red, 0x0000FF here, becomes 0xFF0000.
    if (rgb < 0)
        rgb = 0;
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

Rgb fromTrueColor(int c)
{
    // The inverse of trueColor; bits above the low 24 are dropped.
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r + 256 * g + 65536 * b;
}

// The nearest colour index, for readers that ignore true colours. Black and white
// both are index 7 (drawn in the contrasting colour of the background).
int nearestIndex(Rgb rgb)
{
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255))
        return 7;
    int best = 7;
    double bestDist = 1e30;
    // Searches indexes 1 to 255 by squared RGB distance, scaling dxfColors' 0..1 entries to 255;
    // the strict < keeps the lowest index on ties.
    for (int i = 1; i < 256; ++i) {
        const double dr = dxfColors[i][0] * 255 - r, dg = dxfColors[i][1] * 255 - g, db = dxfColors[i][2] * 255 - b;
        const double d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

Rgb indexColor(int index)
{
    // Indexes 0, 7, 256 and anything outside 1..255 all give 0, black.
    if (index <= 0 || index == 7 || index > 255)
        return 0;
    const auto c = [&](int k) { return static_cast<int>(std::lround(dxfColors[index][k] * 255)); };
    return c(0) + 256 * c(1) + 65536 * c(2);
}

// Widths in units as DXF lineweights (1/100 mm, one of the standard values).
int lineweight(int widthUnits)
{
    static const int standard[] = {0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    // Converts units to 1/100 mm (600 units to the inch, 2540 hundredths of a millimetre to the
    // inch), so 6 units give 25.4, nearest standard 25. On a tie the smaller standard value is
    // kept, so 2.5 gives 0.
    const double w = widthUnits / UnitsPerInch * 2540.0;
    int best = 0;
    for (int s : standard)
        if (std::abs(s - w) < std::abs(best - w))
            best = s;
    return best;
}

int widthOfLineweight(int lw)
{
    // Negative lineweights (by layer, by block, default) give 4 units. Otherwise 25 gives 25 /
    // 2540 * 600 = 5.9, rounded to 6.
    if (lw < 0)
        return 4;
    return static_cast<int>(std::lround(lw / 2540.0 * UnitsPerInch));
}

std::string unitsName(int insunits)
{
    switch (insunits) {
    case -1: return "not given";
    case 0: return "unitless";
    case 1: return "inches";
    case 2: return "feet";
    case 3: return "miles";
    case 4: return "millimetres";
    case 5: return "centimetres";
    case 6: return "metres";
    case 7: return "kilometres";
    default: return "unit code " + std::to_string(insunits);
    }
}

std::string encodeStyleSpec(const StyleSpec& asRead)
{
    std::string upper = asRead.linetype;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // A spec whose colour, fill, lineweight and linetype all follow the layer is stored as "", the
    // same as having no attribute; the linetype is compared in upper case.
    if (asRead.color == 256 && asRead.fill == 256 && asRead.lineweight == -1 && (upper.empty() || upper == "BYLAYER"))
        return {};
    // An empty linetype is written as BYLAYER, so decoding always finds text after the third
    // blank.
    return std::to_string(asRead.color) + " " + std::to_string(asRead.fill) + " " + std::to_string(asRead.lineweight) + " "
           + (asRead.linetype.empty() ? std::string("BYLAYER") : asRead.linetype);
}

StyleSpec decodeStyleSpec(const std::string& text)
{
    StyleSpec asRead;
    // Text with fewer than three blanks decodes to the all-by-layer default, never to a partial
    // spec; each number is read with atoi, so a non-number reads as 0.
    if (text.empty())
        return asRead;
    // Three numbers, then the linetype's name to the end (it may hold blanks).
    size_t at = 0;
    int* fields[] = {&asRead.color, &asRead.fill, &asRead.lineweight};
    for (int* field : fields) {
        const size_t blank = text.find(' ', at);
        if (blank == std::string::npos)
            return StyleSpec{};
        *field = std::atoi(text.substr(at, blank - at).c_str());
        at = blank + 1;
    }
    // Everything after the third blank is the name, so "1 256 -1 ISO dash" keeps the linetype "ISO
    // dash".
    asRead.linetype = text.substr(at);
    return asRead;
}

double ourAnchorAboveBaseline(int vAlign)
{
    // vAlign 1, for example, lies (0.905 - 0.212) / 2 = 0.3465 em above the baseline; 3 and any
    // unknown value mean the baseline itself.
    switch (vAlign) {
    case 0: return AscentPerEm;
    case 1: return (AscentPerEm - DescentPerEm) / 2;
    case 2: return -DescentPerEm;
    default: return 0;
    }
}

double dxfAnchorAboveBaseline(int hJustification, int vJustification)
{
    // 72 = 4 with 73 = 0 is DXF's "middle": 0.519 / 2 = 0.2595 em up. Any other 73 outside 1..3 is
    // the baseline.
    switch (vJustification) {
    case 1: return -DescentPerEm;
    case 2: return CapHeightPerEm / 2;
    case 3: return CapHeightPerEm;
    default: return hJustification == 4 ? XHeightPerEm / 2 : 0;
    }
}

} // namespace corvalis::canvas::dxf
