#pragma once
// The fence diagram: up to 15 borings of one site stood as columns on an oblique plan
// grid, with panels between pairs of borings filled layer by layer. The working state
// lives in sectionstate() (sections/SectionState.h): plan positions, panels, scales,
// and the per-boring layer tables that the panel fills read.
//
// Page positions are inches from the paper's lower-left corner, y upward; plan
// coordinates are in the site's own units.

#include "sections/SectionBounds.h"

#include <string>

namespace corvalis {

// Draws the whole fence diagram of the open fence document as a new canvas page
// (frame, grid, borings, panels), zooms, and prints the page during a batch print.
// Reports its own errors.
void tpanelstart();

// Fills the fence drawing state from the fence document (rows 1..15, panels 1..20,
// scales, report information) and sets the page size. Reports its own errors.
void getfencedata();

// Applies the scale defaults and sets the plan and vertical ranges. A range of no
// length, one upside down or backwards and an increment of 0 are replaced by ones that
// draw (the boring positions follow a new start), and the returned message says by
// what; it is empty when the scales draw as entered. The document keeps its values.
std::string fencescales();

// Page frame, title band (logo, title block, legend, stamp), plan grid with its
// numbers and labels, north arrow; applies the scale defaults and the plan rotation
// to FenceX/FenceY. Follows getfencedata and NewDrawing. Reports its own errors.
void drawfenceframe();

// The fence's part of the frame, above the title band (canvas units): what its grid,
// borings, panels and labels keep to.
SectionArea fenceplotarea();

// Reads each fence boring's file and draws its column, label, layer contacts, water
// level and the vertical scale(s); draws the title band's client block after the
// first file. Follows drawfenceframe. Reports its own errors.
void drawfenceborings();

} // namespace corvalis
