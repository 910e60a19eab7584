#pragma once
// Work that waits for a widget to be drawn: the start-up's rest once its page is on the
// screen, and for the start-up benchmark the end of the process at once (no clean-up)
// right after a widget has been drawn, so that the time from starting the program to
// its end is the time to what it shows.
#include <functional>

class QWidget;

namespace corvalis::ui {

// Runs `then` once, at the turn of the event loop after `widget`'s next paint (when the
// picture has been drawn and sent to the screen).
void afterNextPaint(QWidget* widget, std::function<void()> then);

// Ends the process right after `widget`'s first paint.
void endAfterFirstPaint(QWidget* widget);

// Ends the process now when `widget`, just repainted, is on the screen; otherwise right
// after its next paint (its window not shown yet).
void endOnceDrawn(QWidget* widget);

} // namespace corvalis::ui
