#pragma once
// Small rules shared by the two parameter dialogs: the LOG-scale check of a
// definition and the parameter number that a column keyword carries.
#include <string>

namespace corvalis::dataentry {

// A graph scale that begins "LOG" (capitals) without the start and end exponents.
bool lacksLogExponents(const std::string& scaleText);

// Parameter number after the first prefixLength characters of an upper-cased keyword,
// rounded as the page builder rounds it (no number reads as 1). 0 when the text gives
// no usable number (negative, or too large for a whole number): such a column is
// never redrawn.
int keywordParameter(const std::string& upperKeyword, size_t prefixLength);

} // namespace corvalis::dataentry
