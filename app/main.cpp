// corvalis: the application. The whole argument text is one document path.
#include "app/DrawArea.h"

#include "document/AppPaths.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/QtUi.h"

#include <QApplication>
#include <QWidget>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    corvalis::appPaths().setProgramFolder(corvalis::ui::toModel(QCoreApplication::applicationDirPath()));
    corvalis::ui::QtUi& qtUi = corvalis::ui::installQtUi();

    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    corvalis::app::DrawArea window(corvalis::ui::toModel(args.join(QLatin1Char(' '))));
    qtUi.setParentWindow(&window);
    window.loadStep();
    window.showMaximized();
    window.startTimers();

    // Test-only: CORVALIS_SCREENSHOT=file.png grabs the window once the start-up
    // windows are dealt with, saves it and ends the program.
    const QString shot = qEnvironmentVariable("CORVALIS_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTimer::singleShot(2000, &window, [&window, shot] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            QTimer::singleShot(1500, &window, [&window, shot] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                window.grab().save(shot);
                QCoreApplication::exit(0);
            });
        });
    }
    return app.exec();
}
