#pragma once
// Feet to metres: turns the open boring document's depths and elevations into metres
// in place, written as short decimal texts, and resets the depth scale for metres.
#include <string>

namespace corvalis {

// A value in feet as metres: "" stays "", "0" (blanks around it allowed) stays "0";
// otherwise the lenient value x 0.3048006 in single precision, formatted
// "#####.##" without a final point. A value too large for single precision shows
// " in cv2m." and gives "".
std::string cv2m(const std::string& text);

// Converts every depth of the boring document and re-wraps the descriptions.
// False when an error ended it (reported; what was converted stays converted).
bool convertfeet2meters();

// The depth lines inside one description ("-" and a depth after a line break, with
// another line after it) converted; the rest of the text unchanged.
std::string convertDescriptionDepths(const std::string& description);

} // namespace corvalis
