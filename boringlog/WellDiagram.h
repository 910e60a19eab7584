#pragma once
// Helpers of the well diagram (drawgw in Columns.h): annular fills, casing box widths,
// centralizer levels and how far the surface casings reach out at a depth.
#include <string>

namespace corvalis {

// Fill pattern of outer well layer row (1..30): field 6 as stored, else a name taken
// from the material text ("packer", "well_fill", "cent2", ...). "" after an error.
std::string selectfill(int row);
// Width (inches) of an inner-layer box from its width text: a number above 0, or
// L / M / S; anything else gives 0.06.
float getcentsize(const std::string& text);
// Extra half-width that wide inner boxes need.
float getwellsymwidth();
// Centralizer level of a material text such as "Centralizer,2" (2); the label in text
// then loses the comma and the level. 0 and text unchanged otherwise.
int findcenttype(std::string& text);
// How far the surface casings reach out (inches) at depth units below PageTopDepth,
// less 0.1 in per level.
float findscwidth(float depth, int level);

} // namespace corvalis
