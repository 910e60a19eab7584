#pragma once
// Windows metafiles of a drawing: a placeable Windows metafile (.wmf, 600 units per
// inch) and an enhanced metafile (.emf, a 600-dots-per-inch reference device). Both
// hold the page as drawing records: outlines with their pen (style, width, colour),
// solid fills, pattern fills as pattern brushes of the fill bitmap, texts with their
// font, height, angle and alignment, and pictures as device-independent bitmaps.
// Groups are written as their members. Rounded rectangles keep the renderer's corners.
#include <string>

#include "platform/canvas/Drawing.h"

namespace corvalis::canvas {

enum class MetafileKind { Wmf, Emf };

// Writes the whole page to a temporary file beside path (the system's bytes), renamed over
// path when complete. False, with a reason in *error, when it cannot be written (a
// page too large for the 16-bit coordinates of a Windows metafile among them).
bool saveMetafile(const Drawing& drawing, const std::string& path, MetafileKind kind, std::string* error = nullptr);

} // namespace corvalis::canvas
