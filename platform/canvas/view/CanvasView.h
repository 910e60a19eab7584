#pragma once
// The widget that shows the page of a canvas::Drawing. The drawing's view fields
// place it: the whole page (world extent) is shown viewWidth x viewHeight pixels
// large, and the point (viewOffsetX, viewOffsetY) of that picture lies at the
// window's top-left corner (negative offsets leave a margin before the page).
// Mouse and keys become canvas events (signals, in canvas units) for the editing
// tools; while the drawing's redrawEnabled is false the last picture stays shown.
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <functional>

class QRubberBand;

namespace corvalis::canvas {

class CanvasView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CanvasView(Drawing& drawing, QWidget* parent = nullptr);

    Drawing& drawing() { return *drawing_; }
    void setDrawing(Drawing& drawing);
    // Shapes its texts through `texts` (kept by the caller, shared with the drawing's
    // printing) instead of its own.
    void shareTextLayouts(TextLayoutCache& texts);

    // Inside of the window in pixels (ClientWidth, ClientHeight).
    int clientWidth() const;
    int clientHeight() const;

    // Pixel of the window <-> canvas units of the drawing.
    QPointF toWorld(QPointF pixel) const;
    QPointF toPixel(QPointF world) const;

    // Repaints once (the old Refresh); also takes over view fields changed elsewhere.
    void refresh();
    // The whole page in the window, centred (used when no view was set yet).
    void fitPage();

    // The full-resolution pattern of a fill, for zoomed-in views (RenderOptions).
    std::function<QImage(const Object&)> patternDetail;
    // The picture a pattern fill shows in place of its own (a pattern whose file is
    // gone shows as missing, as it prints); null keeps its own (RenderOptions fillImage).
    std::function<QImage(const Object&)> shownFill;

    // Colour around the page.
    QColor marginColor = QColor(160, 160, 160);

    // The interactive tool (CreateTool): 0 none; 2 drags a rectangle (zoom window).
    int createTool = 0;

    // Screen aids painted over the page, never part of the drawing (so never printed
    // or exported): a highlight with corner handles on each selected object, and the
    // outline of a shape being drawn (canvas units; empty: none).
    bool showSelection = true;
    void setPreview(const QPainterPath& outline);
    // Side of a corner handle in pixels; the select tool grabs a corner this near.
    static constexpr int HandlePixels = 7;
    // The box (canvas units) whose corners carry an object's handles: a text's
    // painted box, any other object's bounds.
    static QRectF selectionBox(const Object& object);

    // Pixels of margin the wheel may scroll beyond the page's edge.
    static constexpr int WheelMargin = 40;
    // The offset after a wheel move of `move` pixels along a side of the page `size`
    // pixels long in a window `client` pixels long.
    static double wheelLimited(double offset, double move, double size, int client);

signals:
    // Canvas units, y downward; button and modifiers as Qt gives them.
    void mousePressed(QPointF world, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMoved(QPointF world, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseReleased(QPointF world, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void doubleClicked(QPointF world, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // The rectangle dragged with tool 2 (canvas units, corners as dragged).
    void rectangleDragged(QPointF first, QPointF second);
    // Escape while a mouse button was held: what the drag did is to be undone. The
    // view passes on no move or release of that drag, nor the Escape key itself.
    void dragCancelled();
    // The window's size changed (clientWidth/Height, width/height).
    void sizeChanged();
    // The view offsets changed by scrolling.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void syncScrollBars();
    // The parts of a window rectangle as they lie in the kept picture, which wraps
    // around at its edges: calls fn(part in the picture, picture minus window).
    template <typename Fn> void forEachPart(const QRect& window, Fn fn) const;
    // Paints the page into the window rectangle `area` (pixels) of the kept picture.
    void renderArea(const QRect& area);
    // Paints the page into `part` of the painter's device, which shows the window
    // moved by `shift`.
    void paintPage(QPainter& painter, const QRect& part, const QPoint& shift);
    void paintAids(QPainter& painter);
    // Whether the kept picture shows the page at the present scale and window size.
    bool pictureFits() const;
    // Follows the scroll since the picture was painted by moving its origin (no pixel
    // moves) and paints the strips that came into view; false when it cannot
    // (nothing kept, other scale or size, a jump wider than the window).
    bool scrollPicture();

    Drawing* drawing_;
    // The page as last painted, the size of the window, and the view it was painted
    // for. It is kept across paints that only scroll or change the screen aids; any
    // other paint (refresh, resize, expose) paints it again, only the objects that
    // meet the window. The view's first paint keeps none: it paints the window itself.
    // The picture wraps around: window pixel (0, 0) lies at `origin_`, so a scroll
    // moves the origin and paints only the strip it uncovers.
    QImage picture_;
    QPoint origin_;
    TextLayoutCache ownTexts_;      // shaped texts of the drawing, kept between paints
    TextLayoutCache* textLayouts_ = &ownTexts_;   // the ones used (own or shared)
    double pictureOffsetX_ = 0, pictureOffsetY_ = 0, pictureWidth_ = 0, pictureHeight_ = 0;
    bool keepPicture_ = false;    // the next paint may reuse the picture (scroll, aids)
    bool pictureStale_ = true;    // the drawing changed (refresh) since it was painted
    bool paintedOnce_ = false;    // the first paint, which keeps no picture, is done
    QPainterPath preview_;
    QRubberBand* band_ = nullptr;
    QPoint bandStart_;
    bool dragging_ = false;
    bool syncing_ = false;
    Qt::MouseButtons held_;          // buttons pressed on the view and not yet released
    bool cancelled_ = false;         // Escape ended the drag of the buttons held

};

} // namespace corvalis::canvas
