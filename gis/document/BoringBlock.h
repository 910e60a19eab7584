#pragma once
// One boring block of an exchange file read into boring tables: the lines after the
// block's name line, up to the next block, section by section.
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {
struct BoringTables;
}

namespace corvalis::gis {

// Rows of a section occurrence past its table's limit: they went one after another
// into the table's last row, which keeps the last of them.
struct LimitMet {
    std::string words;     // after the boring's name: " has more than 5 Client Items"
    int item = 0;          // the row of the table they went into
    size_t firstLost = 0;  // line (index) of the first row written over: the one the item held first
    size_t kept = 0;       // line (index) of the row the item keeps
    int lost = 0;          // rows written over
};

// Fills tables (cleared, or holding a template's set-up, with BoringName set) from the
// cleaned lines begin..end of a block. A section whose rows pass its limit keeps its
// last row overwritten and adds one LimitMet to limits (one for each of the well
// diagram's outer and inner rows). Error 9 when the remarks pass the end of their table.
void readBoringBlock(const std::vector<std::string_view>& lines, size_t begin, size_t end, BoringTables& tables,
                     std::vector<LimitMet>& limits);

} // namespace corvalis::gis
