#pragma once
// A main window's tool bar shaded as the application's style shades it, drawn cheaply.
// The style shades the bar and draws two half-transparent lines along its foot; Qt's
// raster engine hands every pixel of such a line to its drawing threads as a piece of
// work of its own, so a bar the width of a screen took milliseconds (most of it waking
// threads). The bar is alike in every column: one column is drawn by the style and
// repeated across, pixel for pixel what the style draws.
class QToolBar;

namespace corvalis::ui {

void shadeCheaply(QToolBar* bar);

} // namespace corvalis::ui
