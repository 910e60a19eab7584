// The main window's tool bar shaded from one column the style draws: pixel for pixel
// the bar the style draws itself, at any width and height, with its buttons.
#include "platform/ui/qt/ToolBarShading.h"

#include <QImage>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace corvalis::ui {
namespace {

// A main window of `width` with one tool bar of a few buttons, shaded cheaply or not;
// the bar as it is drawn on the screen.
QImage drawnBar(int width, QSize iconSize, bool cheaply)
{
    QMainWindow window;
    QToolBar* bar = window.addToolBar(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setIconSize(iconSize);
    if (cheaply)
        shadeCheaply(bar);
    for (int i = 0; i < 5; ++i) {
        auto* button = new QToolButton(bar);
        button->setText(QStringLiteral("B%1").arg(i));
        button->setCheckable(true);
        button->setChecked(i == 2);
        button->setAutoRaise(true);
        bar->addWidget(button);
        if (i == 2)
            bar->addSeparator();
    }
    window.resize(width, 400);
    window.show();
    return bar->grab().toImage();
}

TEST(ToolBarShadingTest, TheBarIsDrawnAsTheStyleDrawsIt)
{
    for (const int width : {1280, 641, 90})
        for (const QSize icons : {QSize(24, 24), QSize(16, 16)}) {
            const QImage styled = drawnBar(width, icons, false);
            const QImage cheap = drawnBar(width, icons, true);
            ASSERT_FALSE(styled.isNull());
            EXPECT_GT(styled.width(), width / 2);
            EXPECT_TRUE(cheap == styled) << width << " wide, icons " << icons.width();
        }
}

} // namespace
} // namespace corvalis::ui
