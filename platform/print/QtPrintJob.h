#pragma once
// The print job over Qt's printing: the system's printers, or a PDF file (PdfPages).
#include "platform/canvas/Renderer.h"
#include "platform/print/PrintJob.h"

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

#include <memory>
#include <optional>
#include <string>

class QPainter;
class QPrinter;

namespace corvalis::print {

class PdfPages;

class QtPrintJob : public PrintJob {
public:
    // Prints on the system's default printer (the set-up dialog chooses another).
    QtPrintJob();
    // Writes every page of a job into one PDF file at pdfPath (file-system path,
    // UTF-8). The file is written beside the target and put in place when the job
    // ends; a job that could not be written whole leaves the old file as it was.
    explicit QtPrintJob(const std::string& pdfPath);
    ~QtPrintJob() override;

    void setJobSetting(int setting) override { jobSetting_ = setting; }
    bool showPrinterSetup() override;
    QSizeF setupPaper() const override;
    bool hasPrinter() const override;
    bool showPrintDialog() override;
    void setOutputFile(const std::string& pdfPath) override;
    void setPaperSize(double width, double height) override { paper_ = QSizeF(width, height); }
    void setOrientation(Orientation orientation) override { orientation_ = orientation; }
    Orientation orientation() const override { return orientation_; }
    std::string printerDeviceName() const override;
    void setDocumentName(const std::string& name) override;
    void beginPrintJob() override;
    void newPage() override;
    double printableWidth() const override;
    double printableHeight() const override;
    void renderPage(const canvas::Drawing& drawing, const canvas::RenderOptions& options) override;
    void endPrintJob() override;
    void abortPrintJob() override;
    bool jobOpen() const override;

private:
    class PdfFile;

    bool toPdf() const { return !pdfPath_.empty(); }
    // The drawing's paper for the next page begun, inside the margins; none when no
    // paper was set.
    std::optional<QPageLayout> ownPage() const;
    // The next PDF page's layout: the drawing's paper, else the printer's.
    QPageLayout pdfPageLayout();
    // Lays the printer's next page out: the drawing's paper when it has it, else its own.
    void applyPage();
    QPrinter& printer() const;           // made on first use
    const QPageSize& printerPaper() const;

    mutable std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PdfFile> pdfFile_;     // the open PDF job's file
    std::unique_ptr<PdfPages> pages_;      // paints and writes a PDF job's pages; made on first use
    std::optional<QPageLayout> pdfPage_;   // the open PDF page's layout; none without a PDF job
    std::unique_ptr<QPainter> painter_;    // the open printer job's
    std::string pdfPath_;
    int jobSetting_ = 0;
    Orientation orientation_ = Orientation::Portrait;
    QSizeF paper_;            // inches; empty = the printer's own paper
    mutable QPageSize printerPaper_;  // the paper chosen for the printer
    std::string documentName_;
    bool ownPaper_ = false;   // the open page has the drawing's paper
};

} // namespace corvalis::print
