#pragma once
// The texts a document keeps as the lines its memo broke them into (lithology
// descriptions, remarks, general notes, well-construction notes, soil-table notes):
// the memo width each is broken at, and breaking them all again when a setting moved
// the breaks (the default font, a text-box adjustment, a column width), so that the
// memos and the page agree.
#include <string>
#include <vector>

namespace corvalis::dataentry {

// Memo widths in twips with the current settings and report parts. Each falls back to
// the width of a column of the usual size when the log has no column to take it from.
int descriptionMemoWidth(); // DescBoxWidth; a 3-inch column without a DES column
int remarksMemoWidth();     // RemarksBoxWidth; a 2-inch column without a REMARKS column
int genNotesMemoWidth();    // the tall (item 10) or the wide (item 11) notes box
int wellConMemoWidth();     // the WELL C column, or the box of an introduction page (kind 5)
int soilNotesMemoWidth();   // the notes under a soil table

// A notes text broken at widthTwips into stored lines: a line that ends a paragraph
// carries the pilcrow; trailing lines that are empty or a lone pilcrow are dropped.
std::vector<std::string> wrapNoteLines(const std::string& text, int widthTwips);

// Breaks every stored text of the open document again at its memo's width (in the
// current default font): the descriptions of a boring always; remarks, general notes,
// well-construction and soil-table notes where they are stored as lines. A text whose
// new lines would not fit its table keeps its lines, and one message names each such
// text. Returns true when stored lines (not only the derived description lines)
// changed; the caller marks the document changed and draws it again.
bool rewrapStoredTexts();

} // namespace corvalis::dataentry
