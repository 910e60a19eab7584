#include "platform/print/QtPrintJob.h"

#include "base/Runtime.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/print/PageFit.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace corvalis::print {

namespace {

// The drawable page is the paper less a quarter inch each way: print on the same area.
const QMarginsF PageMargins(0.25, 0.25, 0.25, 0.25);
constexpr double UnitsPerInch = 600;

// Puts the hourglass up while a page renders.
class BusyCursor {
public:
    BusyCursor()
        : on_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (on_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (on_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool on_;
};

QPageLayout::Orientation qtOrientation(Orientation o)
{
    return o == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

} // namespace

QtPrintJob::QtPrintJob()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    printer_->setPageMargins(PageMargins, QPageLayout::Inch);
    printerPaper_ = printer_->pageLayout().pageSize();
}

QtPrintJob::QtPrintJob(const std::string& pdfPath)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , pdfPath_(pdfPath)
{
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageMargins(PageMargins, QPageLayout::Inch);
    printerPaper_ = printer_->pageLayout().pageSize();
}

QtPrintJob::~QtPrintJob()
{
    // A job never ended is dropped, not sent half made.
    if (painter_ && painter_->isActive()) {
        printer_->abort();
        painter_->end();
        if (toPdf())
            QFile::remove(QString::fromStdString(partPath_));
    }
}

bool QtPrintJob::hasPrinter() const
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool QtPrintJob::showPrinterSetup()
{
    QPageSetupDialog dialog(printer_.get());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printerPaper_ = printer_->pageLayout().pageSize();
    return true;
}

bool QtPrintJob::showPrintDialog()
{
    QPrintDialog dialog(printer_.get());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printerPaper_ = printer_->pageLayout().pageSize();
    // "Print to file" in the dialog: written beside the target like any PDF job.
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
        pdfPath_ = printer_->outputFileName().toStdString();
    else
        pdfPath_.clear();
    return true;
}

void QtPrintJob::setOutputFile(const std::string& pdfPath)
{
    if (jobOpen())
        raiseError(ErrInvalidCall, "a print job is open");
    pdfPath_ = pdfPath.empty() ? std::string() : toFsPath(pdfPath);
    if (pdfPath_.empty()) {
        printer_->setOutputFileName({});
        if (hasPrinter())
            printer_->setOutputFormat(QPrinter::NativeFormat);
    }
}

std::string QtPrintJob::printerDeviceName() const
{
    if (toPdf())
        return "PDF";
    return utf8ToCp1252(printer_->printerName().toStdString());
}

void QtPrintJob::setDocumentName(const std::string& name)
{
    // A running job keeps its name (Qt refuses a change then).
    documentName_ = name;
}

bool QtPrintJob::jobOpen() const
{
    return painter_ && painter_->isActive();
}

void QtPrintJob::applyPage()
{
    const QPageLayout::Orientation orientation = qtOrientation(orientation_);
    ownPaper_ = false;
    if (!paper_.isEmpty()) {
        // A page size is given upright; the orientation turns it.
        const QSizeF upright(std::min(paper_.width(), paper_.height()), std::max(paper_.width(), paper_.height()));
        const QPageSize size(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
        ownPaper_ = printer_->setPageLayout(QPageLayout(size, orientation, PageMargins, QPageLayout::Inch))
            && printer_->pageLayout().pageSize().isEquivalentTo(size);
    }
    if (!ownPaper_) {
        printer_->setPageSize(printerPaper_);
        printer_->setPageOrientation(orientation);
        printer_->setPageMargins(PageMargins, QPageLayout::Inch);
    }
}

void QtPrintJob::beginPrintJob()
{
    if (jobOpen())
        raiseError(ErrInvalidCall, "a print job is already open");
    if (toPdf()) {
        partPath_ = pdfPath_ + ".part";
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(partPath_));
    } else {
        if (!hasPrinter() || !printer_->isValid())
            raiseError(ErrNoPrinter, "no printer installed");
        printer_->setOutputFileName({});
    }
    printer_->setDocName(QString::fromStdString(cp1252ToUtf8(documentName_)));
    applyPage();
    dropJobPictures();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        if (toPdf())
            raiseError(ErrPathAccess, "cannot write " + pdfPath_);
        raiseError(ErrNoPrinter, "the printer cannot be opened");
    }
}

void QtPrintJob::newPage()
{
    if (!jobOpen()) {
        beginPrintJob();
        return;
    }
    applyPage();
    if (!printer_->newPage())
        raiseError(ErrInvalidCall, "the printer refused a new page");
}

double QtPrintJob::printableWidth() const
{
    return printer_->pageLayout().paintRect(QPageLayout::Inch).width();
}

double QtPrintJob::printableHeight() const
{
    return printer_->pageLayout().paintRect(QPageLayout::Inch).height();
}

void QtPrintJob::renderPage(const canvas::Drawing& drawing, const canvas::RenderOptions& options)
{
    if (!jobOpen())
        raiseError(ErrInvalidCall, "no page open to print on");
    BusyCursor busy;
    const int dpi = printer_->resolution();
    const QRect paint = printer_->pageLayout().paintRectPixels(dpi);
    canvas::RenderOptions opts = options;
    opts.source = QRectF(0, 0, drawing.pageExtentX(), drawing.pageExtentY());
    opts.target = fitPage(drawing, QSizeF(paint.size()));
    // On the drawing's own paper the page prints at its true size, so its scales hold
    // (a printer's wider unprintable border shrinks it to fit instead).
    const QRectF trueSize(0, 0, drawing.pageExtentX() * dpi / UnitsPerInch, drawing.pageExtentY() * dpi / UnitsPerInch);
    if (ownPaper_ && opts.target.width() >= 0.99 * trueSize.width())
        opts.target = trueSize;
    canvas::render(drawing, *painter_, opts);
}

void QtPrintJob::endPrintJob()
{
    if (!jobOpen())
        return;
    const bool done = painter_->end();
    painter_.reset();
    dropJobPictures();
    if (!toPdf())
        return;
    // Put the finished file in place of the target.
    const QString part = QString::fromStdString(partPath_);
    if (!done) {
        QFile::remove(part);
        raiseError(ErrPathAccess, "cannot write " + pdfPath_);
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(partPath_), std::filesystem::path(pdfPath_), ec);
    if (ec) {
        QFile::remove(part);
        raiseError(ErrPathAccess, "cannot write " + pdfPath_);
    }
}

} // namespace corvalis::print
