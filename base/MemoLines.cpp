#include "base/MemoLines.h"

#include "base/TextChars.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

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

// A measurer's tables as breakByTables reads them: advances in whole 64ths, and for a
// character that does not stand alone, is not known yet or is no whole 64ths, one so
// far below zero that any sum with it is too.
struct LineTables {
    static constexpr std::int32_t Unknown = -(1 << 30);
    explicit LineTables(const TextMeasurer::PairTables& t) : kerning(t.kerning64), scale(t.scale)
    {
        for (size_t c = 0; c < advances.size(); ++c) {
            const double a = static_cast<double>(t.advances[c]) * 64;
            advances[c] = t.alone[c] && a >= 0 && a < (1 << 15) && a == std::trunc(a) ? static_cast<std::int32_t>(a)
                                                                                      : Unknown;
        }
    }
    std::array<std::int32_t, 256> advances;
    const std::int16_t* kerning;
    double scale;
};

// breakParagraph from a measurer's tables, where every character of para stands alone
// and it and each of its pairs are in them. Fonts give advances and kerning in 64ths of
// a pixel, so a line's width is kept as a sum of whole 64ths, exact as breakParagraph's
// sums are. Where no character narrows the line (none has a kerning deeper than its
// advance) the width only grows, and the first word whose end does not fit is the one
// in which the sum first passes the area: the line is found in one run over its
// characters with no stop at each word. False, adding no line, where a character or
// pair is not known yet (or narrows the line): then breakParagraph measures the
// paragraph (and learns what it lacks).
bool breakByTables(std::string_view para, double area, const LineTables& t, std::vector<std::string_view>& out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(para.data());
    const size_t n = para.size();
    const std::int32_t* advances = t.advances.data();
    const std::int16_t* kerning = t.kerning;
    // The advance of s[i] and its kerning with s[i - 1], in 64ths; below zero where
    // either is unknown (an unknown kerning is far deeper than any advance).
    const auto step = [&](size_t i) {
        return advances[s[i]] + kerning[static_cast<size_t>(s[i - 1]) << 8 | s[i]];
    };
    // The widest line that fits, in 64ths.
    const double twipsPerSixtyfourth = t.scale / 64;
    auto fits = static_cast<std::int64_t>(std::min(area / twipsPerSixtyfourth, 1e15));
    while (static_cast<double>(fits + 1) * twipsPerSixtyfourth <= area)
        ++fits;
    while (fits >= 0 && static_cast<double>(fits) * twipsPerSixtyfourth > area)
        --fits;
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
        // The first character past the area.
        std::int64_t w = advances[s[start]];
        if (w < 0)
            return unknown();
        size_t past = start;
        if (w <= fits)
            for (++past; past < n; ++past) {
                const std::int32_t x = step(past);
                if (x < 0)
                    return unknown();
                w += x;
                if (w > fits)
                    break;
            }
        size_t end = n;
        if (past < n) {
            // Blanks past the area hang over it: the line stops in the word after them
            // (or takes the rest of the paragraph).
            size_t wordStart = past;
            while (wordStart < n && s[wordStart] == ' ')
                ++wordStart;
            // Where the word the line stops in ends, each of its characters known.
            size_t wordEnd = std::max(wordStart, past + 1);
            for (; wordEnd < n && s[wordEnd] != ' '; ++wordEnd)
                if (step(wordEnd) < 0)
                    return unknown();
            while (wordStart > start && s[wordStart - 1] != ' ')
                --wordStart;
            if (s[past] == ' ')
                end = std::min(wordStart, n);
            else if (wordStart > start)
                end = wordStart;
            else {
                // The first word alone is too wide: cut where it stops fitting.
                end = std::max(past, start + 1);
                if (end == wordEnd)
                    while (end < n && s[end] == ' ')
                        ++end;
            }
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
    const TextMeasurer::PairTables* pairs = area >= 0 ? steady.pairTables() : nullptr;
    std::optional<LineTables> tables;
    if (pairs)
        tables.emplace(*pairs);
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
