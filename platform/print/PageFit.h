#pragma once
// Where a drawing's page goes on a printed page: scaled to fit the printable extent
// with its proportions kept, at the top left corner.
#include <QRectF>
#include <QSizeF>

namespace corvalis::canvas {
class Drawing;
}

namespace corvalis::print {

QRectF fitPage(const canvas::Drawing& drawing, QSizeF printable);

} // namespace corvalis::print
