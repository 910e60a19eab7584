// File > Print, Batch Print and Print Setup with no printer installed: the pages go
// into the PDF file named in the save dialog, read back with pdfinfo and pdftotext.
#include "tests/app/AppFixture.h"

#include "app/BatchProgress.h"
#include "app/PrintCommands.h"
#include "base/Runtime.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/print/QtPrintJob.h"
#include "platform/ui/qt/ProgressWindow.h"
#include "platform/ui/qt/QtUi.h"
#include "document/BoringFile.h"
#include "tests/support/GeneratedLog.h"
#include "tests/support/RealShapedLog.h"
#include "tests/support/WriteLimit.h"
#include "tests/support/qt/DialogRobot.h"
#include "tests/support/qt/EventWait.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <iostream>
#include <regex>
#include <sstream>

namespace corvalis::test {
namespace {

std::string run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

// Page sizes in points, as pdfinfo reports them.
std::vector<std::pair<double, double>> pageSizes(const std::string& pdf)
{
    const std::string info = run("pdfinfo", {"-f", "1", "-l", "999", QString::fromStdString(pdf)});
    std::vector<std::pair<double, double>> sizes;
    const std::regex re(R"(Page\s+\d+ size:\s+([0-9.]+) x ([0-9.]+) pts)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), re); it != std::sregex_iterator(); ++it)
        sizes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return sizes;
}

std::string pageText(const std::string& pdf, int page)
{
    const QString n = QString::number(page);
    return run("pdftotext", {"-f", n, "-l", n, "-layout", QString::fromStdString(pdf), "-"});
}

class PrintToPdfTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (job.hasPrinter())
            GTEST_SKIP() << "a printer is installed here";
        if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        app::resetDocumentKinds();
        resetCanvasEditState();
        print::setPrintJob(&job);
        app::printHooks().showPrintingNotice = [] {};
        // The paper of every page printed (inches): the drawable page and its margins.
        for (int k = 1; k <= 5; ++k) {
            auto& kind = app::documentKinds()[k];
            kind.draw = [this, draw = kind.draw] {
                draw();
                const auto& d = mainCanvas();
                if (docstate().BatchPrint == 1)
                    paper.emplace_back(d.pageExtentX() / 600.0 + 0.5, d.pageExtentY() / 600.0 + 0.5);
            };
        }
    }
    void TearDown() override
    {
        app::printHooks() = {};
        print::setPrintJob(nullptr);
        AppTest::TearDown();
    }
    // `count` logs of three pages each (eight layers a page), named stem-1.bor and on,
    // each with its own words.
    std::vector<std::string> threePageLogs(const std::string& stem, int count)
    {
        std::vector<std::string> logs;
        for (int i = 1; i <= count; ++i) {
            logs.push_back(data_ + stem + "-" + std::to_string(i) + ".bor");
            EXPECT_TRUE(writeGeneratedLog(fixture("metric/feet.bor"), logs.back(),
                                          {.layers = 24, .layerFeet = 2.5, .pageFeet = 20, .seed = i}));
        }
        return logs;
    }
    std::string fixture(const std::string& relative)
    {
        const std::string name = std::filesystem::path(relative).filename().string();
        return file(name, readFileBytes(std::string(CORVALIS_FIXTURES) + "/" + relative));
    }
    void expectPaper(const std::vector<std::pair<double, double>>& points) const
    {
        ASSERT_EQ(points.size(), paper.size());
        for (size_t i = 0; i < paper.size(); ++i) {
            EXPECT_NEAR(points[i].first, paper[i].first * 72, 1) << "page " << i + 1;
            EXPECT_NEAR(points[i].second, paper[i].second * 72, 1) << "page " << i + 1;
        }
    }

