#pragma once
// Window sizes given in twips and the placement rule of dialogs and small windows.
class QWidget;

namespace corvalis::ui {

// Pixels of a length in twips (1/1440 inch) on a 96 dpi screen.
constexpr int twips(int value) { return value / 15; }

// left = (screen width - window width) x 0.5, top = (screen height - window height) x topShare.
void placeOnScreen(QWidget* window, double topShare = 0.35);

} // namespace corvalis::ui
