#include "boringlog/TextFit.h"

#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/TextMeasure.h"

#include <QGuiApplication>
#include <QRectF>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace corvalis::columns {

namespace {

constexpr float UnitsPerInch = 600;

// The length of a leading prefix among those given (compared in upper case), or 0.
size_t prefixLength(const std::string& line, size_t from, std::initializer_list<const char*> prefixes)
{
    const std::string head = UCase(line.substr(from, 4));
    for (const char* p : prefixes) {
        const std::string_view prefix(p);
        if (head.compare(0, prefix.size(), prefix) == 0)
            return prefix.size();
    }
    return 0;
}

// A line's style as the text commands take it from its prefix.
struct Style {
    bool bold = false;
    bool italic = false;
    size_t length = 0;
};

Style stylePrefix(const std::string& line, size_t from = 0)
{
    const size_t n = prefixLength(line, from, {".BI.", ".B.", ".I."});
    const std::string letter = n == 3 ? UCase(line.substr(from + 1, 1)) : "";
    return {n == 4 || letter == "B", n == 4 || letter == "I", n};
}

// The widths of the page's font in a style: the font every text command draws in.
const canvas::FontWidths& pageWidths(const Style& style)
{
    return canvas::layoutWidths(mainCanvas().defaults().fontName, style.bold, style.italic);
}

// A text of pt points is pt/72 inch to the em; the widths are of an em of LayoutPixels.
double inchesPerLayoutPixel(float pt)
{
    return pt / 72.0 / canvas::LayoutPixels;
}

bool haveFontMetrics()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

float styledWidth(std::string_view text, float pt, const Style& style)
{
    return plotTextWidth(text, pt, style.bold, style.italic);
}

} // namespace

float textWidth(const std::string& text, float pt)
{
    const Style style = stylePrefix(text);
    return styledWidth(std::string_view(text).substr(style.length), pt, style);
}

float fittingPointSize(const std::string& text, float pt, float width, float minPt)
{
    const float w = textWidth(text, pt);
    if (w <= width || w <= 0)
        return pt;
    // A little under the exact ratio, so that the text measured again fits for sure.
    return std::max(minPt, pt * width / w * 0.98f);
}

std::string fittingText(const std::string& text, float pt, float width)
{
    return cutBetweenLetters(text, width, [pt](const std::string& s) { return textWidth(s, pt); });
}

std::string fittingTextKeeping(const std::string& text, size_t distinctFrom, float pt, float width)
{
    if (textWidth(text, pt) <= width)
        return text;
    distinctFrom = std::min(distinctFrom, text.size());
    if (distinctFrom == 0)
        return fittingText(text, pt, width);
    distinctFrom = modelCharStart(text, distinctFrom);
    const std::string tail = text.substr(distinctFrom);
    for (size_t k = distinctFrom; k-- > 0;) {
        k = modelCharStart(text, k);
        std::string candidate = text.substr(0, k) + CutMark + tail;
        if (textWidth(candidate, pt) <= width)
            return candidate;
    }
    return fittingText(tail, pt, width);
}

float labelSizeWithin(const std::string& label, float pt, float height, float width)
{
    for (float size = pt; size >= LegiblePt; size -= 1) {
        // Capitals stand about 0.72 of the type size high.
        if (0.72f * size / 72 + 0.02f <= height && textWidth(label, size) <= width - 0.02f)
            return size;
    }
    return 0;
}

std::string writeFitted(const std::string& text, float pt, float width)
{
    const float size = fittingPointSize(text, pt, width);
    AP(size);
    std::string shown = fittingText(text, size, width);
    textDoor().write(shown, asIs("the heading"));
    AP(pt);
    return shown;
}

