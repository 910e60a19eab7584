// The GIS editor and the two exchange dialogs as windows: every caption shows whole,
// the editor resizes and shows a useful part of its grids, and a save that the user
// asked for and then cancelled (or that failed) keeps the table on New, Open and Exit.
// Pictures of the three windows go to the test output folder.
#include "gis/ExchangeDialogs.h"
#include "gis/GisEditor.h"
#include "platform/ui/qt/QtUi.h"
#include "platform/ui/qt/ReportBox.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/gis/gis_fixture.h"
#include "tests/support/ExchangeProject.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace corvalis::test {
namespace {

using gis::frmGIS;

class GisWindowsTest : public GisTest {
protected:
    // Every button, check box and label shows its whole caption inside the window.
    static void expectCaptionsWhole(QWidget& window)
    {
        const QRect inside = window.rect();
        int checked = 0;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            QString text;
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            else if (auto* l = qobject_cast<QLabel*>(w))
                text = l->text();
            else
                continue;
            if (text.isEmpty() || !w->isVisible())
                continue;
            ++checked;
            EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
            EXPECT_GE(w->height(), w->sizeHint().height()) << text.toStdString();
            const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(at)) << text.toStdString();
        }
        EXPECT_GT(checked, 3);
    }

    static void picture(QWidget& window, const std::string& name)
    {
        const std::string path = testOutputFolder() + "/" + name;
        EXPECT_TRUE(window.grab().save(QString::fromStdString(path))) << path;
    }

    // Whole rows of a grid that can be seen.
    static int visibleRows(grid::SpreadGrid* g)
    {
        const QTableWidget* t = g->table();
        return t->viewport()->height() / t->rowHeight(0);
    }

    // Types a layer name into row 1 of the layer list as a user does.
    static void typeLayer(frmGIS& d, const QString& name)
    {
        QTableWidget* t = d.layers()->table();
        const QRect cell = t->visualRect(t->model()->index(0, 0));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClicks(t, name.left(1)); // the first key opens the cell's editor
        QWidget* editor = t->indexWidget(t->currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, name.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
};

TEST_F(GisWindowsTest, EditorCaptionsShowAndTheWindowResizes)
{
    frmGIS d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    expectCaptionsWhole(d);
    EXPECT_GE(visibleRows(d.layers()), 10);
    EXPECT_GE(visibleRows(d.info()), 10);
    picture(d, "gis_editor.png");

    const int infoHeight = d.info()->height();
    const int layersHeight = d.layers()->height();
    d.resize(d.width() + 200, d.height() + 300);
    QApplication::processEvents();
    EXPECT_GT(d.info()->height(), infoHeight);
    EXPECT_GT(d.layers()->height(), layersHeight);
    EXPECT_GT(d.info()->width(), d.width() - 40);
    expectCaptionsWhole(d);

    d.resize(d.minimumSizeHint());
    QApplication::processEvents();
    expectCaptionsWhole(d);
}

// Borings added to the table: their names show whole, and the rows below the applied
// layers keep their numbers.
TEST_F(GisWindowsTest, AddedBoringsShowTheirWholeNames)
{
    for (const char* letter : {"A", "B", "C"})
        writeBoring(std::string("bh-north-12-") + letter + ".bor", std::string("BH-NORTH-12 (") + letter + ")", "",
                    {{"0", "SM"}, {"2.5", "CL"}, {"7", ""}});
    frmGIS d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    typeLayer(d, QStringLiteral("SM"));
    d.layers()->setEditMode(false);
    d.findChild<QPushButton*>("Command2")->click();
    d.findChild<QPushButton*>("btnSelFiles")->click();
    d.findChild<QPushButton*>("Command1")->click();
    QApplication::processEvents();
    picture(d, "gis_editor_names.png");
    const QTableWidget* t = d.info()->table();
    for (int c = 0; c < 3; ++c)
        EXPECT_GE(t->columnWidth(c), t->fontMetrics().horizontalAdvance(QStringLiteral("BH-NORTH-12 (A)")));
    EXPECT_EQ(t->verticalHeaderItem(5)->text(), "SM");
    EXPECT_EQ(d.info()->cellText(0, 7), "7");
}

TEST_F(GisWindowsTest, ExchangeDialogCaptionsShow)
{
    gis::frmDBImport import;
    import.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&import));
    expectCaptionsWhole(import);
    picture(import, "exchange_import_dialog.png");

    gis::frmDBExport exportDialog;
    exportDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&exportDialog));
    expectCaptionsWhole(exportDialog);
    picture(exportDialog, "exchange_export_dialog.png");
}

