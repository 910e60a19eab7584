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

// The layer of an object, named for what it holds: a pattern fill by its pattern
// ("LITHOLOGY", "SAMPLES", "WELL", "CUTTINGS", "SOIL TABLE"); else by its group
// ("SAMPLES", "LEGEND", "DEPTH SCALE", ..., other groups by their own name); else
// "TEXT", "FILLS" or "LINES".
std::string dxfLayerFor(const canvas::Object& object);

// The export options of our drawings: pattern fills as hatches (by their "Fill"
// attribute, else their picture's name), layers by dxfLayerFor.
canvas::DxfExportOptions dxfExportOptions();

// The import options of drawings: a pattern hatch named for one of our designs (as our
// export writes them) comes back as that pattern fill, recoloured on its background,
// with the "Fill" and "Color" attributes that printing reads.
canvas::DxfImportOptions dxfImportOptions();

} // namespace corvalis