namespace {

constexpr double TwipsPerInch = 1440;

// Column texts measured as the page prints them, for the memo's line breaking.
class PageTextMeasurer : public TextMeasurer {
public:
    PageTextMeasurer(float pt, const Style& style) : pt_(pt), style_(style) {}
    double widthTwips(std::string_view text) const override { return styledWidth(text, pt_, style_) * TwipsPerInch; }
    double kerningTwips(char left, char right) const override
    {
        if (!haveFontMetrics())
            return 0;
        return pageWidths(style_).kerning(static_cast<unsigned char>(left), static_cast<unsigned char>(right))
               * inchesPerLayoutPixel(pt_) * TwipsPerInch;
    }

private:
    float pt_;
    Style style_;
};

} // namespace

std::vector<std::string> wrapToWidth(const std::string& line, float pt, float width)
{
    const size_t align = prefixLength(line, 0, {".R.", ".C."});
    const Style style = stylePrefix(line, align);
    const std::string prefix = line.substr(0, align + style.length);
    const std::string body = line.substr(prefix.size());
    // Measured in the style the line prints in.
    const PageTextMeasurer measurer(pt, style);
    if (measurer.widthTwips(body) <= width * TwipsPerInch || width <= 0)
        return {line};
    // The memo's rule of breaking, on an area exactly width wide.
    const int area = static_cast<int>(width * TwipsPerInch) + MemoFrameTwips;
    std::vector<std::string> pieces = memoDisplayLines(body, area, measurer);
    // A word wider than the whole width, which the memo cuts between letters, is broken
    // with a hyphen: the piece gives up letters to the next one until it fits with it,
    // and so that at least two letters stand on each side of the break.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        std::string& piece = pieces[i];
        // A word that already ends in its hyphen (a line wrapped before and wrapped again
        // after a lead) keeps it where it fits: the memo, whose frame leaves it a little
        // less room, may have put the hyphen alone on the next line.
        if (!piece.empty() && piece.back() != ' ' && (pieces[i + 1].rfind('-', 0) == 0 || pieces[i + 1].rfind('/', 0) == 0) &&
            measurer.widthTwips(piece + pieces[i + 1][0]) <= width * TwipsPerInch) {
            piece += pieces[i + 1][0];
            pieces[i + 1].erase(0, 1);
            if (pieces[i + 1].find_first_not_of(' ') == std::string::npos) {
                piece += pieces[i + 1];
                pieces.erase(pieces.begin() + static_cast<long>(i) + 1);
            }
        }
        // A piece the memo broke at a blank keeps the blank.
        if (piece.empty() || piece.back() == ' ' || piece.back() == '-' || piece.back() == '/')
            continue;
        std::string moved;
        // A word that has a hyphen or a slash of its own breaks there ("hydrocarbon-" /
        // "impacted", "(mg/" / "kg)").
        const size_t own = piece.find_last_of("-/", piece.size() - 1);
        const size_t start = piece.find_last_of(' ') == std::string::npos ? 0 : piece.find_last_of(' ') + 1;
        if (own != std::string::npos && own > start) {
            moved = piece.substr(own + 1);
            piece.erase(own + 1);
        } else {
            // The letters of the word that the memo put on the next line.
            const std::string& next = pieces[i + 1];
            const size_t tail = modelCharCount(std::string_view(next).substr(0, std::min(next.find(' '), next.size())));
            const auto tooShort = [&] { return modelCharCount(moved) + tail < 2; };
            const auto kept = [&] { return modelCharCount(std::string_view(piece).substr(start)); };
            while ((measurer.widthTwips(piece + "-") > width * TwipsPerInch && kept() > 2) ||
                   (tooShort() && kept() > 2)) {
                const size_t last = modelCharStart(piece, piece.size() - 1);
                moved.insert(0, piece.substr(last));
                piece.erase(last);
            }
            piece += '-';
        }
        if (moved.empty())
            continue;
        std::string rest = moved;
        for (size_t k = i + 1; k < pieces.size(); ++k)
            rest += pieces[k];
        const std::vector<std::string> again = memoDisplayLines(rest, area, measurer);
        pieces.resize(i + 1);
        pieces.insert(pieces.end(), again.begin(), again.end());
    }
    // A number that ends a line broken at a blank goes on with its unit, which begins the
    // next line ("near" / "9.7 m, chiselling"), where another word stays before it.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        std::string& piece = pieces[i];
        if (piece.size() < 2 || piece.back() != ' ')
            continue;
        const size_t end = piece.find_last_not_of(' ');
        const size_t blank = end == std::string::npos ? std::string::npos : piece.find_last_of(' ', end);
        if (blank == std::string::npos || piece.find_first_not_of(' ') >= blank)
            continue;
        const std::string number = piece.substr(blank + 1, end - blank);
        const std::string& next = pieces[i + 1];
        if (!isNumberWord(number) || !isUnitWord(next.substr(0, next.find(' '))))
            continue;
        std::string rest = number + " ";
        for (size_t k = i + 1; k < pieces.size(); ++k)
            rest += pieces[k];
        piece.erase(blank + 1);
        const std::vector<std::string> again = memoDisplayLines(rest, area, measurer);
        pieces.resize(i + 1);
        pieces.insert(pieces.end(), again.begin(), again.end());
    }
    for (std::string& piece : pieces)
        piece = prefix + piece;
    return pieces;
}

