#pragma once
// How a memo breaks its text into display lines at its width. The notes, remarks and
// descriptions are stored and printed as these lines, so the dialogs and the document
// code must break text the same way: both go through memoDisplayLines.
#include "base/TextChars.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// Width of a text in twips (1/1440 inch) in the memo's font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double widthTwips(std::string_view text) const = 0;
    // How much narrower two characters are side by side than apart (kerning; usually
    // 0): two pieces of text side by side are as wide as both plus the kerning of the
    // two characters where they meet. By default the pair measured less its characters.
    virtual double kerningTwips(char left, char right) const
    {
        const char pair[2] = {left, right};
        return widthTwips(std::string_view(pair, 2)) - widthTwips(std::string_view(pair, 1))
               - widthTwips(std::string_view(pair + 1, 1));
    }
    // The text whose pieces are about to be measured, so that a measurer that shapes
    // each new pair of letters alone may shape them all in one go when a piece first
    // needs one. The text may be kept until the next call; an empty text ends the run.
    virtual void measureAhead(std::string_view /*text*/) const {}
    // The font the widths are measured in now. Empty for a measurer whose widths
    // never change.
    virtual std::string fontKey() const { return {}; }
    // The measurer of the font measured in now, for a run of calls in which the font
    // does not change (one text broken into lines): a measurer that asks for its font
    // at every call asks once. Valid until the next call on this measurer.
    virtual const TextMeasurer& steady() const { return *this; }

    // The tables of a measurer whose widths add up character by character: a text of
    // characters marked alone is as wide as their advances and the kerning of each
    // neighbouring pair, summed, times scale. Entries fill in as texts are measured: an
    // advance not known yet is NaN; the kerning is kept in whole 64ths of the advances'
    // unit, UnknownKerning for one not known yet (or not in 64ths). Valid until the next
    // call on this measurer.
    static constexpr std::int16_t UnknownKerning = INT16_MIN;
    struct PairTables {
        const float* advances = nullptr;         // 256
        const std::int16_t* kerning64 = nullptr; // 256 x 256, left << 8 | right
        const bool* alone = nullptr;             // 256
        double scale = 1;
    };
    // Null for a measurer whose widths do not add up so.
    virtual const PairTables* pairTables() const { return nullptr; }
};

// Every character the same width: tests, and headless runs with no font metrics.
class FixedWidthMeasurer : public TextMeasurer {
public:
    explicit FixedWidthMeasurer(double twipsPerChar = 90) : perChar_(twipsPerChar) {}
    double widthTwips(std::string_view text) const override
    {
        return perChar_ * static_cast<double>(modelCharCount(text));
    }
    double kerningTwips(char, char) const override { return 0; }

private:
    double perChar_;
};

// Part of a memo's width that holds no text (the vertical scroll bar and the frame).
inline constexpr int MemoFrameTwips = 255;

// The display lines of text in a memo widthTwips wide. Each paragraph (text between
// CR LF pairs; a lone CR or LF counts as a pair too) is broken after the blanks
// between words so that each line's visible part fits the text area; a word wider than
// the whole area is cut between characters. A soft-broken line keeps its trailing
// blanks; joining a paragraph's lines gives the paragraph back. An empty paragraph is
// one empty line; an empty text gives one empty line.
std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips, const TextMeasurer& measurer);
// The same lines as pieces of text, valid while text is: for a caller that copies them
// into texts of its own.
std::vector<std::string_view> memoDisplayLineViews(std::string_view text, int widthTwips,
                                                   const TextMeasurer& measurer);

// The measurer of the memos (the application installs the one for its font);
// a fixed-width approximation until then.
const TextMeasurer& memoMeasurer();
void setMemoMeasurer(std::shared_ptr<const TextMeasurer> measurer); // nullptr restores the default

// memoDisplayLines with the installed measurer.
std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips);

} // namespace corvalis
