// One QApplication for the whole test program; compiled into every widget test program.
// A watchdog turns a modal window that nobody closes (a test that opened a dialog it
// did not expect) into a test failure instead of a hang. A window that shows work under
// way (a progress window, the wait for another program) is no such window: it goes
// when the work ends, however long that takes on a loaded machine, and is left alone.
#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int WatchdogTickMs = 1000;
constexpr int ModalLimitTicks = 15;

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "corvalis-tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);

        watchdog_ = new QTimer;
        watchdog_->setInterval(WatchdogTickMs);
        QObject::connect(watchdog_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && (qobject_cast<QProgressDialog*>(modal) || modal->inherits("corvalis::ui::ProgressWindow")))
                modal = nullptr;
            if (modal != modal_) {
                modal_ = modal;
                ticks_ = 0;
                return;
            }
            if (modal && ++ticks_ >= ModalLimitTicks) {
                ADD_FAILURE() << "A modal window stayed open with nobody to close it: "
                              << modal->metaObject()->className() << " \""
                              << modal->windowTitle().toStdString() << "\"";
                ticks_ = 0;
                modal->close();
            }
        });
        watchdog_->start();
    }
    void TearDown() override
    {
        delete watchdog_;
        watchdog_ = nullptr;
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
    QTimer* watchdog_ = nullptr;
    QPointer<QWidget> modal_;
    int ticks_ = 0;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
