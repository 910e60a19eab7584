#pragma once
// The print job: our replacement of the old printing control. One job at a time, with
// pages, an orientation, a paper size, a document name, the printable extent and a
// surface that a drawing page is rendered into. The application installs the Qt
// implementation; until then (tests, headless runs) a recording job stands in.
#include "base/Runtime.h"

#include <QImage>
#include <QSizeF>

#include <functional>
#include <map>
#include <string>

namespace corvalis::canvas {
class Drawing;
struct RenderOptions;
}

namespace corvalis::print {

// The error raised when no printer is installed.
inline constexpr int ErrNoPrinter = 482;

enum class Orientation { Portrait = 1, Landscape = 2 };

// A PDF file that could not be written (error 75): which file, and why in plain words.
class PdfFileError : public CorvalisError {
public:
    PdfFileError(std::string path, std::string reason);
    const std::string& path() const { return path_; }      // the system's bytes
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

class PrintJob {
public:
    virtual ~PrintJob() = default;

    // The old control's job setting (3: the printer chosen in the set-up dialog).
    virtual void setJobSetting(int setting) = 0;
    // The page and printer set-up dialog, opening on the paper and orientation last
    // set; false when the user cancelled it.
    virtual bool showPrinterSetup() = 0;
    // The paper the set-up dialog left chosen, in inches as it lies (width across).
    virtual QSizeF setupPaper() const = 0;
    // True when the system has a printer installed.
    virtual bool hasPrinter() const = 0;
    // The standard print dialog: the installed printers and printing to a PDF file.
    // False when the user cancelled it.
    virtual bool showPrintDialog() = 0;
    // Where the next job goes: a PDF file (a path in the system's bytes), or "" for the printer.
    virtual void setOutputFile(const std::string& pdfPath) = 0;
    // Paper of the next page begun, in inches, as the drawing's page lies (width
    // across). A printer that has no such paper keeps its own and the page is fitted.
    virtual void setPaperSize(double width, double height) = 0;
    // Orientation of the next page begun (BeginPrintJob or NewPage).
    virtual void setOrientation(Orientation orientation) = 0;
    virtual Orientation orientation() const = 0;
    // Name of the chosen printer ("" when none).
    virtual std::string printerDeviceName() const = 0;
    // Name of the print job (model text).
    virtual void setDocumentName(const std::string& name) = 0;
    // Starts a job on the chosen printer; its first page is open afterwards.
    // Raises CorvalisError(ErrNoPrinter) when there is no printer.
    virtual void beginPrintJob() = 0;
    // Starts a further page of the open job (begins the job when none is open).
    virtual void newPage() = 0;
    // The printable extent of the open page, in inches.
    virtual double printableWidth() const = 0;
    virtual double printableHeight() const = 0;
    // Renders the whole drawable page of the drawing into the open page: at scale 1.0
    // inside the quarter-inch margin when the paper is the drawing's own, else scaled
    // to fit the printable extent with its proportions kept, at its top left corner.
    // options.source and options.target are set here; the rest is passed on.
    virtual void renderPage(const canvas::Drawing& drawing, const canvas::RenderOptions& options) = 0;
    // Ends the job and sends it to the printer. Nothing happens when no job is open.
    virtual void endPrintJob() = 0;
    // Drops the open job unprinted (the user cancelled it): a printer's job is
    // withdrawn, a PDF file is not written and a file there before stays as it was.
    // Nothing happens when no job is open.
    virtual void abortPrintJob() = 0;
    virtual bool jobOpen() const = 0;

    // A picture shared by every page of the open job (a fill bitmap), made by `make`
    // the first time `key` is asked for. One image serves every page, so a PDF holds
    // it once. Without an open job the picture is made and not kept.
    QImage jobPicture(const std::string& key, const std::function<QImage()>& make);

protected:
    // Implementations call this when a job begins and when it ends.
    void dropJobPictures() { jobPictures_.clear(); }

private:
    std::map<std::string, QImage> jobPictures_;
};

// The installed job; a RecordingPrintJob until the application installs its own.
PrintJob& printJob();
void setPrintJob(PrintJob* implementation); // nullptr restores the default
// The default recording job (tests inspect and reset it).
class RecordingPrintJob;
RecordingPrintJob& defaultPrintJob();

} // namespace corvalis::print
