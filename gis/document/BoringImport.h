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
// files, then reads the files in order (any line ends, UTF-8 or Windows-1252 line by
// line). A boring that cannot be imported (a name that cannot be a file name, a depth
// no .BOR file holds, remarks past their table) or a file that cannot be read is
// skipped and the run goes on. Before anything is written the user is asked once when
// borings give their depths in other units than the template's depth scale (their
// logs get a scale in their own units, or keep the template's, or nothing is
// imported), and once when borings would replace files (already in the folder, or
// written earlier in the run): replace, keep both (the copy takes a new name, "B-1
// (2)", in its file as well), or import nothing. A file another program makes in the
// folder while the question is open or the run goes on is never replaced, whatever the
// answer: it keeps its bytes, the boring takes a new name beside it, and both are
// listed. Each file is written whole; the folder
// is synced once at the end. The run ends with one summary: a headline with the
// counts, and details that name every boring replaced, kept under a new name, skipped
// (with the reason), cut short by the end of its file or at a limit, and the text
// that became "?"; the details are also kept as a log beside the .BOR files. Every
// message goes through the message seam. folderText is the output folder as typed (a
// separator is added). Returns the number of distinct .BOR files written, -1 when the
// run was refused or cancelled.
int importExchangeFiles(const std::string& templatePath, const std::string& folderText,
                        const std::vector<std::string>& files);
// The same with work as the working area (it holds the last boring afterwards).
int importExchangeFiles(BoringTables& work, const std::string& templatePath, const std::string& folderText,
                        const std::vector<std::string>& files);

} // namespace corvalis::gis
