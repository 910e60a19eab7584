#pragma once
// Fill patterns as DXF hatches: each design of FillDesigns.h recorded as hatch pattern
// lines, so that a CAD file shows the same sand dots, clay dashes and gravel rings as
// the bitmaps; and the DXF layers of our drawings, named for what they hold.
#include <string>

#include "platform/canvas/dxf/DxfFile.h"

namespace corvalis {

// The hatch of a pattern name ("SW", "sw.bmp", "SW_sc.bmp"); nullptr when no design
// has that name. Each pattern is recorded once.
const canvas::HatchPattern* fillHatch(const std::string& patternName);

// The missing-pattern marker as a hatch: red diagonals both ways on light grey, as the
// page draws a pattern whose file is missing.
const canvas::HatchPattern* missingPatternHatch();

// Where the pattern fills of a drawing are drawn in a DXF otherwise than on the page, in
// words ("" where nowhere): a pattern whose bitmap in the fill folder is the user's own
// (the DXF draws the program's design of that name), one of no design of the program
// (the DXF holds the shape's outline and colour), and, when `missingFollowed` is false
// (the enhanced DXF, drawn from the program's patterns), one the page shows missing.
std::string dxfFillsNote(const canvas::Drawing& drawing, bool missingFollowed);

// The layer of an object, named for what it holds: a pattern fill by its pattern
// ("LITHOLOGY", "SAMPLES", "WELL", "CUTTINGS", "SOIL TABLE"); else by its group
// ("SAMPLES", "LEGEND", "DEPTH SCALE", ..., other groups by their own name); else
// "TEXT", "FILLS" or "LINES".
std::string dxfLayerFor(const canvas::Object& object);

// The export options of our drawings: pattern fills as hatches (by their "Fill"
// attribute, else their picture's name; the missing-pattern marker where the page shows
// the pattern missing), layers by dxfLayerFor.
canvas::DxfExportOptions dxfExportOptions();

// The import options of drawings: a pattern hatch named for one of our designs (as our
// export writes them) comes back as that pattern fill, recoloured on its background,
// with the "Fill" and "Color" attributes that printing reads.
canvas::DxfImportOptions dxfImportOptions();

} // namespace corvalis
