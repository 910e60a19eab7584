#pragma once
// The two fill-pattern chart pages (Utilities menu): the 66 numbered standard
// patterns with their names, and every pattern bitmap of the fill folder.
#include <string>
#include <vector>

namespace corvalis {

// Fills fillstate().FillPatternNames 0..65 with the chart labels.
void loadfillnames();
// The pattern file (without ".bmp") shown by sample n of the default chart; "" for 0.
std::string standardPatternName(int n);
// The default-pattern chart on the main canvas.
void patternstart();
// The all-patterns chart on the main canvas: every bitmap of the fill folder but the
// screen copies and Temp.bmp, at most AllPatternsLimit of them. The page holds
// AllPatternsSamples (columns of AllPatternsRows): those past them are named in a
// message, as are names cut to their place.
void allpatternstart();
inline constexpr int AllPatternsLimit = 500;
inline constexpr int AllPatternsRows = 27;
inline constexpr int AllPatternsColumns = 6;
inline constexpr int AllPatternsSamples = AllPatternsRows * AllPatternsColumns;
// The names allpatternstart charts, in order.
std::vector<std::string> chartablePatterns();

} // namespace corvalis
