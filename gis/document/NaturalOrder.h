#pragma once
// The order in which people sort names of borings and files: case does not count, and
// a run of digits counts by its value, so "B6" comes before "B10" and "B10" before
// "B102".
#include <string_view>

namespace corvalis::gis {

// Below zero when a sorts before b, zero when they are the same text, above zero after.
// Names that differ only in case or in leading zeros are ordered by their bytes.
int naturalCompare(std::string_view a, std::string_view b);

inline bool naturalLess(std::string_view a, std::string_view b) { return naturalCompare(a, b) < 0; }

} // namespace corvalis::gis
