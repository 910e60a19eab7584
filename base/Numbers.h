#pragma once
// The old number rules: lenient reading, 16-bit whole numbers, the plain number text,
// fixed patterns and the write forms of the files.
#include <cstdint>
#include <string>
#include <string_view>

namespace corvalis {

// Lenient numeric conversion: blanks, tabs and line feeds skipped anywhere; sign,
// digits, one point, E or D exponent; "&H"/"&O" whole numbers; no number gives 0.
double Val(std::string_view text);

// Nearest whole number, halves to even, kept in 16 bits; error 6 outside -32768..32767.
int16_t CInt(double value);
// CInt(Val(text)).
int16_t ValInt(std::string_view text);
// Largest whole number not above value.
double Int(double value);

// Plain number text: one leading blank when not negative, no zero before the point,
// at most 15 significant digits (double) or 7 (single); exponent form beyond that.
std::string Str(double value);
std::string StrSingle(double value);
// Counts and page numbers joined into labels and files: digits, minus sign, no blank.
std::string IntText(long long value);
// Fixed patterns such as "#####.##", "0.00", "#0.0": no leading zero from '#',
// at most as many decimals as the pattern has.
std::string Format(double value, std::string_view pattern);

// The file write forms.
std::string FormT(std::string_view text);   // blanks (only ' ') trimmed at both ends
std::string FormN(double value);            // " 5 ", "-5 ", " 1.5 ", " .5 "
std::string FormC(long long count);         // "12", "-1"
std::string FormI(long long value);         // same digits as FormC

} // namespace corvalis
