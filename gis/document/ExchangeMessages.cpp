/*
 * Builds the text of an import or export run from counts and lists gathered elsewhere: the
 * import's clash and units questions, the import summary, a left-out list and the export summary.
 * Small helpers share the layout: entries lists at most twenty names in a question, and group puts
 * a heading over indented entries and skips empty lists. countIn appends a count only when it is
 * above zero. Every function only builds strings, and none keeps state between calls.
 */
#include "gis/document/ExchangeMessages.h"

#include <algorithm>

namespace corvalis::gis {
namespace {

constexpr size_t AskedMax = 20; // entries a question names before it counts the rest

std::string count(size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The entries of a question, one indented line each.
void entries(std::string& text, const std::vector<std::string>& all)
{
    // With 25 entries, this gives twenty lines, then "... and 5 more.".
    for (size_t i = 0; i < all.size() && i < AskedMax; ++i)
        text += "\n    " + all[i];
    if (all.size() > AskedMax)
        text += "\n    ... and " + std::to_string(all.size() - AskedMax) + " more.";
}

// A group of the details: its heading, then every entry indented.
void group(std::vector<std::string>& details, const char* heading, const std::vector<std::string>& all)
{
    // An empty list adds no heading, so details stay empty when nothing was listed.
    if (all.empty())
        return;
    details.emplace_back(heading);
    for (const std::string& entry : all)
        details.push_back("    " + entry);
}

void countIn(std::string& line, const char* what, size_t n)
{
    if (n > 0)
        line += "  " + std::string(what) + std::to_string(n) + ".";
}

} // namespace

SummaryText importSummary(const ImportSummary& s)
{
    SummaryText out;
    out.headline = " " + std::to_string(s.filesWritten) + " TarnBore .BOR files created";
    group(out.details, "Replaced:", s.replaced);
    group(out.details, "Kept both, under a new name:", s.keptBoth);
    group(out.details, "Skipped:", s.skipped);
    group(out.details, "Cut short:", s.cut);
    group(out.details, "Cut at a limit:", s.limits);
    group(out.details, "Depth scale:", s.scales);
    group(out.details, "Said by the check before every Save:", s.checks);
    group(out.details, "Not printed on the logs:", s.unprinted);
    group(out.details, "Names other computers cannot open:", s.names);
    group(out.details, "Text:", s.text);
    if (!s.unsynced.empty()) {
        out.details.emplace_back("The files were written but could not be flushed to the disk:");
        out.details.push_back("    " + s.unsynced);
    }
    // With no details, the headline stays the files-written count alone. The counts line is added
    // only after something was listed.
    if (out.details.empty())
        return out;
    // With 3 borings imported and one entry in skipped, the line reads "Imported: 3 borings.
    // Skipped: 1.". Each count is the size of its list, and countIn leaves out zero counts.
    std::string line = "\nImported: " + count(static_cast<size_t>(s.imported), "boring.", "borings.");
    countIn(line, "Replaced: ", s.replaced.size());
    countIn(line, "Kept both: ", s.keptBoth.size());
    countIn(line, "Skipped: ", s.skipped.size());
    countIn(line, "Cut short: ", s.cut.size());
    countIn(line, "Limits met: ", s.limits.size());
    if (s.characters > 0)
        line += "  Characters made \"?\": " + std::to_string(s.characters) + ".";
    out.headline += line;
    return out;
}

std::string clashQuestion(const std::vector<std::string>& clashes)
{
    // One clash takes the singular wording; any other count takes its number and the plural.
    std::string text = clashes.size() == 1 ? "1 boring would replace a file of the same name:"
                                           : std::to_string(clashes.size()) + " borings would replace files of the same name:";
    entries(text, clashes);
    text += "\nYes: replace them."
            "\nNo: keep both: such a boring is imported under a new name, as \"B-1 (2)\" in \"B-1 (2).bor\"."
            "\nCancel: import nothing.";
    return text;
}

std::string unitsQuestion(int n, const std::string& dataUnits, const std::string& templateName,
                          const std::string& templateUnits, const std::string& scaleText)
{
    // count picks the verb to go with the number: 1 gives "1 boring gives its", and 3 gives "3
    // borings give their".
    return count(static_cast<size_t>(n), "boring gives its", "borings give their") + " depths in " + dataUnits +
           ", but the template " + templateName + " draws depths in " + templateUnits + " (its depth scale reads \"" +
           scaleText + "\")." +
           "\nYes: draw " + (n == 1 ? "its log" : "their logs") + " with a depth scale in " + dataUnits + "." +
           "\nNo: keep the template's depth scale." +
           "\nCancel: import nothing (to choose a template in " + dataUnits + ").";
}

SummaryText leftOut(const std::string& headline, const std::vector<std::string>& files)
{
    SummaryText out{headline, {}};
    // When no file was left out, the headline comes back unchanged and there are no details.
    if (files.empty())
        return out;
    out.headline += "\n" + (files.size() == 1 ? std::string("1 file could not be read and was left out:")
                                              : std::to_string(files.size()) +
                                                    " files could not be read and were left out:");
    for (const std::string& file : files)
        out.details.push_back("    " + file);
    return out;
}

SummaryText exportSummary(const ExportSummary& s)
{
    SummaryText out;
    out.headline = "Export File Created\n" + s.path + ": " + count(static_cast<size_t>(s.written), "boring", "borings") +
                   " written";
    if (!s.leftOut.empty())
        out.headline += "; " + count(s.leftOut.size(), "file", "files") + " could not be read and " +
                        (s.leftOut.size() == 1 ? "was" : "were") + " left out";
    out.headline += ".";
    group(out.details, "Left out:", s.leftOut);

    // Each kind with the borings that hold it, in the order of the kinds.
    std::vector<std::pair<Uncarried, size_t>> kinds;
    std::vector<std::string> borings;
    // Each item adds one to its kind's count, so the tally is of items. A boring's items are
    // joined by "; " on its one line.
    for (const ExportSummary::Boring& b : s.uncarried) {
        std::string line = b.file + ": ";
        for (size_t i = 0; i < b.items.size(); ++i) {
            line += (i == 0 ? "" : "; ") + b.items[i].words;
            const Uncarried kind = b.items[i].kind;
            auto at = std::find_if(kinds.begin(), kinds.end(), [kind](const auto& k) { return k.first == kind; });
            if (at == kinds.end())
                kinds.emplace_back(kind, 1);
            else
                ++at->second;
        }
        borings.push_back(line + ".");
    }
    if (!kinds.empty()) {
        // Kinds are gathered in the order first met, then sorted by their enum value. Each kind
        // appears only once, so the count never decides the order.
        std::sort(kinds.begin(), kinds.end());
        out.headline += "\nThe exchange file does not carry ";
        // No separator goes before the first kind, " and " before the last, and ", " between the
        // others. Three kinds read "A of 2 borings, B of 1 boring and C of 3 borings".
        for (size_t i = 0; i < kinds.size(); ++i)
            out.headline += std::string(i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") +
                            std::string(uncarriedWords(kinds[i].first)) + " of " +
                            count(kinds[i].second, "boring", "borings");
        out.headline += ".";
    }
    group(out.details, "Not carried by the exchange file:", borings);
    // This line is added on every export, whatever was written.
    out.headline += "\nEach log's set-up (columns, page, scales, labels, legends, parameter definitions) is not "
                    "carried: an import takes it from its template.";
    return out;
}

} // namespace corvalis::gis
