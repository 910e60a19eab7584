#include "platform/canvas/view/CanvasView.h"

#include "platform/canvas/Renderer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPen>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvalis::canvas {

CanvasView::CanvasView(Drawing& drawing, QWidget* parent)
    : QAbstractScrollArea(parent)
    , drawing_(&drawing)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // Every paint covers its whole region from the kept picture: no background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void CanvasView::setDrawing(Drawing& drawing)
{
    drawing_ = &drawing;
    refresh();
}

void CanvasView::shareTextLayouts(TextLayoutCache& texts)
{
    textLayouts_ = &texts;
    ownTexts_.clear();
}

int CanvasView::clientWidth() const { return viewport()->width(); }
int CanvasView::clientHeight() const { return viewport()->height(); }

QPointF CanvasView::toWorld(QPointF pixel) const
{
    const Drawing& d = *drawing_;
    if (d.viewWidth <= 0 || d.viewHeight <= 0)
        return {d.worldOriginX(), d.worldOriginY()};
    return {d.worldOriginX() + (pixel.x() + d.viewOffsetX) * d.worldWidth() / d.viewWidth,
            d.worldOriginY() + (pixel.y() + d.viewOffsetY) * d.worldHeight() / d.viewHeight};
}

QPointF CanvasView::toPixel(QPointF world) const
{
    const Drawing& d = *drawing_;
    if (d.worldWidth() <= 0 || d.worldHeight() <= 0)
        return {};
    return {(world.x() - d.worldOriginX()) * d.viewWidth / d.worldWidth() - d.viewOffsetX,
            (world.y() - d.worldOriginY()) * d.viewHeight / d.worldHeight() - d.viewOffsetY};
}

void CanvasView::fitPage()
{
    Drawing& d = *drawing_;
    const double cw = clientWidth();
    const double ch = clientHeight();
    if (cw <= 0 || ch <= 0 || d.pageExtentX() <= 0 || d.pageExtentY() <= 0)
        return;
    const double r = double(d.pageExtentX()) / d.pageExtentY();
    double w = cw, h = std::round(cw / r);
    if (ch * r < cw) {
        w = std::round(ch * r);
        h = ch;
    }
    d.viewWidth = w;
    d.viewHeight = h;
    d.viewOffsetX = -(cw - w) / 2;
    d.viewOffsetY = -(ch - h) / 2;
}

void CanvasView::refresh()
{
    pictureStale_ = true;
    syncScrollBars();
    viewport()->update();
}

void CanvasView::syncScrollBars()
{
    const Drawing& d = *drawing_;
    syncing_ = true;
    const auto sync = [](QScrollBar* bar, double offset, double size, int client) {
        // The range covers the offsets that show the whole page, or all the window
        // can of it, and the current offset: so the bar can always bring the page back
        // into view. A page that fits whole and is in view leaves nothing to scroll.
        // The bar stands on the whole pixel at or before the offset, so that its
        // steps keep the offset's fraction.
        const int value = static_cast<int>(std::floor(offset));
        const int beyond = static_cast<int>(std::lround(size)) - client;
        const int first = std::min(0, beyond), last = std::max(0, beyond);
        const bool fitsInView = beyond <= 0 && value >= first && value <= last;
        const int lo = fitsInView ? value : std::min(first, value);
        const int hi = fitsInView ? value : std::max(last, value);
        bar->setRange(lo, hi);
        bar->setPageStep(std::max(1, client));
        bar->setValue(value);
    };
    sync(horizontalScrollBar(), d.viewOffsetX, d.viewWidth, clientWidth());
    sync(verticalScrollBar(), d.viewOffsetY, d.viewHeight, clientHeight());
    syncing_ = false;
}

void CanvasView::scrollContentsBy(int dx, int dy)
{
    if (syncing_)
        return;
    // A zoom may have left the offsets between two pixels: the scroll moves them by
    // whole pixels and keeps their fraction, so the picture moved on the screen still
    // lies exactly where a fresh paint would put it.
    drawing_->viewOffsetX -= dx;
    drawing_->viewOffsetY -= dy;
    keepPicture_ = true;
    // The window system moves what is on screen; only the uncovered strip is painted.
    // A picture that no longer shows the page is painted whole.
    if (!pictureStale_ && drawing_->redrawEnabled && pictureFits())
        viewport()->scroll(dx, dy, viewport()->rect());   // the rubber band stays put
    else
        viewport()->update();
    emit viewChanged();
}

template <typename Fn> void CanvasView::forEachPart(const QRect& window, Fn fn) const
{
    const int w = picture_.width(), h = picture_.height();
    const QRect area = window.intersected(QRect(0, 0, w, h));
    if (area.isEmpty())
        return;
    // Window columns before w - origin.x lie at x + origin.x, the others wrap to the left.
    const int xs[] = {area.left(), std::clamp(w - origin_.x(), area.left(), area.right() + 1), area.right() + 1};
    const int ys[] = {area.top(), std::clamp(h - origin_.y(), area.top(), area.bottom() + 1), area.bottom() + 1};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const QRect part(QPoint(xs[i], ys[j]), QPoint(xs[i + 1] - 1, ys[j + 1] - 1));
            if (part.isEmpty())
                continue;
            const QPoint shift(origin_.x() - (i ? w : 0), origin_.y() - (j ? h : 0));
            fn(part.translated(shift), shift);
        }
}

