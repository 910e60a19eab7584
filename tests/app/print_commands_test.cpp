// Print, Print Setup and Batch Print through the recording print job.
#include "tests/app/AppFixture.h"

#include "app/PrintCommands.h"
#include "boringlog/LogHooks.h"
#include "boringlog/PrintDrawArea.h"
#include "base/Runtime.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "document/BoringFile.h"
#include "tests/support/RealShapedLog.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include <cmath>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace corvalis::test {
namespace {

using print::Orientation;
using ui::Answer;

// A recording job that fails where a test says so.
class FailingJob : public print::RecordingPrintJob {
public:
    int renderError = 0;
    int setupError = 0;
    void renderPage(const canvas::Drawing& d, const canvas::RenderOptions& o) override
    {
        if (renderError)
            raiseError(renderError, "render failed");
        RecordingPrintJob::renderPage(d, o);
    }
    bool showPrinterSetup() override
    {
        if (setupError)
            raiseError(setupError, "setup failed");
        return RecordingPrintJob::showPrinterSetup();
    }
};

class PrintCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        resetCanvasEditState();
        print::setPrintJob(&job);
        app::printHooks().showPrintingNotice = [this] {
            log.push_back("notice");
            EXPECT_FALSE(job.jobOpen()); // the notice comes before the job
        };
        // Drivers that draw one page (a log: `logPages` pages) and print it in a batch
        // as the real drivers do: the log through the window's hook, the others directly.
        for (int k = 2; k <= 5; ++k)
            app::documentKinds()[k].opened = {}; // as the real kinds
        for (int k = 1; k <= 5; ++k) {
            app::documentKinds()[k].draw = [this, k] {
                log.push_back("draw " + std::to_string(k) + " page " + std::to_string(docstate().CurrentPage));
                auto& d = mainCanvas();
                d.clear();
                d.setPageExtent(k == 2 ? 6600 : 5100, k == 2 ? 5100 : 6600);
                d.addObject(canvas::ObjectType::Rectangle, 100 * k, 100, 200 * k, 200);
                if (k == 1)
                    logpage().PageCount = logPages;
                if (docstate().BatchPrint != 1)
                    return;
                if (k == 1) {
                    ASSERT_TRUE(logHooks().printPage);
                    logHooks().printPage();
                } else {
                    PrintDrawArea();
                }
            };
        }
    }
    void TearDown() override
    {
        app::printHooks() = {};
        print::setPrintJob(nullptr);
        AppTest::TearDown();
    }

    FailingJob job;
    int logPages = 1;
};

TEST_F(PrintCommandsTest, PrintSendsThePageAsOneJobAfterTheNotice)
{
    app::DrawArea& w = window();
    docstate().DataFileTitle = "B-12";
    auto& d = mainCanvas();
    d.setPageExtent(6600, 5100); // 11 x 8.5 inches
    d.addObject(canvas::ObjectType::Rectangle, 100, 100, 900, 900);
    d.addObject(canvas::ObjectType::Ellipse, 976, 976, 1024, 1024);
    d.setAttribute("nodeselected", "F");
    w.runItem("mnuPrint");
    EXPECT_EQ(log, (std::vector<std::string>{"notice"}));
    // The node marker is not on paper, and back on the screen.
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].dump.find("nodeselected"), std::string::npos);
    EXPECT_NE(d.findObject("nodeselected", "F"), 0);
    // The print dialog first (a printer is installed), then one job of one page.
    EXPECT_EQ(job.events, (std::vector<std::string>{"dialog", "begin", "render", "end"}));
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].orientation, Orientation::Landscape);
    // The paper is the drawing's own: the drawable page and a quarter inch around it.
    EXPECT_DOUBLE_EQ(job.pages[0].paperWidth, 11.5);
    EXPECT_DOUBLE_EQ(job.pages[0].paperHeight, 9);
    EXPECT_EQ(job.pages[0].documentName, "Corvalis - B-12");
    EXPECT_EQ(job.pages[0].jobSetting, 3);
    EXPECT_TRUE(ui->messages.empty());

    d.setPageExtent(5100, 6600);
    job.printerName = "Acrobat Distiller";
    w.runItem("mnuPrint");
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.pages[1].orientation, Orientation::Portrait);
    EXPECT_EQ(job.pages[1].documentName, "B-12");
    EXPECT_EQ(job.pages[1].job, 2);
    EXPECT_EQ(job.jobsEnded, 2);
}

