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

// Fills tables (cleared, or holding a template's set-up, with BoringName set) from the
// cleaned lines begin..end of a block. A section whose rows pass its limit keeps its
// last row overwritten and adds one note (the boring's name and the limit's words) to
// notes. Error 9 when the remarks pass the end of their table.
void readBoringBlock(const std::vector<std::string_view>& lines, size_t begin, size_t end, BoringTables& tables,
                     std::vector<std::string>& notes);

} // namespace corvalis::gis
