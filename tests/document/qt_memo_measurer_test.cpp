// The Qt memo measurer: widths in the default font and proportional line breaking.
#include "platform/memo/QtMemoMeasurer.h"

#include "document/Settings.h"

#include <QFontInfo>
#include "tests/support/GuiApplication.h"
#include <gtest/gtest.h>

#include <memory>

using namespace corvalis;

namespace {

void ensureGuiApplication()
{
    test::ensureGuiApplication("test_document");
}

} // namespace

TEST(QtMemoMeasurer, MeasuresInTheDefaultFont)
{
    ensureGuiApplication();
    resetSettings();
    memo::installQtMemoMeasurer([] { return settings().DefaultFont; });
    const TextMeasurer& m = memoMeasurer();
    EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");
    const double hello = m.widthTwips("Hello");
    EXPECT_GT(hello, 250);   // about 27 pixels of 8.25-point Arial at 96 dpi
    EXPECT_LT(hello, 600);
    EXPECT_LT(m.widthTwips("iiii"), m.widthTwips("WWWW"));
    EXPECT_DOUBLE_EQ(m.widthTwips(""), 0);
    EXPECT_GT(m.widthTwips("\xE9\xB0"), 0);

    // Proportional breaking: a narrow-letter line holds more characters than a wide one.
    const int width = MemoFrameTwips + 1500;
    const auto narrow = memoDisplayLines("iii iii iii iii iii iii iii iii iii iii iii iii", width);
    const auto wide = memoDisplayLines("WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW WWW", width);
    ASSERT_FALSE(narrow.empty());
    ASSERT_FALSE(wide.empty());
    EXPECT_GT(narrow[0].size(), wide[0].size());
    EXPECT_LT(narrow.size(), wide.size());

    settings().DefaultFont = "Liberation Serif";
    EXPECT_NE(m.widthTwips("Hello world"), 0);
    setMemoMeasurer(nullptr);
    resetSettings();
}
