#include "platform/print/QtPrintJob.h"

#include "base/Runtime.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/print/PageFit.h"
#include "platform/print/PdfPages.h"

#include <QDoubleSpinBox>
#include <QBoxLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QIODevice>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <optional>
#include <string_view>

namespace corvalis::print {

namespace {

// The drawable page is the paper less a quarter inch each way: print on the same area.
const QMarginsF PageMargins(0.25, 0.25, 0.25, 0.25);
constexpr double UnitsPerInch = 600;
// A PDF is written at the resolution of a high-resolution printer.
constexpr int PdfDpi = 1200;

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

// The page prints at its true scale on a fixed area, the paper less a quarter inch each
// way: the set-up dialog's margins show that and say so, rather than taking a value that
// nothing would use.
void showMarginsFixed(QPageSetupDialog& dialog)
{
    QGroupBox* group = nullptr;
    for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
        auto* box = dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
        if (!box)
            continue;
        box->setEnabled(false);
        if (!group)
            group = qobject_cast<QGroupBox*>(box->parentWidget());
    }
    // The note goes under the margins: the group lays them out in a row (its grid
    // centred between stretches), turned into a column here.
    auto* row = group ? qobject_cast<QBoxLayout*>(group->layout()) : nullptr;
    if (!row)
        return;
    auto* note = new QLabel(QStringLiteral("Fixed at a quarter inch each way, so that every page prints at its "
                                           "true scale."),
                            group);
    note->setObjectName(QStringLiteral("marginsFixed"));
    note->setWordWrap(true);
    row->setDirection(QBoxLayout::TopToBottom);
    row->addWidget(note);
}

} // namespace

// The PDF writer's output: the one atomic file writer, so the target changes only
// when the whole file reached the disk.
class QtPrintJob::PdfFile : public QIODevice {
public:
    explicit PdfFile(const std::string& target) : file_(WritePass::of(Writer::PrintFile, target))
    {
        if (file_.isOpen())
            open(QIODevice::WriteOnly);
    }
    bool isSequential() const override { return true; }
    // True only when every byte was written and the file is in place.
    bool commit()
    {
        close();
        return file_.commit();
    }
    std::string problem() const { return file_.problem().empty() ? "the file could not be written" : file_.problem(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        return file_.write(std::string_view(data, static_cast<size_t>(size))) ? size : -1;
    }

private:
    AtomicFile file_;
};

QtPrintJob::QtPrintJob() = default;

QtPrintJob::QtPrintJob(const std::string& pdfPath)
    : pdfPath_(pdfPath)
{
    printer().setOutputFormat(QPrinter::PdfFormat);
}

QPrinter& QtPrintJob::printer() const
{
    // Made on first use: looking for the system's printers takes a while, and the
    // program's window should not wait for it.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageMargins(PageMargins, QPageLayout::Inch);
        printerPaper_ = printer_->pageLayout().pageSize();
    }
    return *printer_;
}

const QPageSize& QtPrintJob::printerPaper() const
{
    printer();
    return printerPaper_;
}

QtPrintJob::~QtPrintJob()
{
    // A job never ended is dropped, not sent half made (the PDF file is not put in place).
    abortPrintJob();
}

void QtPrintJob::abortPrintJob()
{
    if (!jobOpen())
        return;
    if (pdfPage_) {
        pages_->abort();
        pdfPage_.reset();
    } else {
        if (printer_)
            printer_->abort();
        painter_->end();
        painter_.reset();
    }
    dropJobPictures();
    // The PDF's temporary file goes with its writer, never renamed over the target.
    pdfFile_.reset();
}

bool QtPrintJob::hasPrinter() const
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool QtPrintJob::showPrinterSetup()
{
    // It opens on the drawing's own paper, as the page will print.
    if (!paper_.isEmpty()) {
        const QSizeF upright(std::min(paper_.width(), paper_.height()), std::max(paper_.width(), paper_.height()));
        printer().setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch),
                                            qtOrientation(orientation_), PageMargins, QPageLayout::Inch));
    }
    QPageSetupDialog dialog(&printer());
    showMarginsFixed(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printerPaper_ = printer().pageLayout().pageSize();
    return true;
}

QSizeF QtPrintJob::setupPaper() const
{
    return printer().pageLayout().fullRect(QPageLayout::Inch).size();
}

bool QtPrintJob::showPrintDialog()
{
    QPrintDialog dialog(&printer());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printerPaper_ = printer().pageLayout().pageSize();
    // "Print to file" in the dialog: written beside the target like any PDF job.
    if (printer().outputFormat() == QPrinter::PdfFormat && !printer().outputFileName().isEmpty())
        pdfPath_ = printer().outputFileName().toStdString();
    else
        pdfPath_.clear();
    return true;
}

void QtPrintJob::setOutputFile(const std::string& pdfPath)
{
    if (jobOpen())
        raiseError(ErrInvalidCall, "a print job is open");
    pdfPath_ = pdfPath.empty() ? std::string() : pdfPath;
    // A printer not made yet is made printing to the printer; a job going to a PDF file
    // never needs it (making it loads the system's printing libraries).
    if (pdfPath_.empty() && printer_) {
        printer_->setOutputFileName({});
        if (hasPrinter())
            printer_->setOutputFormat(QPrinter::NativeFormat);
    }
}

