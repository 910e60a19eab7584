#pragma once
// The memo measurer over Qt: text widths in the default font (asked of the caller at
// each call, so a changed setting applies at once) at the memos' 8.25 points on a
// 96 dpi screen, shaped as the memo shows them, through the program's one text measure
// (canvas/TextMeasure.h). Needs a QGuiApplication.
#include "base/MemoLines.h"
#include "platform/canvas/TextMeasure.h"

#include <QImage>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace corvalis::memo {

class QtMemoMeasurer : public TextMeasurer {
public:
    static constexpr double MemoPointSize = 8.25;
    static constexpr int ScreenDpi = 96;

    // The name of the default font, asked at each call.
    using FontSource = std::function<std::string()>;

    // fontName empty: defaultFont's answer at each call ("Arial" when that is empty).
    explicit QtMemoMeasurer(std::string fontName = {}, FontSource defaultFont = {});
    double widthTwips(std::string_view text) const override;
    double kerningTwips(char left, char right) const override;
    std::string fontKey() const override; // the font's name
    const TextMeasurer& steady() const override;
    const PairTables* pairTables() const override; // of the font measured in now
    // The widths of the font measured in now.
    const canvas::FontWidths& widths() const;

    // Starts measuring the font measured in now (its face loaded, the kerning of every
    // pair of printable ASCII characters shaped) on a thread of its own, beside what the
    // caller does meanwhile, as the window is built and shown: the first document
    // opened then wraps its descriptions with little or no shaping. The font's first
    // use takes what was measured, waiting for it when it is not done yet.
    void measureAhead();
    // Waits until what measureAhead started is done (it is still taken at first use).
    void waitForAhead() const;

private:
    // The widths of one font, asked for no name.
    class OneFont : public TextMeasurer {
    public:
        double widthTwips(std::string_view text) const override;
        double kerningTwips(char left, char right) const override;
        void measureAhead(std::string_view text) const override;
        const PairTables* pairTables() const override;
        const canvas::FontWidths* widths = nullptr;
        mutable PairTables tables;
        // The text of measureAhead, until its new pairs are learnt.
        mutable std::string_view ahead;
    };

    const canvas::FontWidths& fontWidths(const std::string& name) const;

    std::string fixedName_;
    FontSource defaultFont_;
    QImage device_;               // fixes the resolution independently of the screen
    // The widths of each font, made on its first use.
    mutable std::map<std::string, std::unique_ptr<canvas::FontWidths>, std::less<>> fonts_;
    mutable std::string lastAsked_;   // the font name of the call before, as given
    mutable const canvas::FontWidths* last_ = nullptr;
    mutable OneFont steady_;          // last_ for a run of calls (steady())
    // The font measureAhead measures, and what it measured until the font's first use.
    std::string aheadName_;
    mutable std::future<std::unique_ptr<canvas::FontWidths>> ahead_;
};

// Installs a QtMemoMeasurer in defaultFont as the memo measurer (the application, once
// its QGuiApplication exists), and returns it. "Arial" is taken as Liberation Sans where
// Arial is missing.
QtMemoMeasurer& installQtMemoMeasurer(QtMemoMeasurer::FontSource defaultFont = {});

} // namespace corvalis::memo
