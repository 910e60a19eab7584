/*
 * Scales a drawing's page by one factor so that it fits the printable size, anchored at the
 * origin.
 */
#include "platform/print/PageFit.h"

#include "platform/canvas/Drawing.h"

#include <algorithm>

namespace corvalis::print {

QRectF fitPage(const canvas::Drawing& drawing, QSizeF printable)
{
    const double w = drawing.pageExtentX();
    const double h = drawing.pageExtentY();
    if (w <= 0 || h <= 0 || printable.isEmpty())
        return QRectF(QPointF(0, 0), printable);
    // The smaller ratio keeps both sides inside: a 200 by 100 page on 400 by 400 takes min(2, 4) =
    // 2, giving 400 by 200.
    const double scale = std::min(printable.width() / w, printable.height() / h);
    return QRectF(0, 0, w * scale, h * scale);
}

} // namespace corvalis::print
