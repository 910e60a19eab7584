#include "platform/canvas/view/PictureAhead.h"

#include "base/WorkerThreads.h"
#include "platform/canvas/TextMeasure.h"

#include <QPainter>

#include <algorithm>
#include <system_error>
#include <utility>

namespace corvalis::canvas {

namespace {

// Threads the picture is shared out among, a band of rows each: half the machine's, as
// the program's thread and the window system are busy showing the window meanwhile.
int bandsFor(int rows)
{
    constexpr unsigned Most = 4;
    constexpr int FewestRows = 64;
    const int threads = static_cast<int>(std::clamp(workerThreads() / 2, 1u, Most));
    return std::clamp(rows / FewestRows, 1, threads);
}

} // namespace

PictureAhead::~PictureAhead()
{
    wait();
}

void PictureAhead::wait()
{
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
}

void PictureAhead::start(const Drawing& drawing, const ViewPlace& place, const QColor& margin,
                         const RenderOptions& options)
{
    wait();
    place_ = place;
    picture_ = QImage(place.window, QImage::Format_RGB32);
    page_ = std::make_shared<const Drawing>(drawing);
    if (picture_.isNull())
        return;
    RenderOptions opts = withFillsChosen(*page_, options);
    opts.textLayouts = nullptr;
    const bool details = static_cast<bool>(options.patternDetail);
    // The texts' widths this thread measured building the page: not shaped again there.
    std::shared_ptr<const TextMeasureSeed> measures = textMeasuresSoFar();

    // Each thread paints the picture clipped to its band of rows, at the picture's own
    // pixels, so that every object falls on the same fractions of a pixel as when the view
    // paints the window whole; no two write a row in common.
    const int rows = picture_.height(), width = picture_.width(), bands = bandsFor(rows);
    uchar* const bits = picture_.bits();
    const qsizetype perLine = picture_.bytesPerLine();
    done_.assign(static_cast<size_t>(bands), 0);
    for (int b = 0; b < bands; ++b) {
        const QRect band(0, rows * b / bands, width, rows * (b + 1) / bands - rows * b / bands);
        char* const done = &done_[static_cast<size_t>(b)];
        const auto paintBand = [=, page = page_.get()]() mutable {
            bool wanted = false;
            if (details)
                opts.patternDetail = [&wanted](const Object&) {
                    wanted = true;
                    return QImage();
                };
            try {
                startTextMeasuresFrom(*measures);
                measures.reset();
                // Shaped here, kept while the band is painted and gone, with this
                // thread's fonts, before the thread ends.
                TextLayoutCache texts;
                opts.textLayouts = &texts;
                QImage picture(bits, width, rows, perLine, QImage::Format_RGB32);
                QPainter painter(&picture);
                paintViewPart(painter, *page, band, QPoint(), margin, opts);
                painter.end();
                *done = !wanted;
            } catch (...) {
            }
        };
        try {
            threads_.emplace_back(paintBand);
        } catch (const std::system_error&) {
            break;   // no thread to be had: the band stays unpainted, the view paints the page
        }
    }
    if (threads_.empty()) {
        picture_ = QImage();
        page_.reset();
    }
}

QImage PictureAhead::take(const ViewPlace& place)
{
    wait();
    page_.reset();
    QImage picture = std::exchange(picture_, QImage());
    const bool whole = !done_.empty() && std::all_of(done_.begin(), done_.end(), [](char d) { return d != 0; });
    done_.clear();
    if (!whole || !(place == place_))
        return {};
    return picture;
}

} // namespace corvalis::canvas
