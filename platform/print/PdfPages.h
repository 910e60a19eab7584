#pragma once
// The pages of a PDF print job, painted and written as they come. The writer and its
// painter live as long as this object's job; each page is painted straight from the
// drawing it is given, with its caller's fill pictures and shaped texts, so a page
// costs no copy. (Painting the pages on a thread of their own, beside the building of
// the next, cost more processor time than it saved in waiting: a copy of every page,
// its texts shaped twice and fresh memory for every page's buffers.)
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QString>

#include <memory>

class QIODevice;
class QPdfWriter;

namespace corvalis::print {

class PdfPages {
public:
    PdfPages();
    ~PdfPages();   // an open job is dropped
    PdfPages(const PdfPages&) = delete;
    PdfPages& operator=(const PdfPages&) = delete;

    // A job written into `file` (open for writing; it must outlive the job), titled
    // `title`, at `dpi`, its first page laid out as `layout`.
    void begin(QIODevice* file, const QString& title, int dpi, const QPageLayout& layout);
    // The next page, laid out as `layout`.
    void newPage(const QPageLayout& layout);
    // Paints `page` onto the open page with `options`.
    void paint(const canvas::Drawing& page, const canvas::RenderOptions& options);
    // Ends the job; true when the whole file was written out.
    bool end();
    // Drops the job; returns once the writer has let go of the file.
    void abort() { end(); }

private:
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    bool failed_ = false;   // a page could not be begun or painted: the file is not whole
};

} // namespace corvalis::print
