#pragma once
// Whether an exchange file ends inside its last boring block: a copy stopped part way,
// a download broken off. A file cut at a line end looks whole line by line, so the
// block is also held against the file's own habits, where it has the export's: a
// writer that closes every section (and the name) with an empty line closes the last
// one too, and the sections every other boring of such a file has are not missing from
// the last one alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis::gis {

// A boring block of a file: its "[Name]" line and the line after its last (indexes
// into the file's cleaned lines).
struct BlockLines {
    size_t header = 0;
    size_t end = 0;
};

struct CutShort {
    bool cut = false;
    bool nothingToImport = false; // the file ends in or before the name line, or before any section
    std::string why;              // "the file ends in line 75 (...), inside its Layers section, ..."
};

// The last of blocks (in file order, the last one reaching the file's end), read
// against the file's lines; lastLineOpen: the file's last line has no line end.
CutShort lastBlockCut(const std::vector<std::string_view>& lines, bool lastLineOpen,
                      const std::vector<BlockLines>& blocks);

// A line as a message quotes it: tabs as blanks, cut after about forty characters.
std::string linePreview(std::string_view line);

} // namespace corvalis::gis
