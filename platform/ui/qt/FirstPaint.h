#pragma once
// For the start-up benchmark: ends the process at once (no clean-up) right after a
// window has been painted for the first time, so that the time from starting the
// program to its end is the time to its first drawn window.
class QWidget;

namespace corvalis::ui {

void endAfterFirstPaint(QWidget* window);

} // namespace corvalis::ui
