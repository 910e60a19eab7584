/*
 * Turns what was typed into a field into either an empty string (accepted) or a refusal that names
 * the field, the text and the range it takes, and shows such refusals. A NumberRange from the
 * range helpers goes to numberRefusal, which trims the text, needs the whole text to be one
 * number, reads it and tests the bounds, whole-ness and finiteness. numbersRefusal splits a text
 * on commas and checks each piece with emptiness forbidden. rangeWords phrases the range for every
 * message, using numberWords for the numbers. MissingNames, fontInstalled, colourKnown and
 * checkLegendColours gather names this machine lacks and tell them once.
 */
#include "dataentry/FieldChecks.h"

#include "base/Runtime.h"
#include "base/Ui.h"
#include "document/ReadHelpers.h"
#include "document/Settings.h"
#include "platform/canvas/Renderer.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"

#include <QFontDatabase>
#include <QLineEdit>

#include <charconv>
#include <cmath>

namespace corvalis::dataentry {

namespace {

// Larger than any coordinate, distance or elevation of a site, small enough that the
// drawing works it in single precision.
constexpr double Largest = 1e9;

// The pieces of text between the separators (one piece for a text without any).
std::vector<std::string> pieces(const std::string& text, char separator)
{
    std::vector<std::string> out;
    size_t from = 0;
    // Each separator ends a piece, so "1,,2" gives "1", "" and "2", "3," gives "3" and "", and ""
    // gives one empty piece.
    for (size_t at = text.find(separator);; at = text.find(separator, from)) {
        out.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return out;
        from = at + 1;
    }
}

std::string rangeWords(const NumberRange& r)
{
    std::string words = r.whole ? "a whole number " : "a number ";
    // With both ends at Largest or beyond, no bound is worth naming. Otherwise, for example:
    // increment() reads "a number above 0", fromZero() reads "a number from 0 up", widthInches(8)
    // reads "a number above 0 and at most 8 in.".
    if (r.high >= Largest && r.low <= -Largest)
        words = r.whole ? "a whole number" : "a number";
    else if (r.high >= Largest)
        words += (r.aboveLow ? "above " : "from ") + numberWords(r.low) + (r.aboveLow ? "" : " up") + r.unit;
    else
        words += (r.aboveLow ? "above " + numberWords(r.low) + " and at most " : "from " + numberWords(r.low) + " to ") +
                 numberWords(r.high) + r.unit;
    // emptyAllowed is true by default, so the ranges built above all end with ", or leave it
    // empty" unless a caller clears it.
    return words + (r.emptyAllowed ? ", or leave it empty" : "");
}

} // namespace

NumberRange widthInches(double high)
{
    NumberRange r;
    r.low = 0;
    r.high = high;
    r.aboveLow = true;
    r.unit = " in.";
    return r;
}

NumberRange increment()
{
    NumberRange r;
    r.low = 0;
    r.high = Largest;
    r.aboveLow = true;
    return r;
}

NumberRange anyNumber()
{
    NumberRange r;
    r.low = -Largest;
    r.high = Largest;
    return r;
}

NumberRange fromZero()
{
    NumberRange r;
    r.low = 0;
    r.high = Largest;
    return r;
}

NumberRange depthRange()
{
    return between(0, DeepestBoring);
}

NumberRange depthOrHeightRange()
{
    return between(-DeepestBoring, DeepestBoring);
}

NumberRange between(double low, double high, const std::string& unit)
{
    NumberRange r;
    r.low = low;
    r.high = high;
    r.unit = unit;
    return r;
}

std::string numbersRefusal(const std::string& field, const std::string& text, int needed, int most,
                           const NumberRange& range)
{
    // An empty text goes through numberRefusal so the empty-field message is worded in one place.
    if (Trim(text).empty())
        return range.emptyAllowed ? std::string() : numberRefusal(field, text, range);
    const std::vector<std::string> parts = pieces(text, ',');
    const std::string expected = needed == most ? IntText(needed) + " numbers separated by a comma"
                                                : IntText(needed) + " or " + IntText(most) + " numbers separated by a comma";
    // Example: needed 2, most 2 and "3" gives one piece, so the refusal asks for "2 numbers
    // separated by a comma". The range words are built with emptyAllowed false, since no piece may
    // be left out.
    if (static_cast<int>(parts.size()) < needed || static_cast<int>(parts.size()) > most)
        return field + ": \"" + text + "\" is not " + expected + ".  Enter " + expected + ", each " +
               rangeWords(NumberRange{range.low, range.high, range.aboveLow, false, range.whole, range.unit}) + ".";
    // Each piece must hold a number even where the whole field may be empty, so "3," is refused on
    // its empty second piece.
    NumberRange each = range;
    each.emptyAllowed = false;
    for (const std::string& part : parts)
        if (std::string refusal = numberRefusal(field, part, each); !refusal.empty())
            return refusal;
    return {};
}

std::string numberWords(double value)
{
    // -0.0 compares equal to 0, so it also prints as "0"; infinities and NaN print as "0" too.
    if (value == 0 || !std::isfinite(value))
        return "0";
    char buffer[32];
    // Seven significant digits, as the fields are read.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7).ptr;
    return std::string(buffer, end);
}

std::string numberRefusal(const std::string& field, const std::string& text, const NumberRange& range)
{
    const std::string typed = Trim(text);
    if (typed.empty()) {
        if (range.emptyAllowed)
            return {};
        return field + " is empty.  Enter " + rangeWords(range) + ".";
    }
    // The whole text must be the number: "12 ft" or "abc" is not one.
    const size_t length = numberLength(typed);
    // numberLength is compared with the trimmed size: 0 means no leading number, a shorter length
    // means text follows it, as in "12 ft".
    if (length == 0 || length != typed.size()) {
        // "1,5" or "1,500": a comma, after which the drawing would read no more.
        if (length > 0 && typed[length] == ',')
            return field + ": \"" + text + "\" is not a number: write it without a comma, with a point before any "
                           "decimals.  Enter " + rangeWords(range) + ".";
        return field + ": \"" + text + "\" is not a number.  Enter " + rangeWords(range) + ".";
    }
    // HUGE_VAL stays when Val throws, so the isfinite test below refuses the text.
    double value = HUGE_VAL;
    try {
        value = Val(typed);
    } catch (const CorvalisError&) {
        // beyond even double range: too large for any field
    }
    // The tests are negated comparisons so a NaN counts as out of range. Example: increment() with
    // "0" sets aboveLow, 0 > 0 is false, so below is true and "0" is refused.
    const bool below = range.aboveLow ? !(value > range.low) : !(value >= range.low);
    // Example: whole with 2.5 gives floor 2, which differs, so it is refused.
    const bool wholeMissing = range.whole && value != std::floor(value);
    if (!std::isfinite(value) || below || !(value <= range.high) || wholeMissing)
        return field + ": " + typed + " cannot be used.  Enter " + rangeWords(range) + ".";
    return {};
}

bool refuse(const std::string& refusal, QLineEdit* box)
{
    // A true return tells the caller to leave OK early and keep the dialog open.
    if (refusal.empty())
        return false;
    ui::msgbox(refusal);
    // Focus and selection put the user back at the refused text, ready to be typed over.
    if (box) {
        box->setFocus();
        box->selectAll();
    }
    return true;
}

bool refuse(const std::string& refusal, grid::SpreadGrid* grid, int column, int row)
{
    if (refusal.empty())
        return false;
    ui::msgbox(refusal);
    if (grid) {
        // The cell is made active before focus goes to the grid.
        grid->setActiveCell(column, row);
        grid->setFocus();
    }
    return true;
}

void MissingNames::add(const std::string& field, const std::string& what, const std::string& name,
                       const std::string& detail)
{
    lines_.push_back(field + ": the " + what + " \"" + name + "\" " + detail);
}

void MissingNames::tell() const
{
    if (lines_.empty())
        return;
    // The heading agrees in number with the count of gathered lines.
    std::string text = lines_.size() == 1 ? "One name was kept as typed, but this machine does not have it:"
                                          : "These names were kept as typed, but this machine does not have them:";
    for (const std::string& line : lines_)
        text += "\n" + line;
    ui::msgbox(text);
}

bool fontInstalled(const std::string& family)
{
    if (Trim(family).empty())
        return true;
    // The name is first turned into the family the drawing uses, then matched without regard to
    // case against each installed family.
    const QString drawn = canvas::fontFamilyFor(family);
    for (const QString& installed : QFontDatabase::families())
        if (installed.compare(drawn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool colourKnown(const std::string& colour)
{
    const std::string t = Trim(colour);
    if (t.empty())
        return true;
    const Settings& s = settings();
    // The colour table is 1-based; its count is clamped to its capacity, and entry [i][1] is
    // matched after upper-casing both sides.
    for (int i = 1; i <= std::min<int>(s.ColorCount, Settings::ColorCapacity); ++i)
        if (UCase(s.ColorTable[static_cast<size_t>(i)][1]) == UCase(colour))
            return true;
    // Three whole numbers 0..255, each separated by one blank, as the drawing reads them.
    const std::vector<std::string> parts = pieces(t, ' ');
    // Pieces are split on single blanks, so a doubled blank adds an empty piece and makes more
    // than three: "255 128 0" passes, "255  128 0" does not.
    if (parts.size() != 3)
        return false;
    NumberRange component;
    component.low = 0;
    component.high = 255;
    component.emptyAllowed = false;
    for (const std::string& p : parts)
        if (!numberRefusal("", p, component).empty())
            return false;
    return true;
}

void checkLegendColours(const grid::SpreadGrid* grid, int column, int rows, const std::string& heading,
                        MissingNames& missing)
{
    for (int r = 1; r <= rows; ++r) {
        const std::string colour = grid->cellText(column, r);
        // An entry without a text is not drawn: its colour is never looked up.
        if (Trim(grid->cellText(3, r)).empty() || colourKnown(colour))
            continue;
        // Column 0 holds the row caption that names the row in the message.
        missing.add("Row " + grid->cellText(0, r) + ", " + heading, "colour", colour,
                        "is neither a name of the colour table nor three numbers from 0 to 255 (red, green and "
                        "blue); the legend box takes its pattern's own colours.");
    }
}

} // namespace corvalis::dataentry
