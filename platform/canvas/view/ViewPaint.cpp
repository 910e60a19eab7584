/*
 * Places a drawing's page in a window by its view fields: viewPlaceOf records them with the window
 * size, worldAtPixel maps a pixel to canvas units, and paintViewPart fills a clipped part with the
 * margin, then renders the objects near it.
 */
#include "platform/canvas/view/ViewPaint.h"

#include <QPainter>

namespace corvalis::canvas {

ViewPlace viewPlaceOf(const Drawing& d, QSize window)
{
    return ViewPlace{window, d.viewOffsetX, d.viewOffsetY, d.viewWidth, d.viewHeight};
}

QPointF worldAtPixel(const Drawing& d, QPointF pixel)
{
    // Without a view size every pixel maps to the world origin, and no division by zero happens;
    // e.g. viewWidth 200 over worldWidth 100, offset 0: pixel 10 gives origin plus 5.
    if (d.viewWidth <= 0 || d.viewHeight <= 0)
        return {d.worldOriginX(), d.worldOriginY()};
    return {d.worldOriginX() + (pixel.x() + d.viewOffsetX) * d.worldWidth() / d.viewWidth,
            d.worldOriginY() + (pixel.y() + d.viewOffsetY) * d.worldHeight() / d.viewHeight};
}

void paintViewPart(QPainter& painter, const Drawing& d, const QRect& part, const QPoint& shift, const QColor& margin,
                   RenderOptions options)
{
    painter.save();
    painter.setClipRect(part);
    painter.fillRect(part, margin);
    if (d.viewWidth > 0 && d.viewHeight > 0 && d.worldWidth() > 0 && d.worldHeight() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Read backwards: a point moves by the world origin, scales to pixels, then shifts by
        // `shift` less the view offset.
        painter.translate(shift.x() - d.viewOffsetX, shift.y() - d.viewOffsetY);
        painter.scale(d.viewWidth / d.worldWidth(), d.viewHeight / d.worldHeight());
        painter.translate(-d.worldOriginX(), -d.worldOriginY());
        // Objects wholly outside the window part (and a few pixels round it) are passed over.
        const QRect seen = part.translated(-shift);
        options.clipToSource = false;
        // QRect's bottomRight is its last pixel, hence 3 after against 2 before.
        options.visible = QRectF(worldAtPixel(d, QPointF(seen.topLeft()) - QPointF(2, 2)),
                                 worldAtPixel(d, QPointF(seen.bottomRight()) + QPointF(3, 3)))
                              .normalized();
        render(d, painter, options);
    }
    painter.restore();
}

} // namespace corvalis::canvas
