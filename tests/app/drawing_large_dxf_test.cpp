// A large CAD drawing (200,000 entities) opens behind a progress window with Cancel, the
// window answering while it reads; Cancel leaves the drawing shown as it was.
#include "PagedLogFixture.h"

#include "platform/canvas/view/CanvasView.h"
#include "platform/ui/qt/ProgressWindow.h"
#include "platform/ui/qt/QtUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace corvalis::test {
namespace {

// A site plan of `count` entities as a CAD program writes one: lines, closed
// polylines, circles and texts on a few layers, in a 2000-format file.
std::string largePlan(int count)
{
    std::string out = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$INSUNITS\n 70\n1\n"
                      "  9\n$LIMMIN\n 10\n0.0\n 20\n0.0\n  9\n$LIMMAX\n 10\n400.0\n 20\n300.0\n  0\nENDSEC\n"
                      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n4\n";
    for (const char* layer : {"0", "C-TOPO", "C-ROAD", "C-TEXT"})
        out += std::string("  0\nLAYER\n  2\n") + layer + "\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n";
    out += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    char buf[256];
    for (int i = 0; i < count; ++i) {
        const double x = (i % 500) * 0.8, y = (i / 500) * 0.75;
        switch (i % 4) {
        case 0:
            std::snprintf(buf, sizeof buf,
                          "  0\nLINE\n100\nAcDbEntity\n  8\nC-TOPO\n100\nAcDbLine\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n"
                          " 21\n%.3f\n",
                          x, y, x + 0.6, y + 0.3);
            break;
        case 1:
            std::snprintf(buf, sizeof buf,
                          "  0\nLWPOLYLINE\n100\nAcDbEntity\n  8\nC-ROAD\n100\nAcDbPolyline\n 90\n3\n 70\n1\n"
                          " 10\n%.3f\n 20\n%.3f\n 10\n%.3f\n 20\n%.3f\n"
                          " 10\n%.3f\n 20\n%.3f\n",
                          x, y, x + 0.5, y, x + 0.25, y + 0.4);
            break;
        case 2:
            std::snprintf(buf, sizeof buf, "  0\nCIRCLE\n100\nAcDbEntity\n  8\nC-TOPO\n100\nAcDbCircle\n 10\n%.3f\n"
                          " 20\n%.3f\n 40\n0.2\n",
                          x + 0.3, y + 0.3);
            break;
        default:
            std::snprintf(buf, sizeof buf, "  0\nTEXT\n100\nAcDbEntity\n  8\nC-TEXT\n100\nAcDbText\n 10\n%.3f\n"
                          " 20\n%.3f\n 40\n0.12\n  1\nP%d\n",
                          x, y, i);
            break;
        }
        out += buf;
    }
    return out + "  0\nENDSEC\n  0\nEOF\n";
}

class LargeDxfTest : public PagedLogTest {};

// Through the real window: the open dialog takes the file, the progress window with
// Cancel comes up while it reads, the window's timers go on running, and Cancel ends
// the reading with the drawing shown as it was and nothing said. The seam's steady
// clock moves on a moment each time it is read, so that the window comes up at the
// reading's first step however fast the machine reads; the user's timer fires at every
// step that lets the events through and presses Cancel at the tenth it sees the window.
TEST_F(LargeDxfTest, ALargeFileOpensBehindAProgressWindowThatCancels)
{
    const std::string path = data_ + "site_200k.dxf";
    writeFileBytes(path, largePlan(200000));
    app::DrawArea& w = window();
    w.show();
    NewDrawing();
    handEdit();
    const int before = mainCanvas().count();
    docstate().DrawingChanged = 0;
    struct MomentaryUi : ui::QtUi {
        std::chrono::milliseconds clock{0};
        std::chrono::milliseconds steady() override { return clock += Moment; }
    } qt;
    qt.setParentWindow(&w);
    ui::setUi(&qt);
    int ticksWhileShown = 0;
    bool sawProgress = false, cancelled = false, onlyItTakesInput = true;
    QString label;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (dialog->property("answered").toBool())
                return;
            dialog->setProperty("answered", true);
            dialog->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        ui::ProgressWindow* progress = qt.cancellableProgress();
        if (!progress || !progress->isVisible())
            return;
        sawProgress = true;
        label = progress->Label3->text();
        onlyItTakesInput = onlyItTakesInput && QApplication::activeModalWidget() == progress;
        // Let it answer a while, then press its Cancel button as a user would.
        if (++ticksWhileShown == 10 && !cancelled) {
            EXPECT_TRUE(progress->CancelButton->isVisible());
            QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
            cancelled = true;
        }
    });
    user.start(0);
    w.runItem("mnuOpen");
    user.stop();
    ui::setUi(&*ui);
    EXPECT_TRUE(sawProgress);
    EXPECT_TRUE(cancelled);
    EXPECT_GE(ticksWhileShown, 10);
    EXPECT_TRUE(onlyItTakesInput) << "the other windows take no input while it reads";
    EXPECT_TRUE(label.contains(QStringLiteral("site_200k.dxf"))) << label.toStdString();
    EXPECT_EQ(mainCanvas().count(), before);
    EXPECT_NE(docstate().DrawingFilePath, path);
    EXPECT_EQ(qt.cancellableProgress(), nullptr);
    EXPECT_FALSE(qt.progressWindow()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Read to its end, the progress goes up step by step to its end, and every entity is
// an object of the drawing.
TEST_F(LargeDxfTest, TheProgressGoesUpToItsEndAndEveryEntityIsOpened)
{
    const int count = 200000;
    const std::string path = data_ + "site.dxf";
    writeFileBytes(path, largePlan(count));
    app::DrawArea& w = window();
    QElapsedTimer clock;
    clock.start();
    openDrawing(w, path);
    std::printf("opened %d entities in %lld ms, %zu steps\n", count, static_cast<long long>(clock.elapsed()),
                ui->steps.size());
    ASSERT_EQ(ui->cancellable.size(), 1u);
    EXPECT_NE(ui->cancellable[0].first.find("site.dxf"), std::string::npos);
    EXPECT_EQ(ui->cancellable[0].second, ui::ProgressStart::AfterAMoment) << "a short open shows nothing";
    EXPECT_FALSE(ui->progressVisible);
    ASSERT_GT(ui->steps.size(), 20u);
    EXPECT_TRUE(std::is_sorted(ui->steps.begin(), ui->steps.end()));
    EXPECT_GE(ui->steps.back(), 90);
    EXPECT_EQ(mainCanvas().count(), count);
    EXPECT_TRUE(ui->messages.empty());

    // Cancelled at the tenth step: the drawing opened before stays.
    ui->steps.clear();
    ui->cancelAtStep = 10;
    ui->openAnswers.push_back({data_ + "other.dxf"});
    writeFileBytes(data_ + "other.dxf", largePlan(count / 2));
    w.runItem("mnuOpen");
    EXPECT_EQ(ui->steps.size(), 10u);
    EXPECT_EQ(mainCanvas().count(), count);
    EXPECT_EQ(docstate().DrawingFilePath, path);
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace
} // namespace corvalis::test
