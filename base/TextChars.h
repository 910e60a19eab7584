#pragma once
// The letters of document text that Windows-1252 has no byte for (Łódź, Ørsted's
// neighbours İzmir and Škoda, Greek, Chinese, "≥"). Document text stays Windows-1252
// bytes, so the files keep their format; such a letter is kept in it as "\U+XXXX",
// the form DXF itself writes, so it survives the document and drawing files, the DXF
// and the exchange files, older copies of the program show the code instead of a wrong
// letter, and everything that shows, draws or measures the text takes it as the letter.
// Only a character past U+FFFF (which the form cannot name) and NUL become '?'.
//
// One spelling only is read as a letter: a backslash, "U+" and four upper-case
// hexadecimal digits. A backslash of the text itself stays one byte, except where it
// and what follows could be read as that spelling, now or once more text is put after
// it (it ends the text, or only a beginning of the spelling follows it): then it is
// kept as "\U+005C", the backslash's own code. So "C:\Users\x" is kept as typed and
// "\U+0141" typed is kept as "\U+005CU+0141", which reads back as typed. Files written
// before hold "\U+005C" only where a user typed it, and it read as a backslash then
// too, so they read as they did.
#include <cstddef>
#include <string>
#include <string_view>

namespace corvalis {

// Bytes of one "\U+XXXX".
inline constexpr size_t EscapeLength = 7;
// A backslash of the text where it could begin the spelling of a letter.
inline constexpr std::string_view EscapedBackslash = "\\U+005C";

// Whether a character keeps its identity in document text (a byte or "\U+XXXX").
bool modelKeeps(char32_t codePoint);
// The document text of one character: its Windows-1252 byte, "\U+XXXX", or '?'. A
// backslash is its byte: whether it must be kept as "\U+005C" depends on what follows
// it (backslashNeedsEscape).
std::string modelChar(char32_t codePoint);
// UTF-8 text (typed, pasted, imported) as document text, every character kept
// (modelChar) and every backslash read back as typed; malformed bytes are '?'.
std::string modelTextOfUtf8(std::string_view utf8);
// UTF-8 text in Windows-1252 with each letter it lacks as "\U+XXXX" and every
// backslash left as it is: for text whose backslashes are codes of its own (a DXF's).
std::string cp1252FormOfUtf8(std::string_view utf8);

// Whether a backslash followed by `rest` (the text after it, to its end) must be kept
// as "\U+005C": rest begins "U+" and four upper-case hexadecimal digits, or is a
// beginning of that spelling cut by the end of the text (empty included).
bool backslashNeedsEscape(std::string_view rest);
// The same letters in the form the program writes: a code of a letter Windows-1252
// has (an older file's "\U+0041") as its byte, and each backslash escaped exactly
// where it must be.
std::string canonicalModelText(std::string_view modelText);

// Document text for a reader of Windows-1252 alone (a Windows Meta File, the ArcView
// and EVS tables): each letter the code page has as its byte, a backslash kept as a
// code among them; a letter it lacks stays "\U+XXXX", the nearest it can hold.
std::string cp1252TextOf(std::string_view modelText);

// The code point of a "\U+XXXX" at text[at], or 0.
char32_t escapedChar(std::string_view text, size_t at);
// The bytes of the character that starts at text[at]: EscapeLength at a "\U+XXXX", else 1.
size_t modelCharLength(std::string_view text, size_t at);
// The start of the character that holds text[at] (at itself unless it lies inside a
// "\U+XXXX"), so that a text cut there keeps whole letters.
size_t modelCharStart(std::string_view text, size_t at);
// How many letters a document text holds (each "\U+XXXX" one).
size_t modelCharCount(std::string_view text);
// The bytes of a document text's first n letters (all of it when it holds fewer): its
// first n characters are text.substr(0, that), the rest after them text.substr(that).
size_t modelCharOffset(std::string_view text, size_t letters);

// Document text as UTF-8: Windows-1252 with each "\U+XXXX" as its letter.
std::string utf8OfModelText(std::string_view modelText);
// UTF-8 text (a message that joins document text and file names) with each
// "\U+XXXX" as its letter.
std::string unescapedUtf8(std::string_view utf8);

} // namespace corvalis
