#pragma once
// The words of an exchange run: the import's questions before it writes anything and
// its one summary at the end; the export's list of files left out. A summary is a
// short headline and details one to a line, which the user scrolls through and, for
// the import, keeps as a plain-text log beside the .BOR files.
#include "gis/document/NotCarried.h"

#include <string>
#include <vector>

namespace corvalis::gis {

struct ImportSummary {
    int filesWritten = 0;                 // distinct .BOR files written
    int imported = 0;                     // borings written (one may replace another)
    std::vector<std::string> replaced;    // "B-1.bor, a file already in the folder."
    std::vector<std::string> keptBoth;    // "B-1 (p.txt, line 9) was imported as B-1 (2), in B-1 (2).bor."
    std::vector<std::string> skipped;     // a boring or file and why it was not imported
    std::vector<std::string> cut;         // a boring whose file ends in the middle of its block
    std::vector<std::string> limits;      // "B-5 has more than 100 Layers"
    std::vector<std::string> text;        // per file: lines of each encoding, characters made "?"
    std::vector<std::string> scales;      // depth scales set for the borings' own units
    std::vector<std::string> checks;      // what the check before a Save says of a boring
    std::vector<std::string> unprinted;   // Boring Information rows the logs' header does not print
    std::vector<std::string> names;       // files written under names other computers cannot open
    int characters = 0;                   // characters that became "?", all files
    std::string unsynced;                 // why the folder could not be synced, if so
};

// A summary as shown: the headline, and the details (empty when there are none).
struct SummaryText {
    std::string headline;
    std::vector<std::string> details;
};

// " 1198 TarnBore .BOR files created" and, when there is more to say, the counts
// (imported, replaced, kept both, skipped, cut short, limits met, characters made
// "?"); the details list each group under its heading, every entry named.
SummaryText importSummary(const ImportSummary& summary);

// The question asked once for a run in which borings would replace files; clashes
// names each file and why it is taken (a link by the file it leads to). Yes replaces,
// No (the default) keeps both, Cancel imports nothing.
std::string clashQuestion(const std::vector<std::string>& clashes);

// The question asked once for a run whose borings give their depths in other units
// than the template's depth scale: count borings in dataUnits ("metres"), the template
// (its file name) in templateUnits, with its scale text. Yes sets their depth scales
// for their own units, No keeps the template's, Cancel imports nothing.
std::string unitsQuestion(int count, const std::string& dataUnits, const std::string& templateName,
                          const std::string& templateUnits, const std::string& scaleText);

// After a headline: the count of files left out and each file with the reason
// (details); the headline alone when none was.
SummaryText leftOut(const std::string& headline, const std::vector<std::string>& files);

struct ExportSummary {
    std::string path;                 // the exchange file written
    int written = 0;                  // borings written into it
    std::vector<std::string> leftOut; // each file that could not be read, and why
    struct Boring {
        std::string file;                // its .BOR file, without folder
        std::vector<UncarriedItem> items;
    };
    std::vector<Boring> uncarried;    // each boring that holds what the file does not carry
};

// "Export File Created", the file and the borings written; what the exchange file does
// not carry, counted by kind, and that an import takes each log's set-up from its
// template. The details name each file left out and each boring with all it holds that
// the file does not carry, on one line.
SummaryText exportSummary(const ExportSummary& summary);

} // namespace corvalis::gis
