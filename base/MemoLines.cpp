#include "base/MemoLines.h"

#include "base/TextChars.h"

#include <algorithm>

namespace corvalis {

namespace {

// The kerning where para[at - 1] and para[at] meet: of the two letters there, either
// of which may be a "\U+XXXX" where the paragraph holds a backslash (escapes).
double kerningAt(std::string_view para, size_t at, const TextMeasurer& m, bool escapes)
{
    if (!escapes)
        return m.kerningTwips(para[at - 1], para[at]);
    const size_t left = modelCharStart(para, at - 1);
    const size_t right = modelCharLength(para, at);
    if (at - left == 1 && right == 1)
        return m.kerningTwips(para[at - 1], para[at]);
    return m.widthTwips(para.substr(left, at + right - left)) - m.widthTwips(para.substr(left, at - left))
           - m.widthTwips(para.substr(at, right));
}

// Breaks one paragraph (no line breaks inside) into lines of at most `area` twips.
// A line's width is the sum of its words and runs of blanks, and the kerning where
// they meet, so a long paragraph is not measured again for every word added. A line
// whose sum lies within a pixel of the edge is measured whole.
void breakParagraph(std::string_view para, double area, const TextMeasurer& m, std::vector<std::string>& out)
{
    if (para.empty()) {
        out.emplace_back();
        return;
    }
    const bool escapes = para.find('\\') != std::string_view::npos;
    constexpr double NearEdge = 15;
    size_t start = 0;
    while (start < para.size()) {
        // Grow the line word by word: a word is its non-blank characters followed by
        // the blanks after it, which hang over the edge and do not count.
        size_t end = start;  // end of the accepted line (after its trailing blanks)
        double width = 0;    // of para[start, end)
        while (end < para.size()) {
            size_t wordEnd = end;
            while (wordEnd < para.size() && para[wordEnd] != ' ')
                ++wordEnd;
            double lineWidth = width;
            if (wordEnd > end)
                lineWidth += (end > start ? kerningAt(para, end, m, escapes) : 0.0)
                             + m.widthTwips(para.substr(end, wordEnd - end));
            if (lineWidth > area - NearEdge && lineWidth <= area + NearEdge)
                lineWidth = m.widthTwips(para.substr(start, wordEnd - start));
            if (lineWidth > area) {
                if (end == start) {
                    // The first word alone is too wide: cut it where it stops fitting,
                    // between letters.
                    size_t cut = start + modelCharLength(para, start);
                    while (cut < wordEnd) {
                        const size_t next = cut + modelCharLength(para, cut);
                        if (m.widthTwips(para.substr(start, next - start)) > area)
                            break;
                        cut = next;
                    }
                    end = cut;
                    if (cut == wordEnd)
                        while (end < para.size() && para[end] == ' ')
                            ++end;
                }
                break;
            }
            end = wordEnd;
            while (end < para.size() && para[end] == ' ')
                ++end;
            width = lineWidth;
            if (end > wordEnd)
                width += (wordEnd > start ? kerningAt(para, wordEnd, m, escapes) : 0.0)
                         + m.widthTwips(para.substr(wordEnd, end - wordEnd));
        }
        out.emplace_back(para.substr(start, end - start));
        start = end;
    }
}

struct MeasurerSlot {
    std::shared_ptr<const TextMeasurer> installed;
    FixedWidthMeasurer fallback;
};

MeasurerSlot& slot()
{
    static MeasurerSlot s;
    return s;
}

} // namespace

std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips, const TextMeasurer& measurer)
{
    std::vector<std::string> lines;
    const TextMeasurer& m = measurer.steady();
    const double area = static_cast<double>(widthTwips - MemoFrameTwips);
    size_t pos = 0;
    for (;;) {
        // The paragraph ends at the first CR or LF: the next LF, or a CR before it.
        const size_t lf = std::min(text.find('\n', pos), text.size());
        const size_t br = std::min(text.substr(0, lf).find('\r', pos), lf);
        breakParagraph(text.substr(pos, br - pos), area, m, lines);
        if (br == text.size())
            break;
        pos = br + 1;
        if (text[br] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

const TextMeasurer& memoMeasurer()
{
    MeasurerSlot& s = slot();
    return s.installed ? *s.installed : s.fallback;
}

void setMemoMeasurer(std::shared_ptr<const TextMeasurer> measurer)
{
    slot().installed = std::move(measurer);
}

std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips)
{
    return memoDisplayLines(text, widthTwips, memoMeasurer());
}

} // namespace corvalis
