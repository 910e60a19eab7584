#pragma once
// The memo measurer over Qt font metrics: text widths in the settings' default font
// at the memos' 8.25 points on a 96 dpi screen. Needs a QGuiApplication.
#include "document/MemoLines.h"

#include <QFont>
#include <QImage>

#include <string>

namespace corvalis::memo {

class QtMemoMeasurer : public TextMeasurer {
public:
    static constexpr double MemoPointSize = 8.25;
    static constexpr int ScreenDpi = 96;

    // fontName empty: the settings' DefaultFont at each call ("Arial" when that is empty).
    explicit QtMemoMeasurer(std::string fontName = {});
    double widthTwips(std::string_view text) const override;

private:
    const QFont& fontFor(const std::string& name) const;

    std::string fixedName_;
    QImage device_;               // fixes the resolution independently of the screen
    mutable std::string cachedName_;
    mutable QFont cachedFont_;
};

// Installs a QtMemoMeasurer as the memo measurer (the application, once its
// QGuiApplication exists). "Arial" is taken as Liberation Sans where Arial is missing.
void installQtMemoMeasurer();

} // namespace corvalis::memo
