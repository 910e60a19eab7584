#pragma once
// The report parts (the log's columns): default widths and headings of a newly chosen
// column, the width limits of the description, remarks and well-construction columns,
// the memo wrap widths derived from them, and the "Total Width: " label.
#include <string>

namespace corvalis {

struct BoringTables;
namespace ui { class UserInterface; }

// Runs over ReportParts rows 1..ReportPartCount: row `part` (0 = none) receives the
// defaults of its keyword; fixed-width columns get the width "-"; the description,
// remarks and well-construction widths are kept within their limits (a message for
// each correction) and set DescBoxWidth, RemarksBoxWidth and WellConBoxWidth;
// TotalWidthText is rebuilt. Errors are reported in its own message.
void BorTextChange(BoringTables& tables, int part, ui::UserInterface& user);
void BorTextChange(int part);  // on the open document

// Width in inches that a column with this keyword and entered width takes on the page.
float findpartwidth(const BoringTables& tables, const std::string& keyword, const std::string& width,
                    ui::UserInterface& user);
float findpartwidth(const std::string& keyword, const std::string& width);  // on the open document

} // namespace corvalis