TEST_F(PrintCommandsTest, WithoutPrinterPrintGoesToAPdfFileAndCancelIsSilent)
{
    app::DrawArea& w = window();
    docstate().DataFileTitle = "B-12";
    settings().LastFolder = data_;
    auto& d = mainCanvas();
    d.setPageExtent(5100, 6600);
    d.addObject(canvas::ObjectType::Rectangle, 100, 100, 900, 900);
    d.setAttribute("nodeselected", "F");
    job.noPrinter = true;

    // Cancelled: nothing printed, no message, the canvas as it was.
    w.runItem("mnuPrint");
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_EQ(ui->fileRequests[0].fileName, "B-12.pdf");
    EXPECT_EQ(ui->fileRequests[0].folder, data_);
    EXPECT_EQ(ui->fileRequests[0].defaultExtension, "pdf");
    EXPECT_TRUE(ui->fileRequests[0].overwritePrompt);
    EXPECT_TRUE(job.events.empty());
    EXPECT_TRUE(log.empty()); // not even the notice
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_TRUE(d.redrawEnabled);
    EXPECT_NE(d.findObject("nodeselected", "F"), 0);

    // A file chosen: the page goes there, never the printer message.
    ui->saveAnswers.push_back(data_ + "B-12.pdf");
    w.runItem("mnuPrint");
    EXPECT_EQ(job.events, (std::vector<std::string>{"begin", "render", "end"}));
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].outputFile, data_ + "B-12.pdf");
    EXPECT_EQ(job.pages[0].documentName, "Corvalis - B-12");
    EXPECT_TRUE(ui->messages.empty());
}

// The PDF proposed is named after the document on the canvas: the start-up document
// (opened without the file dialog), the last file of a batch, "Untitled" for one
// without a name.
TEST_F(PrintCommandsTest, PrintProposesThePdfNamedAfterTheOpenDocument)
{
    app::DrawArea& w = window();
    job.noPrinter = true;
    auto proposed = [&] {
        ui->fileRequests.clear();
        w.runItem("mnuPrint");   // the save dialog is cancelled
        return ui->fileRequests.empty() ? std::string() : ui->fileRequests.back().fileName;
    };
    docstate().DataFilePath = data_ + "_bor1.bor";
    docstate().DataFileTitle.clear();
    EXPECT_EQ(proposed(), "_bor1.pdf");

    const std::string bor = file("Log 7.bor");
    const std::string cro = file("x.cro");
    ui->openAnswers.push_back({bor, cro});
    ui->saveAnswers.push_back(data_ + "all.pdf");
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(proposed(), "x.pdf");

    // A document with neither a file nor a title.
    docstate().DataFilePath.clear();
    docstate().DataFileTitle.clear();
    EXPECT_EQ(proposed(), "Untitled.pdf");
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
}

TEST_F(PrintCommandsTest, PrintReportsItsErrorsAndLeavesNoJobOpen)
{
    app::DrawArea& w = window();
    job.renderError = ErrPathAccess;
    w.runItem("mnuPrint");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Error 75 in mnuPrint.  Please contact Varnel"}));
    // The job begun before the failure was closed: the next Print prints.
    EXPECT_FALSE(job.jobOpen());
    EXPECT_TRUE(mainCanvas().redrawEnabled);
    job.renderError = 0;
    w.runItem("mnuPrint");
    EXPECT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(job.pages.back().renders, 1);
    EXPECT_FALSE(job.jobOpen());

    // The print dialog cancelled: silent.
    job.reset();
    job.printDialogAccepted = false;
    w.runItem("mnuPrint");
    EXPECT_EQ(job.events, (std::vector<std::string>{"dialog"}));
    EXPECT_EQ(ui->messages.size(), 1u);
}