    // The sample cross section with the four borings it names beside it.
    std::string crossSection()
    {
        for (const char* boring : {"_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"})
            fixture(std::string("sections/") + boring);
        return fixture("sections/_cross1.cro");
    }
    // No message but the batch's list of what the logs' files hold and their logs have
    // no column for (the fixtures' borings hold more than their columns show): the
    // documents are whole and printing adds none.
    void expectNoMessage()
    {
        for (const std::string& m : ui->messages) {
            std::istringstream lines(m);
            std::string line;
            std::getline(lines, line);
            bool unshownOnly = line == "Some text of the printed documents is not printed:";
            while (unshownOnly && std::getline(lines, line))
                unshownOnly = line.empty() || line.find(": This file holds data its log has no place for: ") != std::string::npos ||
                              line.find(": Kept in the file but not printed: ") != std::string::npos;
            if (!unshownOnly)
                ADD_FAILURE() << "message: " << m;
        }
    }

    print::QtPrintJob job;
    std::vector<std::pair<double, double>> paper;
};

TEST_F(PrintToPdfTest, BatchPrintsALogACrossSectionAndASoilTableIntoOnePdf)
{
    app::DrawArea& w = window();
    // A log of three pages, eight layers on each.
    const std::string bor = data_ + "B-7.bor";
    ASSERT_TRUE(writeGeneratedLog(fixture("metric/feet.bor"), bor, {.layers = 24, .layerFeet = 2.5, .pageFeet = 20}));
    const std::string cro = crossSection();
    const std::string soi = fixture("soilintro/soil21.soi");
    // The soil table's boring.
    file("B-1.bor", readFileBytes(std::string(CORVALIS_FIXTURES) + "/sections/_crossb1.bor"));
    const std::string pdf = data_ + "batch.pdf";
    ui->openAnswers.push_back({bor, cro, soi});
    ui->saveAnswers.push_back(pdf);
    w.runItem("mnuBatchPrint");

    expectNoMessage();
    ASSERT_EQ(ui->fileRequests.size(), 2u);
    // A batch of several documents is proposed under the batch's name, after its folder.
    EXPECT_EQ(ui->fileRequests[1].fileName, "data - 3 documents.pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
    const auto sizes = pageSizes(pdf);
    ASSERT_EQ(sizes.size(), 5u);
    expectPaper(sizes);
    // Portrait log pages, then the landscape cross section.
    EXPECT_LT(sizes[0].first, sizes[0].second);
    EXPECT_GT(sizes[3].first, sizes[3].second);

    // Each log page has the boring's title, and a layer's description is on the page
    // whose depths hold it.
    const std::vector<std::string> firstLayer = {"Layer 1:", "Layer 9:", "Layer 17:"};
    for (int page = 1; page <= 3; ++page) {
        const std::string text = pageText(pdf, page);
        EXPECT_NE(text.find("MW-3"), std::string::npos) << "log page " << page << ":\n" << text;
        for (int other = 1; other <= 3; ++other)
            EXPECT_EQ(text.find(firstLayer[other - 1]) != std::string::npos, other == page)
                << firstLayer[other - 1] << " on page " << page << ":\n" << text;
    }
    EXPECT_NE(pageText(pdf, 4).find("Cross Section A-A'"), std::string::npos) << pageText(pdf, 4);
    // Texts are text in embedded fonts: every font pdffonts lists says "yes" to embedded.
    const std::string fonts = run("pdffonts", {QString::fromStdString(pdf)});
    const std::regex fontRow(R"(\n\S.*\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+)");
    int fontCount = 0;
    for (auto it = std::sregex_iterator(fonts.begin(), fonts.end(), fontRow); it != std::sregex_iterator(); ++it) {
        ++fontCount;
        EXPECT_EQ((*it)[1], "yes") << fonts;
    }
    EXPECT_GT(fontCount, 0) << fonts;
    EXPECT_NE(pageText(pdf, 5).find("Soil Profile"), std::string::npos) << pageText(pdf, 5);
    // The job's pages are the documents' pages: the last document is open.
    EXPECT_EQ(docstate().DataFilePath, soi);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
}

// One progress bar for the batch: it rises from the first document to the last and
// never starts again, says which document of how many is printing, and over a long
// batch is not redrawn at every step of every page (the first step, then at most one
// every interval of the seam's steady clock); the title changes once a document. The
// test turns the clock: standing still, the bar is drawn once; moved on an interval at
// every step the batch lets the window answer, each document's label is drawn in turn
// and still not every step of the pages.
TEST_F(PrintToPdfTest, BatchShowsOneBarForTheBatchAndTheTitleOnceADocument)
{
    app::DrawArea& w = window();
    const std::vector<std::string> logs = threePageLogs("B", 4);
    for (const bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "the clock moves an interval a step" : "the clock stands still");
        ui->progress.clear();
        ui->progressNotes.clear();
        ui->steps.clear();
        ui->progressShown = 0;
        ui->onStep = [this, moving](int) {
            if (moving)
                ui->steadyNow += app::BatchProgress::Interval;
        };
        int titles = 0;
        struct TitleCounter : QObject {
            int* count;
            explicit TitleCounter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                *count += e->type() == QEvent::WindowTitleChange;
                return false;
            }
        } counter(&titles);
        w.installEventFilter(&counter);
        ui->openAnswers.push_back(logs);
        ui->saveAnswers.push_back(data_ + "batch.pdf");
        w.runItem("mnuBatchPrint");
        w.removeEventFilter(&counter);
        ui->onStep = nullptr;

        expectNoMessage();
        EXPECT_EQ(pageSizes(data_ + "batch.pdf").size(), 12u);
        EXPECT_EQ(ui->progressShown, 1);
        EXPECT_FALSE(ui->progressVisible);
        ASSERT_FALSE(ui->progress.empty());
        ASSERT_FALSE(ui->progressNotes.empty());
        EXPECT_LT(ui->progress.front().first, 25) << "the first step is the first document's";
        for (size_t i = 0; i < ui->progress.size(); ++i) {
            EXPECT_EQ(ui->progress[i].second, "% Complete: " + std::to_string(ui->progress[i].first));
            if (i > 0)
                EXPECT_GE(ui->progress[i].first, ui->progress[i - 1].first) << "the bar never goes back";
        }
        EXPECT_EQ(titles, 4);
        // A document and each further page of a log: the window answers.
        EXPECT_EQ(ui->steps.size(), 12u);
        if (!moving) {
            EXPECT_EQ(ui->progress.size(), 1u);
            EXPECT_EQ(ui->progressNotes, std::vector<std::string>{"Document 1 of 4"});
            continue;
        }
        EXPECT_EQ(ui->progressNotes,
                  (std::vector<std::string>{"Document 1 of 4", "Document 2 of 4", "Document 3 of 4", "Document 4 of 4"}));
        // At most one drawing an interval: the first, then one after each step.
        EXPECT_LE(ui->progress.size(), ui->steps.size() + 1);
        EXPECT_GT(ui->progress.size(), 4u);
    }
}

