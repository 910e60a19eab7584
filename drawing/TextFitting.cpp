#include "drawing/TextFitting.h"

#include "base/TextChars.h"
#include "drawing/Canvases.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/TextMeasure.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvalis {

namespace {

// A line of text is about this many times its point size tall, ascenders to
// descenders.
constexpr float LineHeight = 1.15f;
// Sizes are tried this far apart.
constexpr float SizeStep = 0.25f;

// One wrapped line and where it starts in the text.
struct WrappedLine {
    std::string text;
    size_t from = 0;
};

// The text's words on lines no wider than width, each line as many words as fit. A
// word wider than the width fails the wrap, unless breakWords: then it is broken
// between its letters where the line is full.
std::optional<std::vector<WrappedLine>> wrapWords(const std::string& text, float width,
                                                  const std::function<float(const std::string&)>& widthOf,
                                                  bool breakWords)
{
    std::vector<WrappedLine> lines;
    WrappedLine line;
    size_t from = 0;
    while (from < text.size()) {
        const size_t blank = std::min(text.find(' ', from), text.size());
        if (blank == from) {
            ++from;
            continue;
        }
        std::string word = text.substr(from, blank - from);
        size_t wordFrom = from;
        from = blank + 1;
        if (!line.text.empty() && widthOf(line.text + " " + word) <= width) {
            line.text += " " + word;
            continue;
        }
        if (!line.text.empty())
            lines.push_back(line);
        while (widthOf(word) > width) {
            if (!breakWords)
                return std::nullopt;
            const std::string piece = cutBetweenLetters(word, width, widthOf);
            // The piece less its cut mark, at least one letter.
            size_t keep = piece.empty() ? 0 : piece.size() - std::string_view(CutMark).size();
            if (keep == 0)
                keep = modelCharLength(word, 0);
            lines.push_back({word.substr(0, keep), wordFrom});
            word.erase(0, keep);
            wordFrom += keep;
        }
        line = {word, wordFrom};
    }
    if (!line.text.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::string> texts(const std::vector<WrappedLine>& lines)
{
    std::vector<std::string> out;
    for (const WrappedLine& l : lines)
        out.push_back(l.text);
    return out;
}

} // namespace

float plotTextWidth(std::string_view text, float pt, bool bold, bool italic)
{
    if (text.empty())
        return 0;
    // Without a GUI application there are no font metrics: an average glyph width.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return static_cast<float>(modelCharCount(text)) * 0.55f * pt / 72;
    const canvas::FontWidths& widths = canvas::layoutWidths(mainCanvas().defaults().fontName, bold, italic);
    return static_cast<float>(widths.width(text) * pt / 72.0 / canvas::LayoutPixels);
}

int linesHeld(float height, float pt)
{
    const float first = LineHeight * pt / 72;
    if (height <= first)
        return 1;
    return 1 + static_cast<int>(std::floor((height - first) / lineStep(pt) + 1e-4f));
}

CutLine cutLineBeforeMark(const std::string& line, float width, const std::function<float(const std::string&)>& widthOf)
{
    std::string head = line;
    while (!head.empty() && head.back() == ' ')
        head.pop_back();
    size_t end = head.size();
    while (end > 0 && widthOf(head.substr(0, end) + CutMark) > width) {
        const size_t blank = head.find_last_of(' ', end - 1);
        end = blank == std::string::npos ? 0 : blank;
        while (end > 0 && head[end - 1] == ' ')
            --end;
    }
    if (end == 0)
        return {"", line};
    // The words after the cut, without the blanks between them and the cut.
    size_t from = end;
    while (from < line.size() && line[from] == ' ')
        ++from;
    std::string rest = line.substr(from);
    if (rest.find_first_not_of(' ') == std::string::npos)
        rest.clear();
    return {head.substr(0, end) + CutMark, rest};
}

std::string cutBetweenLetters(const std::string& text, float width, const std::function<float(const std::string&)>& widthOf)
{
    if (widthOf(text) <= width)
        return text;
    // The longest start that fits with the cut mark, found by halving: a long text
    // where a short one belongs would otherwise be measured once for every character.
    size_t fits = 0;            // a start known to fit (none at first)
    size_t over = text.size();  // a start known not to fit
    // Cuts fall between letters: a "\U+XXXX" is one.
    while (over - fits > 1) {
        size_t mid = modelCharStart(text, fits + (over - fits) / 2);
        if (mid <= fits)
            mid = fits + modelCharLength(text, fits);
        if (mid >= over)
            break;
        if (widthOf(text.substr(0, mid) + CutMark) <= width)
            fits = mid;
        else
            over = mid;
    }
    return fits == 0 ? std::string() : text.substr(0, fits) + CutMark;
}

FittedBlock fitBlock(const std::string& text, float pt, float width, float height, const TextWidthAt& widthAt,
                     float smallestPt)
{
    if (text.find_first_not_of(' ') == std::string::npos || width <= 0)
        return {pt, {text}, ""};
    const auto at = [&widthAt](float size) {
        return [&widthAt, size](const std::string& s) { return widthAt(s, size); };
    };

    // Whole on one line, made smaller where it is too wide.
    FittedBlock best;
    const float w = widthAt(text, pt);
    const float oneLine = w <= width ? pt : std::max(smallestPt, pt * width / w * 0.98f);
    if (widthAt(text, oneLine) <= width)
        best = {oneLine, {text}, ""};
    // Wrapped onto the lines the place holds, at the largest size that takes it; a
    // larger size than one line allows wins.
    for (float size = pt; size >= smallestPt - 1e-3f && size > best.pt; size -= SizeStep) {
        const int held = linesHeld(height, size);
        if (held < 2)
            continue;
        const auto lines = wrapWords(text, width, at(size), false);
        if (lines && static_cast<int>(lines->size()) <= held) {
            best = {size, texts(*lines), ""};
            break;
        }
    }
    if (best.pt > 0)
        return best;

    // Not even the smallest size holds it: the lines it holds, the last one cut.
    const float size = smallestPt;
    const int held = linesHeld(height, size);
    const std::vector<WrappedLine> wrapped = *wrapWords(text, width, at(size), true);
    std::vector<std::string> lines = texts(wrapped);
    if (static_cast<int>(lines.size()) <= held)
        return {size, lines, ""};
    // The last line it holds takes the rest of the text, as far as it goes.
    const std::string rest = text.substr(wrapped[static_cast<size_t>(held) - 1].from);
    lines.resize(static_cast<size_t>(held) - 1);
    const CutLine cut = cutLineBeforeMark(rest, width, at(size));
    if (!cut.head.empty()) {
        lines.push_back(cut.head);
        return {size, lines, cut.rest};
    }
    // Not even its first word fits: it is cut between its letters.
    lines.push_back(cutBetweenLetters(rest, width, at(size)));
    return {size, lines, rest};
}

FittedBlock fitBlock(const std::string& text, float pt, float width, float height)
{
    return fitBlock(text, pt, width, height, [](const std::string& s, float size) { return plotTextWidth(s, size); });
}

void writeBlock(const FittedBlock& block)
{
    PlotState& ps = plotstate();
    const float x = ps.CurX, y = ps.CurY;
    // Moved by the plot commands, so that a drawing command file replays the lines
    // where they are drawn here.
    const float v = ps.VScaleDivisor == 0 ? 1 : ps.VScaleDivisor;
    const float step = lineStep(block.pt) * v;
    const float up = step * static_cast<float>(block.lines.size() - 1) / 2;
    AP(block.pt);
    if (up > 0)
        SU(up);
    for (size_t i = 0; i < block.lines.size(); ++i) {
        if (i > 0)
            SD(step);
        textline(block.lines[i]);
    }
    if (up > 0)
        SU(up);
    ps.CurX = x;
    ps.CurY = y;
}

} // namespace corvalis
