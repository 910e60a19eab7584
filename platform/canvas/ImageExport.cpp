/*
 * Turns a drawing into raster images and back. renderImage paints either the page or the union of
 * the selected objects' bounds into an RGB32 image through the shared renderer. exportImage
 * encodes that image as BMP or PNG in memory and passes the bytes to the atomic file writer.
 * importImage decodes a bitmap file and adds it as a picture object, sized in drawing units from
 * the image's resolution.
 */
#include "platform/canvas/ImageExport.h"

#include <QBuffer>
#include <QPainter>
#include <cmath>

#include "base/Runtime.h"
#include "platform/canvas/Renderer.h"

namespace corvalis::canvas {

QImage renderImage(const Drawing& drawing, int widthPx, int heightPx, bool selectedOnly)
{
    // A zero or negative size gives a null image, which exportImage reports as nothing to export.
    if (widthPx < 1 || heightPx < 1)
        return {};
    RenderOptions options;
    options.selectedOnly = selectedOnly;
    if (selectedOnly) {
        bool any = false;
        Rect box;
        for (const Object& o : drawing.objects()) {
            if (!o.selected)
                continue;
            // The first selected object seeds the box and later ones widen it by union, so the
            // default Rect never takes part in the result.
            box = any ? box.united(o.bounds) : o.bounds;
            any = true;
        }
        // No selection, or a selection with no width or no height (a single horizontal line, say),
        // gives a null image rather than mapping an empty source rectangle.
        if (!any || box.width() <= 0 || box.height() <= 0)
            return {};
        options.source = QRectF(box.x1, box.y1, box.width(), box.height());
    } else {
        options.source = QRectF(0, 0, drawing.pageExtentX(), drawing.pageExtentY());
    }
    options.target = QRectF(0, 0, widthPx, heightPx);
    QImage image(widthPx, heightPx, QImage::Format_RGB32);
    // The paper colour is filled here and paintPaper is turned off, so the renderer paints only
    // the objects over it, in both page and selected-only exports.
    image.fill(toQColor(drawing.paperColor));
    QPainter painter(&image);
    options.paintPaper = false;
    render(drawing, painter, options);
    // Painting must end before the image is returned.
    painter.end();
    return image;
}

bool exportImage(const Drawing& drawing, const std::string& path, int widthPx, int heightPx, ImageFormat format,
                 std::string* error, bool selectedOnly)
{
    const QImage image = renderImage(drawing, widthPx, heightPx, selectedOnly);
    if (image.isNull()) {
        if (error)
            *error = "nothing to export at that size";
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Every format other than Bmp is encoded as PNG.
    const char* kind = format == ImageFormat::Bmp ? "BMP" : "PNG";
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, kind)) {
        if (error)
            *error = "the image could not be encoded";
        return false;
    }
    // Encoding is finished in memory first, so a failed encoding never reaches the target file.
    return writeFileAtomically(WritePass::of(Writer::DrawingFile, path),
                               std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), error);
}

int importImage(Drawing& drawing, const std::string& path, std::int32_t x, std::int32_t y)
{
    Picture picture = Picture::fromFile(path);
    const QImage image = decodePicture(picture);
    if (image.isNull())
        return 0;
    auto units = [](int pixels, int dotsPerMeter) {
        // Dots per metre become dots per inch. Zero or negative means the image gives none, and 96
        // is assumed. At 600 units per inch, a 96-pixel width at 96 dpi becomes 600 units, one
        // inch.
        const double dpi = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
        return static_cast<std::int32_t>(std::lround(pixels * 600.0 / dpi));
    };
    const int id = drawing.addObject(ObjectType::Picture, x, y, x + units(image.width(), image.dotsPerMeterX()),
                                     y + units(image.height(), image.dotsPerMeterY()));
    // The picture is attached to the drawing's current object, which the code takes to be the one
    // addObject has just created.
    Object* o = drawing.current();
    o->picture = std::move(picture);
    o->selected = true;
    return id;
}

} // namespace corvalis::canvas
