#pragma once
// Small text and file helpers called all over the application, and the shared line
// list that Text2Array and Text2Wrap32 fill.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// The one shared line list: lines 1..TextLineCount (element 0 holds nothing). Valid
// only until the next call that fills it. TextLines always has TextLineCount + 1
// elements, so every line up to the count can be read (lines past what was stored
// read empty).
struct SharedTextLines {
    std::vector<std::string> TextLines{std::string{}};
    int16_t TextLineCount = 0;
};
SharedTextLines& sharedText();
void resetSharedText();

inline constexpr int Text2ArrayStoredLines = 400;
inline constexpr int Text2Wrap32MaxLines = 1000;

// The text without its first n characters. n <= 0 gives the whole text; n above the
// length raises error 5.
std::string rightof(std::string_view text, int n);

// True only for an existing regular file that can be opened for reading.
bool fileexists(const std::string& path);

// True when a test file (a unique name, never an existing file) can be created,
// written and deleted in folder. Nothing is reported.
bool canwritefolder(const std::string& folder);

// Fills the shared list with the lines of text (CR LF separated; a lone CR or LF
// also ends a line) and leaves text empty. Trailing blank lines are not counted.
// Beyond 400 lines only the first 400 are stored and TextLineCount is the full number
// (nothing dropped), so the caller can tell how long the text was.
void Text2Array(std::string& text);

// Fills the shared list with the display lines of a notes memo widthTwips wide
// holding text (at most 1000 lines); a line after which the text has a hard line
// break ends in one pilcrow.
void Text2Wrap32(const std::string& text, int widthTwips);

// Removes every trailing tab; returns the text.
std::string& striptabs(std::string& text);
// Removes one trailing and then one leading double quote; returns the text.
std::string& stripquotes(std::string& text);

// The text with every lone CR or LF made a CR LF pair.
std::string normalizeLineBreaks(std::string_view text);

// A stored memo line as it prints: without the pilcrow that ends a paragraph (the
// memo's mark of a line break, never a letter of the text).
std::string withoutPilcrow(std::string_view line);

// "a", "a and b", "a, b and c".
std::string listWords(const std::vector<std::string>& items);

} // namespace corvalis
