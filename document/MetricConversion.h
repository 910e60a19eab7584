#pragma once
// Feet to metres: turns the open boring document's depths and elevations into metres
// in place, written as short decimal texts, and resets the depth scale for metres.
#include <string>
#include <vector>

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

// The texts of the open boring that still name feet after the conversion (a depth
// followed by "ft", "feet", "foot" or a foot mark, or the unit standing alone), each
// with where it is printed and the words around the unit: Boring Information rows,
// descriptions, remarks, general notes, well-construction items and notes, column and
// parameter headings, the client block and the custom header's texts.
struct FeetText {
    std::string where;   // "Boring Information row 10 (Total Depth)", "description of the layer at 12.19"
    std::string words;   // the words about the unit
};
std::vector<FeetText> textsNamingFeet();

// The confirmation after a conversion: the depths are in meters, and the texts that
// still name feet are listed, so that they can be edited; "" when none does.
std::string feetTextsMessage(const std::vector<FeetText>& texts);

} // namespace corvalis
