#include "platform/canvas/view/CanvasView.h"

#include "platform/canvas/Renderer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace corvalis::canvas {

CanvasView::CanvasView(Drawing& drawing, QWidget* parent)
    : QAbstractScrollArea(parent)
    , drawing_(&drawing)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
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
    syncScrollBars();
    viewport()->update();
}

void CanvasView::syncScrollBars()
{
    const Drawing& d = *drawing_;
    syncing_ = true;
    const auto sync = [](QScrollBar* bar, double offset, double size, int client) {
        // The range covers the page and the current offset; a page that fits
        // whole leaves nothing to scroll.
        const int value = static_cast<int>(std::lround(offset));
        const int beyond = static_cast<int>(std::lround(size)) - client;
        const int lo = beyond > 0 ? std::min(0, value) : value;
        const int hi = std::max(beyond, value);
        bar->setRange(lo, hi);
        bar->setPageStep(std::max(1, client));
        bar->setValue(value);
    };
    sync(horizontalScrollBar(), d.viewOffsetX, d.viewWidth, clientWidth());
    sync(verticalScrollBar(), d.viewOffsetY, d.viewHeight, clientHeight());
    syncing_ = false;
}

void CanvasView::scrollContentsBy(int, int)
{
    if (syncing_)
        return;
    drawing_->viewOffsetX = horizontalScrollBar()->value();
    drawing_->viewOffsetY = verticalScrollBar()->value();
    viewport()->update();
    emit viewChanged();
}

void CanvasView::renderPage(QPainter& painter)
{
    const Drawing& d = *drawing_;
    painter.fillRect(viewport()->rect(), marginColor);
    if (d.viewWidth <= 0 || d.viewHeight <= 0 || d.worldWidth() <= 0 || d.worldHeight() <= 0)
        return;
    painter.save();
    painter.translate(-d.viewOffsetX, -d.viewOffsetY);
    painter.scale(d.viewWidth / d.worldWidth(), d.viewHeight / d.worldHeight());
    painter.translate(-d.worldOriginX(), -d.worldOriginY());
    RenderOptions options;
    options.clipToSource = false;
    canvas::render(d, painter, options);
    painter.restore();
}

void CanvasView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // While a drawing is being built the picture of before stays up; it is painted
    // once, when redraw is switched on again.
    if (!drawing_->redrawEnabled && !lastPicture_.isNull()) {
        painter.drawImage(0, 0, lastPicture_);
        return;
    }
    if (drawing_->viewWidth <= 0 || drawing_->viewHeight <= 0) {
        fitPage();
        syncScrollBars();
    }
    QImage picture(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter imagePainter(&picture);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        renderPage(imagePainter);
    }
    lastPicture_ = picture;
    painter.drawImage(0, 0, picture);
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    syncScrollBars();
    emit sizeChanged();
}

void CanvasView::mousePressEvent(QMouseEvent* event)
{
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
    if (dragging_ && band_)
        band_->setGeometry(QRect(bandStart_, event->position().toPoint()).normalized());
    emit mouseMoved(toWorld(event->position()), event->buttons(), event->modifiers());
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event)
{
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
    emit doubleClicked(toWorld(event->position()), event->button(), event->modifiers());
}

void CanvasView::keyPressEvent(QKeyEvent* event)
{
    emit keyPressed(event->key(), event->modifiers());
    QAbstractScrollArea::keyPressEvent(event);
}

void CanvasView::wheelEvent(QWheelEvent* event)
{
    Drawing& d = *drawing_;
    const QPoint steps = event->angleDelta() / 8;
    if (event->modifiers() & Qt::ShiftModifier) {
        d.viewOffsetX -= steps.y() * 2;
    } else {
        d.viewOffsetX -= steps.x() * 2;
        d.viewOffsetY -= steps.y() * 2;
    }
    refresh();
    emit viewChanged();
    event->accept();
}

} // namespace corvalis::canvas
