#pragma once
// DXF texts laid out as CAD programs place them: a TEXT by its alignment (FIT and
// ALIGNED between their two points), an MTEXT's paragraphs wrapped to its width and its
// lines stacked from its attachment point; spans of another decoration and tab stops
// make pieces of their own, placed by the renderer's own advances.
#include "platform/canvas/dxf/DxfEntities.h"

namespace corvalis::canvas {
class TextAdvances;
}

namespace corvalis::canvas::dxf {

// Fills e.pieces of a Text or MText entity placed in drawing coordinates.
void layOutText(Entity& e, TextAdvances& measure);

} // namespace corvalis::canvas::dxf
