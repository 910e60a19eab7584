#pragma once
// Bitmap files of a drawing: BMP and PNG export of the page at a given pixel size, and
// import of a bitmap file as a picture object.
#include <QImage>
#include <string>

#include "platform/canvas/Drawing.h"

namespace corvalis::canvas {

enum class ImageFormat { Bmp, Png };

// The page (or, with selectedOnly, the rectangle around the selected objects) painted
// into an image of widthPx x heightPx on the paper colour. A null image when a size is
// below 1 or the region is empty.
QImage renderImage(const Drawing& drawing, int widthPx, int heightPx, bool selectedOnly = false);

// Writes that image to path (the system's bytes) through a temporary file beside it, renamed
// over the target when complete. False, with a reason in *error, when it cannot.
bool exportImage(const Drawing& drawing, const std::string& path, int widthPx, int heightPx, ImageFormat format,
                 std::string* error = nullptr, bool selectedOnly = false);

// Adds the bitmap file at path (the system's bytes) as a picture object with its top-left
// corner at (x, y), sized by the image's resolution (96 dots per inch when it names
// none), made current and selected. Returns its id, 0 when the file is not a bitmap.
int importImage(Drawing& drawing, const std::string& path, std::int32_t x = 0, std::int32_t y = 0);

} // namespace corvalis::canvas