void CanvasView::renderArea(const QRect& area)
{
    QPainter painter(&picture_);
    forEachPart(area, [&](const QRect& part, const QPoint& shift) { paintPage(painter, part, shift); });
}

void CanvasView::paintPage(QPainter& painter, const QRect& part, const QPoint& shift)
{
    const Drawing& d = *drawing_;
    painter.save();
    painter.setClipRect(part);
    painter.fillRect(part, marginColor);
    if (d.viewWidth > 0 && d.viewHeight > 0 && d.worldWidth() > 0 && d.worldHeight() > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(shift.x() - d.viewOffsetX, shift.y() - d.viewOffsetY);
        painter.scale(d.viewWidth / d.worldWidth(), d.viewHeight / d.worldHeight());
        painter.translate(-d.worldOriginX(), -d.worldOriginY());
        const QRect seenPixels = part.translated(-shift);
        RenderOptions options;
        options.clipToSource = false;
        options.textLayouts = textLayouts_;
        options.patternDetail = patternDetail;
        options.fillImage = shownFill;
        options.visible = QRectF(toWorld(QPointF(seenPixels.topLeft()) - QPointF(2, 2)),
                                 toWorld(QPointF(seenPixels.bottomRight()) + QPointF(3, 3))).normalized();
        canvas::render(d, painter, options);
    }
    painter.restore();
}

bool CanvasView::pictureFits() const
{
    const Drawing& d = *drawing_;
    return !picture_.isNull() && picture_.size() == viewport()->size() && pictureWidth_ == d.viewWidth
           && pictureHeight_ == d.viewHeight;
}

bool CanvasView::scrollPicture()
{
    const Drawing& d = *drawing_;
    const QSize size = viewport()->size();
    if (!pictureFits())
        return false;
    const double fx = pictureOffsetX_ - d.viewOffsetX, fy = pictureOffsetY_ - d.viewOffsetY;
    const int dx = static_cast<int>(std::lround(fx)), dy = static_cast<int>(std::lround(fy));
    // A move by whole pixels (give or take the rounding of the offsets' sums) shifts
    // the picture; any other needs it painted afresh.
    constexpr double Exact = 1e-6;
    if (std::abs(dx - fx) > Exact || std::abs(dy - fy) > Exact || std::abs(dx) >= size.width()
        || std::abs(dy) >= size.height())
        return false;
    if (dx == 0 && dy == 0)
        return true;
    const int w = size.width(), h = size.height();
    // Window pixel p now shows what window pixel p - (dx, dy) showed.
    origin_ = QPoint(((origin_.x() - dx) % w + w) % w, ((origin_.y() - dy) % h + h) % h);
    if (dx > 0)
        renderArea(QRect(0, 0, dx, h));
    else if (dx < 0)
        renderArea(QRect(w + dx, 0, -dx, h));
    if (dy > 0)
        renderArea(QRect(0, 0, w, dy));
    else if (dy < 0)
        renderArea(QRect(0, h + dy, w, -dy));
    return true;
}

void CanvasView::setPreview(const QPainterPath& outline)
{
    if (outline.isEmpty() && preview_.isEmpty())
        return;
    preview_ = outline;
    keepPicture_ = true;   // only the aid changes
    viewport()->update();
}

QRectF CanvasView::selectionBox(const Object& o)
{
    if (o.type == ObjectType::Text) {
        const QRectF r = textExtent(o);
        if (!r.isEmpty())
            return r;
    }
    const Rect b = o.bounds.normalized();
    return QRectF(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2));
}

