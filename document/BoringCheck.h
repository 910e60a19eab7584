#pragma once
// Wrapped descriptions and the checks made before a boring document is saved.
#include <string>
#include <vector>

namespace corvalis {

struct BoringTables;
namespace ui { class UserInterface; }

// Rebuilds DescLines / DescLineCounts: each lithology description broken as the
// description memo breaks it at DescBoxWidth (after BorTextChange(0)), at most 100
// lines a layer, trailing blank lines not counted. Errors are reported in its message.
void con2desc(BoringTables& tables, ui::UserInterface& user);
void con2desc();  // on the open document

// What the check before a Save says of a boring, in its order: a page break not above
// the end depth (with any depth scale set), a start elevation above the surface, and
// samples out of depth order when there is a page break. Empty when it says nothing.
// Raises the error of a value the number rules refuse.
std::vector<std::string> boringCheckWarnings(const BoringTables& tables);

inline constexpr const char* PageBreakWarning =
    "The 'Scale: Page Brk Depth' value should be less than the 'Scale: End Depth' value.";

// Warns (never refuses) with each of boringCheckWarnings of the open document.
void boringcheck();

} // namespace corvalis
