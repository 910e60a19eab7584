#pragma once
// Fitting the page into the main canvas window. Sizes in pixels: the canvas's client
// area and the control's own size on the window. A page or client area without size
// leaves the view as it is.
#include "drawing/Canvases.h"

namespace corvalis {

// The whole page in view, centred in the control.
void zoompage(int clientWidth, int clientHeight, int controlWidth, int controlHeight);
void zoompage(); // with mainCanvasWindow()
// The page width fills the client width, its top-left corner at the window's.
void zoomwidth(int clientWidth);
void zoomwidth(); // with mainCanvasWindow()

} // namespace corvalis
