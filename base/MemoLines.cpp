#include "base/MemoLines.h"

#include "base/TextChars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>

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

// breakParagraph from a measurer's tables, where every character of para stands alone
// and it and each of its pairs are in them: a line's width is then one running sum, and
// the lines are breakParagraph's (the same sums, and exact ones: advances and kerning
// come in 64ths of a pixel). False, adding no line, where one is not known yet: then
// breakParagraph measures the paragraph (and learns what it lacks).
bool breakByTables(std::string_view para, double area, const TextMeasurer::PairTables& t,
                   std::vector<std::string_view>& out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(para.data());
    const size_t n = para.size();
    const float* advances = t.advances;
    const float* kerning = t.kerning;
    const bool* alone = t.alone;
    // Adds s[i], and its kerning with the character before within the line, to w.
    const auto add = [&](size_t i, size_t lineStart, double& w) {
        const unsigned c = s[i];
        const float a = advances[c];
        if (!alone[c] || std::isnan(a))
            return false;
        if (i == lineStart) {
            w += a;
            return true;
        }
        const float k = kerning[static_cast<size_t>(s[i - 1]) << 8 | c];
        if (std::bit_cast<std::uint32_t>(k) == 0)
            return false;
        w += static_cast<double>(a) + k;
        return true;
    };
    const size_t first = out.size();
    const auto unknown = [&] {
        out.resize(first);
        return false;
    };
    if (n == 0) {
        out.emplace_back();
        return true;
    }
    size_t start = 0;
    while (start < n) {
        double w = 0;  // of para[start, i)
        size_t i = start;
        while (i < n && s[i] == ' ')
            if (!add(i++, start, w))
                return unknown();
        size_t end = i;  // of the accepted line, after its trailing blanks
        while (i < n) {
            size_t wordEnd = i;
            while (wordEnd < n && s[wordEnd] != ' ')
                if (!add(wordEnd++, start, w))
                    return unknown();
            if (w * t.scale > area) {
                if (end == start) {
                    // The first word alone is too wide: cut where it stops fitting.
                    double cutWidth = advances[s[start]];
                    size_t cut = start + 1;
                    for (; cut < wordEnd; ++cut) {
                        cutWidth += static_cast<double>(advances[s[cut]]) + kerning[static_cast<size_t>(s[cut - 1]) << 8 | s[cut]];
                        if (cutWidth * t.scale > area)
                            break;
                    }
                    end = cut;
                    if (cut == wordEnd)
                        while (end < n && s[end] == ' ')
                            ++end;
                }
                break;
            }
            while (wordEnd < n && s[wordEnd] == ' ')
                if (!add(wordEnd++, start, w))
                    return unknown();
            end = i = wordEnd;
        }
        out.emplace_back(para.substr(start, end - start));
        start = end;
    }
    return true;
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
    // A line that cannot fit even its start blanks is the measuring path's alone.
    const TextMeasurer::PairTables* tables = area >= 0 ? steady.pairTables() : nullptr;
    size_t pos = 0;
    // The next CR and the next LF, each searched for again only once passed.
    size_t cr = text.find('\r');
    size_t lf = text.find('\n');
    for (;;) {
        // The paragraph ends at the first CR or LF.
        const size_t br = std::min({cr, lf, text.size()});
        const std::string_view para = text.substr(pos, br - pos);
        if (!tables || !breakByTables(para, area, *tables, lines))
            breakParagraph(para, area, m, lines);
        if (br == text.size())
            break;
        pos = br + 1;
        if (text[br] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
        if (cr < pos)
            cr = text.find('\r', pos);
        if (lf < pos)
            lf = text.find('\n', pos);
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