std::string QtPrintJob::printerDeviceName() const
{
    if (toPdf())
        return "PDF";
    return utf8ToCp1252(printer().printerName().toStdString());
}

void QtPrintJob::setDocumentName(const std::string& name)
{
    // A running job keeps its name (Qt refuses a change then).
    documentName_ = name;
}

bool QtPrintJob::jobOpen() const
{
    return pdfPage_ || (painter_ && painter_->isActive());
}

std::optional<QPageLayout> QtPrintJob::ownPage() const
{
    if (paper_.isEmpty())
        return std::nullopt;
    // A page size is given upright; the orientation turns it.
    const QSizeF upright(std::min(paper_.width(), paper_.height()), std::max(paper_.width(), paper_.height()));
    return QPageLayout(QPageSize(upright, QPageSize::Inch, QString(), QPageSize::FuzzyMatch), qtOrientation(orientation_),
                       PageMargins, QPageLayout::Inch);
}

QPageLayout QtPrintJob::pdfPageLayout()
{
    // A PDF takes any paper.
    const std::optional<QPageLayout> own = ownPage();
    ownPaper_ = own.has_value();
    return own ? *own : QPageLayout(printerPaper(), qtOrientation(orientation_), PageMargins, QPageLayout::Inch);
}

void QtPrintJob::applyPage()
{
    QPrinter& dev = printer();
    ownPaper_ = false;
    if (const std::optional<QPageLayout> own = ownPage())
        ownPaper_ = dev.setPageLayout(*own) && dev.pageLayout().pageSize().isEquivalentTo(own->pageSize());
    if (!ownPaper_) {
        dev.setPageSize(printerPaper());
        dev.setPageOrientation(qtOrientation(orientation_));
        dev.setPageMargins(PageMargins, QPageLayout::Inch);
    }
}

void QtPrintJob::beginPrintJob()
{
    if (jobOpen())
        raiseError(ErrInvalidCall, "a print job is already open");
    const QString name = QString::fromStdString(shownText(documentName_));
    dropJobPictures();
    if (toPdf()) {
        auto file = std::make_unique<PdfFile>(pdfPath_);
        if (!file->isOpen())
            throw PdfFileError(pdfPath_, file->problem());
        pdfFile_ = std::move(file);
        if (!pages_)
            pages_ = std::make_unique<PdfPages>();
        pdfPage_ = pdfPageLayout();
        pages_->begin(pdfFile_.get(), name, PdfDpi, *pdfPage_);
        return;
    }
    if (!hasPrinter() || !printer().isValid())
        raiseError(ErrNoPrinter, "no printer installed");
    printer().setOutputFileName({});
    printer().setDocName(name);
    applyPage();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer())) {
        painter_.reset();
        raiseError(ErrNoPrinter, "the printer cannot be opened");
    }
}

void QtPrintJob::newPage()
{
    if (!jobOpen()) {
        beginPrintJob();
        return;
    }
    if (pdfPage_) {
        pdfPage_ = pdfPageLayout();
        pages_->newPage(*pdfPage_);
        return;
    }
    applyPage();
    if (!printer().newPage())
        raiseError(ErrInvalidCall, "the printer refused a new page");
}

double QtPrintJob::printableWidth() const
{
    return (pdfPage_ ? *pdfPage_ : printer().pageLayout()).paintRect(QPageLayout::Inch).width();
}

double QtPrintJob::printableHeight() const
{
    return (pdfPage_ ? *pdfPage_ : printer().pageLayout()).paintRect(QPageLayout::Inch).height();
}

void QtPrintJob::renderPage(const canvas::Drawing& drawing, const canvas::RenderOptions& options)
{
    if (!jobOpen())
        raiseError(ErrInvalidCall, "no page open to print on");
    BusyCursor busy;
    const int dpi = pdfPage_ ? PdfDpi : printer().resolution();
    const QRect paint = (pdfPage_ ? *pdfPage_ : printer().pageLayout()).paintRectPixels(dpi);
    canvas::RenderOptions opts = options;
    opts.source = QRectF(0, 0, drawing.pageExtentX(), drawing.pageExtentY());
    opts.target = fitPage(drawing, QSizeF(paint.size()));
    // On the drawing's own paper the page prints at its true size, so its scales hold
    // (a printer's wider unprintable border shrinks it to fit instead).
    const QRectF trueSize(0, 0, drawing.pageExtentX() * dpi / UnitsPerInch, drawing.pageExtentY() * dpi / UnitsPerInch);
    if (ownPaper_ && opts.target.width() >= 0.99 * trueSize.width())
        opts.target = trueSize;
    if (pdfPage_)
        pages_->paint(drawing, opts);
    else
        canvas::render(drawing, *painter_, opts);
}

void QtPrintJob::endPrintJob()
{
    if (!jobOpen())
        return;
    if (!pdfPage_) {
        painter_->end();
        painter_.reset();
        dropJobPictures();
        return;
    }
    // Every page painted and written; the finished file put in place of the target. A
    // file not written whole is dropped.
    const bool done = pages_->end();
    pdfPage_.reset();
    dropJobPictures();
    const std::unique_ptr<PdfFile> file = std::move(pdfFile_);
    const bool placed = done && file->commit();
    if (!placed)
        throw PdfFileError(pdfPath_, file->problem());
}

} // namespace corvalis::print
