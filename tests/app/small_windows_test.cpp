// The About box and the welcome window.
#include "app/SmallWindows.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvalis::app {
namespace {

TEST(AboutBox, AnyClickClosesIt)
{
    for (const char* target : {"window", "Image1", "Label5"}) {
        AboutBox box;
        box.show();
        EXPECT_EQ(box.Label5->text(), QStringLiteral("v. 2002.21"));
        QWidget* w = &box;
        if (std::string(target) == "Image1")
            w = box.Image1;
        else if (std::string(target) == "Label5")
            w = box.Label5;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(box.isVisible()) << target;
        EXPECT_EQ(box.result(), QDialog::Accepted) << target;
    }
}

TEST(WelcomeWindow, OkClosesIt)
{
    WelcomeWindow window;
    window.show();
    EXPECT_EQ(window.Command1->text(), QStringLiteral("OK"));
    window.Command1->click();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
} // namespace corvalis::app