// The set-up dialog opens on the drawing's paper; another choice is answered with what
// it governs, since pages keep their own paper.
TEST_F(PrintCommandsTest, PrintSetupOpensOnTheDrawingsPaperAndSaysWhatAnotherChoiceDoes)
{
    app::DrawArea& w = window();
    mainCanvas().setPageExtent(6300, 4800);   // 11 x 8.5 in paper, landscape
    w.runItem("mnuPrintSetupAlt");
    EXPECT_EQ(job.setupPaper(), QSizeF(11, 8.5));
    EXPECT_EQ(job.orientation(), Orientation::Landscape);
    EXPECT_TRUE(ui->messages.empty());

    job.setupChoice = QSizeF(8.27, 11.69);   // A4 portrait chosen
    w.runItem("mnuPrintSetupAlt");
    EXPECT_EQ(ui->messages,
              (std::vector<std::string>{
                  "Pages print on the drawing's own paper, 11 x 8.5 in landscape, so that their scales hold: a PDF "
                  "file always, a printer whenever it has that paper.  The paper chosen here (8.27 x 11.69 in) is "
                  "used by a printer that does not have it, with the page made to fit."}));
}

TEST_F(PrintCommandsTest, PrintSetupShowsThePrinterDialogAndReportsOnlyRealErrors)
{
    app::DrawArea& w = window();
    w.runItem("mnuPrintSetupAlt");
    job.setupAccepted = false; // cancelled: silent
    w.runItem("mnuPrintSetupAlt");
    EXPECT_EQ(job.events, (std::vector<std::string>{"setup", "setup"}));
    EXPECT_TRUE(ui->messages.empty());
    job.setupError = ErrInvalidCall;
    w.runItem("mnuPrintSetupAlt");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Error 5 in DrawArea-PrintSetup.  Please contact Varnel"}));
}

TEST_F(PrintCommandsTest, PrintingNoticeSaysPrintingAndClosesOnItsTimer)
{
    app::frmPrinting notice;
    EXPECT_EQ(notice.objectName(), "frmPrinting");
    EXPECT_EQ(notice.Label1->text(), "Printing...");
    EXPECT_TRUE(notice.Label1->font().bold());
    EXPECT_EQ(notice.Label1->font().pointSize(), 18);
    EXPECT_EQ(notice.size(), QSize(297, 65));
    EXPECT_EQ(notice.Timer1->interval(), 500);
    EXPECT_TRUE(notice.Timer1->isActive());
    notice.show();
    notice.Timer1_Timer();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(notice.result(), QDialog::Accepted);
}

TEST_F(PrintCommandsTest, BatchPrintsEveryPageOfEveryFileInOneJob)
{
    app::DrawArea& w = window();
    logPages = 3;
    const std::string bor = file("Log 7.bor");
    const std::string cro = file("x.cro");
    const std::string soi = file("t.soi");
    settings().LastFolder = "/elsewhere/";
    docstate().DrawingFilePath = "old.vdf";
    docstate().DrawingChanged = 1;
    w.Canvo->createTool = 11;
    ui->answers.push_back(ui::Answer::No);   // the hand edits are given up
    ui->openAnswers.push_back({bor, cro, soi});
    w.runItem("mnuBatchPrint");

    EXPECT_EQ(ui->dialogTitles, (std::vector<std::string>{"Select One or More Files to Batch Print"}));
    EXPECT_EQ(log, (std::vector<std::string>{"read 1 " + bor, "opened 1", "draw 1 page 1", "draw 1 page 2",
                                             "draw 1 page 3", "read 2 " + cro, "draw 2 page 3", "read 4 " + soi,
                                             "draw 4 page 3"}));
    EXPECT_EQ(job.events, (std::vector<std::string>{"dialog", "begin", "render", "page", "render", "page", "render",
                                                    "page", "render", "page", "render", "end"}));
    ASSERT_EQ(job.pages.size(), 5u);
    for (const auto& p : job.pages) {
        // The job is named after the batch, not its first file.
        EXPECT_EQ(p.documentName, "Corvalis - data - 3 documents");
        EXPECT_EQ(p.job, 1);
    }
    EXPECT_EQ(job.pages[3].orientation, Orientation::Landscape); // the cross section
    EXPECT_EQ(job.pages[4].orientation, Orientation::Portrait);
    EXPECT_EQ(job.jobsEnded, 1);
    // The last file is the open document; the batch state is over.
    EXPECT_EQ(docstate().BatchPrint, 0);
    EXPECT_EQ(docstate().DataFilePath, soi);
    EXPECT_EQ(settings().DataFileKind, 4);
    EXPECT_EQ(caption(), "TarnLoam 2002 - " + soi);
    EXPECT_EQ(settings().LastFolder, data_);
    // The job was named after the first file; the open document is the last one.
    EXPECT_EQ(docstate().DataFileTitle, "t");
    EXPECT_TRUE(w.action("mnuSoilInfo")->isVisible());
    EXPECT_FALSE(w.action("mnuScale")->isVisible());
    EXPECT_EQ(docstate().DrawingChanged, 0);
    EXPECT_EQ(w.Canvo->createTool, 11);
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Would you like to save the current DRAWING?"});
}

