#include "platform/ui/qt/ToolBarShading.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>

namespace corvalis::ui {

namespace {

class ToolBarShading : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
        const QRect r = option->rect;
        if (element != CE_ToolBar || !bar || !(option->state & State_Horizontal) || r.width() <= 2 * Strip
            || r.height() <= 0) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // A strip of the bar drawn by the style, its middle column repeated across: the
        // ends of its lines, where a style may round them off, are not used.
        QStyleOptionToolBar strip = *bar;
        strip.rect = QRect(0, 0, Strip, r.height());
        QImage picture(strip.rect.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            QProxyStyle::drawControl(element, &strip, &p, widget);
        }
        const QImage column = picture.copy(Strip / 2, 0, 1, r.height());
        painter->save();
        painter->setBrushOrigin(r.topLeft());
        painter->fillRect(r, QBrush(column));
        painter->restore();
    }

private:
    static constexpr int Strip = 16;
};

} // namespace

void shadeCheaply(QToolBar* bar)
{
    auto* style = new ToolBarShading();
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace corvalis::ui
