/*
 * Centres a window across its screen's available area and places it topShare of the spare height
 * down: a 400-pixel window in a 1000-pixel area at 0.35 sits 210 pixels below the top.
 */
#include "platform/ui/qt/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace corvalis::ui {

void placeOnScreen(QWidget* window, double topShare)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameSize().isValid() && window->isVisible() ? window->frameSize() : window->size();
    const int left = area.left() + static_cast<int>((area.width() - size.width()) * 0.5);
    const int top = area.top() + static_cast<int>((area.height() - size.height()) * topShare);
    window->move(left, top);
}

} // namespace corvalis::ui
