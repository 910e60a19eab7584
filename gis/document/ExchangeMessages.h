#pragma once
// The words of an exchange run: the import's one question before borings replace
// files and its one summary at the end; the export's list of files left out.
#include <string>
#include <vector>

namespace corvalis::gis {

struct ImportSummary {
    int filesWritten = 0;                 // distinct .BOR files written
    int imported = 0;                     // borings written (one may replace another)
    std::vector<std::string> replaced;    // "B-1.bor, a file already in the folder."
    std::vector<std::string> keptBoth;    // "B-1 was written as B-1 (2).bor."
    std::vector<std::string> skipped;     // a boring or file and why it was not imported
    std::vector<std::string> limits;      // "B-5 has more than 100 Layers"
    std::vector<std::string> text;        // characters that became "?", per file
    std::string unsynced;                 // why the folder could not be synced, if so
};

// " 1198 TarnBore .BOR files created", then, when there is more to say, the counts and
// the lists of what was replaced, kept under a new name, skipped (with reasons), cut
// at a limit or changed in its text. Long lists name their first entries and the count
// of the rest.
std::string importSummaryText(const ImportSummary& summary);

// The question asked once for a run in which borings would replace files; clashes
// names each file and why it is taken. Yes replaces, No keeps both, Cancel imports nothing.
std::string clashQuestion(const std::vector<std::string>& clashes);

// After "Export File Created": the count of files left out and each file with the
// reason; empty when none was.
std::string leftOutText(const std::vector<std::string>& leftOut);

} // namespace corvalis::gis
