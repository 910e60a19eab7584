#pragma once
// How a memo breaks its text into display lines at its width. The notes, remarks and
// descriptions are stored and printed as these lines, so the dialogs and the document
// code must break text the same way: both go through memoDisplayLines.
#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvalis {

// Width of a text in twips (1/1440 inch) in the memo's font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual double widthTwips(std::string_view text) const = 0;
    // The font the widths are measured in now: widths kept for one font are never
    // used for another. Empty for a measurer whose widths never change.
    virtual std::string fontKey() const { return {}; }
};

// Every character the same width: tests, and headless runs with no font metrics.
class FixedWidthMeasurer : public TextMeasurer {
public:
    explicit FixedWidthMeasurer(double twipsPerChar = 90) : perChar_(twipsPerChar) {}
    double widthTwips(std::string_view text) const override { return perChar_ * static_cast<double>(text.size()); }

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

// A measurer that measures each text once and keeps its width, for as long as the font
// stays the same (the descriptions of a boring, and of every boring opened after it,
// share most words and blanks). Holds at most MaxWidths texts: past that it starts afresh.
class MeasuredOnce : public TextMeasurer {
public:
    static constexpr size_t MaxWidths = 1 << 16;

    explicit MeasuredOnce(const TextMeasurer& inner) : inner_(inner) {}
    double widthTwips(std::string_view text) const override;
    // How much narrower two characters are side by side than apart (kerning; usually 0).
    double kerning(char left, char right) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    double pairKerning(char left, char right) const;

    const TextMeasurer& inner_;
    mutable std::unordered_map<std::string, double, Hash, std::equal_to<>> widths_;
    mutable std::optional<double> blank_;  // the one blank between most words
    // Lines break at blanks, so most pairs asked for have a blank on one side.
    mutable std::array<std::optional<double>, 256> beforeBlank_{};
    mutable std::array<std::optional<double>, 256> afterBlank_{};
    mutable std::unordered_map<unsigned, double> kerning_;
};

// memoDisplayLines keeping what it measures in `measurer` for the next text.
std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips, const MeasuredOnce& measurer);

// The measurer of the memos (the application installs the one for its font);
// a fixed-width approximation until then.
const TextMeasurer& memoMeasurer();
void setMemoMeasurer(std::shared_ptr<const TextMeasurer> measurer); // nullptr restores the default

// The widths the memo measurer measured in its current font, kept from one call to the
// next for the life of the program (a few fonts at a time; installing a measurer drops them).
std::shared_ptr<const MeasuredOnce> memoWidths();

// memoDisplayLines with the installed measurer.
std::vector<std::string> memoDisplayLines(std::string_view text, int widthTwips);

} // namespace corvalis
