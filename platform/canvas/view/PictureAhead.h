#pragma once
// A view's first picture painted on threads of their own, a band of rows each, while the
// program's thread goes on (the window system showing the window, the window's other
// parts painted), for the view's first paint to show. They paint a copy of the page with
// the fills chosen beforehand and shape its texts with fonts of their own, made and gone
// on each thread, from the widths the program's thread measured; they hand over nothing
// but the picture's pixels.
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/view/ViewPaint.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <thread>
#include <vector>

namespace corvalis::canvas {

class PictureAhead {
public:
    PictureAhead() = default;
    ~PictureAhead();   // waits for the thread
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    // Starts painting the page of `drawing` as it stands, at `place`, in a picture of
    // the window's size, the way a view paints it with `options` (its fills, chosen
    // here, and pattern details; a pattern that would need its detail leaves the
    // picture unfinished, as only the program's thread makes details).
    void start(const Drawing& drawing, const ViewPlace& place, const QColor& margin, const RenderOptions& options);
    bool started() const { return !threads_.empty(); }
    // Waits for the threads and hands over their picture when it was painted whole for
    // `place`; a null image otherwise (the view paints the page itself).
    QImage take(const ViewPlace& place);

private:
    void wait();

    std::vector<std::thread> threads_;
    std::shared_ptr<const Drawing> page_;   // let go of here, where it was copied
    ViewPlace place_;
    QImage picture_;          // the threads' until they are joined
    std::vector<char> done_;  // by band: every object painted as the view would
};

} // namespace corvalis::canvas
