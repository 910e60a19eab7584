/*
 * Collects, over an import run, the Boring Information rows that hold text the header does not
 * print, then words them once. find looks at one boring and reuses its printed-row flags while the
 * page layout and two header heights stay the same, recomputing them when that key changes. add
 * merges one find result into the run's row-to-prompts map and its list of borings, and text turns
 * the merged result into one sentence. Each UnprintedRows keeps its own cached layout, so results
 * found by several are combined by calling add on one of them.
 */
#include "gis/document/UnprintedRows.h"

#include "base/Runtime.h"
#include "boringlog/Frame.h"
#include "document/BoringTables.h"

#include <algorithm>

namespace corvalis::gis {
namespace {

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return text;
}

} // namespace

UnprintedRows::Found UnprintedRows::find(const BoringTables& b)
{
    // The same template gives every boring of a run the same header.
    const std::string layout = b.PageLayout + '|' + b.HeaderHeights[1] + '|' + b.HeaderHeights[2];
    // The key joins the layout and header heights 1 and 2 with '|'; borInfoRowsPrinted runs again
    // only when that key changes.
    if (layout != layout_) {
        printed_ = borInfoRowsPrinted(b);
        layout_ = layout;
    }
    Found found;
    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r) {
        const auto& row = b.BoringInfoTable[static_cast<size_t>(r)];
        // Rows the header prints and rows with blank text are skipped; a row without a prompt is
        // named "(no prompt)".
        if (printed_[static_cast<size_t>(r)] || isBlank(row[BoringInfoField::Text]))
            continue;
        found.rows.emplace_back(r, isBlank(row[BoringInfoField::Prompt]) ? std::string("(no prompt)")
                                                                        : Trim(row[BoringInfoField::Prompt]));
    }
    if (!found.rows.empty())
        found.boring = b.BoringName;
    return found;
}

void UnprintedRows::add(const Found& found)
{
    for (const auto& [r, prompt] : found.rows) {
        std::vector<std::string>& prompts = rows_[r];
        // A prompt is kept once per row, though the same prompt on another row is kept there too.
        if (std::find(prompts.begin(), prompts.end(), prompt) == prompts.end())
            prompts.push_back(prompt);
    }
    if (!found.rows.empty())
        borings_.push_back(found.boring);
}

std::string UnprintedRows::text(bool fromTemplate, int imported) const
{
    constexpr size_t PromptsShown = 8; // before "and N others"
    constexpr size_t BoringsNamed = 5; // before "and N more"
    std::vector<std::string> prompts;  // in the order of their rows, each once
    std::vector<int> rows;
    for (const auto& [row, names] : rows_) {
        rows.push_back(row);
        for (const std::string& name : names)
            if (std::find(prompts.begin(), prompts.end(), name) == prompts.end())
                prompts.push_back(name);
    }
    std::vector<std::string> runs; // "6-9", "12"
    // Groups consecutive row numbers. rows_ is a map, so the rows come sorted: 6, 7, 8, 9, 12 give
    // "6-9" and "12".
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        runs.push_back(std::to_string(rows[i]) + (j > i ? "-" + std::to_string(rows[j]) : std::string()));
        i = j + 1;
    }
    // With 10 distinct prompts, 8 are shown followed by "2 others".
    const size_t others = prompts.size() > PromptsShown ? prompts.size() - PromptsShown : 0;
    if (others > 0) {
        prompts.resize(PromptsShown);
        prompts.push_back(std::to_string(others) + " others");
    }
    std::string text = listed(prompts) + (prompts.size() > 1 ? " are" : " is") + " kept in Boring Information " +
                       (rows.size() > 1 ? "rows " : "row ") + listed(runs) + ", which " +
                       (fromTemplate ? "this template's header" : "the standard header") + " does not print";
    const size_t n = borings_.size();
    // When as many borings hold such rows as were imported, none are named. Otherwise the first
    // five are named and the rest counted: 7 borings give "(in 7 borings: A, B, C, D, E and 2
    // more)".
    if (static_cast<int>(n) >= imported)
        return text + " (in every boring imported).";
    std::vector<std::string> named(borings_.begin(), borings_.begin() + static_cast<long>(std::min(n, BoringsNamed)));
    if (n > BoringsNamed)
        named.push_back(std::to_string(n - BoringsNamed) + " more");
    return text + " (in " + std::to_string(n) + (n == 1 ? " boring: " : " borings: ") + listed(named) + ").";
}

} // namespace corvalis::gis