TEST_F(PrintCommandsTest, BatchOfOneFileKeepsTheFolderAndSaysOtherFilesBeforePrinting)
{
    app::DrawArea& w = window();
    settings().LastFolder = "/elsewhere/";
    const std::string fen = file("f.FEN");
    ui->openAnswers.push_back({fen});
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(settings().LastFolder, "/elsewhere/");
    EXPECT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].documentName, "Corvalis - f");

    // A typed name of another kind is said before printing, and the others print
    // (Return); the open document stays bound to its own file, not to the one left out.
    log.clear();
    job.reset();
    const std::string txt = file("notes.txt", "my notes\r\n");
    const std::string intro = file("i.int");
    ui->openAnswers.push_back({intro, txt});
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(ui->messages, std::vector<std::string>{
                                "1 of the 2 documents named for Batch Print cannot be printed (listed below).  Print "
                                "the other 1 document, or go back to the list?\nLooked for in " + data_
                                + ":\n    notes.txt: not a document Batch Print prints (.bor, .cro, .fen, .soi or .int)"});
    EXPECT_EQ(log, (std::vector<std::string>{"read 5 " + intro, "draw 5 page 1"}));
    EXPECT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.jobsEnded, 1);
    EXPECT_EQ(docstate().DataFilePath, intro);
    EXPECT_EQ(settings().DataFileKind, 5);
    EXPECT_EQ(readFileBytes(txt), "my notes\r\n");
}

TEST_F(PrintCommandsTest, BatchWhoseFirstFileIsPassedOverStillGathersOneJob)
{
    app::DrawArea& w = window();
    // The first file cannot be read whole (its reader says so): nothing of it prints.
    const std::string damaged = file("a.soi");
    app::documentKinds()[4].read = [damaged](const std::string& path) {
        if (path == damaged)
            return false;
        docstate().DataFilePath = path;
        return true;
    };
    ui->openAnswers.push_back({damaged, file("b.cro"), file("c.soi")});
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(job.events, (std::vector<std::string>{"dialog", "begin", "render", "page", "render", "end"}));
    // The job is named after the batch, not its first file.
    EXPECT_EQ(job.pages[0].documentName, "Corvalis - data - 3 documents");
}

