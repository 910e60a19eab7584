#pragma once
// For the start-up benchmark: ends the process at once (no clean-up) right after a
// widget has been drawn, so that the time from starting the program to its end is the
// time to what it shows.
class QWidget;

namespace corvalis::ui {

// Ends the process right after `widget`'s first paint.
void endAfterFirstPaint(QWidget* widget);

// Ends the process now when `widget`, just repainted, is on the screen; otherwise right
// after its next paint (its window not shown yet).
void endOnceDrawn(QWidget* widget);

} // namespace corvalis::ui