// The batch's share as its documents and a log's pages go by: each document an equal
// part, its first page the first half (its page count is not known yet), a log's
// further pages the second.
TEST(BatchProgress, EachDocumentTakesItsShareOfTheBar)
{
    ui::ScriptedUi scripted;
    ui::setUi(&scripted);
    {
        app::BatchProgress progress(4);
        std::vector<int> seen;
        const auto steps = [&] {
            for (int p = 0; p <= 100; p += 25) {
                progress.progressSet(p, "% Complete: " + std::to_string(p));
                seen.push_back(progress.percent());
            }
        };
        progress.beginDocument(1);   // a cross section: one page
        steps();
        EXPECT_EQ(seen.back(), 12);
        progress.beginDocument(2);   // a log of three pages
        EXPECT_EQ(progress.percent(), 25);
        steps();
        EXPECT_EQ(progress.percent(), 37);
        progress.beginPage(2, 3);
        steps();
        EXPECT_EQ(progress.percent(), 43);
        progress.beginPage(3, 3);
        steps();
        EXPECT_EQ(progress.percent(), 50);
        progress.beginDocument(4);   // the third could not be read
        steps();
        EXPECT_EQ(progress.percent(), 87);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(&ui::ui(), &progress);
    }
    EXPECT_EQ(&ui::ui(), &scripted);
    ui::setUi(nullptr);
}

