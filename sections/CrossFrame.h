#pragma once
// The parts of a cross section that do not depend on the borings: page frame, title
// band (client block, logo, title block, legend, page stamp), plot box with its
// elevation and distance scales and the axis labels. Sets the two scale factors and
// the progress total of the build. Reports its own errors.
#include <string>

namespace corvalis {

// Sets the ranges and scale factors of the open cross section from its scales and
// page. Returns the message that says why nothing can be drawn (a zero range, a page
// too small), or the empty text.
std::string crossscalefactors();

// Draws nothing but the message when crossscalefactors() refuses the scales.
void drawcrossframe();

} // namespace corvalis