TEST_F(PrintCommandsTest, WithoutPrinterBatchGoesToOnePdfFileNamedForTheBatch)
{
    app::DrawArea& w = window();
    job.noPrinter = true;
    const std::string bor = file("Log 7.bor");
    const std::string cro = file("x.cro");
    // Cancelling the PDF file opens nothing.
    ui->openAnswers.push_back({bor, cro});
    w.runItem("mnuBatchPrint");
    ASSERT_EQ(ui->fileRequests.size(), 2u);
    EXPECT_EQ(ui->fileRequests[1].fileName, "data - 2 documents.pdf");
    EXPECT_EQ(ui->fileRequests[1].folder, data_);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(job.events.empty());
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(docstate().BatchPrint, 0);

    ui->openAnswers.push_back({bor, cro});
    ui->saveAnswers.push_back(data_ + "all.pdf");
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(job.events, (std::vector<std::string>{"begin", "render", "page", "render", "end"}));
    for (const auto& p : job.pages)
        EXPECT_EQ(p.outputFile, data_ + "all.pdf");
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(PrintCommandsTest, BatchAsksToSaveFirst)
{
    app::DrawArea& w = window();
    const std::string Q = "Would you like to save the current file before doing a batch print?";
    const std::string cro = file("b.cro");

    // Cancel ends the command.
    docstate().FileChanged = 1;
    ui->answers = {Answer::Cancel};
    ui->openAnswers.push_back({cro});
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{Q}));
    EXPECT_TRUE(ui->dialogTitles.empty());
    EXPECT_TRUE(job.pages.empty());

    // No: printed, and the last document is open unchanged.
    ui->answers = {Answer::No};
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(docstate().DataFilePath, cro);

    // Yes saves first; a save that did not happen keeps the document and prints nothing.
    job.reset();
    log.clear();
    docstate().FileChanged = 1;
    ui->answers = {Answer::Yes};
    ui->openAnswers.push_back({file("c.soi")});
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(log.front(), "write 2 " + cro);
    EXPECT_EQ(job.pages.size(), 1u);

    job.reset();
    log.clear();
    writeOk = false;
    docstate().FileChanged = 1;
    ui->answers = {Answer::Yes};
    ui->openAnswers.push_back({file("d.soi")});
    w.runItem("mnuBatchPrint");
    EXPECT_TRUE(job.pages.empty());
    EXPECT_EQ(ui->openAnswers.size(), 1u); // no dialog shown
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(PrintCommandsTest, BatchTakesTwoHundredFilesAndSaysWhatIsPastThem)
{
    app::DrawArea& w = window();
    std::vector<std::string> names;
    for (int i = 1; i <= 201; ++i)
        names.push_back(file("s" + std::to_string(i) + ".soi"));
    const std::string question = "Batch Print takes at most 200 documents at a time, and 201 were named.  Print the "
                                 "first 200 now, or go back to the list?  The 1 after them, listed below, would not "
                                 "be printed.\nLooked for in " + data_ + ":\n    s201.soi";
    // Go Back, then Cancel in the dialog: nothing printed.
    ui->openAnswers.push_back(names);
    ui->choices = {1};
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(ui->messages, std::vector<std::string>{question});
    EXPECT_EQ(ui->choiceButtons.back(), (std::vector<std::string>{"Print the First 200", "Go Back"}));
    EXPECT_EQ(ui->dialogTitles.size(), 2u);
    EXPECT_TRUE(job.events.empty());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(docstate().BatchPrint, 0);

    // The first 200.
    ui->messages.clear();
    ui->openAnswers.push_back(names);
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(ui->messages, std::vector<std::string>{question});
    EXPECT_EQ(job.pages.size(), 200u);
    EXPECT_EQ(job.jobsEnded, 1);
    EXPECT_EQ(docstate().DataFilePath, data_ + "s200.soi");

    // Exactly 200: nothing to say.
    job.reset();
    ui->messages.clear();
    names.pop_back();
    ui->openAnswers.push_back(names);
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(job.pages.size(), 200u);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(PrintCommandsTest, BatchThatFailsPartWayEndsTheBatchState)
{
    app::DrawArea& w = window();
    app::documentKinds()[2].draw = [] { throw CorvalisError(ErrDivisionByZero); };
    ui->openAnswers.push_back({file("a.soi"), file("b.cro"), file("c.soi")});
    w.runItem("mnuBatchPrint");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Error 11 in Open File.  Please contact Varnel"}));
    EXPECT_EQ(docstate().BatchPrint, 0);
    EXPECT_FALSE(job.jobOpen());
    EXPECT_EQ(job.pages.size(), 1u);
    // A later open does not print.
    ui->openAnswers.push_back({file("d.soi")});
    w.mnuOpenFile_Click();
    EXPECT_EQ(job.pages.size(), 1u);
}

// Cancel in the progress window, asked for between documents and between a log's
// pages: nothing more is opened or drawn, the job is dropped unprinted, and nothing of
// what the pages could not print is told.
TEST_F(PrintCommandsTest, BatchCancelledInTheProgressWindowPrintsNothing)
{
    app::DrawArea& w = window();
    logPages = 3;
    const std::string bor = file("Log 7.bor");
    const std::string cro = file("x.cro");
    const std::string soi = file("t.soi");
    struct Case {
        int cancelAtStep;
        std::vector<std::string> drawn;
    };
    // Steps: 1 before the log, 2 and 3 before its pages 2 and 3, 4 before the cross
    // section, 5 before the soil table.
    for (const Case& c : {Case{1, {}},
                          Case{3, {"read 1 " + bor, "opened 1", "draw 1 page 1", "draw 1 page 2"}},
                          Case{5, {"read 1 " + bor, "opened 1", "draw 1 page 1", "draw 1 page 2", "draw 1 page 3",
                                   "read 2 " + cro, "draw 2 page 3"}}}) {
        log.clear();
        job.reset();
        ui->steps.clear();
        ui->cancellable.clear();
        ui->cancelAtStep = c.cancelAtStep;
        ui->openAnswers.push_back({bor, cro, soi});
        w.runItem("mnuBatchPrint");
        EXPECT_EQ(log, c.drawn) << "cancelled at step " << c.cancelAtStep;
        ASSERT_FALSE(job.events.empty());
        EXPECT_EQ(std::count(job.events.begin(), job.events.end(), "end"), 0) << "cancelled at step " << c.cancelAtStep;
        EXPECT_EQ(job.jobsEnded, 0);
        if (c.cancelAtStep > 1)
            EXPECT_EQ(job.events.back(), "abort");
        EXPECT_FALSE(job.jobOpen());
        EXPECT_EQ(ui->steps.size(), static_cast<size_t>(c.cancelAtStep)) << "no step after the cancel";
        // The batch's window is up from its start, with Cancel.
        ASSERT_EQ(ui->cancellable.size(), 1u);
        EXPECT_EQ(ui->cancellable[0], std::make_pair(std::string("Document 1 of 3"), ui::ProgressStart::AtOnce));
        EXPECT_FALSE(ui->progressVisible);
        EXPECT_EQ(docstate().BatchPrint, 0);
    }
    EXPECT_EQ(ui->messages, std::vector<std::string>{});
}

TEST_F(PrintCommandsTest, CancelledBatchDialogDoesNothing)
{
    app::DrawArea& w = window();
    w.runItem("mnuBatchPrint");
    EXPECT_TRUE(job.events.empty());
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(docstate().BatchPrint, 0);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

// The real readers and drivers: each page of the log and each section page printed.
class RealBatchTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDocumentKinds();
        resetCanvasEditState();
        print::setPrintJob(&job);
    }
    void TearDown() override
    {
        print::setPrintJob(nullptr);
        AppTest::TearDown();
    }
    std::string fixture(const std::string& relative)
    {
        const std::string name = std::filesystem::path(relative).filename().string();
        return file(name, readFileBytes(std::string(CORVALIS_FIXTURES) + "/" + relative));
    }
    // Each hole saved as a boring file of its own, named after the prefix and its seed.
    std::vector<std::string> saveHoles(const std::vector<RealShapedHole>& holes, const std::string& prefix)
    {
        std::vector<std::string> paths;
        for (const RealShapedHole& hole : holes) {
            ClearBoringArrays();
            fillRealShapedBoring(hole);
            paths.push_back(data_ + prefix + std::to_string(hole.seed) + ".bor");
            docstate().DataFilePath = paths.back();
            EXPECT_TRUE(SaveBoringFile());
        }
        return paths;
    }
    print::RecordingPrintJob job;
};

