/*
 * Records print calls instead of printing. Each begin or newPage appends a Page holding the
 * current settings. renderPage draws into a white image sized from the printable extent at
 * dotsPerInch, then keeps that image with a dump of the drawing. The events list keeps the order
 * of the calls, and reset puts everything back to its defaults.
 */
#include "platform/print/RecordingPrintJob.h"

#include "base/Runtime.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/Renderer.h"
#include "platform/print/PageFit.h"

#include <QPainter>

#include <cmath>

namespace corvalis::print {

// Assigning a fresh object clears the recorded pages, events and settings, and the shared job
// pictures along with them.
void RecordingPrintJob::reset()
{
    *this = RecordingPrintJob{};
}

bool RecordingPrintJob::showPrinterSetup()
{
    events.push_back("setup");
    return setupAccepted;
}

QSizeF RecordingPrintJob::setupPaper() const
{
    // With no setupChoice this returns the paper last set, which is 0×0 when setPaperSize was
    // never called.
    if (!setupChoice.isEmpty())
        return setupChoice;
    return QSizeF(paper_.first, paper_.second);
}

bool RecordingPrintJob::showPrintDialog()
{
    events.push_back("dialog");
    return printDialogAccepted;
}

std::pair<double, double> RecordingPrintJob::pageSize() const
{
    // The last page's recorded paper wins. A page with width 0 (no paper asked for, or anyPaper
    // false) falls back to the printer's paper, turned by the current orientation: in landscape,
    // 8.5×11 becomes 11×8.5.
    const Page* page = pages.empty() ? nullptr : &pages.back();
    if (page && page->paperWidth > 0)
        return {page->paperWidth, page->paperHeight};
    if (orientation_ == Orientation::Portrait)
        return {paperWidth, paperHeight};
    return {paperHeight, paperWidth};
}

void RecordingPrintJob::startPage()
{
    Page page;
    // Both sides must be positive for the paper to be recorded; otherwise the page keeps 0 and
    // uses the printer's paper.
    if (anyPaper && paper_.first > 0 && paper_.second > 0) {
        page.paperWidth = paper_.first;
        page.paperHeight = paper_.second;
    }
    page.outputFile = outputFile_;
    page.orientation = orientation_;
    page.documentName = documentName_;
    page.jobSetting = jobSetting_;
    page.job = jobCount_;
    pages.push_back(std::move(page));
}

void RecordingPrintJob::beginPrintJob()
{
    // This check comes before the open-job check, so with noPrinter and no output file even a
    // second begin raises ErrNoPrinter.
    if (noPrinter && outputFile_.empty())
        raiseError(ErrNoPrinter, "no printer installed");
    if (open_)
        raiseError(ErrInvalidCall, "a print job is already open");
    ++jobCount_;
    open_ = true;
    dropJobPictures();
    events.push_back("begin");
    startPage();
}

void RecordingPrintJob::newPage()
{
    // With no open job, this logs "begin" rather than "page".
    if (!open_) {
        beginPrintJob();
        return;
    }
    events.push_back("page");
    startPage();
}

double RecordingPrintJob::printableWidth() const
{
    // With the defaults, a portrait page gives 8.5 - 2×0.25 = 8.0 inches.
    return pageSize().first - 2 * margin;
}

double RecordingPrintJob::printableHeight() const
{
    return pageSize().second - 2 * margin;
}

void RecordingPrintJob::renderPage(const canvas::Drawing& drawing, const canvas::RenderOptions& options)
{
    if (!open_ || pages.empty())
        raiseError(ErrInvalidCall, "no page open to print on");
    events.push_back("render");
    Page& page = pages.back();

    // For example, 8.0×10.5 inches at 40 dpi gives a 320×420 pixel image.
    const QSize size(int(std::lround(printableWidth() * dotsPerInch)),
                     int(std::lround(printableHeight() * dotsPerInch)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);

    canvas::RenderOptions opts = options;
    opts.source = QRectF(0, 0, drawing.pageExtentX(), drawing.pageExtentY());
    opts.target = fitPage(drawing, QSizeF(size));
    if (options.fillImage) {
        auto inner = options.fillImage;
        // The wrapper records each non-null picture from the caller's callback against the
        // object's id, then returns it unchanged. The reference to page stays valid because pages
        // does not grow during this render.
        opts.fillImage = [&page, inner](const canvas::Object& o) {
            QImage img = inner(o);
            if (!img.isNull())
                page.fillImages.emplace_back(o.id, img);
            return img;
        };
    }
    {
        // The inner scope ends the painter before the image is copied into page, so the copy holds
        // the finished drawing.
        QPainter painter(&image);
        canvas::render(drawing, painter, opts);
    }
    page.image = image;
    page.dump = canvas::dumpDrawing(drawing);
    ++page.renders;
}

void RecordingPrintJob::endPrintJob()
{
    if (!open_)
        return;
    open_ = false;
    dropJobPictures();
    ++jobsEnded;
    events.push_back("end");
}

void RecordingPrintJob::abortPrintJob()
{
    if (!open_)
        return;
    // Unlike endPrintJob, this leaves jobsEnded unchanged; the recorded pages stay in both cases.
    open_ = false;
    dropJobPictures();
    events.push_back("abort");
}

} // namespace corvalis::print