// The real windows, the file dialogs answered. Its steady clock moves on a redraw
// interval each time it is read, so that the batch draws its bar at every change
// however fast the machine prints.
struct AnsweringUi : ui::QtUi {
    std::vector<std::string> files;
    std::string pdf;
    std::chrono::milliseconds clock{0};
    std::vector<std::string> reports;   // the lines of the batch's list, kept instead of shown
    std::vector<std::string> openFiles(const ui::FileDialogRequest&) override { return files; }
    std::optional<std::string> saveFile(const ui::FileDialogRequest&) override { return pdf; }
    std::chrono::milliseconds steady() override { return clock += app::BatchProgress::Interval; }
    void report(const std::string&, const std::vector<std::string>& details, const std::string&) override
    {
        reports.insert(reports.end(), details.begin(), details.end());
    }
};

// The share of the bar that a picture of the progress window shows filled: the columns
// along the bar's middle that differ from its empty end.
double filledShare(const QImage& window, const QRect& bar)
{
    const int y = bar.center().y();
    const QColor empty = window.pixelColor(bar.right() - 3, y);
    int filled = 0, columns = 0;
    for (int x = bar.left() + 3; x <= bar.right() - 3; ++x, ++columns) {
        const QColor c = window.pixelColor(x, y);
        filled += std::abs(c.red() - empty.red()) + std::abs(c.green() - empty.green())
                      + std::abs(c.blue() - empty.blue()) > 60;
    }
    return columns ? double(filled) / columns : 0;
}

