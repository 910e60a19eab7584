#include "gis/document/ExchangeMessages.h"

namespace corvalis::gis {
namespace {

constexpr size_t ListedMax = 20; // entries a list names before it counts the rest

// The entries, one indented line each.
void entries(std::string& text, const std::vector<std::string>& all)
{
    for (size_t i = 0; i < all.size() && i < ListedMax; ++i)
        text += "\n    " + all[i];
    if (all.size() > ListedMax)
        text += "\n    ... and " + std::to_string(all.size() - ListedMax) + " more.";
}

void list(std::string& text, const char* heading, const std::vector<std::string>& all)
{
    if (all.empty())
        return;
    text += '\n';
    text += heading;
    entries(text, all);
}

} // namespace

std::string importSummaryText(const ImportSummary& s)
{
    std::string text = " " + std::to_string(s.filesWritten) + " TarnBore .BOR files created";
    const bool more = !s.replaced.empty() || !s.keptBoth.empty() || !s.skipped.empty() || !s.limits.empty() ||
                      !s.text.empty() || !s.unsynced.empty();
    if (!more)
        return text;
    text += "\nImported: " + std::to_string(s.imported) + (s.imported == 1 ? " boring." : " borings.");
    if (!s.replaced.empty())
        text += "  Replaced: " + std::to_string(s.replaced.size()) + ".";
    if (!s.keptBoth.empty())
        text += "  Kept both: " + std::to_string(s.keptBoth.size()) + ".";
    if (!s.skipped.empty())
        text += "  Skipped: " + std::to_string(s.skipped.size()) + ".";
    list(text, "Replaced:", s.replaced);
    list(text, "Kept both, under a new name:", s.keptBoth);
    list(text, "Skipped:", s.skipped);
    list(text, "Cut at a limit:", s.limits);
    list(text, "Text:", s.text);
    if (!s.unsynced.empty())
        text += "\nThe files were written but could not be flushed to the disk:\n    " + s.unsynced;
    return text;
}

std::string clashQuestion(const std::vector<std::string>& clashes)
{
    std::string text = std::to_string(clashes.size()) +
                       (clashes.size() == 1 ? " boring would replace a file of the same name:"
                                            : " borings would replace files of the same name:");
    entries(text, clashes);
    text += "\nYes: replace them."
            "\nNo: keep both: such a boring is written under a new name, as \"B-1 (2).bor\"."
            "\nCancel: import nothing.";
    return text;
}

std::string leftOutText(const std::vector<std::string>& leftOut)
{
    if (leftOut.empty())
        return {};
    std::string text = "\n" + std::to_string(leftOut.size()) +
                       (leftOut.size() == 1 ? " file could not be read and was left out:"
                                            : " files could not be read and were left out:");
    entries(text, leftOut);
    return text;
}

} // namespace corvalis::gis
