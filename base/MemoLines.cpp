#include "base/MemoLines.h"

namespace corvalis {

namespace {

// Breaks one paragraph (no line breaks inside) into lines of at most `area` twips.
void breakParagraph(std::string_view para, double area, const TextMeasurer& m, std::vector<std::string>& out)
{
    if (para.empty()) {
        out.emplace_back();
        return;
    }
    size_t start = 0;
    while (start < para.size()) {
        // Grow the line word by word: a word is its non-blank characters followed by
        // the blanks after it, which hang over the edge and do not count.
        size_t end = start;  // end of the accepted line (after its trailing blanks)
        while (end < para.size()) {
            size_t wordEnd = end;
            while (wordEnd < para.size() && para[wordEnd] != ' ')
                ++wordEnd;
            if (m.widthTwips(para.substr(start, wordEnd - start)) > area) {
                if (end == start) {
                    // The first word alone is too wide: cut it where it stops fitting.
                    size_t cut = start + 1;
                    while (cut < wordEnd && m.widthTwips(para.substr(start, cut + 1 - start)) <= area)
                        ++cut;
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
    const double area = static_cast<double>(widthTwips - MemoFrameTwips);
    size_t pos = 0;
    for (;;) {
        const size_t br = text.find_first_of("\r\n", pos);
        const std::string_view para = text.substr(pos, br == std::string_view::npos ? std::string_view::npos : br - pos);
        breakParagraph(para, area, measurer, lines);
        if (br == std::string_view::npos)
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
