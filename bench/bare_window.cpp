// The baseline of the start-up benchmark: a bare Qt main window, shown maximised the way
// the program shows its own, which ends as soon as it has been drawn once. Its one
// menu makes it draw text, as every application window does.
#include "platform/ui/qt/FirstPaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    corvalis::ui::endAfterFirstPaint(&window);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