// Through the real progress window over the shown main window. While the batch runs
// the window is on the screen (mapped and exposed) and has been painted: its picture,
// grabbed from the screen, shows the bar filled to the batch's share and Cancel below
// it; the main window takes no input meanwhile (a click on its menu opens nothing).
// The bar rises and never goes back, the label names the document, and the window goes
// at the end.
TEST_F(PrintToPdfTest, TheProgressWindowIsOnTheScreenWhileTheBatchRuns)
{
    app::DrawArea& w = window();
    const std::vector<std::string> logs = threePageLogs("W", 8);
    AnsweringUi qt;
    qt.setParentWindow(&w);
    qt.files = logs;
    qt.pdf = data_ + "window.pdf";
    ui::setUi(&qt);
    ui::ProgressWindow* progress = qt.progressWindow();
    std::vector<int> values;
    progress->Gauge1->reset();   // its first value is a change
    QObject::connect(progress->Gauge1, &QProgressBar::valueChanged, [&values](int v) { values.push_back(v); });

    // Paints of the bar while the batch runs, and the value each painted.
    struct PaintCounter : QObject {
        QProgressBar* bar = nullptr;
        int paints = 0;
        int painted = -1;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && docstate().BatchPrint == 1) {
                ++paints;
                painted = bar->value();
            }
            return false;
        }
    } counter;
    counter.bar = progress->Gauge1;
    progress->Gauge1->installEventFilter(&counter);
    // Looks at the screen whenever the batch lets the events through.
    struct Look {
        bool visible = false, exposed = false, modal = false, cancelShown = false;
        int value = 0;
        std::string note;
        QImage screen;
    };
    std::vector<Look> looks;
    bool menuOpened = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (docstate().BatchPrint != 1)
            return;
        Look l;
        l.visible = progress->isVisible();
        l.exposed = progress->windowHandle() && progress->windowHandle()->isExposed();
        l.modal = QApplication::activeModalWidget() == progress;
        l.cancelShown = progress->CancelButton->isVisible();
        l.value = counter.painted;
        l.note = progress->Label3->text().toStdString();
        l.screen = QGuiApplication::primaryScreen()->grabWindow(progress->winId()).toImage();
        looks.push_back(l);
        if (looks.size() == 2) {
            // A click on the main window's File menu, as the window system brings it.
            const QPoint file = w.menuBar()->actionGeometry(w.menuBar()->actions().front()).center();
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.menuBar()->mapTo(&w, file));
            QApplication::processEvents();
            menuOpened = menuOpened || QApplication::activePopupWidget() != nullptr;
        }
    });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    timer.start();
    w.runItem("mnuBatchPrint");
    timer.stop();
    ui::setUi(&*ui);

    EXPECT_EQ(pageSizes(qt.pdf).size(), 24u);
    ASSERT_GE(looks.size(), 4u) << "the events are let through at every document";
    // The first look may come before the window system has mapped the window.
    looks.erase(looks.begin());
    int seenFilled = 0;
    for (const Look& l : looks) {
        EXPECT_TRUE(l.visible && l.exposed) << "at " << l.value << "%";
        EXPECT_TRUE(l.modal) << "the other windows take no input";
        EXPECT_TRUE(l.cancelShown);
        EXPECT_EQ(l.note.substr(0, 9), "Document ") << l.note;
        ASSERT_FALSE(l.screen.isNull());
        // What the screen shows is the bar as it was last drawn.
        const QRect bar = progress->Gauge1->geometry();
        if (l.value >= 5 && l.value <= 95) {
            EXPECT_NEAR(filledShare(l.screen, bar), l.value / 100.0, 0.08) << "at " << l.value << "%";
            ++seenFilled;
        }
        // Cancel is drawn: its letters are darker than its face.
        const QRect cancel = progress->CancelButton->geometry();
        int dark = 0;
        for (int y = cancel.top(); y <= cancel.bottom(); ++y)
            for (int x = cancel.left(); x <= cancel.right(); ++x)
                dark += qGray(l.screen.pixel(x, y)) < 100;
        EXPECT_GT(dark, 10) << "Cancel is on the screen";
    }
    EXPECT_GT(seenFilled, 0) << "no look saw the bar partly filled";
    EXPECT_GT(counter.paints, 0) << "painted while the batch ran";
    EXPECT_FALSE(menuOpened) << "the main window's menu opened during the batch";
    ASSERT_FALSE(values.empty());
    EXPECT_LT(values.front(), 13);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    const std::string label = progress->Label3->text().toStdString();
    EXPECT_EQ(label.substr(0, 9), "Document ") << label;
    EXPECT_EQ(label.substr(label.size() - 5), " of 8") << label;
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Cancel clicked in the progress window while the second log prints: the batch stops
// there, nothing is printed (the PDF file there before stays as it was), the window
// goes and the main window takes input again.
TEST_F(PrintToPdfTest, CancelInTheProgressWindowStopsTheBatchAndWritesNoPdf)
{
    app::DrawArea& w = window();
    const std::vector<std::string> logs = threePageLogs("C", 4);
    AnsweringUi qt;
    qt.setParentWindow(&w);
    qt.files = logs;
    qt.pdf = data_ + "batch.pdf";
    writeFileBytes(qt.pdf, "the PDF printed before");
    ui::setUi(&qt);
    ui::ProgressWindow* progress = qt.progressWindow();
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (docstate().BatchPrint == 1 && docstate().DataFilePath == logs[1] && progress->CancelButton->isEnabled())
            QTest::mouseClick(progress->CancelButton, Qt::LeftButton);
    });
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    timer.start();
    w.runItem("mnuBatchPrint");
    timer.stop();
    ui::setUi(&*ui);

    EXPECT_TRUE(readFileBytes(qt.pdf) == "the PDF printed before") << "the PDF was written";
    EXPECT_EQ(docstate().DataFilePath, logs[1]) << "no document opened after the cancel";
    EXPECT_EQ(docstate().BatchPrint, 0);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Nothing is left of the job: a later batch prints whole.
    ui::setUi(&qt);
    w.runItem("mnuBatchPrint");
    ui::setUi(&*ui);
    EXPECT_EQ(pageSizes(qt.pdf).size(), 12u);
}

TEST_F(PrintToPdfTest, PrintSendsThePageOnTheCanvasToAPdfAtItsTrueSize)
{
    app::DrawArea& w = window();
    const std::string cro = crossSection();
    ui->openAnswers.push_back({cro});
    w.mnuOpenFile_Click();
    const auto& d = mainCanvas();
    paper.emplace_back(d.pageExtentX() / 600.0 + 0.5, d.pageExtentY() / 600.0 + 0.5);
    const std::string pdf = data_ + "one.pdf";

    // Cancelled: no file.
    w.runItem("mnuPrint");
    EXPECT_FALSE(std::filesystem::exists(pdf));

    ui->saveAnswers.push_back(pdf);
    w.runItem("mnuPrint");
    expectNoMessage();
    expectPaper(pageSizes(pdf));
    EXPECT_NE(pageText(pdf, 1).find("Cross Section A-A'"), std::string::npos);
    EXPECT_TRUE(mainCanvas().redrawEnabled);
    // The Print proposes the document's own name.
    EXPECT_EQ(ui->fileRequests.back().fileName, "_cross1.pdf");

    // A read-only PDF is refused with the file and the reason under what was not
    // written, and stays as it was.
    const std::string before = readFileBytes(pdf);
    std::filesystem::permissions(pdf, std::filesystem::perms::owner_read);
    ui->saveAnswers.push_back(pdf);
    w.runItem("mnuPrint");
    std::filesystem::permissions(pdf, std::filesystem::perms::owner_all);
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"The PDF was not written.\n" + pdf + ": the file is read-only."}));
    EXPECT_EQ(readFileBytes(pdf), before);
}

