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
// whole instead, once per text.
#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>

#include <array>
#include <cstddef>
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
    // Whether widths add up pair by pair in this font (no joining of characters).
    bool pairwise() const { return pairwise_; }
    // How many texts were shaped so far (a character, a pair or a whole text each).
    size_t shapings() const { return shapings_; }
    const QFontMetricsF& metrics() const { return metrics_; }

    // Whole texts kept at most (those of fonts that join characters): past that the
    // store starts afresh.
    static constexpr size_t MaxWholeTexts = 1 << 15;

private:
    double advance(unsigned char c) const;
    double shaped(std::string_view text) const;

    QFontMetricsF metrics_;
    bool pairwise_ = true;
    mutable std::array<float, 256> advances_{};   // NaN until shaped
    mutable std::unique_ptr<float[]> kerning_;    // 256 x 256, NaN until shaped
    mutable std::unordered_map<std::string, double> whole_;
    mutable size_t shapings_ = 0;
};

// The renderer's font for a text style, at LayoutPixels. "Arial" is Liberation Sans.
QFont layoutFont(const std::string& fontName, bool bold, bool italic, bool underline = false,
                 bool strikethrough = false);
// The widths of that font, kept until dropTextMeasures.
const FontWidths& layoutWidths(const std::string& fontName, bool bold, bool italic);

// The advance of a text object's widest line, in page units, as the renderer sets it
// (0 for a text that is not drawn: height 0 or not a number).
double textAdvance(const Object& text);

// A text's glyph outline about its anchor at LayoutPixels, unrotated: made by `make`
// once for each text, font and alignment, and kept (ink boxes of labels and selections).
const QPainterPath& keptLocalOutline(const Object& text, const std::function<QPainterPath()>& make);

// Forgets every kept width and outline: widths and outlines are measured anew (a
// changed font installation; a benchmark's first sight).
void dropTextMeasures();

} // namespace corvalis::canvas
