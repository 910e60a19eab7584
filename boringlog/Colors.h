#pragma once
// Colour texts as users type them: "R G B" (three whole numbers 0..255 separated by
// single blanks) or a name from the colour table, compared without regard to case.
#include <string>

namespace corvalis {

// RGB value red + 256 * green + 65536 * blue; 0 for an empty text; -1 (no colour)
// for a text without a blank; white (16777215) after a message for a missing value
// or a number out of range. A colour table count above its capacity is error 9.
long getrgbcolor(const std::string& colourText);

} // namespace corvalis