namespace {

// Whether wrapped lines break a unit between its letters ("(pp-" / "m)"): a line that
// ends inside a word whose two parts make a unit.
bool tearsUnit(const std::vector<std::string>& lines)
{
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        const std::string& line = lines[k];
        if (line.empty() || line.back() == ' ' || line.back() == '/')
            continue;
        std::string head = line.substr(line.find_last_of(' ') == std::string::npos ? 0 : line.find_last_of(' ') + 1);
        if (!head.empty() && head.back() == '-')
            head.pop_back();
        const std::string& next = lines[k + 1];
        if (isUnitWord(head + next.substr(0, next.find(' '))))
            return true;
    }
    return false;
}

} // namespace

FittedHeading fitHeading(const std::string& text, float pt, float width, int maxLines)
{
    const float one = fittingPointSize(text, pt, width);
    if (textWidth(text, one) <= width)
        return {{text}, one, false};
    if (maxLines < 2)
        return {{withCutMark(text, LegiblePt, width)}, LegiblePt, true};
    const auto fits = [&](const std::vector<std::string>& lines, float size) {
        return lines.size() <= 2 && !tearsUnit(lines) && std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
                   return textWidth(RTrim(l), size) <= width;
               });
    };
    for (float size = pt; size >= LegiblePt - 1e-3f; size -= 0.5f) {
        std::vector<std::string> lines = wrapToWidth(text, size, width);
        if (fits(lines, size)) {
            for (std::string& l : lines)
                l = RTrim(l);
            return {lines, size, false};
        }
    }
    std::vector<std::string> lines = wrapToWidth(text, LegiblePt, width);
    std::string rest;
    for (size_t k = 1; k < lines.size(); ++k)
        rest += lines[k];
    return {{RTrim(lines.front()), withCutMark(rest, LegiblePt, width)}, LegiblePt, true};
}

namespace {

// How high over its origin a column's heading may reach, inches (its box is 1.2 in).
constexpr float HeadingTop = 1.15f;

void sayHeadingsCut(const std::vector<std::string>& cut)
{
    if (cut.empty())
        return;
    addTextNotPrinted(PageText::Headings,
                      "The heading" + std::string(cut.size() > 1 ? "s " : " ") + listWords(cut) +
                          (cut.size() > 1 ? " do not fit their columns" : " does not fit its column") +
                          " even in two lines at " + IntText(static_cast<long long>(LegiblePt)) + " pt, and " +
                          (cut.size() > 1 ? "are" : "is") + " printed cut.  Widen the column.");
}

} // namespace

