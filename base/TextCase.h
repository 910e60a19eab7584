#pragma once
// Upper and lower case and blank trimming of Windows-1252 text, as the old runtime did them
// (a letter kept as "\U+XXXX" keeps its case and its code).
#include <string>
#include <string_view>

namespace corvalis {

// Upper case of Windows-1252 text as the old runtime did (ASCII and the accented letters).
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
std::string Trim(std::string_view text);    // blanks only
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
// Nothing but blanks: LTrim(text).empty(), without the copy.
bool isBlank(std::string_view text);

} // namespace corvalis
