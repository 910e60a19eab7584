/*
 * Runs one PDF job through a writer and a painter that stay active from begin to end. Once the
 * painter is inactive, newPage and paint do nothing. A failed page sets a flag, and end then
 * reports the file as not whole.
 */
#include "platform/print/PdfPages.h"

#include <QIODevice>
#include <QPdfWriter>

namespace corvalis::print {

PdfPages::PdfPages() = default;

PdfPages::~PdfPages()
{
    abort();
}

void PdfPages::begin(QIODevice* file, const QString& title, int dpi, const QPageLayout& layout)
{
    // Closes any job still open, so its writer lets go of its file before a new writer is made.
    end();
    writer_ = std::make_unique<QPdfWriter>(file);
    writer_->setResolution(dpi);
    writer_->setTitle(title);
    writer_->setPageLayout(layout);
    failed_ = !painter_.begin(writer_.get());
}

void PdfPages::newPage(const QPageLayout& layout)
{
    if (!painter_.isActive())
        return;
    writer_->setPageLayout(layout);
    if (!writer_->newPage())
        failed_ = true;
}

void PdfPages::paint(const canvas::Drawing& page, const canvas::RenderOptions& options)
{
    if (!painter_.isActive())
        return;
    // A page that failed to paint leaves the job unwritten rather than half drawn.
    try {
        canvas::render(page, painter_, options);
    } catch (...) {
        failed_ = true;
    }
}

bool PdfPages::end()
{
    // If painter_.begin had failed, end is never called on the painter and the result is false.
    const bool done = painter_.isActive() && painter_.end() && !failed_;
    writer_.reset();
    failed_ = false;
    return done;
}

} // namespace corvalis::print
