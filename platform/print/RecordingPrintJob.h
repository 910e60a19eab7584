#pragma once
// A print job that prints nothing: it records each page (its orientation, the job's
// name, a picture of what was rendered, a dump of the drawing as rendered and the fill
// pictures used in place of the objects' own), for tests and headless runs.
#include "platform/print/PrintJob.h"

#include <QImage>

#include <string>
#include <utility>
#include <vector>

namespace corvalis::print {

class RecordingPrintJob : public PrintJob {
public:
    struct Page {
        Orientation orientation = Orientation::Portrait;
        std::string documentName;
        int jobSetting = 0;
        int job = 0;                        // 1 for the first job, 2 for the next...
        double paperWidth = 0, paperHeight = 0; // the paper asked for (inches), 0 when none
        std::string outputFile;             // the job's PDF file ("" for the printer)
        QImage image;                       // the page as rendered ("" before renderPage)
        std::string dump;                   // dumpDrawing() of the drawing rendered
        int renders = 0;
        // (object id, picture) for every pattern fill that the print picture replaced.
        std::vector<std::pair<int, QImage>> fillImages;
    };

    // Set-up of the pretend printer.
    std::string printerName = "Recording Printer";
    bool noPrinter = false;        // beginPrintJob then raises ErrNoPrinter, unless to a PDF file
    bool setupAccepted = true;     // answer of showPrinterSetup
    QSizeF setupChoice;            // paper chosen in it; empty: the paper it opened on
    bool printDialogAccepted = true; // answer of showPrintDialog
    // The printer's own paper (portrait, inches), used when a page asks for none or
    // when it takes no other paper.
    double paperWidth = 8.5;
    double paperHeight = 11;
    bool anyPaper = true;          // takes every paper asked for, as a PDF file does
    double margin = 0.25;          // unprintable border on each side, inches
    int dotsPerInch = 40;          // resolution of the recorded page pictures

    // What happened.
    std::vector<Page> pages;       // every page begun
    std::vector<std::string> events; // "begin", "page", "render", "end", "abort", "setup", "dialog"
    int jobsEnded = 0;

    void reset();

    void setJobSetting(int setting) override { jobSetting_ = setting; }
    bool showPrinterSetup() override;
    QSizeF setupPaper() const override;
    bool hasPrinter() const override { return !noPrinter; }
    bool showPrintDialog() override;
    void setOutputFile(const std::string& pdfPath) override { outputFile_ = pdfPath; }
    void setPaperSize(double width, double height) override { paper_ = {width, height}; }
    void setOrientation(Orientation o) override { orientation_ = o; }
    Orientation orientation() const override { return orientation_; }
    std::string printerDeviceName() const override
    {
        return !outputFile_.empty() ? "PDF" : noPrinter ? std::string() : printerName;
    }
    void setDocumentName(const std::string& name) override { documentName_ = name; }
    void beginPrintJob() override;
    void newPage() override;
    double printableWidth() const override;
    double printableHeight() const override;
    void renderPage(const canvas::Drawing& drawing, const canvas::RenderOptions& options) override;
    void endPrintJob() override;
    void abortPrintJob() override;
    bool jobOpen() const override { return open_; }

private:
    void startPage();
    // The page open: its paper across and down, in inches.
    std::pair<double, double> pageSize() const;

    int jobSetting_ = 0;
    Orientation orientation_ = Orientation::Portrait;
    std::string documentName_;
    std::string outputFile_;
    std::pair<double, double> paper_{0, 0};
    bool open_ = false;
    int jobCount_ = 0;
};

} // namespace corvalis::print
