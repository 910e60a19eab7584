#pragma once
// Import of boring data: every boring block of the chosen exchange files becomes one
// .BOR file in the chosen folder. Tables of their own are the working area (the open
// document stays untouched): per boring they start cleared, or as the template's
// set-up when a template is given (its data rows never: the file gives those), the
// block's sections fill them and writeBoring writes them.
#include <string>
#include <vector>

namespace corvalis {
struct BoringTables;
}

namespace corvalis::gis {

inline constexpr int ImportHelpContext = 1018;
inline constexpr int MaxChosenFiles = 200;

// Begin: checks the template, the selection and that the output folder can take
// files, then reads the files in order. Every message (refusals, section limits,
// errors, the final count of files written) goes through the message seam.
// folderText is the output folder as typed (a separator is added). Returns the number
// of .BOR files written when the run reached its end, -1 when it was refused or ended
// early.
int importExchangeFiles(const std::string& templatePath, const std::string& folderText,
                        const std::vector<std::string>& files);
// The same with work as the working area (it holds the last boring afterwards).
int importExchangeFiles(BoringTables& work, const std::string& templatePath, const std::string& folderText,
                        const std::vector<std::string>& files);

} // namespace corvalis::gis
