#pragma once
// Fitting a text to its place on a page: the one rule every text of a page follows.
// Whole on one line at its size; else wrapped onto as many lines as its place holds,
// after blanks and after a word's own hyphen or slash, never between a number and its
// unit nor inside a unit; else the same at smaller sizes down to the legible one; else
// at that size with a word too wide for any line broken with a hyphen, two letters at
// least on either side; and only then cut after the words that fit, the cut mark
// after them, the words left out returned so that the caller can say them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// The one mark of a text cut short on the page.
inline constexpr const char* CutMark = "\x85";

// The smallest point size a fitted text is printed at.
inline constexpr float SmallestPt = 6;

// Lines of a fitted text stand this many times their point size apart: far enough
// that the descenders of one never reach the capitals of the next.
inline constexpr float LineSpacing = 1.2f;

// Width in inches of one line of Windows-1252 text at pt points in the page's font
// (the main canvas's), bold or italic as asked: the widths the renderer prints with.
float plotTextWidth(std::string_view text, float pt, bool bold = false, bool italic = false);

// Whether a word is a unit that stands with the number before it ("m", "m,", "(ppm)",
// "mg/kg"): a line never ends between the two, and a unit is never broken.
bool isUnitWord(std::string word);
// Whether a word is a number ("19.85", "1,200", "-3").
bool isNumberWord(const std::string& word);

// How wide a text is at a size (inches).
using TextWidthAt = std::function<float(const std::string& text, float pt)>;

// How many lines of pt points a place height inches tall holds (at least one).
int linesHeld(float height, float pt);
// The distance in inches from one line of pt points to the next.
inline float lineStep(float pt) { return pt * LineSpacing / 72; }

// A line cut before the cut mark: the whole words that fit in width with the mark
// after them, and the words that give way to it. A first word that does not fit even
// alone leaves head empty and all of the line in rest.
struct CutLine {
    std::string head;   // ends in the cut mark; "" when not even one word fits
    std::string rest;   // "" when the whole line fits before the mark
};
CutLine cutLineBeforeMark(const std::string& line, float width, const std::function<float(const std::string&)>& widthOf);

// text cut at its end (ending in the cut mark, between letters) so that it fits in width.
std::string cutBetweenLetters(const std::string& text, float width, const std::function<float(const std::string&)>& widthOf);

// A text fitted to a place width inches wide and height inches tall (a height of 0
// holds one line): the size it prints at, its lines (the last ending in the cut mark
// when it is cut) and the words left out ("" when all of it prints).
struct FittedBlock {
    float pt = 0;
    std::vector<std::string> lines;
    std::string left;
};
FittedBlock fitBlock(const std::string& text, float pt, float width, float height, const TextWidthAt& widthAt,
                     float smallestPt = SmallestPt);
// The same, measured in the page's font (plotTextWidth).
FittedBlock fitBlock(const std::string& text, float pt, float width, float height);

// Paragraphs fitted together to one place (the lines of a client block between its
// rules): each begins on a line of its own; all at one size, the largest from pt down
// to smallestPt at which every paragraph fits; at that size where they still do not,
// each keeps at least its first line, the lines the place holds going to them in order,
// and a paragraph without room for all of it is cut, its words left out given.
struct FittedParagraphs {
    float pt = 0;
    std::vector<std::vector<std::string>> lines;   // per paragraph
    std::vector<std::string> left;                 // per paragraph, "" when whole
};
FittedParagraphs fitParagraphs(const std::vector<std::string>& paragraphs, float pt, float width, float height,
                               const TextWidthAt& widthAt, float smallestPt = SmallestPt);

} // namespace corvalis
