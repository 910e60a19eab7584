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
#include <iterator>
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

// A stretch of the text no line may end inside: a word, the part of a word up to and
// with its own hyphen or slash, or a number with its unit.
struct Piece {
    std::string text;
    size_t from = 0;
    bool blankBefore = false;   // a blank stands between it and the piece before
};

bool isLetterAt(const std::string& text, size_t at)
{
    const auto c = static_cast<unsigned char>(text[at]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    if (c == '\\')
        return modelCharLength(text, at) > 1;   // a "\U+XXXX" letter
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

std::vector<Piece> piecesOf(const std::string& text)
{
    std::vector<Piece> pieces;
    size_t from = 0;
    bool blank = false;
    while (from < text.size()) {
        if (text[from] == ' ') {
            blank = !pieces.empty();
            ++from;
            continue;
        }
        const size_t end = std::min(text.find(' ', from), text.size());
        const std::string word = text.substr(from, end - from);
        // A number and the unit after it stand on one line.
        if (blank && !pieces.empty() && isUnitWord(word) && isNumberWord(pieces.back().text)) {
            pieces.back().text += " " + word;
            from = end;
            continue;
        }
        // A word breaks after a hyphen or slash of its own, a letter or more on each side;
        // a unit ("mg/kg", "(m/s)") never does.
        size_t start = 0;
        bool first = true;
        if (!isUnitWord(word)) {
            for (size_t k = 1; k + 1 < word.size(); ++k) {
                if ((word[k] != '-' && word[k] != '/') || !isLetterAt(word, k + 1) || k == start)
                    continue;
                if (!isLetterAt(word, modelCharStart(word, k - 1)) && word[k - 1] != ')' )
                    continue;
                pieces.push_back({word.substr(start, k + 1 - start), from + start, first && blank});
                first = false;
                start = k + 1;
            }
        }
        pieces.push_back({word.substr(start), from + start, first && blank});
        blank = false;
        from = end;
    }
    return pieces;
}

// Where a word too wide for its line is broken with a hyphen: the longest start that
// fits before the hyphen, two letters at least on each side of the break, between two
// letters; npos when there is none.
size_t hyphenBreak(const std::string& word, float room, const std::function<float(const std::string&)>& widthOf)
{
    size_t best = std::string::npos;
    const size_t total = modelCharCount(word);
    size_t letters = 0;   // characters before k
    for (size_t k = 0; k < word.size(); k += modelCharLength(word, k), ++letters) {
        if (letters < 2 || total - letters < 2)
            continue;
        if (!isLetterAt(word, k) || !isLetterAt(word, modelCharStart(word, k - 1)))
            continue;
        if (widthOf(word.substr(0, k) + "-") > room)
            break;
        best = k;
    }
    return best;
}

// The text on lines no wider than width, each line as many pieces as fit. A piece
// wider than the width fails the wrap, unless breakWords: then it is broken with a
// hyphen between letters, else (a number, a code) between its characters.
std::optional<std::vector<WrappedLine>> wrapWords(const std::string& text, float width,
                                                  const std::function<float(const std::string&)>& widthOf,
                                                  bool breakWords)
{
    std::vector<WrappedLine> lines;
    WrappedLine line;
    for (Piece piece : piecesOf(text)) {
        if (!line.text.empty()) {
            const std::string joined = line.text + (piece.blankBefore ? " " : "") + piece.text;
            if (widthOf(joined) <= width) {
                line.text = joined;
                continue;
            }
            // A word too wide for any line begins on this one where a hyphen lets it.
            if (breakWords && widthOf(piece.text) > width) {
                const std::string lead = line.text + (piece.blankBefore ? " " : "");
                const size_t at = hyphenBreak(piece.text, width - widthOf(lead), widthOf);
                if (at != std::string::npos && widthOf(lead + piece.text.substr(0, at) + "-") <= width) {
                    line.text = lead + piece.text.substr(0, at) + "-";
                    piece.text.erase(0, at);
                    piece.from += at;
                }
            }
            lines.push_back(line);
        }
        while (widthOf(piece.text) > width) {
            if (!breakWords)
                return std::nullopt;
            size_t keep = hyphenBreak(piece.text, width, widthOf);
            std::string head;
            if (keep != std::string::npos) {
                head = piece.text.substr(0, keep) + "-";
            } else {
                const std::string cut = cutBetweenLetters(piece.text, width, widthOf);
                keep = cut.empty() ? 0 : cut.size() - std::string_view(CutMark).size();
                if (keep == 0)
                    keep = modelCharLength(piece.text, 0);
                head = piece.text.substr(0, keep);
            }
            lines.push_back({head, piece.from});
            piece.text.erase(0, keep);
            piece.from += keep;
        }
        line = {piece.text, piece.from};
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

bool isUnitWord(std::string word)
{
    while (!word.empty() && std::string_view(",.;:)]").find(word.back()) != std::string_view::npos)
        word.pop_back();
    while (!word.empty() && (word.front() == '(' || word.front() == '['))
        word.erase(0, 1);
    static const char* const Units[] = {"m", "mm", "cm", "km", "ft", "in", "kPa", "MPa", "kN", "%", "m/s", "l/s", "ppm",
                                        "ppb", "kg", "g", "mg/kg", "mg/l", "ug/l", "\xB5g/l", "\xB5S/cm", "mS/cm", "mV",
                                        "m3", "m\xB3", "m2", "m\xB2", "\xB0" "C", "bgl", "bgs", "m/d", "tsf", "psi", "pcf",
                                        "kN/m3", "kN/m\xB2", "t/m3", "g/cm3", "cm/s", "l/min", "gpm", "mNN"};
    return std::any_of(std::begin(Units), std::end(Units), [&word](const char* u) { return word == u; });
}

bool isNumberWord(const std::string& word)
{
    return !word.empty() && std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || c == '+' || c == '~'; });
}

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

FittedParagraphs fitParagraphs(const std::vector<std::string>& paragraphs, float pt, float width, float height,
                               const TextWidthAt& widthAt, float smallestPt)
{
    const auto at = [&widthAt](float size) {
        return [&widthAt, size](const std::string& s) { return widthAt(s, size); };
    };
    FittedParagraphs out;
    out.left.assign(paragraphs.size(), "");
    for (float size = pt; size >= smallestPt - 1e-3f; size -= SizeStep) {
        std::vector<std::vector<std::string>> lines;
        size_t total = 0;
        bool fits = true;
        for (const std::string& p : paragraphs) {
            const auto wrapped = wrapWords(p, width, at(size), false);
            if (!wrapped) {
                fits = false;
                break;
            }
            lines.push_back(texts(*wrapped));
            total += wrapped->size();
        }
        if (fits && static_cast<int>(total) <= linesHeld(height, size)) {
            out.pt = size;
            out.lines = std::move(lines);
            return out;
        }
    }
    const float size = smallestPt;
    out.pt = size;
    std::vector<std::vector<WrappedLine>> wrapped;
    size_t total = 0;
    for (const std::string& p : paragraphs) {
        wrapped.push_back(*wrapWords(p, width, at(size), true));
        total += wrapped.back().size();
    }
    const size_t held = static_cast<size_t>(linesHeld(height, size));
    // Each paragraph keeps a line (as many as the place holds); the others go in order.
    std::vector<size_t> share(paragraphs.size(), 0);
    size_t given = 0;
    for (size_t k = 0; k < paragraphs.size() && given < held; ++k, ++given)
        share[k] = 1;
    for (size_t k = 0; k < paragraphs.size(); ++k) {
        const size_t more = std::min(wrapped[k].size() - std::min(wrapped[k].size(), share[k]), held - given);
        share[k] += share[k] > 0 ? more : 0;
        given += share[k] > 0 ? more : 0;
    }
    for (size_t k = 0; k < paragraphs.size(); ++k) {
        std::vector<std::string> lines = texts(wrapped[k]);
        if (share[k] >= lines.size()) {
            out.lines.push_back(lines);
            continue;
        }
        out.left[k] = paragraphs[k];
        if (share[k] == 0) {
            out.lines.emplace_back();
            continue;
        }
        const std::string rest = paragraphs[k].substr(wrapped[k][share[k] - 1].from);
        lines.resize(share[k] - 1);
        const CutLine cut = cutLineBeforeMark(rest, width, at(size));
        lines.push_back(!cut.head.empty() ? cut.head : cutBetweenLetters(rest, width, at(size)));
        out.lines.push_back(lines);
    }
    return out;
}

FittedBlock fitBlock(const std::string& text, float pt, float width, float height)
{
    return fitBlock(text, pt, width, height, [](const std::string& s, float size) { return plotTextWidth(s, size); });
}

} // namespace corvalis
