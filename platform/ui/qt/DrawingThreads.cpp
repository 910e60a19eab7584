#include "platform/ui/qt/DrawingThreads.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace corvalis::ui {

void startDrawingThreads()
{
    // A shaded fill of a few hundred rows is one that Qt shares out among its threads.
    QImage scratch(64, 512, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    QLinearGradient shade(0, 0, 0, scratch.height());
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(1, Qt::gray);
    painter.fillRect(scratch.rect(), shade);
}

} // namespace corvalis::ui
