#pragma once
// The parts of a cross section that do not depend on the borings: page frame, title
// band (client block, logo, title block, legend, page stamp), plot box with its
// elevation and distance scales and the axis labels. Sets the two scale factors and
// the progress total of the build. Reports its own errors.
namespace corvalis {

void drawcrossframe();

} // namespace corvalis