TEST_F(RealBatchTest, PrintsEveryLogPageAndTheSectionsInOneJob)
{
    app::DrawArea& w = window();
    // The log broken into three pages: a whole-number break, since a page after the
    // second starts at the whole number above the previous bottom; the log ends with
    // the boring's data where its end depth lies below them.
    auto& borKind = app::documentKinds()[1];
    borKind.read = [read = borKind.read](const std::string& path) {
        const bool ok = read(path);
        const double start = Val(bor().ScaleSettings[0]);
        const double end = std::min(Val(bor().ScaleSettings[1]), deepestDepth(bor()));
        bor().ScaleSettings[4] = Str(std::ceil((end - start) / 3));
        return ok;
    };
    const std::string bor = fixture("metric/feet.bor");
    const std::string cro = fixture("crossdoc/current.cro");
    const std::string soi = fixture("soilintro/soil21.soi");
    ui->openAnswers.push_back({bor, cro, soi});
    w.runItem("mnuBatchPrint");
    // The log's pages, as a single Open File of it reports them.
    const int logPages = [&] {
        ui->openAnswers.push_back({bor});
        w.mnuOpenFile_Click();
        return logpage().PageCount;
    }();
    ASSERT_EQ(logPages, 3);
    ASSERT_EQ(int(job.pages.size()), logPages + 2);
    EXPECT_EQ(job.jobsEnded, 1);
    for (const auto& p : job.pages) {
        // The job is named after the batch, not its first file.
        EXPECT_EQ(p.documentName, "Corvalis - data - 3 documents");
        EXPECT_EQ(p.job, 1);
        EXPECT_EQ(p.renders, 1);
    }
    EXPECT_EQ(docstate().BatchPrint, 0);
}

