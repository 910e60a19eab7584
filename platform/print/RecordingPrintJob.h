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
        QImage image;                       // the page as rendered ("" before renderPage)
        std::string dump;                   // dumpDrawing() of the drawing rendered
        int renders = 0;
        // (object id, picture) for every pattern fill that the print picture replaced.
        std::vector<std::pair<int, QImage>> fillImages;
    };

    // Set-up of the pretend printer.
    std::string printerName = "Recording Printer";
    bool noPrinter = false;        // beginPrintJob then raises ErrNoPrinter
    bool setupAccepted = true;     // answer of showPrinterSetup
    double paperWidth = 8.5;       // portrait paper, inches
    double paperHeight = 11;
    double margin = 0.25;          // unprintable border on each side, inches
    int dotsPerInch = 40;          // resolution of the recorded page pictures

    // What happened.
    std::vector<Page> pages;       // every page begun
    std::vector<std::string> events; // "begin", "page", "render", "end", "setup"
    int jobsEnded = 0;

    void reset();

    void setJobSetting(int setting) override { jobSetting_ = setting; }
    bool showPrinterSetup() override;
    void setOrientation(Orientation o) override { orientation_ = o; }
    Orientation orientation() const override { return orientation_; }
    std::string printerDeviceName() const override { return noPrinter ? std::string() : printerName; }
    void setDocumentName(const std::string& name) override { documentName_ = name; }
    void beginPrintJob() override;
    void newPage() override;
    double printableWidth() const override;
    double printableHeight() const override;
    void renderPage(const canvas::Drawing& drawing, const canvas::RenderOptions& options) override;
    void endPrintJob() override;
    bool jobOpen() const override { return open_; }

private:
    void startPage();

    int jobSetting_ = 0;
    Orientation orientation_ = Orientation::Portrait;
    std::string documentName_;
    bool open_ = false;
    int jobCount_ = 0;
};

} // namespace corvalis::print
