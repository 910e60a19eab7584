/*
 * Implements the text commands. Each command writes its record to the drawing command file through
 * cmdfile, then either sets text state or adds text objects. Angle, alignment and height live in
 * the plot state; font and vertical alignment live in the main canvas's defaults. textObject
 * builds every text object from that state plus the line's ".B."/".I."/".BI." prefix, which
 * stylePrefix reads. A nonzero height must be set, through AP, before any text is added.
 */
#include "drawing/TextCommands.h"

#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/CommandFile.h"
#include "drawing/PlotObjects.h"
#include "drawing/PlotState.h"

#include <algorithm>
#include <cmath>

namespace corvalis {

using canvas::ObjectType;

namespace {

struct Style {
    bool bold = false;
    bool italic = false;
    size_t length = 0; // characters of the prefix
};

// Only the first four characters are upper-cased and compared, so ".i.Note" gives italic with
// length 3, leaving "Note" as the text.
Style stylePrefix(const std::string& line)
{
    const std::string head = UCase(std::string_view(line).substr(0, 4));
    if (head.rfind(".BI.", 0) == 0)
        return {true, true, 4};
    if (head.rfind(".B.", 0) == 0)
        return {true, false, 3};
    if (head.rfind(".I.", 0) == 0)
        return {false, true, 3};
    return {};
}

// One text object at (x, y) with the text state and the line's style prefix.
int textObject(float x, float y, const std::string& line)
{
    const auto& ps = plotstate();
    auto& o = plot::add(ObjectType::Text, x, y, x, y);
    o.angle = ps.CurrentTextAngle;
    o.hAlign = ps.CurrentTextAlign;
    // The height is passed negated; when setTextHeight refuses it, ErrInvalidCall is raised.
    if (!o.setTextHeight(-ps.CurrentTextHeight))
        raiseError(ErrInvalidCall, "text height 0");
    const Style st = stylePrefix(line);
    // The prefix only turns styles on; it never clears bold or italic on the new object.
    if (st.bold)
        o.bold = true;
    if (st.italic)
        o.italic = true;
    o.text = line.substr(st.length);
    plot::tag(o);
    return o.id;
}

// "\N" or "\n" from position from; npos when none.
size_t findSeparator(const std::string& text, size_t from)
{
    // The loop stops one short of the end, so a lone backslash at the end is no separator.
    for (size_t i = from; i + 1 < text.size(); ++i)
        if (text[i] == '\\' && (text[i + 1] == 'N' || text[i + 1] == 'n'))
            return i;
    return std::string::npos;
}

} // namespace

std::string numberText(float x)
{
    // The fraction is a single; the limit is compared at double precision.
    if (static_cast<double>(x - std::floor(x)) < 0.0001) {
        // Whole to within 0.0001 takes the general form: 2.00005 goes to StrSingle, and 2.5 goes
        // to Format.
        std::string s = StrSingle(x);
        // A leading space in StrSingle's text is dropped.
        if (!s.empty() && s.front() == ' ')
            s.erase(0, 1);
        return s;
    }
    return Format(x, "###.##");
}

void A(const std::string& text)
{
    const auto& ps = plotstate();
    cmdfile::write("A", {cmdfile::lineText(text)});
    cmdfile::textsDrawn({textObject(ps.CurX, ps.CurY, text)});
}

void Alines(const std::vector<std::string>& lines)
{
    const auto& ps = plotstate();
    std::string joined;
    // Lines are joined with the program's own "\N" break, so the single text in the command file
    // splits back into the same lines through programLines.
    for (size_t k = 0; k < lines.size(); ++k)
        joined += (k > 0 ? "\\N" : "") + cmdfile::lineText(lines[k]);
    // The joined text is written only while capturing; otherwise the A record gets an empty
    // argument.
    cmdfile::write("A", {cmdfile::capturing() ? joined : std::string()});
    const float x = ps.CurX;
    const float y = ps.CurY;
    std::vector<int> drawn;
    // At least one object is made: an empty list still gives one empty text object.
    for (size_t k = 0; k < std::max<size_t>(1, lines.size()); ++k) {
        float ax = x;
        float ay = y;
        // Line k is offset by k times CurrentTextHeight. With a height of 100, the third line (k =
        // 2) lands at y+200 when the angle is 0, else at x+200.
        const auto step = static_cast<float>(static_cast<double>(k) * ps.CurrentTextHeight);
        if (ps.CurrentTextAngle == 0)
            ay += step;
        else
            ax += step;
        drawn.push_back(textObject(ax, ay, k < lines.size() ? lines[k] : std::string()));
    }
    cmdfile::textsDrawn(drawn);
}

std::vector<std::string> programLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t sep = findSeparator(text, start);
        if (sep == std::string::npos) {
            // The rest after the last separator is always a line. Example: "a\Nb\n" gives "a", "b"
            // and "".
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, sep - start));
        // Skips both characters of the separator.
        start = sep + 2;
    }
}

void textline(const std::string& text)
{
    const auto& ps = plotstate();
    cmdfile::write("A", {cmdfile::lineText(text)});
    cmdfile::textsDrawn({textObject(ps.CurX, ps.CurY, text)});
}

void AN(float x)
{
    // textline already writes an "A" record; the "AN" record with the number itself follows it.
    textline(numberText(x));
    cmdfile::write("AN", {cmdfile::single(x)});
}

std::string setfontstyle(std::string& text)
{
    const Style st = stylePrefix(text);
    // Both flags are set from the prefix, so a text without a prefix clears bold and italic. With
    // no current object, only the prefix is removed.
    if (auto* o = mainCanvas().current()) {
        o->bold = st.bold;
        o->italic = st.italic;
    }
    text.erase(0, st.length);
    return text;
}

void AD(double angle)
{
    cmdfile::write("AD", {cmdfile::dbl(angle)});
    // Later text objects take this angle. Alines tests it against 0, and the text door's put tests
    // it against 90.
    plotstate().CurrentTextAngle = angle;
}

void AL()
{
    cmdfile::write("AL");
    // 0 left, 1 centre, 2 right: this becomes hAlign for objects made later.
    plotstate().CurrentTextAlign = 0;
}

void AC()
{
    cmdfile::write("AC");
    plotstate().CurrentTextAlign = 1;
}

void AR()
{
    cmdfile::write("AR");
    plotstate().CurrentTextAlign = 2;
}

void AM()
{
    cmdfile::write("AM");
    // Unlike the horizontal alignment, this goes into the main canvas's defaults rather than the
    // plot state.
    mainCanvas().defaults().vAlign = 1;
}

void AP(float size)
{
    cmdfile::write("AP", {cmdfile::single(size)});
    // Converts points to canvas units at 600 per inch: 12 pt becomes 100.
    plotstate().CurrentTextHeight = size / 72.0f * 600.0f;
}

void AF(const std::string& fontName)
{
    // A font without a name is the one the canvas refuses; the command then ends quietly.
    if (fontName.empty())
        return;
    mainCanvas().defaults().fontName = fontName;
    cmdfile::write("AF", {cmdfile::text(fontName)});
}

} // namespace corvalis
