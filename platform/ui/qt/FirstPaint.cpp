#include "platform/ui/qt/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace corvalis::ui {

namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The paint of the whole window is under way; the next turn of the event
        // loop comes after it has been drawn and flushed.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

void endAfterFirstPaint(QWidget* widget)
{
    widget->installEventFilter(new FirstPaint(widget));
}

void endOnceDrawn(QWidget* widget)
{
    const QWindow* shown = widget->window()->windowHandle();
    if (widget->isVisible() && shown && shown->isExposed()) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    endAfterFirstPaint(widget);
}

} // namespace corvalis::ui