// A file-size limit (ulimit -f) the PDF outgrows: the print says which file and why,
// the PDF printed before stays as it was and no temporary file is left; the program
// goes on (it ignores the signal such a write sends, as the tests do here).
TEST_F(PrintToPdfTest, APdfBeyondAFileSizeLimitIsNotWrittenAndSaysSo)
{
    app::DrawArea& w = window();
    const std::string cro = crossSection();
    ui->openAnswers.push_back({cro});
    w.mnuOpenFile_Click();
    const std::string pdf = data_ + "limited.pdf";
    ui->saveAnswers.push_back(pdf);
    w.runItem("mnuPrint");
    const std::string before = readFileBytes(pdf);
    ASSERT_GT(before.size(), 8192u);
    // Headed by what was not written, whichever command printed it (the batch's errors
    // are otherwise told as " in Open File").
    for (const std::string command : {"mnuPrint", "mnuBatchPrint"}) {
        SCOPED_TRACE(command);
        ui->messages.clear();
        if (command == "mnuBatchPrint")
            ui->openAnswers.push_back({cro});
        ui->saveAnswers.push_back(pdf);
        {
            WriteLimit limit(4096);
            w.runItem(QString::fromStdString(command));
        }
        EXPECT_EQ(ui->messages, (std::vector<std::string>{"The PDF was not written.\n" + pdf + ": the file is too large."}));
        EXPECT_EQ(readFileBytes(pdf), before);
        for (const auto& e : std::filesystem::directory_iterator(data_))
            EXPECT_EQ(e.path().filename().string().find(".corvalis-"), std::string::npos) << e.path();
    }
}

// Every PDF is titled after what it holds: a printed document after its file, a batch
// after the batch (its folder and count), one document of a batch after that document.
TEST_F(PrintToPdfTest, EachPdfIsTitledAfterWhatItHolds)
{
    app::DrawArea& w = window();
    const std::string bor = data_ + "B-7.bor";
    ASSERT_TRUE(writeGeneratedLog(fixture("metric/feet.bor"), bor, {.layers = 8, .layerFeet = 2.5, .pageFeet = 20}));
    const std::string cro = crossSection();
    const std::string fen = fixture("sections/fence/rotated.fen");
    const std::string soi = fixture("soilintro/soil21.soi");
    const std::string intro = fixture("soilintro/current.int");
    file("B-1.bor", readFileBytes(std::string(CORVALIS_FIXTURES) + "/sections/_crossb1.bor"));
    auto title = [](const std::string& pdf) {
        const std::string info = run("pdfinfo", {QString::fromStdString(pdf)});
        std::smatch m;
        return std::regex_search(info, m, std::regex(R"(Title:\s+([^\n]*))")) ? m[1].str() : "(no title) " + info;
    };
    const struct {
        const char* command;
        std::vector<std::string> files;
        std::string expected;
    } rows[] = {
        {"mnuPrint", {bor}, "Corvalis - B-7"},
        {"mnuPrint", {cro}, "Corvalis - _cross1"},
        {"mnuPrint", {fen}, "Corvalis - rotated"},
        {"mnuPrint", {soi}, "Corvalis - soil21"},
        {"mnuPrint", {intro}, "Corvalis - current"},
        {"mnuBatchPrint", {bor}, "Corvalis - B-7"},
        {"mnuBatchPrint", {soi, bor, cro}, "Corvalis - data - 3 documents"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " " + row.files.front());
        ui->messages.clear();
        const std::string pdf = data_ + "title-" + std::to_string(++n) + ".pdf";
        ui->openAnswers.push_back(row.files);
        if (std::string(row.command) == "mnuPrint")
            w.mnuOpenFile_Click();
        ui->saveAnswers.push_back(pdf);
        w.runItem(QString::fromLatin1(row.command));
        ASSERT_TRUE(std::filesystem::exists(pdf));
        EXPECT_EQ(title(pdf), row.expected);
    }
}

