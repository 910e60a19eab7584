#pragma once
// The report parts (the log's columns): default widths and headings of a newly chosen
// column, the width limits of the description, remarks and well-construction columns,
// the memo wrap widths derived from them, and the "Total Width: " label.
#include <string>

namespace corvalis {

// Runs over ReportParts rows 1..ReportPartCount: row `part` (0 = none) receives the
// defaults of its keyword; fixed-width columns get the width "-"; the description,
// remarks and well-construction widths are kept within their limits (a message for
// each correction) and set DescBoxWidth, RemarksBoxWidth and WellConBoxWidth;
// TotalWidthText is rebuilt. Errors are reported in its own message.
void BorTextChange(int part);

// Width in inches that a column with this keyword and entered width takes on the page.
float findpartwidth(const std::string& keyword, const std::string& width);

} // namespace corvalis
