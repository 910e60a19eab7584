/*
 * Runs work once a widget has been painted: NextPaint, owned by the widget, filters its events,
 * and at the first Paint posts the callback to the next event-loop turn and deletes itself. The
 * ending helpers pass a callback that flushes every C stream and leaves by _Exit, skipping
 * destructors and atexit handlers.
 */
#include "platform/ui/qt/FirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace corvalis::ui {

namespace {

class NextPaint : public QObject {
public:
    NextPaint(QWidget* widget, std::function<void()> then) : QObject(widget), then_(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The paint is under way; the next turn of the event loop comes after it has
        // been drawn and flushed.
        if (event->type() == QEvent::Paint && then_) {
            QTimer::singleShot(0, [then = std::move(then_)] { then(); });
            // Cleared at once, because the moved-from function is left in an unspecified state; a
            // further Paint before deleteLater completes then schedules nothing.
            then_ = nullptr;
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

[[noreturn]] void endNow()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

void afterNextPaint(QWidget* widget, std::function<void()> then)
{
    widget->installEventFilter(new NextPaint(widget, std::move(then)));
}

void endAfterFirstPaint(QWidget* widget)
{
    afterNextPaint(widget, [] { endNow(); });
}

void endOnceDrawn(QWidget* widget)
{
    const QWindow* shown = widget->window()->windowHandle();
    if (widget->isVisible() && shown && shown->isExposed())
        endNow();
    endAfterFirstPaint(widget);
}

} // namespace corvalis::ui
