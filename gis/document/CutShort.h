#pragma once
// Whether an exchange file ends inside its last boring block: a copy stopped part way,
// a download broken off. A block the export wrote carries its marks (ExchangeFile.h):
// it is whole when its end line is there, however the file ends after it, and cut
// anywhere before. Another writer's file cut at a line end looks whole line by line, so
// the block is held against what its writer always writes: some section after its name;
// a Layers section where it has General Information; in a file of the export's habits
// (every section, and the name, closed by an empty line), the sections every other
// boring of the file has, or, in a file of one boring in the export's order, the
// sections the export writes whenever they are ticked after its last one (unless it
// left out one of them before), the caption row under a section's header and the row
// of water levels under their caption. A
// block that lacks one of these may be cut, and is named so; one whose only fault is
// the empty line that closes its last section, or the line end of its last line, is
// whole, unless that open line shows its cut (a header, a row that lost fields). Remarks
// are free text, which shows no cut: another writer's Remarks section that ends the
// file without its closing empty line may be cut, and is named so.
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
