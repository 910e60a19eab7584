#pragma once
// Whether a fence's borings stand on its page: a boring whose plan position lies outside
// the plan range has no place on the grid and is not drawn; a column taller than the
// frame above its plan point would be cut. Neither goes without a word: the note names
// them, with the range that holds every boring.
#include <QRectF>

#include <string>
#include <vector>

namespace corvalis {

// Whether fence row i's plan position lies within the plan range (X start to X end, Y
// start to Y start plus the plan's depth).
bool inplanrange(int i);

// The note on the rows `outside` the plan range: each boring with its X and Y, the
// sections not drawn with them, and the X start, X end and Y start that hold every
// boring of `rows` (the rows read, those outside among them). "" when none is outside.
std::string outsideplannote(const std::vector<int>& outside, const std::vector<int>& rows,
                            const std::vector<std::string>& names);

// The note on the drawn rows whose columns reach above `area` (canvas units), where the
// frame would cut them, with the vertical start that holds them. "" when none does.
std::string tallcolumnsnote(const std::vector<int>& drawn, const std::vector<std::string>& names, const QRectF& area);

} // namespace corvalis
