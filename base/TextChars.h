#pragma once
// The letters of document text that Windows-1252 has no byte for (Łódź, Ørsted's
// neighbours İzmir and Škoda, Greek, Chinese, "≥"). Document text stays Windows-1252
// bytes, so the files keep their format; such a letter is kept in it as "\U+XXXX",
// the form DXF itself writes, so it survives the document and drawing files, the DXF
// and the exchange files, older copies of the program show the code instead of a wrong
// letter, and everything that shows, draws or measures the text takes it as the letter.
// Only a character past U+FFFF (which the form cannot name) and NUL become '?'.
#include <cstddef>
#include <string>
#include <string_view>

namespace corvalis {

// Bytes of one "\U+XXXX".
inline constexpr size_t EscapeLength = 7;

// Whether a character keeps its identity in document text (a byte or "\U+XXXX").
bool modelKeeps(char32_t codePoint);
// The document text of one character: its Windows-1252 byte, "\U+XXXX", or '?'.
std::string modelChar(char32_t codePoint);
// UTF-8 text as document text, every character kept (modelChar); malformed bytes are '?'.
std::string modelTextOfUtf8(std::string_view utf8);

// The code point of a "\U+XXXX" (four hexadecimal digits) at text[at], or 0.
char32_t escapedChar(std::string_view text, size_t at);
// The bytes of the character that starts at text[at]: EscapeLength at a "\U+XXXX", else 1.
size_t modelCharLength(std::string_view text, size_t at);
// The start of the character that holds text[at] (at itself unless it lies inside a
// "\U+XXXX"), so that a text cut there keeps whole letters.
size_t modelCharStart(std::string_view text, size_t at);
// How many letters a document text holds (each "\U+XXXX" one).
size_t modelCharCount(std::string_view text);

// Document text as UTF-8: Windows-1252 with each "\U+XXXX" as its letter.
std::string utf8OfModelText(std::string_view modelText);
// UTF-8 text (a message that joins document text and file names) with each
// "\U+XXXX" as its letter.
std::string unescapedUtf8(std::string_view utf8);

} // namespace corvalis
