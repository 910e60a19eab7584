#include "app/PrintCommands.h"
#include "base/WriteDoor.h"

#include "app/BatchProgress.h"
#include "app/DocumentKinds.h"
#include "app/DrawArea.h"
#include "boringlog/LogPageState.h"
#include "boringlog/PrintDrawArea.h"
#include "boringlog/TextNotPrinted.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/WorkFolders.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/print/PrintJob.h"
#include "base/ChosenFiles.h"
#include "base/Ui.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace corvalis::app {

using ui::twips;

frmPrinting::frmPrinting(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPrinting"));
    setFixedSize(twips(4455), twips(975));
    Label1 = new QLabel(QStringLiteral("Printing..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(rect());
    Label1->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(18);
    font.setBold(true);
    Label1->setFont(font);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmPrinting::Timer1_Timer);
    ui::placeOnScreen(this, 0.5);
    Timer1->start();
}

void frmPrinting::Timer1_Timer()
{
    Timer1->stop();
    accept();
}

PrintHooks& printHooks()
{
    static PrintHooks hooks;
    return hooks;
}

namespace {

void showPrintingNotice(DrawArea& window)
{
    if (printHooks().showPrintingNotice) {
        printHooks().showPrintingNotice();
        return;
    }
    frmPrinting notice(&window);
    notice.exec();
}

// Holds the canvas's painting while it lives; the canvas is painted afresh after.
class CanvasPaintPause {
public:
    explicit CanvasPaintPause(canvas::CanvasView& canvas) : viewport_(*canvas.viewport())
    {
        viewport_.setUpdatesEnabled(false);
    }
    ~CanvasPaintPause() { viewport_.setUpdatesEnabled(true); }
    CanvasPaintPause(const CanvasPaintPause&) = delete;
    CanvasPaintPause& operator=(const CanvasPaintPause&) = delete;

private:
    QWidget& viewport_;
};

// A job left open by an error would refuse the next one: end it.
void closeOpenJob()
{
    try {
        if (print::printJob().jobOpen())
            print::printJob().endPrintJob();
    } catch (...) {
    }
}

// A document's title: its file name without folder and four-character extension.
std::string titleOfPath(const std::string& path)
{
    const std::string name = fileTitleOf(path);
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

// The open document's title, from its file (the start-up document and the last file of
// a batch included); a document never saved keeps the title it has.
std::string openDocumentTitle()
{
    const DocumentState& doc = docstate();
    return doc.DataFilePath.empty() ? doc.DataFileTitle : titleOfPath(doc.DataFilePath);
}

// Where the job goes: the standard print dialog when a printer is installed (it also
// offers a PDF file); without one, straight to a PDF file named in the save dialog,
// proposed as `pdfTitle` (nothing: "Untitled"). False when the user cancelled or chose
// a file of the program's own folder.
bool choosePrintTarget(const std::string& pdfTitle)
{
    auto& job = print::printJob();
    job.setOutputFile({});
    if (job.hasPrinter())
        return job.showPrintDialog();
    ui::FileDialogRequest request;
    request.title = "Print to PDF File";
    request.folder = saveFolder();
    request.fileName = (pdfTitle.empty() ? std::string("Untitled") : pdfTitle) + ".pdf";
    request.filter = "PDF Files (*.pdf)|*.pdf";
    request.defaultExtension = "pdf";
    request.overwritePrompt = true;
    const std::optional<std::string> answer = ui::ui().saveFile(request);
    if (!answer || answer->empty() || refusedInProgramFolder(*answer, "The PDF file was not written."))
        return false;
    // A link is asked about by the file it leads to.
    const std::optional<std::string> path = WriteDoor(Writer::PrintFile).chosen(*answer);
    if (!path)
        return false;
    job.setOutputFile(*path);
    return true;
}

// The name a batch's PDF file is proposed under: one document's title; for several,
// the batch's, after the folder they come from ("Elm Street - 20 documents").
std::string batchTitle(const std::vector<std::string>& files)
{
    if (files.size() == 1)
        return titleOfPath(files.front());
    const std::string count = std::to_string(files.size()) + " documents";
    std::string folder = folderOf(files.front());
    const bool oneFolder = std::all_of(files.begin(), files.end(),
                                       [&](const std::string& f) { return folderOf(f) == folder; });
    if (!folder.empty())
        folder.pop_back();
    const std::string name = fileTitleOf(folder);
    return oneFolder && !name.empty() ? name + " - " + count : "Batch of " + count;
}

// What Batch Print takes of the names given: readable documents of the five kinds, at
// most BatchFileLimit of them.
ChosenFilesRules batchRules()
{
    ChosenFilesRules rules;
    rules.command = "Batch Print";
    rules.one = "document";
    rules.many = "documents";
    rules.done = "printed";
    rules.goOn = "Print";
    rules.capacity = BatchFileLimit;
    rules.whyNot = [](const std::string& path) {
        return kindForPath(path) ? std::string()
                                 : std::string("not a document Batch Print prints (.bor, .cro, .fen, .soi or .int)");
    };
    return rules;
}

// Opens, draws and (through the drivers) prints one chosen file. A log's further pages
// stop when the user cancelled.
void printOneFile(DrawArea& window, const std::string& path, BatchProgress& progress)
{
    DocumentState& doc = docstate();
    const DocumentKind* kind = kindForPath(path);
    if (!kind)
        return;
    // A file that cannot be read whole as its kind is reported and passed over.
    if (!window.readDocument(*kind, path))
        return;
    if (kind->kind == 1)
        doc.CurrentPage = 1;
    window.setCaption(kind->openCaption + doc.DataFilePath);
    if (kind->draw)
        kind->draw();
    // The canvas now holds this file's page: nothing of the drawing before is unsaved.
    doc.DrawingChanged = 0;
    if (kind->kind != 1)
        return;
    // The log's further pages, each printed by the driver as it is built.
    while (doc.CurrentPage < logpage().PageCount) {
        doc.CurrentPage += 1;
        doc.BatchNotFirst = 1;
        if (!progress.beginPage(doc.CurrentPage, logpage().PageCount))
            return;
        if (kind->draw)
            kind->draw();
    }
}

} // namespace

void mnuPrint_Click(DrawArea& window)
{
    // The job and the proposed PDF are named after the document on the canvas.
    docstate().DataFileTitle = openDocumentTitle();
    try {
        if (!choosePrintTarget(docstate().DataFileTitle))
            return;
    } catch (const CorvalisError& e) {
        ui::msgbox(printErrorMessage(e, "mnuPrint"));
        return;
    }
    showPrintingNotice(window);
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        printCanvasPage(true);
        print::printJob().endPrintJob();
        QApplication::restoreOverrideCursor();
    } catch (const CorvalisError& e) {
        QApplication::restoreOverrideCursor();
        closeOpenJob();
        ui::msgbox(printErrorMessage(e, "mnuPrint"));
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        closeOpenJob();
        ui::msgbox(printErrorMessage(ErrInvalidCall, "mnuPrint"));
    }
    window.Canvo->refresh();
}

// The set-up dialog opens on the drawing's own paper. Pages keep that paper (a PDF
// always, a printer that has it), so that their scales hold: a different choice is
// answered with what it governs.
void mnuPrintSetupAlt_Click()
{
    try {
        auto& job = print::printJob();
        const canvas::Drawing& d = mainCanvas();
        const double width = d.pageExtentX() / 600.0 + 0.5;
        const double height = d.pageExtentY() / 600.0 + 0.5;
        const bool portrait = d.pageExtentY() > d.pageExtentX();
        job.setPaperSize(width, height);
        job.setOrientation(portrait ? print::Orientation::Portrait : print::Orientation::Landscape);
        if (!job.showPrinterSetup())
            return;
        const QSizeF chosen = job.setupPaper();
        if (std::abs(chosen.width() - width) > 0.05 || std::abs(chosen.height() - height) > 0.05) {
            auto inches = [](double v) { return inchesText(v); };
            ui::msgbox("Pages print on the drawing's own paper, " + inches(width) + " x " + inches(height) + " in " +
                       (portrait ? "portrait" : "landscape") +
                       ", so that their scales hold: a PDF file always, a printer whenever it has that paper.  "
                       "The paper chosen here (" + inches(chosen.width()) + " x " + inches(chosen.height()) +
                       " in) is used by a printer that does not have it, with the page made to fit.");
        }
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "DrawArea-PrintSetup"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "DrawArea-PrintSetup"));
    }
}

