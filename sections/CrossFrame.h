#pragma once
// The parts of a cross section that do not depend on the borings: page frame, title
// band (client block, logo, title block, legend, page stamp), plot box with its
// elevation and distance scales and the axis labels. Sets the two scale factors and
// the progress total of the build. Reports its own errors.
#include "sections/SectionBounds.h"

#include <string>

namespace corvalis {

// The plot box and the band above it up to the frame, canvas units: where the
// borings, fills, boxes and labels of the section stand. Moves the origin to the
// plot box's top-left corner.
SectionArea crossplotarea();

// Sets the ranges, increments and scale factors of the open cross section from its
// scales and page (the document keeps what was entered). A range of no length, one
// upside down or backwards and an increment of 0 are replaced by ones that draw, and
// the returned message says by what; it is empty when the scales draw as entered.
// Only a page too small for any section is refused: then drawable is false and the
// message says why.
std::string crossscalefactors(bool* drawable = nullptr);
// Leaves out the borings whose distance lies outside the section's distance scale (as
// entered, or placed from the GIS table): drawn, their column and label would stand past
// the frame or be moved over another boring's. The sentence naming each with its
// distance; "" when none.
std::string leaveOutBeyondScale();

// Draws nothing but the message when crossscalefactors() refuses the page.
void drawcrossframe();

} // namespace corvalis