// An unattended batch runs through: what the pages of its logs cannot print is not
// asked about page by page but listed once at the end, document by document.
TEST_F(RealBatchTest, WhatThePagesCannotPrintIsListedOnceAtTheEnd)
{
    app::DrawArea& w = window();
    // The second on one page, too short for its descriptions.
    const std::vector<std::string> paths = saveHoles({{3, 10, ""}, {5, 0, ""}}, "RS-");
    ui->messages.clear();
    ui->openAnswers.push_back(paths);
    w.runItem("mnuBatchPrint");
    EXPECT_GE(job.pages.size(), 4u);
    EXPECT_EQ(job.jobsEnded, 1);
    ASSERT_EQ(ui->messages.size(), 1u) << ui->messages.front();
    const std::string& list = ui->messages[0];
    EXPECT_EQ(list.rfind("Some text of the printed documents is not printed:\n", 0), 0u) << list;
    // Each document by its file, in the order printed, a line for each kind of text.
    const size_t first = list.find("\n" + paths[0] + ": ");
    const size_t second = list.find("\n" + paths[1] + ": ");
    ASSERT_NE(first, std::string::npos) << list;
    ASSERT_NE(second, std::string::npos) << list;
    EXPECT_LT(first, second);
    EXPECT_NE(list.find("The log title", first), std::string::npos);
    EXPECT_LT(list.find("The log title", first), second);   // the long name is the first hole's
    EXPECT_NE(list.find("The last page has no paper left at this scale for the descriptions of the layers at", second),
              std::string::npos);
    EXPECT_EQ(logpage().CollectingNotPrinted, 0);
}

// A log whose file holds well-construction items and notes but no WELL CONSTRUCTION
// column (from another tool, or the column removed in Column Setup) says so when it is
// opened, once for the log, and a batch's list names it under the file.
TEST_F(RealBatchTest, DataTheLogHasNoColumnForIsSaidAtOpenAndInTheBatchList)
{
    app::DrawArea& w = window();
    int seed = 1;
    for (; seed < 200; ++seed) {
        ClearBoringArrays();
        if (!fillRealShapedBoring({seed, 10, ""}).wellColumn)
            break;
    }
    ASSERT_LT(seed, 200);
    const std::string said = "well construction items and the well construction notes: no WELL CONSTRUCTION column";
    const std::vector<std::string> paths = saveHoles({{seed, 10, ""}, {seed + 1, 10, ""}}, "NOWELL-");
    ui->messages.clear();
    ui->openAnswers.push_back({paths[0]});
    w.mnuOpenFile_Click();
    int told = 0;
    for (const std::string& m : ui->messages)
        told += m.find(said) != std::string::npos ? 1 : 0;
    EXPECT_EQ(told, 1) << (ui->messages.empty() ? std::string() : ui->messages.front());
    // The next page says it no more.
    if (logpage().PageCount > 1) {
        ui->messages.clear();
        w.nextpage();
        for (const std::string& m : ui->messages)
            EXPECT_EQ(m.find(said), std::string::npos) << m;
    }

    ui->messages.clear();
    ui->openAnswers.push_back(paths);
    w.runItem("mnuBatchPrint");
    ASSERT_EQ(ui->messages.size(), 1u);
    const std::string& list = ui->messages.front();
    const size_t line = list.find("\n" + paths[0] + ": Kept in the file but not printed: ");
    ASSERT_NE(line, std::string::npos) << list;
    EXPECT_NE(list.find(said, line), std::string::npos) << list;
    EXPECT_EQ(list.find(said, list.find(said, line) + 1), std::string::npos) << "named twice: " << list;
}

