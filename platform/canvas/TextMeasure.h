#pragma once
// How wide a text prints. Wrapping, fitting and drawing all measure here, so that what
// is wrapped to a width prints within it: the advances of the font as Qt shapes it for
// the renderer, the printer and the PDF (kerning included). The renderer lays every
// text out at LayoutPixels and scales it, so one set of widths serves every size.
//
// A line of Windows-1252 text is as wide as its characters' advances plus the kerning
// of each neighbouring pair. Each character and each pair is shaped once per font and
// kept, so a text whose characters and pairs were seen before costs table look-ups
// only: the first log of a session shapes a few hundred pairs, later ones hardly any.
// A font whose shaping joins characters (ligatures, contextual forms), and a text with
// a character whose width depends on its neighbours (tab, control, soft hyphen) or a
// letter kept as "\U+XXXX" (measured as the letter, never as its code), is shaped
// whole instead, once per text. The same advances and kerning place the glyphs of a
// line for drawing wherever shaping would place them (checked once per character, and
// for each pair in the first line shaped whole that holds it: a line with a pair not
// seen yet is shaped whole, which costs one shaping where checking each of its pairs
// alone would cost one a pair), so a text is drawn where it was measured without
// being shaped again.
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class QPaintDevice;

namespace corvalis::canvas {

struct Object;

// The pixel size texts are laid out at before they are scaled to their height.
inline constexpr double LayoutPixels = 1000;

class FontWidths {
public:
    // The font as shaped on device (null: at the font's own pixel size).
    explicit FontWidths(const QFont& font, const QPaintDevice* device = nullptr);
    FontWidths(const FontWidths&) = delete;
    FontWidths& operator=(const FontWidths&) = delete;

    // The advance of one line of Windows-1252 text (no line breaks), in the font's pixels.
    double width(std::string_view text) const;
    // How much a pair's advance differs from its two characters' advances side by side.
    double kerning(unsigned char left, unsigned char right) const;
    // Learns at once the kerning of every pair of neighbours in text not known yet, in
    // one shaping for all of them where shaping them one by one would cost one apiece
    // (a text about to be measured word by word: the first texts of a session meet
    // hundreds of new pairs). A pair learnt so is what kerning() would have shaped.
    void learnKerning(std::string_view text) const;
    // width(text) and kerning() of a piece of `ahead`, a longer text measured piece by
    // piece: where a piece first meets a character or pair not shaped yet, every new pair
    // of ahead is learnt at once (learnKerning) and ahead is emptied. A text whose pairs
    // are all known is never looked over as a whole.
    double width(std::string_view text, std::string_view& ahead) const;
    double kerning(unsigned char left, unsigned char right, std::string_view& ahead) const;
    // Whether widths add up pair by pair in this font (no joining of characters).
    bool pairwise() const { return pairwise_; }
    // What width() adds up in a pairwise font, for a caller that sums many pieces of one
    // text: each character's advance (NaN until shaped), each pair's kerning in whole
    // 64ths of a pixel (left << 8 | right; UnknownKerning64 until shaped, and for one
    // not in 64ths), and which characters stand alone (the others are shaped with their
    // text).
    static constexpr std::int16_t UnknownKerning64 = INT16_MIN;
    const float* advanceTable() const { return advances_.data(); }
    const std::int16_t* kerningTable64() const;
    static const bool* aloneTable();
    // The glyphs of one line of Windows-1252 text as shaping places them, its baseline
    // starting at `origin` (font pixels), set from the same advances and kerning the
    // widths add up: false where the line is to be shaped whole (a font that joins
    // characters, a character that does not stand alone or comes from another font, a
    // pair that shaping places otherwise, or one not yet seen in a shaped line).
    bool glyphRun(std::string_view text, QPointF origin, QGlyphRun& run) const;
    // Learns from a line shaped whole (its one glyph run) which of its pairs shaping
    // places by their advance and kerning, so that later lines made of them need no
    // shaping.
    void learnPairs(std::string_view text, const QList<QGlyphRun>& shaped) const;
    // How many texts were shaped so far (a character, a pair or a whole text each).
    size_t shapings() const { return shapings_; }
    const QFontMetricsF& metrics() const { return metrics_; }

    // Whole texts kept at most (those of fonts that join characters): past that the
    // store starts afresh.
    static constexpr size_t MaxWholeTexts = 1 << 15;

private:
    double advance(unsigned char c) const;
    void learnAhead(std::string_view& ahead) const;
    double shaped(std::string_view text) const;
    bool glyphKnown(unsigned char c) const;

    QFont font_;
    const QPaintDevice* device_ = nullptr;
    bool ownPixels_ = true;   // measured at the font's own pixel size (no device)
    QFontMetricsF metrics_;
    // The font without the fonts that stand in for characters it lacks: a text of the
    // characters it holds shapes in it as in font_, and asking for it alone spares
    // looking for the fonts to stand in, which costs as much as loading the font.
    QFont ownFont_;
    QFontMetricsF ownMetrics_;
    std::bitset<256> own_;    // the characters that stand alone and the font holds
    bool pairwise_ = true;
    mutable std::array<float, 256> advances_{};   // NaN until shaped
    struct FreeTable {
        void operator()(float* table) const;
    };
    // 256 x 256: +0 (zero bytes) until shaped, a pair that does not kern -0. Taken zeroed
    // from the system, so that only the pages of pairs met are ever touched.
    mutable std::unique_ptr<float[], FreeTable> kerning_;
    // Which pairs are in kerning_, looked over for every text about to be measured:
    // small enough to stay at hand.
    mutable std::bitset<256 * 256> kernKnown_;
    // kerning_ in 64ths (kerningTable64), kept with it.
    mutable std::unique_ptr<std::int16_t[]> kerning64_;
    void keep64(size_t pair, float k) const;
    mutable std::unordered_map<std::string, double> whole_;
    mutable size_t shapings_ = 0;
    // Glyph runs: each character's glyph (as shaped alone) and whether it stands alone
    // in the font of the others (0 not yet known, 1 yes, -1 no); whether each pair is
    // placed by its advance and kerning (same marks, 256 x 256), as learnt from the
    // lines shaped whole.
    mutable QRawFont rawFont_;
    mutable std::array<quint32, 256> glyphs_{};
    mutable std::array<signed char, 256> glyphState_{};
    mutable std::unique_ptr<signed char[]> pairState_;
};

// The renderer's font for a text style, at LayoutPixels. "Arial" is Liberation Sans.
QFont layoutFont(const std::string& fontName, bool bold, bool italic, bool underline = false,
                 bool strikethrough = false);
// The widths of that font, kept until dropTextMeasures. Each thread keeps its own.
const FontWidths& layoutWidths(const std::string& fontName, bool bold, bool italic);

// The advance of a text object's widest line, in page units, as the renderer sets it
// (0 for a text that is not drawn: height 0 or not a number).
double textAdvance(const Object& text);

// A text's glyph outline about its anchor at LayoutPixels, unrotated: made by `make`
// once for each text, font and alignment, and kept (ink boxes of labels and selections).
const QPainterPath& keptLocalOutline(const Object& text, const std::function<QPainterPath()>& make);

// Forgets every width and outline this thread kept: they are measured anew (a changed
// font installation; a benchmark's first sight).
void dropTextMeasures();

} // namespace corvalis::canvas
