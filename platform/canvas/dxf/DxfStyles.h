#pragma once
// What the DXF reader and writer share: the units, our line styles as DXF linetypes,
// colours as DXF true colours and colour indexes, widths as lineweights.
#include <string>
#include <vector>

#include "platform/canvas/Drawing.h"

namespace corvalis::canvas::dxf {

inline constexpr double UnitsPerInch = 600.0;
// A DXF text height is the height of the capitals; our heights are the font's em size.
// The measures of Arial (and of Liberation Sans, which draws it here), in ems.
inline constexpr double CapHeightPerEm = 0.716;
inline constexpr double AscentPerEm = 0.905;
inline constexpr double DescentPerEm = 0.212;
inline constexpr double XHeightPerEm = 0.519;
// How far above the baseline (ems) a text's anchor lies: for our vertical alignments
// (0 top of the ascent, 1 middle of ascent and descent, 2 bottom of the descent, 3 the
// baseline), and for DXF's (73: 0 baseline, 1 bottom of the descent, 2 middle of the
// capitals, 3 top of the capitals; 72 = 4 "middle": halfway up the small letters).
double ourAnchorAboveBaseline(int vAlign);
double dxfAnchorAboveBaseline(int hJustification, int vJustification);
// Points of an ellipse or arc boundary written as straight edges.
inline constexpr int CurveSegments = 72;

struct LinetypeEntry {
    int style;
    const char* name;
    const char* description;
    std::vector<double> pattern;   // inches: dash > 0, gap < 0, dot 0
};

// Our dash lengths (Renderer.cpp), in inches.
const std::vector<LinetypeEntry>& linetypes();
const char* linetypeName(int style);
// Our style of a linetype name: ours by name, others by the family their name tells
// (CENTER is a dash-dot, PHANTOM a dash-dot-dot, ...); -1 for BYLAYER, BYBLOCK and "".
int styleOfLinetype(std::string name);
// Our RGB number (red in the low byte) as a DXF true colour (red in the high byte).
int trueColor(Rgb rgb);
Rgb fromTrueColor(int c);
// The nearest colour index, for readers that ignore true colours. Black and white
// both are index 7 (drawn in the contrasting colour of the background).
int nearestIndex(Rgb rgb);
Rgb indexColor(int index);
// Widths in units as DXF lineweights (1/100 mm, one of the standard values), and back.
int lineweight(int widthUnits);
int widthOfLineweight(int lw);

// The units of a $INSUNITS code in words ("millimetres"; -1, none given: "not given").
std::string unitsName(int insunits);

// How a CAD file gave an entity's colours, line weight and linetype, kept on the object
// made of it (the attribute StyleSpecKey) so that a DXF written back gives them the same
// way while the object keeps them: colour indexes (256 by layer, 0 by block, 1-255 an
// index, -1 a true colour of its own) of its lines or text and of its fill, the line
// weight (-1 by layer, -2 by block, -3 the default, else 1/100 mm) and the linetype's
// name ("BYLAYER", "BYBLOCK" or a name of the linetype table).
struct StyleSpec {
    int color = 256;
    int fill = 256;
    int lineweight = -1;
    std::string linetype = "BYLAYER";
    bool operator==(const StyleSpec&) const = default;
};
inline constexpr const char* StyleSpecKey = "DxfStyle";
// "1 256 -1 DASHED2"; "" when everything is by layer (an object without the attribute).
std::string encodeStyleSpec(const StyleSpec& asRead);
StyleSpec decodeStyleSpec(const std::string& text);

} // namespace corvalis::canvas::dxf
