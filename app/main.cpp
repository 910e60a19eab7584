// corvalis: the application. The first argument, when given, is the document to open.
#include "app/CommandLine.h"
#include "app/DrawArea.h"
#include "platform/canvas/view/CanvasView.h"

#include "base/AppPaths.h"
#include "document/BoringTables.h"
#include "document/Settings.h"
#include "platform/memo/QtMemoMeasurer.h"
#include "platform/print/PageHeap.h"
#include "platform/print/QtPrintJob.h"
#include "platform/ui/qt/DrawingThreads.h"
#include "platform/ui/qt/FirstPaint.h"
#include "platform/ui/qt/QtUi.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

int main(int argc, char* argv[])
{
    // The command line as the system's bytes (Qt would read a name that is not UTF-8
    // with a stand-in letter). The usage goes to the terminal, before any window.
    std::error_code ec;
    const std::string currentFolder = std::filesystem::current_path(ec).string();
    const corvalis::app::CommandLine commandLine =
        corvalis::app::readCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), currentFolder);
    if (commandLine.action == corvalis::app::CommandLine::Action::Usage) {
        std::fputs(corvalis::app::Usage, stdout);
        return 0;
    }
    if (commandLine.action == corvalis::app::CommandLine::Action::UnknownOption) {
        std::fprintf(stderr, "corvalis: unknown option %s\n%s", commandLine.option.c_str(), corvalis::app::Usage);
        return 2;
    }
    // A file-size limit (ulimit -f) makes a write fail with its own reason, which the
    // writers report naming the file, rather than ending the program with unsaved work.
    std::signal(SIGXFSZ, SIG_IGN);
    corvalis::print::settleHeapForPages();

    QApplication app(argc, argv);
    // What the first page needs and no window has a part in is made beside the window
    // being built: the tables the start-up document is read into, Qt's drawing threads.
    std::thread ahead([] {
        corvalis::makeBoringTablesAhead();
        corvalis::ui::startDrawingThreads();
    });
    // The support files: share/corvalis beside an installed bin/, else the executable's
    // own folder (the build tree). What the program writes goes to the user's folders.
    const std::string exeFolder = corvalis::executableFolder();
    corvalis::AppPaths& paths = corvalis::appPaths();
    paths.setProgramFolder(corvalis::supportFolderFor(exeFolder));
    paths.setHelperFolder(corvalis::helperFolderFor(exeFolder));
    paths.setUserFolders(corvalis::userFoldersFromEnvironment());
    corvalis::ui::QtUi& qtUi = corvalis::ui::installQtUi();
    corvalis::memo::QtMemoMeasurer& memoMeasurer =
        corvalis::memo::installQtMemoMeasurer([] { return corvalis::settings().DefaultFont; });
    corvalis::print::QtPrintJob printJob;
    corvalis::print::setPrintJob(&printJob);

    // The start-up document: the first argument (a path with blanks arrives whole
    // as one argument). A relative path typed in a shell names a file of the shell's
    // folder, so its folder can become the last-used one and a message names it whole.
    corvalis::app::DrawArea window(commandLine.document);
    qtUi.setParentWindow(&window);

    // Test-only: CORVALIS_SCREENSHOT=file.png closes the start-up windows and
    // messages as they come (the text of each message box closed goes to stderr),
    // then grabs the window, saves it and ends the program. It runs from the load
    // step on, so a message shown while loading is closed too. CORVALIS_QUIT_WHEN_STARTED
    // does the same without the picture and ends the program as the user's close box
    // does, through the quit's own steps (a question they ask is closed unanswered,
    // and the program then ends at once).
    const QString shot = qEnvironmentVariable("CORVALIS_SCREENSHOT");
    const bool quitWhenStarted = qEnvironmentVariableIsSet("CORVALIS_QUIT_WHEN_STARTED");
    QTimer screenshot;
    bool quitting = false;
    if (!shot.isEmpty() || quitWhenStarted) {
        screenshot.setInterval(700);
        QObject::connect(&screenshot, &QTimer::timeout, &window, [&window, shot, quitWhenStarted, &quitting] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (const auto* box = qobject_cast<QMessageBox*>(modal))
                    std::fprintf(stderr, "corvalis: message box: %s\n", qUtf8Printable(box->text()));
                modal->close();
                return;
            }
            if (quitting || !window.startupDone())
                return;
            quitting = true;
            if (!shot.isEmpty())
                window.grab().save(shot);
            if (!quitWhenStarted || !window.close())
                QCoreApplication::exit(0);
        });
        screenshot.start();
    }

    // Test-only: CORVALIS_END_AFTER_FIRST_PAINT ends the program as soon as its window
    // has been drawn once, CORVALIS_END_WHEN_DRAWN as soon as the start-up document is
    // drawn on the canvas (the start-up benchmark).
    if (qEnvironmentVariableIsSet("CORVALIS_END_AFTER_FIRST_PAINT"))
        corvalis::ui::endAfterFirstPaint(&window);
    if (qEnvironmentVariableIsSet("CORVALIS_END_WHEN_DRAWN"))
        window.startupDrawn = [&window] { corvalis::ui::endOnceDrawn(window.Canvo->viewport()); };

    // The start-up step is the event loop's first work once the window has loaded and
    // been shown: it opens the start-up document while the window system maps the
    // window, whose first paint then shows the page.
    window.loadStep();
    // The memo font of the settings just read is measured while the window is shown,
    // so that the start-up document wraps its descriptions without waiting for it.
    memoMeasurer.measureAhead();
    window.startTimers();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    ahead.join();
    const int code = app.exec();
    // A font still being measured uses the application's font system: it ends first.
    memoMeasurer.waitForAhead();
    return code;
}
