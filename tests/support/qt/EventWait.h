#pragma once
// Waiting in a widget test for what the program does later without a time deciding the
// verdict: the events are let through until it has happened, however long that takes
// on this machine. What never comes is ended by the test run's own time limit.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace corvalis::test {

// Until the timer has fired and stopped (a single-shot timer, or one whose work stops
// it): an active timer always fires.
inline void waitForTimer(const QTimer* timer)
{
    while (timer && timer->isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Until the events waiting and those they bring are all handled (a window exposed, a
// page painted, a closed dialog's place drawn again): nothing is left to do now.
inline void settle()
{
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    do
        QCoreApplication::sendPostedEvents();
    while (events && events->processEvents(QEventLoop::AllEvents));
}

// Until `done` holds, looking again every few milliseconds.
inline void waitUntil(const std::function<bool()>& done)
{
    while (!done())
        QTest::qWait(5);
}

// While it lives, runs `act` once on the next modal window that is up and shown (one
// that was not the active modal window when it was made), whenever that comes: a
// command that opens it may take its time, or let events through before it does.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget*)> act) : act_(std::move(act))
    {
        before_ = QApplication::activeModalWidget();
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == before_ || !modal->isVisible())
                return;
            poll_.stop();
            acted_ = true;
            act_(modal);
        });
        poll_.start();
    }
    NextModal(const NextModal&) = delete;
    NextModal& operator=(const NextModal&) = delete;

    // Whether a modal window came and was acted on.
    bool acted() const { return acted_; }

private:
    std::function<void(QWidget*)> act_;
    QPointer<QWidget> before_;
    QTimer poll_;
    bool acted_ = false;
};

} // namespace corvalis::test