// The import through its dialog with the program's own boxes: the one question about
// names given twice, answered by a click on Yes, then the summary: its headline, its
// details in a list that scrolls, closed by OK. A picture of each goes to the test
// output folder.
TEST_F(GisWindowsTest, ImportAsksOnceAndEndsWithItsSummary)
{
    const ExchangeProject project = generateExchangeProject(40, 3);
    write("project.txt", project.text);
    std::filesystem::create_directory(folder + "bor");
    ui::QtUi qt;
    ui::setUi(&qt);
    gis::frmDBImport d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.findChild<QLineEdit*>("Text2")->setText(QString::fromStdString(CORVALIS_SOURCE_DIR "/resources/files/_bor1.bor"));
    d.findChild<QLineEdit*>("Text3")->setText(QString::fromStdString(folder + "bor"));
    d.ChosenFiles = {folder + "project.txt"};

    // Each box as it comes up: its text kept, its picture taken, its button clicked.
    QString question, headline, details;
    QRect summaryArea;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && question.isEmpty()) {
            question = box->text();
            picture(*box, "exchange_import_question.png");
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        } else if (auto* report = qobject_cast<ui::ReportBox*>(modal); report && headline.isEmpty()) {
            headline = report->headline()->text();
            details = report->details()->toPlainText();
            summaryArea = report->frameGeometry();
            picture(*report, "exchange_import_summary.png");
            QTest::mouseClick(report->okButton(), Qt::LeftButton);
        }
    });
    poll.start(20);
    QTest::mouseClick(d.findChild<QPushButton*>("btnBegin"), Qt::LeftButton);
    poll.stop();
    ui::setUi(&*ui);

    EXPECT_TRUE(question.startsWith("2 borings would replace files of the same name:")) << question.toStdString();
    // (The log is named by the time of the run.)
    EXPECT_TRUE(headline.startsWith(QString::fromStdString(" 37 TarnBore .BOR files created\nImported: 39 borings.  "
                                                           "Replaced: 2.  Skipped: 1.\nThese details are kept in " +
                                                           folder + "bor/import-")))
        << headline.toStdString();
    EXPECT_TRUE(details.startsWith("Replaced:\n    ")) << details.toStdString();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(summaryArea));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder + "bor"), std::filesystem::directory_iterator()), 38);
}

