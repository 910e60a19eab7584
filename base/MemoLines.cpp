#include "base/MemoLines.h"

#include "base/TextChars.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace corvalis {

namespace {

// The measures one text's breaking asks for again and again, each asked of the
// measurer once: the width of a lone blank, the kerning of each character beside a
// blank (every word meets blanks on both sides), and the last text measured.
class Measures {
public:
    explicit Measures(const TextMeasurer& m) : m_(m) {}

    double width(std::string_view text)
    {
        if (text.size() != 1 || text[0] != ' ') {
            // A word that did not fit begins the next line: measured once.
            if (text.data() != last_.data() || text.size() != last_.size()) {
                last_ = text;
                lastWidth_ = m_.widthTwips(text);
            }
            return lastWidth_;
        }
        if (!blankKnown_) {
            blank_ = m_.widthTwips(text);
            blankKnown_ = true;
        }
        return blank_;
    }

    // The kerning where para[at - 1] and para[at] meet: of the two letters there,
    // either of which may be a "\U+XXXX" where the paragraph holds a backslash (escapes).
    double kerningAt(std::string_view para, size_t at, bool escapes)
    {
        if (!escapes)
            return kerning(para[at - 1], para[at]);
        const size_t left = modelCharStart(para, at - 1);
        const size_t right = modelCharLength(para, at);
        if (at - left == 1 && right == 1)
            return kerning(para[at - 1], para[at]);
        return m_.widthTwips(para.substr(left, at + right - left)) - m_.widthTwips(para.substr(left, at - left))
               - m_.widthTwips(para.substr(at, right));
    }

private:
    struct BesideBlank {
        std::array<double, 256> twips;
        std::bitset<256> known;
    };

    double kerning(char left, char right)
    {
        if (left != ' ' && right != ' ')
            return m_.kerningTwips(left, right);
        BesideBlank& side = right == ' ' ? beforeBlank_ : afterBlank_;
        const auto c = static_cast<unsigned char>(right == ' ' ? left : right);
        if (!side.known[c]) {
            side.twips[c] = m_.kerningTwips(left, right);
            side.known[c] = true;
        }
        return side.twips[c];
    }

    const TextMeasurer& m_;
    std::string_view last_;
    double lastWidth_ = 0;
    double blank_ = 0;
    bool blankKnown_ = false;
    BesideBlank beforeBlank_, afterBlank_;
};

// Breaks one paragraph (no line breaks inside) into lines of at most `area` twips.
// A line's width is the sum of its words and runs of blanks, and the kerning where
// they meet, so a long paragraph is not measured again for every word added. A line
// whose sum lies within a pixel of the edge is measured whole.
void breakParagraph(std::string_view para, double area, Measures& m, std::vector<std::string_view>& out)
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
            const size_t wordEnd = std::min(para.find(' ', end), para.size());
            double lineWidth = width;
            if (wordEnd > end)
                lineWidth += (end > start ? m.kerningAt(para, end, escapes) : 0.0)
                             + m.width(para.substr(end, wordEnd - end));
            if (lineWidth > area - NearEdge && lineWidth <= area + NearEdge)
                lineWidth = m.width(para.substr(start, wordEnd - start));
            if (lineWidth > area) {
                if (end == start) {
                    // The first word alone is too wide: cut it where it stops fitting,
                    // between letters.
                    size_t cut = start + modelCharLength(para, start);
                    while (cut < wordEnd) {
                        const size_t next = cut + modelCharLength(para, cut);
                        if (m.width(para.substr(start, next - start)) > area)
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
                width += (wordEnd > start ? m.kerningAt(para, wordEnd, escapes) : 0.0)
                         + m.width(para.substr(wordEnd, end - wordEnd));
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

// Ends a run of measuring pieces of one text: the measurer forgets the text.
struct AheadRun {
    const TextMeasurer& m;
    AheadRun(const TextMeasurer& measurer, std::string_view text) : m(measurer) { m.measureAhead(text); }
    ~AheadRun() { m.measureAhead({}); }
    AheadRun(const AheadRun&) = delete;
    AheadRun& operator=(const AheadRun&) = delete;
};

} // namespace

std::vector<std::string_view> memoDisplayLineViews(std::string_view text, int widthTwips, const TextMeasurer& measurer)
{
    std::vector<std::string_view> lines;
    const TextMeasurer& steady = measurer.steady();
    const AheadRun run(steady, text);
    Measures m(steady);
    const double area = static_cast<double>(widthTwips - MemoFrameTwips);
    size_t pos = 0;
    for (;;) {
        // The paragraph ends at the first CR or LF.
        size_t br = pos;
        while (br < text.size() && text[br] != '\r' && text[br] != '\n')
            ++br;
        breakParagraph(text.substr(pos, br - pos), area, m, lines);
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
    const std::vector<std::string_view> views = memoDisplayLineViews(text, widthTwips, measurer);
    return std::vector<std::string>(views.begin(), views.end());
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