void mnuBatchPrint_Click(DrawArea& window)
{
    DocumentState& doc = docstate();
    Settings& set = settings();
    // What the pages cannot print is listed once at the end: the batch runs through.
    const NotPrintedNotes notes;
    bool cancelled = false;
    try {
        if (doc.FileChanged == 1) {
            const ui::Answer a = ui::ui().message("Would you like to save the current file before doing a batch print?",
                                                  ui::Buttons::YesNoCancel, ui::Icon::Question, "");
            if (a == ui::Answer::Cancel)
                return;
            // A save that was cancelled or failed keeps the document open unprinted.
            if (a == ui::Answer::Yes && !window.mnuSaveFile_Click())
                return;
        }
        if (!window.askDrawingQuestion())
            return;

        // Every name given is printed or said first.
        ui::FileDialogRequest request;
        request.title = "Select One or More Files to Batch Print";
        request.filter = OpenFileFilter;
        request.folder = dialogFolder();
        const std::vector<std::string> chosen = chooseCheckedFiles(request, batchRules());
        if (chosen.empty())
            return;
        if (chosen.size() > 1)
            set.LastFolder = folderOf(chosen.front());

        // The job (and the PDF's title) is named after the batch, as its file is.
        const std::string jobTitle = batchTitle(chosen);
        if (!choosePrintTarget(jobTitle))
            return;
        doc.DataFileTitle = jobTitle;
        // The canvas will show a page of the last file, no longer the drawing file.
        doc.DrawingFilePath.clear();
        doc.BatchPrint = 1;
        doc.BatchNotFirst = 0;
        // The files of a batch share their fill patterns, legends and headings.
        const FillLookupScope fillLookups;
        const LogBuildScope measures;
        // The canvas is drawn once, with the last page, when the batch ends: a page
        // drawn on the screen for every page printed would cost the batch its time.
        const CanvasPaintPause canvasPause(*window.Canvo);
        BatchProgress progress(static_cast<int>(chosen.size()));
        for (size_t i = 0; i < chosen.size() && !progress.cancelled(); ++i) {
            if (i > 0)
                doc.BatchNotFirst = 1;
            if (progress.beginDocument(static_cast<int>(i) + 1))
                printOneFile(window, chosen[i], progress);
        }
        cancelled = progress.cancelled();
        // Cancelled: nothing is printed, a PDF file is not written.
        if (cancelled)
            print::printJob().abortPrintJob();
        else
            print::printJob().endPrintJob();
        doc.BatchPrint = 0;
        // The job was named after the batch; the last file is the open document.
        doc.DataFileTitle = openDocumentTitle();
        window.setmenu();
    } catch (const CorvalisError& e) {
        closeOpenJob();
        doc.BatchPrint = 0;
        doc.DataFileTitle = openDocumentTitle();
        window.setmenu();
        ui::msgbox(printErrorMessage(e, "Open File"));
    } catch (const std::exception&) {
        closeOpenJob();
        doc.BatchPrint = 0;
        window.setmenu();
        ui::msgbox(errorMessage(ErrInvalidCall, "Open File"));
    }
    if (!cancelled)
        notes.tell();
    window.Canvo->refresh();
}

void registerPrintCommands(DrawArea& window, const ui::CommandSink& sink)
{
    DrawArea* w = &window;
    sink("mnuPrint", [w] { mnuPrint_Click(*w); });
    sink("mnuPrintSetupAlt", [] { mnuPrintSetupAlt_Click(); });
    sink("mnuBatchPrint", [w] { mnuBatchPrint_Click(*w); });
}

} // namespace corvalis::app
