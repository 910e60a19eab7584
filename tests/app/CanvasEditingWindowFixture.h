#pragma once
// The main window for canvas editing through real mouse and key events: a window
// shown and active, a fresh drawing through the real menu, drags in small steps, keys
// through the window, the screen as shown, and the PDF printer; what the user sees
// after an edit is checked against what Undo brings back and what the files keep.
#include "tests/app/AppFixture.h"
#include "tests/support/qt/ScreenPixels.h"

#include "app/DrawingFiles.h"
#include "app/EditCommands.h"
#include "app/PrintCommands.h"
#include "canvasedit/EditingState.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/print/QtPrintJob.h"
#include "platform/ui/qt/QtUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <functional>

namespace corvalis::test {


// The OK button of a dialog: its button box's, or a push button reading "OK".
inline QAbstractButton* okButton(QWidget* dialog)
{
    if (auto* box = dialog->findChild<QDialogButtonBox*>(); box && box->button(QDialogButtonBox::Ok))
        return box->button(QDialogButtonBox::Ok);
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == QStringLiteral("OK"))
            return b;
    return nullptr;
}

// Runs `command`; each modal dialog it opens is handed to `look` and then closed by a
// click on its OK button, as a user accepts it untouched. Returns the dialogs' titles.
inline QStringList acceptingDialogs(const std::function<void()>& command, const std::function<void(QWidget*)>& look = {})
{
    QStringList seen;
    QPointer<QWidget> last;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        QAbstractButton* ok = m && m != last ? okButton(m) : nullptr;
        if (!ok)
            return;
        last = m;
        seen << m->windowTitle();
        if (look)
            look(m);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    poll.start();
    command();
    poll.stop();
    return seen;
}

class CanvasEditingWindowTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDrawingFilesState();
        app::resetDocumentKinds();   // the real readers and drivers
        resetCanvasEditState();
        // The palette the program ships (its first slot a pattern) and the sample log.
        std::filesystem::copy_file(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/fillpalette.txt",
                                   program_ + "fillpalette.txt", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(std::string(CORVALIS_PROGRAM_DIR) + "/_bor1.bor", data_ + "_bor1.bor");
    }
    void TearDown() override
    {
        ui::setUi(&*ui);
        print::setPrintJob(nullptr);
        app::printHooks() = {};
        app::resetDrawingFilesState();
        AppTest::TearDown();
    }
    // Print goes into a PDF file named in the save dialog; false when a printer is
    // installed (its dialog would ask instead).
    bool printToPdf()
    {
        if (job.hasPrinter())
            return false;
        print::setPrintJob(&job);
        app::printHooks().showPrintingNotice = [] {};
        return true;
    }

    app::DrawArea& shown(const std::string& commandLine = {})
    {
        app::DrawArea& w = window(commandLine);
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        if (!commandLine.empty())
            w.startupStep();
        docstate().DrawingChanged = 0;
        return w;
    }
    // A fresh page through the Drawing menu, its size dialog accepted as it comes.
    void newDrawing(app::DrawArea& w)
    {
        docstate().DrawingChanged = 0;
        EXPECT_EQ(acceptingDialogs([&] { w.runItem("mnuNewDrawing"); }),
                  QStringList{QStringLiteral("Choose New Drawing Size")});
        QApplication::processEvents();
    }

    static QPoint pixel(const app::DrawArea& w, QPointF world) { return w.Canvo->toPixel(world).toPoint(); }
    static void click(app::DrawArea& w, QPointF world)
    {
        QTest::mouseClick(w.Canvo->viewport(), Qt::LeftButton, {}, pixel(w, world));
    }
    // A drag in small steps, as a hand moves the mouse.
    static void drag(app::DrawArea& w, QPoint from, QPoint to)
    {
        QWidget* vp = w.Canvo->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        for (int i = 1; i <= 6; ++i) {
            const QPointF p = QPointF(from) + (QPointF(to) - QPointF(from)) * i / 6.0;
            QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    }
    // A key as the keyboard gives it: menu shortcuts work through the window.
    static void key(app::DrawArea& w, int k, Qt::KeyboardModifiers mods = {})
    {
        // A dialog closed a moment ago hands the activation back to the window.
        if (QApplication::activeWindow() != &w) {
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        QTest::keyClick(w.Canvo, static_cast<Qt::Key>(k), mods);
        QApplication::processEvents();
    }
    static void toolButton(app::DrawArea& w, int index)
    {
        QTest::mouseClick(w.toolbarButton(index), Qt::LeftButton);
    }
    static const canvas::Object* object(int id) { return mainCanvas().find(id); }

    // The canvas as the screen shows it.
    static QImage onScreen(app::DrawArea& w) { return shownOnScreen(w.Canvo->viewport()); }
    print::QtPrintJob job;
    ui::QtUi qt;   // the real dialogs, where a test installs it

    static std::string pictureFolder() { return testOutputFolder() + "/"; }
};

// The share of dark pixels (0..1) in a rectangle of a picture.
inline double darkShare(const QImage& image, const QRect& r)
{
    int dark = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!image.rect().contains(x, y))
                continue;
            ++all;
            dark += qGray(image.pixel(x, y)) < 128;
        }
    return all ? double(dark) / all : 0;
}

} // namespace corvalis::test