void CanvasView::paintAids(QPainter& painter)
{
    const Drawing& d = *drawing_;
    const QColor aid(0, 120, 215);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (showSelection) {
        for (const Object& o : d.objects()) {
            if (!o.selected)
                continue;
            const QRectF box = selectionBox(o);
            const QRect r = QRectF(toPixel(box.topLeft()), toPixel(box.bottomRight())).toAlignedRect().adjusted(-2, -2, 2, 2);
            painter.setPen(QPen(aid, 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            const int h = HandlePixels;
            painter.setPen(QPen(aid, 1));
            painter.setBrush(Qt::white);
            for (const QPoint c : {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()})
                painter.drawRect(QRect(c.x() - h / 2, c.y() - h / 2, h - 1, h - 1));
        }
    }
    if (!preview_.isEmpty()) {
        QTransform t;
        t.translate(-d.viewOffsetX, -d.viewOffsetY);
        if (d.worldWidth() > 0 && d.worldHeight() > 0)
            t.scale(d.viewWidth / d.worldWidth(), d.viewHeight / d.worldHeight());
        t.translate(-d.worldOriginX(), -d.worldOriginY());
        painter.setPen(QPen(aid, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(t.map(preview_));
    }
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    Drawing& d = *drawing_;
    // While a drawing is being built the picture of before stays up; it is painted
    // once, when redraw is switched on again.
    const auto show = [&](const QRect& window) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        forEachPart(window, [&](const QRect& part, const QPoint& shift) {
            painter.drawImage(part.topLeft() - shift, picture_, part);
        });
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    };
    if (!d.redrawEnabled && !picture_.isNull()) {
        show(event->rect());
        return;
    }
    if (d.viewWidth <= 0 || d.viewHeight <= 0) {
        fitPage();
        syncScrollBars();
    }
    const bool keep = std::exchange(keepPicture_, false) && !pictureStale_;
    if (!paintedOnce_) {
        paintedOnce_ = true;
        // The view's first paint (the window being shown) goes straight to the window:
        // a picture is kept from the next paint on, which paints afresh in any case
        // unless it only scrolls or changes the aids, and these need a picture painted
        // before them. So the first page reaches the screen without a copy.
        paintPage(painter, event->rect(), QPoint());
        paintAids(painter);
        return;
    }
    if (!keep || !scrollPicture()) {
        if (picture_.size() != viewport()->size())
            picture_ = QImage(viewport()->size(), QImage::Format_RGB32);
        origin_ = QPoint();
        renderArea(picture_.rect());
        pictureStale_ = false;
    }
    pictureOffsetX_ = d.viewOffsetX;
    pictureOffsetY_ = d.viewOffsetY;
    pictureWidth_ = d.viewWidth;
    pictureHeight_ = d.viewHeight;
    show(event->rect());
    paintAids(painter);
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    syncScrollBars();
    emit sizeChanged();
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
    held_ = event->buttons();
    // A press with no other button down begins afresh, even if the release that ended
    // a cancelled drag never came; another button of that drag stays ignored.
    if (cancelled_ && held_ == event->button())
        cancelled_ = false;
    if (cancelled_)
        return;
    const QPointF world = toWorld(event->position());
    if (createTool == 2 && event->button() == Qt::LeftButton) {
        dragging_ = true;
        bandStart_ = event->position().toPoint();
        if (!band_)
            band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
        band_->setGeometry(QRect(bandStart_, QSize()));
        band_->show();
    }
    emit mousePressed(world, event->button(), event->modifiers());
}

void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    if (cancelled_)
        return;
    if (dragging_ && band_)
        band_->setGeometry(QRect(bandStart_, event->position().toPoint()).normalized());
    emit mouseMoved(toWorld(event->position()), event->buttons(), event->modifiers());
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    held_ = event->buttons();
    if (cancelled_) {
        // The drag ends with its last button; the next press starts afresh.
        cancelled_ = held_ != Qt::NoButton;
        return;
    }
    const QPointF world = toWorld(event->position());
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        if (band_)
            band_->hide();
        emit rectangleDragged(toWorld(QPointF(bandStart_)), world);
    }
    emit mouseReleased(world, event->button(), event->modifiers());
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* event)
{
    held_ = event->buttons();
    if (cancelled_)
        return;
    emit doubleClicked(toWorld(event->position()), event->button(), event->modifiers());
}

void CanvasView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && held_ != Qt::NoButton) {
        if (!cancelled_) {
            cancelled_ = true;
            dragging_ = false;
            if (band_)
                band_->hide();
            emit dragCancelled();
        }
        event->accept();
        return;
    }
    emit keyPressed(event->key(), event->modifiers());
    QAbstractScrollArea::keyPressEvent(event);
}

double CanvasView::wheelLimited(double offset, double move, double size, int client)
{
    // The wheel scrolls between two ends: the page's first edge WheelMargin pixels
    // into the window, and its far edge WheelMargin pixels into the window. An offset
    // beyond them already (a zoom put it there) may only come back.
    const double a = -WheelMargin, b = size - client + WheelMargin;
    const double lo = std::min({a, b, offset}), hi = std::max({a, b, offset});
    return std::clamp(offset + move, lo, hi);
}

void CanvasView::wheelEvent(QWheelEvent* event)
{
    Drawing& d = *drawing_;
    const QPoint steps = event->angleDelta() / 8;
    const QPoint move = event->modifiers() & Qt::ShiftModifier ? QPoint(-steps.y() * 2, 0) : -steps * 2;
    d.viewOffsetX = wheelLimited(d.viewOffsetX, move.x(), d.viewWidth, clientWidth());
    d.viewOffsetY = wheelLimited(d.viewOffsetY, move.y(), d.viewHeight, clientHeight());
    keepPicture_ = true;   // a scroll: the kept picture moves
    syncScrollBars();
    viewport()->update();
    emit viewChanged();
    event->accept();
}

} // namespace corvalis::canvas