// The summary of a whole project with every kind of problem, imported a second time
// into the same folder (every boring kept both): over a thousand details. Through the
// dialog with real clicks, the box fits the screen with OK in sight, and on a
// 1600 x 1200 screen it takes at most 3/5 of the width and 7/10 of the height, its list
// scrolling through every detail.
TEST_F(GisWindowsTest, TheSummaryOfAWholeProjectFitsTheScreen)
{
    const ExchangeProject project = generateExchangeProject(1200);
    const ProblemProject problems = withEveryProblem(project, 26);
    std::vector<std::string> files;
    for (size_t f = 0; f < problems.files.size(); ++f) {
        files.push_back(folder + "part" + std::to_string(f + 1) + ".txt");
        write("part" + std::to_string(f + 1) + ".txt", problems.files[f]);
    }
    const std::string templ = CORVALIS_SOURCE_DIR "/resources/files/_bor1.bor";
    // The files of a first import stand in the folder (only their names count here).
    for (const ProjectBoring& b : project.borings)
        if (b.name.find('/') == std::string::npos)
            write("bor/" + b.name + ".bor", "first import");

    ui::QtUi qt;
    ui::setUi(&qt);
    gis::frmDBImport d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.findChild<QLineEdit*>("Text2")->setText(QString::fromStdString(templ));
    d.findChild<QLineEdit*>("Text3")->setText(QString::fromStdString(folder + "bor"));
    d.ChosenFiles = files;
    std::vector<QString> questions;
    QString headline;
    int detailLines = 0;
    QRect box, ok;
    QSize onLargeScreen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            questions.push_back(question->text());
            // Depth scales in metres: Yes; the files already there: No, keep both.
            QTest::mouseClick(question->button(questions.size() == 1 ? QMessageBox::Yes : QMessageBox::No),
                              Qt::LeftButton);
        } else if (auto* report = qobject_cast<ui::ReportBox*>(modal); report && headline.isEmpty()) {
            headline = report->headline()->text();
            detailLines = report->details()->document()->blockCount();
            box = report->frameGeometry();
            ok = QRect(report->okButton()->mapTo(report, QPoint(0, 0)), report->okButton()->size());
            onLargeScreen = report->sizeFor(QRect(0, 0, 1600, 1200));
            picture(*report, "exchange_import_summary_whole_project.png");
            QTest::mouseClick(report->okButton(), Qt::LeftButton);
        }
    });
    poll.start(20);
    QTest::mouseClick(d.findChild<QPushButton*>("btnBegin"), Qt::LeftButton);
    poll.stop();
    ui::setUi(&*ui);

    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(headline.startsWith(" 1174 TarnBore .BOR files created\nImported: 1174 borings.  Kept both: 1174.  "
                                    "Skipped: 26.  Cut short: 1.  Limits met: 25.  Characters made \"?\": 25."))
        << headline.toStdString();
    EXPECT_GT(detailLines, 1174 + 26 + 25);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box)) << box.width() << "x" << box.height();
    EXPECT_TRUE(QRect(QPoint(0, 0), box.size()).contains(ok));
    EXPECT_LE(onLargeScreen.width(), 960);
    EXPECT_LE(onLargeScreen.height(), 840);
    EXPECT_GE(onLargeScreen.width(), 420);
    std::printf("summary of %d detail lines: %dx%d on a 1600x1200 screen\n", detailLines, onLargeScreen.width(),
                onLargeScreen.height());
}

// Yes to "save?" and then Cancel in the Save As dialog, or a save that fails, is no
// permission to drop the table.
TEST_F(GisWindowsTest, NewOpenAndExitStopWhenTheSaveDidNotHappen)
{
    frmGIS d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    typeLayer(d, QStringLiteral("SM"));
    d.layers()->setEditMode(false);
    ASSERT_EQ(d.layers()->cellText(1, 1), "SM");
    ASSERT_EQ(d.GISChanged, 1);

    auto menuItem = [&](const char* name) { return d.findChild<QAction*>(name); };
    struct Step {
        const char* action;
        std::string question;
    };
    const Step steps[] = {
        {"mnuNew", "Would you like to save the current file before starting a new file?"},
        {"mnuOpen", "Would you like to save the current file before opening another file?"},
        {"mnuExit", "Would you like to save the current file before quitting?"},
    };
    for (const Step& s : steps) {
        ui->answers.push_back(ui::Answer::Yes); // save first...
        ui->saveAnswers.push_back(std::nullopt); // ...but the Save As dialog is cancelled
        const size_t dialogs = ui->fileRequests.size();
        menuItem(s.action)->trigger();
        EXPECT_EQ(ui->messages.back(), s.question) << s.action;
        ASSERT_EQ(ui->fileRequests.size(), dialogs + 1) << s.action; // only the Save As dialog
        EXPECT_EQ(ui->fileRequests.back().title, "Save GIS File") << s.action;
        EXPECT_EQ(d.layers()->cellText(1, 1), "SM") << s.action;
        EXPECT_EQ(d.GISChanged, 1) << s.action;
        EXPECT_TRUE(d.isVisible()) << s.action;
    }

    // A save that fails stops Exit the same way; one that works lets it close.
    d.GISFileName = folder + "no/such/folder/site.gis";
    ui->answers.push_back(ui::Answer::Yes);
    menuItem("mnuExit")->trigger();
    EXPECT_EQ(ui->messages.back(), "The GIS file was not saved.\n" + folder + "no/such/folder/site.gis: its folder does not exist.");
    EXPECT_TRUE(d.isVisible());
    d.GISFileName = folder + "site.gis";
    ui->answers.push_back(ui::Answer::Yes);
    menuItem("mnuExit")->trigger();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(read("site.gis").substr(0, 9), " 1 \r\nSM\r\n");
}

} // namespace
} // namespace corvalis::test
