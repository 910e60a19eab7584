#pragma once
// Keeping the texts of a column legible where data crowd it: the width a text takes,
// a point size or a cut that makes it fit its room, a run of labels that never
// overprint each other, and the bottom of a box that texts must not pass.
#include "drawing/TextFitting.h"

#include <string>
#include <vector>

namespace corvalis::columns {

// The smallest point size a label or count is printed at: what does not fit at it is
// wrapped, thinned or cut, never made smaller.
inline constexpr float LegiblePt = SmallestPt;

// The room of a column's text lines: they start 0.05 in inside its left edge and may
// come to 0.01 in of its right edge, as the memos that wrapped them allow.
inline float textRoom(float columnWidth) { return columnWidth - 0.06f; }

// Width in inches of text written with the current text state (font of the page,
// point size pt). Remembered from page to page.
float textWidth(const std::string& text, float pt);

// The largest point size up to pt at which text fits in width inches, but not below
// minPt.
float fittingPointSize(const std::string& text, float pt, float width, float minPt = LegiblePt);

// The size of a label that must stand inside a box height x width inches (a layer of
// a column): from pt down to the legible size, the largest at which its capitals keep
// clear of the box's edges; 0 when none does (the label is left out).
float labelSizeWithin(const std::string& label, float pt, float height, float width);

// text, cut at the end (ending in the cut mark) so that it fits in width inches at pt points.
std::string fittingText(const std::string& text, float pt, float width);

// text fitted to width inches at pt points where the part of it from distinctFrom on
// tells it from its neighbours (numbers that share a prefix): the cut mark stands in
// for the end of the shared part, which keeps as much of its start as fits; where even
// the distinct part does not fit, it is cut at its end.
std::string fittingTextKeeping(const std::string& text, size_t distinctFrom, float pt, float width);

// Writes text at the pen in width inches: at pt points, smaller down to the legible
// size where it is too wide, cut beyond that. The text size is pt again afterwards.
// Gives the text as printed (text itself unless it was cut).
std::string writeFitted(const std::string& text, float pt, float width);

// A stored text line as lines that fit in width inches at pt points: the line itself
// when it fits, else broken after blanks (a word wider than the width between its
// characters, each piece but the last ending in a hyphen). An alignment prefix (".R.",
// ".C.") and a style prefix (".B.", ".I.", ".BI.") are kept on every piece and not
// measured.
std::vector<std::string> wrapToWidth(const std::string& line, float pt, float width);

// Whether a stored memo line ends inside a word that goes on in the next stored line:
// the memo cut a word wider than itself between its letters. Such a line is all one
// word (a line the memo broke at a blank keeps the blank, one that ends a paragraph
// ends in the pilcrow), fills at least half of the width inches it prints in at pt
// points, and the next line goes on with letters. Printed, it is joined to the next
// line and wrapped again, so that the word is broken with a hyphen where the column
// needs it.
bool endsInsideWord(const std::string& line, const std::string& next, float pt, float width);

// The alignment and style prefix a stored line begins with (".C.", ".B.", ".R..I."),
// which every piece of it keeps when it is wrapped; "" for a plain line.
std::string linePrefix(const std::string& line);

// The words a stored line prints: those between its blanks, its prefix not counted.
int wordCount(const std::string& line);

// Whether a printed line ends inside a word that the next line goes on with: it ends in
// the hyphen or slash the word was broken at, and the next line begins with its rest.
// Counted, the two pieces are one word.
bool goesOnInWord(const std::string& line, const std::string& next);

// The first paragraph of stored lines (each soft-broken line ends in a blank and the
// next goes on in the same prefix) begun with lead, wrapped again to width inches at pt
// points; the lines after that paragraph follow unchanged. Lead stands after the
// prefix, so that it prints in the paragraph's alignment and style.
std::vector<std::string> ledParagraph(const std::vector<std::string>& lines, const std::string& lead, float pt,
                                      float width);

// wrapToWidth at the largest size from pt down to the legible size at which every
// word fits whole (at the legible size, one that still does not is broken); the size
// is left in size.
std::vector<std::string> wrapFitted(const std::string& text, float pt, float width, float& size);

// line ending in the cut mark, within width inches at pt points: its last words give
// way to the mark where the line would grow too wide.
std::string withCutMark(const std::string& line, float pt, float width);

// A line cut where its text goes on elsewhere (on the next page): the whole words that
// fit in width inches at pt points with the cut mark after them, and the words that
// give way to the mark, which the text's next part begins with. A first word that
// does not fit even alone leaves head empty and all of the line in rest.
using CutLine = corvalis::CutLine;
// A number that would end the part before the mark while its unit ("m", "ft", "%")
// begins the next part, in the line's rest or, for a line broken at a blank, in the
// text `following` it, goes on with its unit.
CutLine cutBeforeMark(const std::string& line, float pt, float width, const std::string& following = "");

// A heading line of a narrow column fitted to width inches: on one line at pt or
// smaller down to the legible size; else in two lines, at the largest size from pt down
// to the legible size that holds them (a word wider than the width broken with a
// hyphen); else in two lines at the legible size, the second ending in the cut mark.
struct FittedHeading {
    std::vector<std::string> lines;
    float pt = 0;
    bool cut = false;
};
// With maxLines 1, a text too wide at the legible size is cut on its one line.
FittedHeading fitHeading(const std::string& text, float pt, float width, int maxLines = 2);

// The heading lines of a graph or column (top line first), centred at x over width
// inches: where each fits on one line, at its slot, the last at bottomY and each
// other one pitch above the one below; else every line fitted by fitHeading, stacked
// upward from bottomY line by line, so that none runs into another or out of the
// column. A line cut is said (PageText::Headings).
void writeHeadingLines(const std::vector<std::string>& texts, float pt, float width, float x, float bottomY,
                       float pitch);

// One heading line at y fitted by fitHeading, its two lines (where it needs them) about
// y; x is its middle (centred) or its left end (left-aligned). A line cut is said.
void writeHeadingAbout(const std::string& text, float pt, float width, float x, float y, bool centred = true,
                       int maxLines = 2);

// Labels of one column: a label whose line would reach into a label placed before
// it moves down just below that one (the later label gives way; where there is room
// every label stays at its own place).
class LabelRun {
public:
    // Call with the pen at the label's wanted place, before writing a label of
    // height lineInches; moves the pen down when needed.
    void place(float lineInches);
    // The same rule on plain numbers (y downward, any one unit): where a label
    // wanted at y, line high, goes.
    float place(float y, float line);

private:
    struct Placed {
        float y;      // canvas units, y downward
        float line;
    };
    std::vector<Placed> placed_;
};

// Whether a text line written at the pen has its middle inside a box whose bottom is
// bottomY (canvas units, y downward); below the box its lower half would reach the
// page frame.
bool fitsAbove(float bottomY);

// The canvas y of the point depthExtent depth units below the origin: the bottom of a
// depth column's box.
float boxBottom(float depthExtent);

} // namespace corvalis::columns
