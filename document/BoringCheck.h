#pragma once
// Wrapped descriptions and the checks made before a boring document is saved.
namespace corvalis {

struct BoringTables;
namespace ui { class UserInterface; }

// Rebuilds DescLines / DescLineCounts: each lithology description broken as the
// description memo breaks it at DescBoxWidth (after BorTextChange(0)), at most 100
// lines a layer, trailing blank lines not counted. Errors are reported in its message.
void con2desc(BoringTables& tables, ui::UserInterface& user);
void con2desc();  // on the open document

// Warns (never refuses) about a page break not above the end depth, a start elevation
// above the surface, and samples out of depth order when there is a page break.
void boringcheck();

} // namespace corvalis
