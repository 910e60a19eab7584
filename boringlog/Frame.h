#pragma once
#include <array>
#include <string>
// The fixed part of a boring-log page: frame, header and footer lines, page stamp,
// header slots with their title blocks, draft label. The depth scales (drawscale,
// drawscalemetric) are declared with the other columns in Columns.h.

namespace corvalis {

struct BoringTables;

// Draws the frame and header of the page and sets HeaderHeight, BodyHeight, the slot
// corners, TitleOffsetX, TitleItemCount and the frame origin (slot 33). Leaves the
// current point at the left end of the first column's data-top line. Reports its own
// errors.
void drawframe();

// Whether paper width x height inches (as the page layout gives it) holds the frame
// of a page with this code at the set-up margins; where it does not, width and height
// become the least paper that does (at least the page code's standard paper).
bool paperHoldsFrame(const std::string& pageCode, float& width, float& height);

// The frame's left and right edges, canvas units, on the page drawn last.
float frameRightEdge();

// Header height and the height of the log body below it (the frame less the header
// and, on a portrait page that uses it, the footer strip) on page `page` of the open
// boring, in inches.
float headerHeightOfPage(int page);
float bodyHeightOfPage(int page);

// The length of the depth scale on page `page` of a boring's log, in inches, from its
// document alone (page layout, header heights, scale length), as the depth scale of
// that page draws it.
float scaleLengthOfPage(const BoringTables& boring, int page);

// Slot corner of header slot i (1..12) on a page with this code, relative to the
// frame's top-left corner (y negative downward); false when the page has no such slot.
bool headerSlotCorner(char pageCode, int slot, float& x, float& y);

// The Boring Information rows (1..30) that the header of the open boring prints on
// its first or a later page, by the blocks its slots hold: element r is true when
// row r is printed.
std::array<bool, 31> borInfoRowsPrinted();

// The rows the blocks of the open boring's layout show where their slots are drawn,
// whatever the header's height: the rows outside them have no place on its log (the
// Boring Information dialog shades them).
std::array<bool, 31> borInfoRowsOfLayout();

// The same for a boring's tables, open or not, by the page layout and header heights
// they hold, on any page of its log.
std::array<bool, 31> borInfoRowsPrinted(const BoringTables& boring);

} // namespace corvalis
