#pragma once
// Windows-1252 document text and UTF-8, and the two bytes every stored text knows.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace corvalis {

// Line break inside stored texts, and the pilcrow (0xB6) of .BOR descriptions.
inline constexpr std::string_view CrLf = "\r\n";
inline constexpr char Pilcrow = '\xB6';

// Windows-1252 <-> UTF-8 (the Qt boundary helpers build on these).
std::string cp1252ToUtf8(std::string_view text);
std::string utf8ToCp1252(std::string_view text);
// The same, a character the code page has no byte for made into what `unmapped` gives
// (the plain form: '?').
std::string utf8ToCp1252(std::string_view text, const std::function<std::string(char32_t)>& unmapped);
// The UTF-8 bytes of one code point, appended to out.
void appendUtf8(std::string& out, char32_t codePoint);
// One character's Windows-1252 byte; "" when the code page has none for it.
std::string cp1252Char(char32_t codePoint);
// Whether the text is well-formed UTF-8 that holds a character beyond ASCII (a line a
// spreadsheet wrote in UTF-8 without a byte-order mark): Windows-1252 text almost
// never is.
bool isUtf8Beyond(std::string_view text);
// UTF-16 text as UTF-8, from byte `from` on. Half of a surrogate pair alone, and a
// last odd byte, become U+FFFD.
std::string utf8OfUtf16(std::string_view bytes, size_t from, bool bigEndian);
// Bytes as a person reads them, in UTF-8: text that mixes Windows-1252 document text
// with the system's own file names (a message naming a file): every well-formed UTF-8
// sequence stands for its character, every other byte is read as Windows-1252.
std::string shownText(std::string_view bytes);

} // namespace corvalis
