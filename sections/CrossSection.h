#pragma once
// The cross-section driver and its settings reader. tsectstart builds the whole
// drawing of the open cross-section document (sectiondocs()) on the main canvas.
#include <string>

namespace corvalis {

// Builds the cross section: settings, GIS table, new page, frame, GIS fills or
// borings and layer fills, water levels, parameter boxes; then zoom and (during a
// batch print) print. Reports its own errors.
void tsectstart();

// The page of a cross section's page option (CrossOptions 2): "T" 17 x 11 in., "w,h" a
// custom page, anything else 11 x 8.5 in.; returns the page size code "T", "C" or "L".
// A number too large raises error 6.
std::string crossPageSize(const std::string& option, float& width, float& height);

// Fills the section drawing state from the document tables and writes the scale and
// option defaults back into them. Reports its own errors; the values set before a
// failure stay.
void getcrossdata();

// Parameter box k (1 or 2) from its code ("GPn", "GPGn", "Pn", "PGn"): kind 1..4 and
// number into CrossParamTypes(k) / CrossParamNumbers(k); any other code gives 0, 0.
void getparamtype(const std::string& code, int k);

// Empties the progress window's row of "+" marks.
void clearprogresslabel();

} // namespace corvalis
