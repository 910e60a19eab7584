#pragma once
// Small steps of the drawing procedures around the main canvas's objects.
#include "platform/canvas/Drawing.h"

namespace corvalis {

// The text colour of the objects created from now on (the canvas defaults).
void settextcolor(canvas::Rgb colour);
// Puts the current object of the main canvas behind all others; it stays current and
// nothing is left selected.
void sendtoback();

} // namespace corvalis
