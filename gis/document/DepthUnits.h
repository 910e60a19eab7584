#pragma once
// The units a boring's depths are given in: what an exchange file's depth-unit row
// says, what a template's depth scale is labelled in, and the depth scale of a log in
// either unit.
#include <array>
#include <string>
#include <string_view>

namespace corvalis::gis {

enum class DepthUnit { Unknown, Feet, Metres };

// "feet", "metres".
const char* unitWords(DepthUnit unit);

// The unit a boring-information row gives, by its prompt ("Depth Units", "Units",
// "Depth unit") and its text ("m", "metres", "meters", "ft", "feet"); Unknown for any
// other row.
DepthUnit unitOfRow(std::string_view prompt, std::string_view text);

// The unit of a depth scale by its text ("Depth In Feet", "Depth in Meters", "ft",
// "Elevation (m AOD)"):
// the words the log's messages use for depths.
DepthUnit unitOfScale(std::string_view scaleText);

// The page break of a log in metres: descriptions of real borings fit at 10 m a page,
// as consultants draw them; on one page of 16 m or more they do not.
inline constexpr const char* MetresAPage = "10";

// Depth-scale settings (ScaleSettings 0..10) made for a log in unit: the scale text,
// a scale number every 1 m or 5 ft, in metres 10 m a page, in feet one page (no page
// break); the others stay.
void setScaleUnit(std::array<std::string, 11>& scale, DepthUnit unit);

} // namespace corvalis::gis
