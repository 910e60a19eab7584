#pragma once
// The checks a set-up or data-entry dialog makes at OK on what was typed into it: a
// number that the drawing cannot use as typed (text, a decimal comma, a negative
// width, an increment of 0, a parameter that does not exist, a depth beyond any
// boring) is refused with the field and the range it takes named, so the dialog stays
// open at that field; a name of something this machine does not have (a font, a
// colour, a bitmap file) is told once, and kept, since the document may be drawn where
// it exists.
#include <string>
#include <vector>

class QLineEdit;

namespace corvalis::grid {
class SpreadGrid;
}

namespace corvalis::dataentry {

// The numbers a field takes.
struct NumberRange {
    double low = 0;
    double high = 0;
    bool aboveLow = false;     // low itself is refused ("above 0")
    bool emptyAllowed = true;  // empty takes the drawing's own value
    bool whole = false;        // whole numbers only
    std::string unit;          // " in.", " points"; after the high end of the range
};

// Common ranges.
NumberRange widthInches(double high);   // above 0, at most high inches
NumberRange increment();                // above 0
NumberRange anyNumber();                // a number of any sign, as large as a site's coordinates
NumberRange fromZero();                 // 0 or more (a distance)
NumberRange depthRange();               // 0 to the deepest boring
NumberRange depthOrHeightRange();       // a depth, or a height above the ground as a negative one
NumberRange between(double low, double high, const std::string& unit = {});

// "" when text is empty (where allowed) or a number within range; else the refusal,
// which names the field, what was typed and the range.
std::string numberRefusal(const std::string& field, const std::string& text, const NumberRange& range);

// A text of numbers separated by commas (a label offset "x,y", a screen "top, bottom"):
// from `needed` to `most` of them, each in range; empty where the range allows it.
std::string numbersRefusal(const std::string& field, const std::string& text, int needed, int most,
                           const NumberRange& range);

// The refusal, when there is one, told and its field made current (and its text
// selected); true when refused.
bool refuse(const std::string& refusal, QLineEdit* box);
bool refuse(const std::string& refusal, grid::SpreadGrid* grid, int column, int row);

// A number (the leading number of its text, in the lenient reading) as a message
// shows it: its leading zero, no trailing zeros.
std::string numberWords(double value);

// Names of things this machine does not have, gathered while OK stores the fields and
// told in one message at its end.
class MissingNames {
public:
    // field: as the dialog labels it; what: "font", "colour", "bitmap file".
    void add(const std::string& field, const std::string& what, const std::string& name, const std::string& detail);
    // Tells them, when there are any, in one message.
    void tell() const;
    bool empty() const { return lines_.empty(); }

private:
    std::vector<std::string> lines_;
};

// Whether a font family is installed (Arial stands for Liberation Sans, as the
// drawing draws it); an empty name counts as installed (the drawing's default).
bool fontInstalled(const std::string& family);
// Whether a colour text is empty, a name of the colour table or three numbers from 0
// to 255 separated by blanks.
bool colourKnown(const std::string& colour);
// Checks the colour column of a legend grid (rows 1..rows, the text in column 3) into
// `missing`: the rows drawn (with a text) whose colour is not known, each named by its
// row caption.
void checkLegendColours(const grid::SpreadGrid* grid, int column, int rows, const std::string& heading,
                        MissingNames& missing);

} // namespace corvalis::dataentry
