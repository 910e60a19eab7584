#pragma once
// Import of boring data: every boring block of the chosen exchange files becomes one
// .BOR file in the chosen folder. Tables of their own are the working area (the open
// document stays untouched): per boring they start cleared, with the template's
// set-up when a template is given (never a value of its own boring: the file gives
// those), the block's sections fill them and writeBoring writes them.
#include <string>
#include <vector>

namespace corvalis {
struct BoringTables;
}

namespace corvalis::gis {

inline constexpr int ImportHelpContext = 1018;

// Begin: checks the template, the selection and that the output folder can take
// files, then reads the files in order. A boring that cannot be imported (a name that
// cannot be a file name, a depth no .BOR file holds, remarks past their table) or a
// file that cannot be read is skipped and the run goes on. When borings would replace
// files (already in the folder, or written earlier in the run) the user is asked once:
// replace, keep both under a new name, or import nothing. Each file is written whole;
// the folder is synced once at the end. The run ends with one summary (files created,
// borings imported, replaced, kept, skipped with reasons, limits met, characters that
// became "?"). Every message goes through the message seam. folderText is the output
// folder as typed (a separator is added). Returns the number of distinct .BOR files
// written, -1 when the run was refused or cancelled.
int importExchangeFiles(const std::string& templatePath, const std::string& folderText,
                        const std::vector<std::string>& files);
// The same with work as the working area (it holds the last boring afterwards).
int importExchangeFiles(BoringTables& work, const std::string& templatePath, const std::string& folderText,
                        const std::vector<std::string>& files);

} // namespace corvalis::gis
