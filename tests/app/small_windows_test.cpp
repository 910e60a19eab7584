// The About box and the welcome window.
#include "app/SmallWindows.h"
#include "base/AppPaths.h"

#include <QImage>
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

// Over a white page the About box reads as one window: below its picture it goes on
// in the picture's colour, with the version in a colour that reads on it, and no
// blank white block stands on the page while it is open.
TEST(AboutBox, ShowsAsOneWindowWithoutABlankBlock)
{
    const std::string before = appPaths().programFolder();
    appPaths().setProgramFolder(std::string(CORVALIS_PROGRAM_DIR) + "/");
    {
        AboutBox box;
        box.show();
        const QImage shown = box.grab().toImage();
        ASSERT_FALSE(box.Image1->pixmap().isNull());
        const int pictureBottom = box.Image1->geometry().bottom();
        int white = 0, all = 0;
        for (int y = pictureBottom + 1; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (box.Label5->geometry().contains(x, y))
                    continue;
                ++all;
                white += qGray(shown.pixel(x, y)) > 235;
            }
        ASSERT_GT(all, 10000);
        EXPECT_EQ(white, 0);
        // The version reads on it.
        const QColor ground = box.palette().color(QPalette::Window);
        const QColor text = box.Label5->palette().color(QPalette::WindowText);
        EXPECT_GT(std::abs(qGray(ground.rgb()) - qGray(text.rgb())), 120);
    }
    appPaths().setProgramFolder(before);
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