// A monitoring well as its crew types it, printed by a user through the File menu's
// Batch Print and its real file dialogs into a PDF: the well's pipe (a 2-in. pipe
// without the word "casing", 2.5 ft above the ground, over its screen) has a 6-in.
// steel conductor casing beside it from the ground down. The legend of the printed log
// says its water levels are below a top of casing 2.5 ft above the ground.
TEST_F(PrintToPdfTest, ABatchPrintedWellSaysInItsLegendWhichTopItsLevelsAreBelow)
{
    app::DrawArea& w = window();
    EnvironmentalHole hole;
    hole.seed = 7;
    hole.name = "MW-7C";
    hole.wellEntry = WellEntry::Conductor;
    const EnvironmentalFacts facts = fillEnvironmentalBoring(hole);
    ASSERT_EQ(facts.casingTop, -2.5f);
    docstate().DataFilePath = data_ + "MW-7C.bor";
    ASSERT_TRUE(SaveBoringFile());
    docstate().FileChanged = 0;
    settings().LastFolder = data_;

    const std::string pdf = data_ + "wells.pdf";
    DialogRobot user({DialogRobot::type(QStringLiteral("MW-7C.bor")),
                      DialogRobot::type(QString::fromStdString(pdf))});
    ui::QtUi qt;
    qt.setParentWindow(&w);
    ui::setUi(&qt);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // File, then Batch Print..., clicked.
    QMenuBar* bar = w.menuBar();
    QAction* file = bar->actions().front();
    ASSERT_EQ(file->text().remove(u'&'), QStringLiteral("File"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* batch = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove(u'&') == QStringLiteral("Batch Print..."))
            batch = a;
    ASSERT_NE(batch, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(batch).center());
    ui::setUi(&*ui);

    ASSERT_GE(user.seen.size(), 2) << user.seen.join(u'\n').toStdString();
    EXPECT_TRUE(user.seen[0].startsWith(QStringLiteral("folder: "))) << user.seen[0].toStdString();
    ASSERT_TRUE(std::filesystem::exists(pdf)) << user.seen.join(u'\n').toStdString();
    // The legend as the PDF prints it, its lines joined.
    std::string text = run("pdftotext", {"-f", "1", "-l", "1", "-raw", QString::fromStdString(pdf), "-"});
    text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
    EXPECT_NE(text.find("Depths below top of casing, 2.5 ft above ground"), std::string::npos) << text;
    std::cout << "[ legend ] " << pdf << ": "
              << text.substr(std::min(text.size(), text.find("Depths below")), 60) << "\n";
}

// The page set-up shows the margins the page prints with and says they are fixed: the
// page keeps its true scale, so a margin typed there would be used by nothing.
TEST_F(PrintToPdfTest, PrintSetupOpensThePageSetUpAndSaysTheMarginsAreFixed)
{
    app::DrawArea& w = window();
    QStringList editable;
    QString said;
    NextModal closing([&](QWidget* modal) {
        for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
            const auto* box = modal->findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
            if (!box || box->isEnabled())
                editable << QString::fromLatin1(name);
        }
        if (const auto* note = modal->findChild<QLabel*>(QStringLiteral("marginsFixed")); note && note->isVisible())
            said = note->text();
        modal->grab().save(QString::fromStdString(testOutputFolder() + "/print_setup_margins.png"));
        modal->close();
    });
    w.runItem("mnuPrintSetupAlt");
    EXPECT_TRUE(closing.acted());
    EXPECT_EQ(editable, QStringList{});
    EXPECT_EQ(said, QStringLiteral("Fixed at a quarter inch each way, so that every page prints at its true scale."));
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace
} // namespace corvalis::test
