#pragma once
// Characters of a drawing's texts that Windows-1252 has no byte for ("≥", Greek,
// arrows of a CAD drawing). Model text stays Windows-1252; such a character is kept in
// it as "\U+XXXX", the form DXF itself writes, so it survives the drawing file and a
// DXF written back, and is shown as the character itself.
#include <QString>
#include <string>
#include <string_view>

namespace corvalis::canvas {

// The model text of one character: its Windows-1252 byte, or "\U+XXXX" (a character
// past U+FFFF, which DXF cannot name, becomes '?').
std::string modelChar(char32_t codePoint);
// UTF-8 text as model text, every character kept (modelChar); malformed bytes are '?'.
std::string modelTextOfUtf8(std::string_view utf8);
// The code point of a "\U+XXXX" (four hexadecimal digits) at text[at], or 0.
char32_t escapedChar(std::string_view text, size_t at);
// Model text as it is drawn: Windows-1252 with each "\U+XXXX" as its character.
QString drawnText(std::string_view modelText);

} // namespace corvalis::canvas
