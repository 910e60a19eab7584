#pragma once
// What each boring of an import starts from: the template's set-up (how its log
// looks), never a value of the template's own boring or project; and what it ends
// with, a depth scale that fits it. takeTemplateSetUp is the one place that says what
// a template gives.
#include <string>

namespace corvalis {
struct BoringTables;
}

namespace corvalis::gis {

// Empties what an exchange file carries of a boring, in tables that held the last
// boring of a run (read from a .BOR file or from an exchange file): the name, the
// rows in use of each table, the fixed tables of data, the parameter names and the
// depth scale. Nothing else a boring written or exported next could carry over, so a
// run of a thousand borings clears its tables in full (ClearBoringArrays) only once.
void clearExchangedData(BoringTables& boring);

// Copies the template's set-up into boring (cleared before): the columns, page layout,
// depth-scale settings, parameter definitions, labels, legends, headings and the
// custom header's design. Every value of the template's own boring stays behind, and
// so do its general notes (footnotes of its project).
void takeTemplateSetUp(const BoringTables& templ, BoringTables& boring);

// The parts of that set-up which clearExchangedData empties, for a boring whose tables
// took the whole set-up for the boring before (the rest is still there): prompts,
// depth-scale settings, parameter names and the well's drawing settings.
void retakeTemplateSetUp(const BoringTables& templ, BoringTables& boring);

// The end depth of an imported boring's log under the template's depth scale: the
// boring's deepest depth carried on to the next scale number, so the log shows the
// whole boring and no more; empty when neither the template gives an end depth nor the
// scale a step or page break. A boring without any depth gets no end depth, step or
// page break (nothing the check before a Save refuses). Then fitPageBreak.
void fitDepthScale(const BoringTables& templ, BoringTables& boring);

// A page break only where the log needs more than one page at it (its end depth lies
// more than one break below its start): a log that fits on its first page has none,
// as the check before a Save asks.
void fitPageBreak(BoringTables& boring);

// That end depth for a depth scale of the boring's own increment; empty when the
// boring names no depth.
std::string fittedEndDepth(const BoringTables& boring);

} // namespace corvalis::gis
