#include "base/MemoLines.h"

#include <algorithm>
#include <map>

namespace corvalis {

namespace {

// Breaks one paragraph (no line breaks inside) into lines of at most `area` twips.
// A line's width is the sum of its words and runs of blanks, each measured once, and
// the kerning where they meet, so a long paragraph is not measured again for every
// word added. A line whose sum lies within a pixel of the edge is measured whole.
void breakParagraph(std::string_view para, double area, const MeasuredOnce& m, std::vector<std::string>& out)
{
    if (para.empty()) {
        out.emplace_back();
        return;
    }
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
                lineWidth += (end > start ? m.kerning(para[end - 1], para[end]) : 0.0)
                             + m.widthTwips(para.substr(end, wordEnd - end));
            if (lineWidth > area - NearEdge && lineWidth <= area + NearEdge)
                lineWidth = m.widthTwips(para.substr(start, wordEnd - start));
            if (lineWidth > area) {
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
            width = lineWidth;
            if (end > wordEnd)
                width += (wordEnd > start ? m.kerning(para[wordEnd - 1], para[wordEnd]) : 0.0)
                         + m.widthTwips(para.substr(wordEnd, end - wordEnd));
        }
        out.emplace_back(para.substr(start, end - start));
        start = end;
    }
}

struct MeasurerSlot {
    std::shared_ptr<const TextMeasurer> installed;
    FixedWidthMeasurer fallback;
    // The widths of the memo measurer, by font; a few fonts at a time.
    static constexpr size_t MaxFonts = 8;
    std::map<std::string, std::shared_ptr<const MeasuredOnce>, std::less<>> byFont;
};

MeasurerSlot& slot()
{
    static MeasurerSlot s;
    return s;
}

} // namespace

double MeasuredOnce::widthTwips(std::string_view text) const
{
    if (text.empty())
        return 0.0;
    if (text.size() == 1 && text[0] == ' ') {
        if (!blank_)
            blank_ = inner_.widthTwips(text);
        return *blank_;
    }
    const auto found = widths_.find(text);
    if (found != widths_.end())
        return found->second;
    const double width = inner_.widthTwips(text);
    if (widths_.size() >= MaxWidths)
        widths_.clear();
    widths_.emplace(std::string(text), width);
    return width;
}

// Two pieces of text side by side are as wide as both plus the kerning of the two
// characters where they meet: the width of the pair less the widths of its characters.
double MeasuredOnce::kerning(char left, char right) const
{
    if (left == ' ' || right == ' ') {
        std::optional<double>& slot =
            left == ' ' ? afterBlank_[static_cast<unsigned char>(right)] : beforeBlank_[static_cast<unsigned char>(left)];
        if (!slot)
            slot = pairKerning(left, right);
        return *slot;
    }
    const unsigned key = static_cast<unsigned char>(left) << 8 | static_cast<unsigned char>(right);
    const auto found = kerning_.find(key);
    if (found != kerning_.end())
        return found->second;
    const double k = pairKerning(left, right);
    kerning_.emplace(key, k);
    return k;
}

double MeasuredOnce::pairKerning(char left, char right) const
{
    const char pair[2] = {left, right};
    return widthTwips(std::string_view(pair, 2)) - widthTwips(std::string_view(pair, 1))
           - widthTwips(std::string_view(pair + 1, 1));
}

std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips, const MeasuredOnce& measurer)
{
    std::vector<std::string> lines;
    const double area = static_cast<double>(widthTwips - MemoFrameTwips);
    size_t pos = 0;
    for (;;) {
        // The paragraph ends at the first CR or LF: the next LF, or a CR before it.
        const size_t lf = std::min(text.find('\n', pos), text.size());
        const size_t br = std::min(text.substr(0, lf).find('\r', pos), lf);
        breakParagraph(text.substr(pos, br - pos), area, measurer, lines);
        if (br == text.size())
            break;
        pos = br + 1;
        if (text[br] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips, const TextMeasurer& measurer)
{
    return memoDisplayLines(text, widthTwips, MeasuredOnce(measurer));
}

const TextMeasurer& memoMeasurer()
{
    MeasurerSlot& s = slot();
    return s.installed ? *s.installed : s.fallback;
}

void setMemoMeasurer(std::shared_ptr<const TextMeasurer> measurer)
{
    MeasurerSlot& s = slot();
    s.installed = std::move(measurer);
    s.byFont.clear();
}

std::shared_ptr<const MeasuredOnce> memoWidths()
{
    MeasurerSlot& s = slot();
    const TextMeasurer& measurer = memoMeasurer();
    std::string font = measurer.fontKey();
    const auto found = s.byFont.find(font);
    if (found != s.byFont.end())
        return found->second;
    if (s.byFont.size() >= MeasurerSlot::MaxFonts)
        s.byFont.clear();
    return s.byFont.emplace(std::move(font), std::make_shared<const MeasuredOnce>(measurer)).first->second;
}

std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips)
{
    return memoDisplayLines(text, widthTwips, *memoWidths());
}

} // namespace corvalis