void writeHeadingAbout(const std::string& text, float pt, float width, float x, float y, bool centred, int maxLines)
{
    const FittedHeading h = fitHeading(text, pt, width, maxLines);
    if (centred)
        AC();
    else
        AL();
    AP(h.pt);
    const float line = h.pt * 1.2f / 72;
    float at = y + line * static_cast<float>(h.lines.size() - 1) / 2;
    for (const std::string& l : h.lines) {
        S(x, at);
        textDoor().write(l, asIs("the heading"));
        at -= line;
    }
    AP(pt);
    if (h.cut)
        sayHeadingsCut({"\"" + text + "\""});
}

void writeHeadingLines(const std::vector<std::string>& texts, float pt, float width, float x, float bottomY,
                       float pitch)
{
    std::vector<FittedHeading> fitted;
    bool oneLineEach = true;
    for (const std::string& t : texts) {
        fitted.push_back(fitHeading(t, pt, width));
        oneLineEach = oneLineEach && fitted.back().lines.size() == 1;
    }
    AC();
    // The lines move up together, inside the column's heading, where an axis number
    // written later would stand on them.
    TextPlace place = asIs("the heading");
    place.group = textDoor().newGroup();
    {
        const PlotState& ps = plotstate();
        const float left = ps.OriginX + unitsH(x - width / 2 - 0.02f), right = ps.OriginX + unitsH(x + width / 2 + 0.02f);
        const float top = ps.OriginY - unitsV(HeadingTop), foot = ps.OriginY;
        place.room = QRectF(left, top, right - left, foot - top);
        place.step = QPointF(0, 6);
        place.maxSteps = 100;
    }
    std::vector<std::string> cut;
    if (oneLineEach) {
        for (size_t k = 0; k < fitted.size(); ++k) {
            S(x, bottomY + pitch * static_cast<float>(fitted.size() - 1 - k));
            AP(fitted[k].pt);
            textDoor().write(fitted[k].lines.front(), place);
        }
    } else {
        // Bottom line first; an empty heading line takes no room.
        float y = bottomY;
        float below = 0;   // size of the line under this one; 0 for the first
        for (size_t k = fitted.size(); k-- > 0;) {
            const FittedHeading& h = fitted[k];
            if (Trim(texts[k]).empty())
                continue;
            if (h.cut)
                cut.push_back("\"" + texts[k] + "\"");
            for (size_t j = h.lines.size(); j-- > 0;) {
                if (below > 0)
                    y += (below + h.pt) / 2 * 1.2f / 72;
                S(x, y);
                AP(h.pt);
                textDoor().write(h.lines[j], place);
                below = h.pt;
            }
        }
    }
    AP(pt);
    sayHeadingsCut(cut);
}

bool endsInsideWord(const std::string& line, const std::string& next, float pt, float width)
{
    if (line.empty() || line.back() == Pilcrow || line.find(' ') != std::string::npos)
        return false;
    if (next.empty() || next[0] == ' ' || next[0] == '-' || next[0] == Pilcrow)
        return false;
    return textWidth(line, pt) >= width / 2;
}

std::string linePrefix(const std::string& line)
{
    const size_t align = prefixLength(line, 0, {".R.", ".C."});
    return line.substr(0, align + stylePrefix(line, align).length);
}

int wordCount(const std::string& line)
{
    int n = 0;
    bool inWord = false;
    for (size_t i = linePrefix(line).size(); i < line.size(); ++i) {
        const bool blank = line[i] == ' ' || line[i] == '\t';
        n += !blank && !inWord ? 1 : 0;
        inWord = !blank;
    }
    return n;
}

bool goesOnInWord(const std::string& line, const std::string& next)
{
    const size_t from = linePrefix(next).size();
    return !line.empty() && (line.back() == '-' || line.back() == '/') && line.size() > linePrefix(line).size() + 1 &&
           from < next.size() && next[from] != ' ' && next[from] != '\t';
}

