#pragma once
// Feet to metres: turns the open boring document's depths and elevations into metres
// in place, written as short decimal texts, and resets the depth scale for metres.
#include <string>

namespace corvalis {

// A value in feet as metres: the lenient value x 0.3048006 in single precision,
// formatted "#####.##" without a final point; a value that rounds to zero is "0". A
// text holding no number ("", "N/A") stays as it is. A value too large for single
// precision shows " in cv2m." and gives "".
std::string cv2m(const std::string& text);

// Converts every depth of the boring document and re-wraps the descriptions.
// False when an error ended it (reported; what was converted stays converted).
bool convertfeet2meters();

// The depth lines inside one description (a line of "-" and a number other than 0,
// which the description column skips to) converted; the rest of the text unchanged.
std::string convertDescriptionDepths(const std::string& description);

} // namespace corvalis
