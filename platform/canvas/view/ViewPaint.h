#pragma once
// How a view paints its page: what of the page a window shows, where, and with the
// margin around it. The view paints with it on the program's thread, and its first
// picture may be painted with it on a thread of its own (PictureAhead).
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

class QPainter;

namespace corvalis::canvas {

// Where a view shows its page: the window's size and the drawing's view fields.
struct ViewPlace {
    QSize window;
    double offsetX = 0, offsetY = 0, width = 0, height = 0;
    bool operator==(const ViewPlace&) const = default;
};
ViewPlace viewPlaceOf(const Drawing& drawing, QSize window);

// The point of the page (canvas units) at a pixel of the window, as the drawing's view
// fields place the page (its world origin while no view is set).
QPointF worldAtPixel(const Drawing& drawing, QPointF pixel);

// Paints the page, as the drawing's view fields place it, into `part` of the painter's
// device, which shows the window moved by `shift`: the margin colour first, then the
// objects that meet the part, with `options` (the view's fills, pattern details and
// shaped texts).
void paintViewPart(QPainter& painter, const Drawing& drawing, const QRect& part, const QPoint& shift,
                   const QColor& margin, RenderOptions options);

} // namespace corvalis::canvas