std::vector<std::string> ledParagraph(const std::vector<std::string>& lines, const std::string& lead, float pt,
                                      float width)
{
    if (lines.empty())
        return {lead};
    const std::string prefix = linePrefix(lines.front());
    std::string paragraph = lines.front().substr(prefix.size());
    size_t next = 1;
    while (next < lines.size() && !paragraph.empty() && paragraph.back() == ' ' &&
           linePrefix(lines[next]) == prefix) {
        paragraph += lines[next].substr(prefix.size());
        ++next;
    }
    std::vector<std::string> out = wrapToWidth(prefix + lead + paragraph, pt, width);
    out.insert(out.end(), lines.begin() + static_cast<long>(next), lines.end());
    return out;
}

std::vector<std::string> wrapFitted(const std::string& text, float pt, float width, float& size)
{
    size = pt;
    size_t from = 0;
    while (from < text.size()) {
        const size_t blank = std::min(text.find(' ', from), text.size());
        if (blank > from)
            size = std::min(size, fittingPointSize(text.substr(from, blank - from), pt, width));
        from = blank + 1;
    }
    return wrapToWidth(text, size, width);
}

std::string withCutMark(const std::string& line, float pt, float width)
{
    std::string cut = line;
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    while (!cut.empty() && textWidth(cut + CutMark, pt) > width) {
        // Whole words give way first; a last word alone loses letters.
        const size_t blank = cut.find_last_of(' ');
        if (blank != std::string::npos && blank > 0)
            cut.erase(blank);
        else
            cut.erase(modelCharStart(cut, cut.size() - 1));
        while (!cut.empty() && cut.back() == ' ')
            cut.pop_back();
    }
    return cut + CutMark;
}

namespace {

// The first word of a text: up to its first blank.
std::string firstWord(const std::string& text)
{
    return text.substr(0, text.find(' '));
}

} // namespace

CutLine cutBeforeMark(const std::string& line, float pt, float width, const std::string& following)
{
    const CutLine cut = cutLineBeforeMark(line, width, [pt](const std::string& s) { return textWidth(s, pt); });
    if (cut.head.empty())
        return cut;
    // A number and its unit stay together: where the unit would begin the next part
    // (the rest of this line, or the text that follows a line broken at a blank), the
    // number goes with it, as long as a word stays before the mark.
    const bool softBreak = !line.empty() && line.back() == ' ';
    if (cut.rest.empty() && !softBreak)
        return cut;
    const std::string next = firstWord(cut.rest.empty() ? LTrim(following) : cut.rest);
    std::string kept = cut.head.substr(0, cut.head.size() - std::strlen(CutMark));
    const size_t blank = kept.find_last_of(' ');
    if (blank == std::string::npos || !isUnitWord(next) || !isNumberWord(kept.substr(blank + 1)))
        return cut;
    size_t end = blank;
    while (end > 0 && kept[end - 1] == ' ')
        --end;
    if (end == 0)
        return {"", line};
    size_t from = end;
    while (from < line.size() && line[from] == ' ')
        ++from;
    return {kept.substr(0, end) + CutMark, line.substr(from)};
}

float LabelRun::place(float y, float line)
{
    // Each move is downward past one placed label, so this ends after at most as
    // many moves as there are labels.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Placed& p : placed_) {
            const float gap = (line + p.line) / 2;
            if (y > p.y - gap && y < p.y + gap) {
                y = p.y + gap;
                moved = true;
            }
        }
    }
    placed_.push_back({y, line});
    return y;
}

void LabelRun::place(float lineInches)
{
    PlotState& ps = plotstate();
    const float y = place(ps.CurY, lineInches * UnitsPerInch);
    if (y != ps.CurY)
        ZXY(ps.CurX, y);
}

bool fitsAbove(float bottomY)
{
    return plotstate().CurY <= bottomY + 0.5f;
}

float boxBottom(float depthExtent)
{
    const LogPageState& lp = logpage();
    return plotstate().OriginY + (lp.VertScale > 0 ? depthExtent / lp.VertScale : 0) * UnitsPerInch;
}

} // namespace corvalis::columns
