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
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>
#include <system_error>

namespace corvalis::print {

namespace {

// The drawable page is the paper less a quarter inch each way: print on the same area.
const QMarginsF PageMargins(0.25, 0.25, 0.25, 0.25);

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
}

QtPrintJob::QtPrintJob(const std::string& pdfPath)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
    , pdfPath_(pdfPath)
{
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setPageMargins(PageMargins, QPageLayout::Inch);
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

bool QtPrintJob::showPrinterSetup()
{
    if (!toPdf() && QPrinterInfo::availablePrinters().isEmpty())
        raiseError(ErrNoPrinter, "no printer installed");
    QPrintDialog dialog(printer_.get());
    return dialog.exec() == QDialog::Accepted;
}

std::string QtPrintJob::printerDeviceName() const
{
    if (toPdf())
        return "PDF";
    return utf8ToCp1252(printer_->printerName().toStdString());
}

void QtPrintJob::setDocumentName(const std::string& name)
{
    printer_->setDocName(QString::fromStdString(cp1252ToUtf8(name)));
}

bool QtPrintJob::jobOpen() const
{
    return painter_ && painter_->isActive();
}

void QtPrintJob::applyOrientation()
{
    printer_->setPageOrientation(qtOrientation(orientation_));
}

void QtPrintJob::beginPrintJob()
{
    if (jobOpen())
        raiseError(ErrInvalidCall, "a print job is already open");
    if (toPdf()) {
        partPath_ = pdfPath_ + ".part";
        printer_->setOutputFileName(QString::fromStdString(partPath_));
    } else {
        if (QPrinterInfo::availablePrinters().isEmpty() || !printer_->isValid())
            raiseError(ErrNoPrinter, "no printer installed");
        printer_->setOutputFileName({});
    }
    applyOrientation();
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
    applyOrientation();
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
    const QRect paint = printer_->pageLayout().paintRectPixels(printer_->resolution());
    canvas::RenderOptions opts = options;
    opts.source = QRectF(0, 0, drawing.pageExtentX(), drawing.pageExtentY());
    opts.target = fitPage(drawing, QSizeF(paint.size()));
    canvas::render(drawing, *painter_, opts);
}

void QtPrintJob::endPrintJob()
{
    if (!jobOpen())
        return;
    const bool done = painter_->end();
    painter_.reset();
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