// A routine batch of real-shaped logs (the mix of pits, window samples and boreholes,
// with the remarks drillers write, at 10, 20 and 31 m a page): the list at its end
// names only what is not printed, each line a text left out; a remark printed above or
// below its depth with its depth and a leader, or descriptions carried on below the
// boring, are not faults and are not listed.
TEST_F(RealBatchTest, ARoutineBatchListsOnlyWhatIsNotPrinted)
{
    app::DrawArea& w = window();
    const float scales[] = {10, 20, 31};
    std::vector<RealShapedHole> holes;
    for (int seed = 1; seed <= 100; ++seed)
        holes.push_back(realMixHole(seed, scales[seed % 3]));
    const std::vector<std::string> paths = saveHoles(holes, "MIX-");
    ui->messages.clear();
    ui->openAnswers.push_back(paths);
    w.runItem("mnuBatchPrint");
    EXPECT_GE(job.pages.size(), paths.size());
    EXPECT_EQ(job.jobsEnded, 1);
    ASSERT_LE(ui->messages.size(), 1u);
    std::set<std::string> logs;
    std::map<std::string, int> kinds;   // by the beginning of the line's sentence
    int lines = 0;
    if (!ui->messages.empty()) {
        std::istringstream list(ui->messages.front());
        std::string line;
        std::getline(list, line);
        EXPECT_EQ(line, "Some text of the printed documents is not printed:");
        while (std::getline(list, line)) {
            if (line.empty())
                continue;
            ++lines;
            const size_t colon = line.find(".bor: ");
            ASSERT_NE(colon, std::string::npos) << line;
            logs.insert(line.substr(0, colon));
            kinds[line.substr(colon + 6, 40)] += 1;
            // What is not printed, and the advice that keeps a page from holding only a
            // log's last few centimetres (with what it would leave out).
            EXPECT_TRUE(line.find("not printed") != std::string::npos ||
                        line.find("The boring's data reaches") != std::string::npos)
                << line;
            EXPECT_EQ(line.find("leader"), std::string::npos) << line;
            EXPECT_EQ(line.find("run on past the bottom"), std::string::npos) << line;
        }
    }
    std::cout << "[ batch] 100 real-shaped logs: " << logs.size() << " named in " << lines << " lines\n";
    for (const auto& [kind, n] : kinds)
        std::cout << "[ batch] " << n << " x " << kind << "...\n";
    // Each log whose file holds well data without a well column is named for it, once.
    int withoutWell = 0, namedWithoutWell = 0;
    for (size_t k = 0; k < holes.size(); ++k) {
        ClearBoringArrays();
        if (fillRealShapedBoring(holes[k]).wellColumn)
            continue;
        ++withoutWell;
        const std::string line = "\n" + paths[k] + ": Kept in the file but not printed: ";
        const std::string& list = ui->messages.empty() ? std::string() : ui->messages.front();
        const size_t at = list.find(line);
        const size_t end = at == std::string::npos ? at : list.find('\n', at + 1);
        const bool named = at != std::string::npos &&
                           list.substr(at, end == std::string::npos ? std::string::npos : end - at)
                                   .find("well construction items and the well construction notes: no WELL "
                                         "CONSTRUCTION column") != std::string::npos;
        namedWithoutWell += named ? 1 : 0;
        EXPECT_TRUE(named) << paths[k];
    }
    std::cout << "[ batch] " << withoutWell << " logs hold well data without a well column, " << namedWithoutWell
              << " named for it\n";
}

} // namespace
} // namespace corvalis::test
