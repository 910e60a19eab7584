#include "canvasedit/CanvasEvents.h"
#include "canvasedit/NodeList.h"
#include "canvasedit/NodeShapes.h"

#include "canvasedit/EditSupport.h"
#include "canvasedit/EditingState.h"
#include "canvasedit/PaletteStrip.h"
#include "canvasedit/ShapeTransforms.h"
#include "canvasedit/ToolCommands.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "drawing/Canvases.h"
#include "drawing/FillPatterns.h"
#include "drawing/PlotState.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "canvasedit/EditSupport.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace corvalis {

namespace {

constexpr canvas::Rgb Red = 255;
constexpr int ErrCanvasPassedOver = 23002;
constexpr double UnitsPerInch = 600;
constexpr double HitPixels = 3;   // how near the pointer must come to a line

int roundUnit(double v) { return static_cast<int>(std::nearbyint(v)); }   // halves to even

// A symbol bitmap's own size in inches: its pixels at the resolution it records (96
// dots per inch when it records none), at most 2 inches on its longer side. Empty when
// the file cannot be read as a picture.
QSizeF symbolSize(const std::string& file)
{
    const QImage image = canvas::decodePicture(canvas::Picture::fromFile(file));
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return {};
    const auto dpi = [](int dotsPerMetre) { return dotsPerMetre > 0 ? dotsPerMetre * 0.0254 : 96.0; };
    QSizeF inches(image.width() / dpi(image.dotsPerMeterX()), image.height() / dpi(image.dotsPerMeterY()));
    const double longer = std::max(inches.width(), inches.height());
    if (longer > 2)
        inches *= 2 / longer;
    return inches;
}

bool zoomPending()
{
    const EditingControls& c = editingcontrols();
    return c.window && c.zoomWindowPending && c.zoomWindowPending();
}

// Group names of the drawn blocks and the dialog request a click on them leaves.
struct BlockRequest {
    std::string_view name;
    int request;
};
constexpr BlockRequest ExactNames[] = {
    {"genlabel", 2},     {"borlabel", 3},          {"logo", 4},          {"client", 5},
    {"gennotes", 6},     {"scale", 7},             {"columns", 8},       {"samppar", 9},
    {"genpar", 10},      {"cuttings", 11},         {"formation", 12},    {"columnlegend", 14},
    {"welldiagram", 15}, {"remarks", 16},          {"wellcon", 17},      {"crosstitle", 18},
    {"crosslegend", 19}, {"crossborings", 20},     {"fenceinfo", 21},    {"soilinfo", 22},
    {"introinfo", 23},   {"grainsize", 25},        {"customheaderlines", 26}, {"graphicssystem", 30},
};

// The number after a prefix, as a 16-bit whole number; a number too large for it
// gives no request (false).
bool numberAfter(const std::string& name, int prefixLength, int& value)
{
    try {
        value = CInt(Val(rightof(name, prefixLength)));
        return true;
    } catch (const CorvalisError&) {
        return false;
    }
}

void requestForGroup(const std::string& group)
{
    DocumentState& doc = docstate();
    for (const BlockRequest& r : ExactNames) {
        if (group == r.name) {
            doc.FormRequest = r.request;
            return;
        }
    }
    int n = 0;
    if (group.compare(0, 12, "USCS-graphic") == 0 && group.size() >= 12) {
        // A drawn part of a layer names it; the description column's frame and side
        // rule name none and belong to no layer.
        if (numberAfter(group, 12, n) && n >= 1) {
            doc.CurrentLithLayer = n;
            doc.FormRequest = 13;
        }
    } else if (group.compare(0, 16, "customheadertext") == 0 && group.size() >= 16) {
        if (numberAfter(group, 16, n)) {
            doc.HeaderDataTab = n;
            doc.FormRequest = 27;
        }
    }
}

canvas::Point nodeCentre(const canvas::Rect& r)
{
    return {roundUnit((double(r.x1) + r.x2) / 2), roundUnit((double(r.y1) + r.y2) / 2)};
}

// Takes the deselected marker's centre out of the node list, wherever it stands, so
// the remaining nodes keep their order. The latest entry goes when a centre was
// pasted twice.
void dropNode(NodeListState& ce, canvas::Point c)
{
    const int top = std::clamp(ce.NodeTop, 0, NodeStackSize) & ~1;
    for (int i = top - 2; i >= 0; i -= 2) {
        if (ce.NodeStack[i] == c.x && ce.NodeStack[i + 1] == c.y) {
            std::copy(ce.NodeStack.begin() + i + 2, ce.NodeStack.begin() + top, ce.NodeStack.begin() + i);
            ce.NodeTop = top - 2;
            return;
        }
    }
}

// Sends the current object behind everything, then forward past the shapes stacked
// at the back before it.
void stackCurrentAtBack(canvas::Drawing& d)
{
    const int id = d.currentId();
    PlotState& ps = plotstate();
    d.deselectAll();
    if (!d.setCurrent(id))
        return;
    d.setSelected(true);
    d.toBack();
    for (int i = 0; i < ps.FillStackCount; ++i)
        d.forwardOne();
    ++ps.FillStackCount;
    d.setCurrent(id);
    d.setSelected(false);
}

// The canvas tool each freehand kind arms (FreeToolKind 1..7).
constexpr int ToolOfKind[8] = {NoTool,        PolygonTool, PolylineTool, RectangleTool,
                                RoundRectTool, EllipseTool, TextTool,     PictureTool};

// The style a shape of a freehand tool takes from the palette as it is made, on the
// current object: rectangles, rounded rectangles and ellipses the palette's fill and
// line colour; a polygon the palette's fill with a black outline, stacked with the
// fills at the back while FillsToBack is 1; a polyline the line colour, stacked at
// the back. The line colour also stays the default of the next shape.
void styleMadeShape(canvas::Drawing& d, int tool)
{
    const FillState& fs = fillstate();
    const auto lineColour = static_cast<canvas::Rgb>(fs.ToolLineColor);
    switch (tool) {
    case RectangleTool:
    case RoundRectTool:
    case EllipseTool: {
        const NodeFill fill = toolshapefill();
        putnodefill(*d.current(), fill);
        d.current()->lineColor = lineColour;
        break;
    }
    case PolygonTool: {
        const NodeFill fill = toolshapefill();
        canvas::Object* o = d.current();
        putnodefill(*o, fill);
        o->lineWidth = 4;
        o->lineStyle = canvas::LineSolid;
        o->lineColor = 0;
        if (plotstate().FillsToBack == 1)
            stackCurrentAtBack(d);
        break;
    }
    case PolylineTool:
        d.current()->lineColor = lineColour;
        d.defaults().lineColor = lineColour;
        stackCurrentAtBack(d);
        break;
    default:
        break;
    }
}

// Escape: the shape the armed freehand tool has just drawn and not yet styled takes
// the tool's style: a text the text tool's size (also the default of the next text).
// Nothing else is touched: not a shape of an earlier tool, nor whatever the user
// picked since. Returns whether a shape was styled.
bool styleFreehandShape(canvas::Drawing& d)
{
    CanvasEditingState& st = editingstate();
    const int id = std::exchange(st.ToolShapeId, 0);
    const int kind = st.FreeToolKind;
    if (id == 0 || kind < 1 || kind > 7 || createTool() != ToolOfKind[kind] || !d.setCurrent(id))
        return false;
    if (kind != FreeText) {
        styleMadeShape(d, ToolOfKind[kind]);
        return true;
    }
    const int size = editingstate().ToolTextSize;
    if (size >= 6) {
        const double h = -(double(size) / 72.0) * UnitsPerInch;
        if (d.current()->type == canvas::ObjectType::Text)
            d.current()->setTextHeight(h);
        d.defaults().setTextHeight(h);
    }
    return true;
}

// The canvas's own mouse behaviour on the main canvas: picking, moving and resizing
// (by a corner) with the select tool, turning with the rotate tool, clicks on objects,
// and drawing freehand shapes with the shape tools.
class MainCanvasMouse : public QObject {
public:
    explicit MainCanvasMouse(canvas::CanvasView* view)
        : QObject(view)
        , view_(view)
    {
        using V = canvas::CanvasView;
        connect(view, &V::mousePressed, this, &MainCanvasMouse::press);
        connect(view, &V::mouseMoved, this, &MainCanvasMouse::move);
        connect(view, &V::mouseReleased, this, &MainCanvasMouse::release);
        connect(view, &V::doubleClicked, this, &MainCanvasMouse::doubleClick);
        connect(view, &V::keyPressed, this, &MainCanvasMouse::key);
        connect(view, &V::dragCancelled, this, &MainCanvasMouse::cancelDrag);
    }

private:
    canvas::Drawing& drawing() { return view_->drawing(); }

    void press(QPointF world, Qt::MouseButton button, Qt::KeyboardModifiers mods)
    {
        pressWorld_ = world;
        lastWorld_ = world;
        swallowRelease_ = false;
        moved_ = false;
        shaping_ = Shaping::None;
        pressZoom_ = zoomPending();
        if (pressZoom_ || button != Qt::LeftButton)
            return;
        if (view_->createTool == SelectTool && beginResize(world))
            return;
        if (view_->createTool == RotateTool) {
            beginRotate(world, mods);
            return;
        }
        if (view_->createTool == SelectTool) {
            canvas::Drawing& d = drawing();
            const int hit = objectAt(view_->drawing(), world.x(), world.y());
            if (!hit) {
                if (!(mods & Qt::ShiftModifier))
                    d.deselectAll();
                view_->refresh();
                return;
            }
            // Selecting is no change: the undo record stays until the objects move.
            selectOnPress(d, hit, mods);
            dragging_ = true;
            d.setCurrent(hit);
            view_->refresh();
        }
    }

    void move(QPointF world, Qt::MouseButtons buttons, Qt::KeyboardModifiers)
    {
        showPreview(world, buttons);
        if (shaping_ != Shaping::None && (buttons & Qt::LeftButton)) {
            reshape(world);
            return;
        }
        if (!dragging_ || !(buttons & Qt::LeftButton))
            return;
        if (!moved_ && !beyondClick(world))
            return;
        const int dx = roundUnit(world.x() - lastWorld_.x());
        const int dy = roundUnit(world.y() - lastWorld_.y());
        if (dx == 0 && dy == 0)
            return;
        if (!moved_)
            beginChange();
        drawing().moveSelection(dx, dy);
        lastWorld_ += QPointF(dx, dy);
        moved_ = true;
        view_->refresh();
    }

    void release(QPointF world, Qt::MouseButton button, Qt::KeyboardModifiers mods)
    {
        if (pressZoom_) {
            pressZoom_ = false;
            return;   // the main window completes the zoom window
        }
        const bool click = !beyondClick(world);
        const int tool = view_->createTool;
        if (dragging_) {
            dragging_ = false;
            if (moved_)
                Canvo_ObjectChanged(3);
        }
        if (std::exchange(shaping_, Shaping::None) != Shaping::None && moved_)
            Canvo_ObjectChanged(4);
        if (button == Qt::LeftButton && !std::exchange(swallowRelease_, false))
            toolAction(tool, world, click);
        showPreview(world, {});
        Canvo_MouseUp(buttonCode(button), shiftCode(mods), world.x(), world.y());
        view_->refresh();
    }

    void doubleClick(QPointF world, Qt::MouseButton button, Qt::KeyboardModifiers mods)
    {
        // The second press of a double click arrives here instead of as a press.
        press(world, button, mods);
        if (button == Qt::LeftButton && (view_->createTool == PolylineTool || view_->createTool == PolygonTool)) {
            // It ends the shape at the point its first click added.
            finishShape();
            swallowRelease_ = true;
            view_->refresh();
        }
    }

    void key(int qtKey, Qt::KeyboardModifiers mods)
    {
        int code = 0;
        switch (qtKey) {
        case Qt::Key_Delete: code = KeyDelete; break;
        case Qt::Key_Escape: code = KeyEscape; break;
        case Qt::Key_Backspace: code = 8; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = 13; break;
        default: code = (qtKey >= 0 && qtKey < 256) ? qtKey : 0;
        }
        if (code == KeyEscape && !points_.empty())
            finishShape();
        Canvo_KeyDown(code, shiftCode(mods));
        view_->refresh();
    }

    void toolAction(int tool, QPointF world, bool click)
    {
        canvas::Drawing& d = drawing();
        switch (tool) {
        case NoTool:
        case SelectTool:
        case RotateTool:
            if (click) {
                if (const int hit = objectAt(view_->drawing(), world.x(), world.y())) {
                    d.setCurrent(hit);
                    Canvo_ObjectClick();
                }
            }
            break;
        case RectangleTool:
        case RoundRectTool:
        case EllipseTool:
        case PictureTool:
            if (!click) {
                const canvas::ObjectType type = tool == RoundRectTool ? canvas::ObjectType::RoundRect
                                                : tool == EllipseTool ? canvas::ObjectType::Ellipse
                                                            : canvas::ObjectType::Rectangle;
                const int id = d.addObject(type, roundUnit(pressWorld_.x()), roundUnit(pressWorld_.y()),
                                           roundUnit(world.x()), roundUnit(world.y()));
                if (tool == PictureTool) {
                    editingstate().ImageFrameId = id;   // the symbol takes its place
                } else {
                    styleMadeShape(d, tool);
                    shapeDrawn(false);
                }
            } else if (tool == PictureTool) {
                // A click places the symbol at its own size, its top-left corner at the
                // click; a bitmap that gives none asks for a frame.
                const QSizeF size = symbolSize(editingstate().SymbolFile);
                if (size.isEmpty()) {
                    ui::msgbox("The symbol bitmap " + editingstate().SymbolFile +
                               " gives no size of its own: drag a frame with the Add Symbol tool to place it at the "
                               "size of the frame.");
                    break;
                }
                const int x = roundUnit(world.x()), y = roundUnit(world.y());
                editingstate().ImageFrameId =
                    d.addObject(canvas::ObjectType::Rectangle, x, y, x + roundUnit(size.width() * UnitsPerInch),
                                y + roundUnit(size.height() * UnitsPerInch));
            }
            break;
        case PolylineTool:
        case PolygonTool:
            points_.push_back({roundUnit(world.x()), roundUnit(world.y())});
            break;
        case TextTool:
            if (click) {
                const auto text = ui::ui().inputBox("Enter the text:", "Add Text");
                if (text && !text->empty()) {
                    const int x = roundUnit(world.x()), y = roundUnit(world.y());
                    d.addObject(canvas::ObjectType::Text, x, y, x, y);
                    d.current()->text = *text;
                    shapeDrawn(true);
                }
            }
            break;
        default:
            break;
        }
    }

    // The one selected top-level object; nullptr when none or several are selected.
    const canvas::Object* singleSelected()
    {
        const canvas::Object* found = nullptr;
        for (const canvas::Object& o : drawing().objects()) {
            if (!o.selected)
                continue;
            if (found)
                return nullptr;
            found = &o;
        }
        return found;
    }

    // Select tool: a press on a handle of the one selected object starts resizing it.
    // The handles sit on the corners of the box the view draws: a text's painted box,
    // which a drag scales, any other object's bounds.
    bool beginResize(QPointF world)
    {
        const canvas::Object* o = singleSelected();
        if (!o)
            return false;
        const double perPixel = drawing().viewWidth > 0 ? drawing().worldWidth() / drawing().viewWidth : 1.0;
        // The handles stand a little outside the corners.
        const double reach = canvas::CanvasView::HandlePixels / 2.0 + 3;
        const QRectF box = canvas::CanvasView::selectionBox(*o);
        const canvas::Rect corners{roundUnit(box.left()), roundUnit(box.top()), roundUnit(box.right()),
                                   roundUnit(box.bottom())};
        const int corner = cornerAt(corners, world.x(), world.y(), reach * perPixel);
        if (corner < 0)
            return false;
        original_ = *o;
        box_ = box;
        corner_ = corner;
        shaping_ = Shaping::Resize;
        return true;
    }

    // A press on an unselected object selects it (alone, unless Shift is held); the
    // pressed object is current either way.
    static void selectOnPress(canvas::Drawing& d, int hit, Qt::KeyboardModifiers mods)
    {
        d.setCurrent(hit);
        if (d.current()->selected)
            return;
        if (!(mods & Qt::ShiftModifier))
            d.deselectAll();
        d.setCurrent(hit);
        d.setSelected(true);
    }

    // Rotate tool: a press on an object selects it as the select tool does; a drag then
    // turns the one selected object about its centre.
    void beginRotate(QPointF world, Qt::KeyboardModifiers mods)
    {
        canvas::Drawing& d = drawing();
        if (const int hit = objectAt(d, world.x(), world.y())) {
            selectOnPress(d, hit, mods);
            view_->refresh();
        }
        const canvas::Object* o = singleSelected();
        if (!o)
            return;
        original_ = *o;
        const canvas::Rect b = o->bounds.normalized();
        pressAngle_ = angleAbout((double(b.x1) + b.x2) / 2, (double(b.y1) + b.y2) / 2, world.x(), world.y());
        shaping_ = Shaping::Rotate;
    }

    // A resize or rotate drag reaching (x, y). The undo snapshot is taken, as for a
    // move, when the object first changes.
    void reshape(QPointF world)
    {
        if (!moved_ && !beyondClick(world))
            return;
        canvas::Drawing& d = drawing();
        if (!moved_) {
            beginChange();
            moved_ = true;
        }
        if (!d.setCurrent(original_.id)) {
            shaping_ = Shaping::None;
            return;
        }
        if (shaping_ == Shaping::Resize && original_.type == canvas::ObjectType::Text) {
            d.current()->setTextHeight(resizedTextHeight(original_.textHeight, box_, corner_, world));
        } else if (shaping_ == Shaping::Resize) {
            d.setBounds(resizedBounds(original_.bounds, corner_, {roundUnit(world.x()), roundUnit(world.y())}));
        } else {
            const canvas::Rect b = original_.bounds.normalized();
            const double a =
                angleAbout((double(b.x1) + b.x2) / 2, (double(b.y1) + b.y2) / 2, world.x(), world.y());
            rotateCurrent(d, original_, a - pressAngle_);
        }
        view_->refresh();
    }

    // A polyline (tool 8) or polygon (tool 9) through the points clicked so far.
    void finishShape()
    {
        const int tool = view_->createTool;
        const std::size_t needed = tool == PolygonTool ? 3 : 2;
        if ((tool == PolylineTool || tool == PolygonTool) && points_.size() >= needed) {
            canvas::Drawing& d = drawing();
            const canvas::Point first = points_.front();
            d.addObject(tool == PolygonTool ? canvas::ObjectType::Polygon : canvas::ObjectType::Polyline, first.x, first.y,
                        first.x, first.y);
            d.setObjectPoints(points_);
            const int id = d.currentId();
            styleMadeShape(d, tool);
            d.setCurrent(id);
            shapeDrawn(false);
        } else {
            editingstate().ToolShapeId = 0;   // an abandoned shape: Escape styles nothing
        }
        points_.clear();
        view_->setPreview({});
    }

    // The outline of the shape being drawn, up to the pointer: the frame of a
    // rectangle, rounded rectangle, ellipse or picture while the button is down, the
    // points of a polyline or polygon so far. The zoom window's band is the view's own.
    void showPreview(QPointF world, Qt::MouseButtons buttons)
    {
        const int tool = view_->createTool;
        QPainterPath path;
        if ((tool == RoundRectTool || tool == EllipseTool || tool == PictureTool) && (buttons & Qt::LeftButton) && !pressZoom_) {
            const QRectF r = QRectF(pressWorld_, world).normalized();
            if (tool == EllipseTool)
                path.addEllipse(r);
            else if (tool == RoundRectTool)
                path.addRoundedRect(r, canvas::roundRectRadius(r), canvas::roundRectRadius(r));
            else
                path.addRect(r);
        } else if ((tool == PolylineTool || tool == PolygonTool) && !points_.empty()) {
            path.moveTo(points_[0].x, points_[0].y);
            for (std::size_t i = 1; i < points_.size(); ++i)
                path.lineTo(points_[i].x, points_[i].y);
            path.lineTo(world);
            if (tool == PolygonTool)
                path.closeSubpath();
        }
        view_->setPreview(path);
    }

    // The armed tool's gesture made the current object; `escapeStyles`: Escape may
    // still style it (a text takes its size so), else it was styled as it was made.
    void shapeDrawn(bool escapeStyles)
    {
        editingstate().ToolShapeId = escapeStyles ? drawing().currentId() : 0;
        Canvo_ObjectChanged(6);
        docstate().DrawingChanged = 1;
    }

    // The first real change of a move, resize or turn: the undo record of the
    // selection as it stands, kept with what was there before for an Escape.
    void beginChange()
    {
        undoBefore_ = drawing().undo;
        changedBefore_ = docstate().DrawingChanged;
        Canvo_ObjectChanged(1);
    }

    // Escape while the mouse button is down: the drag leaves the drawing, its undo
    // record and its changed mark as they were before it; a shape being dragged out
    // is not made, a point being clicked not added.
    void cancelDrag()
    {
        canvas::Drawing& d = drawing();
        if (moved_) {
            if (dragging_) {
                const QPointF by = lastWorld_ - pressWorld_;
                d.moveSelection(-roundUnit(by.x()), -roundUnit(by.y()));
            } else if (shaping_ != Shaping::None) {
                if (canvas::Object* o = d.find(original_.id))
                    *o = original_;
            }
            d.undo = undoBefore_;
            docstate().DrawingChanged = changedBefore_;
        }
        dragging_ = false;
        moved_ = false;
        pressZoom_ = false;
        swallowRelease_ = false;
        shaping_ = Shaping::None;
        showPreview(lastWorld_, {});
        view_->refresh();
    }

    bool beyondClick(QPointF world) const
    {
        return QLineF(view_->toPixel(pressWorld_), view_->toPixel(world)).length() > 3.0;
    }

    static int buttonCode(Qt::MouseButton b)
    {
        switch (b) {
        case Qt::LeftButton: return LeftButton;
        case Qt::RightButton: return RightButton;
        case Qt::MiddleButton: return 4;
        default: return 0;
        }
    }

public:
    static int shiftCode(Qt::KeyboardModifiers m)
    {
        return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
               ((m & Qt::AltModifier) ? 4 : 0);
    }
    static int mouseCode(Qt::MouseButton b) { return buttonCode(b); }

private:
    canvas::CanvasView* view_;
    QPointF pressWorld_;
    QPointF lastWorld_;
    bool moved_ = false;
    bool dragging_ = false;
    bool pressZoom_ = false;
    bool swallowRelease_ = false;   // the release of a double click that ended a shape
    enum class Shaping { None, Resize, Rotate };
    Shaping shaping_ = Shaping::None;
    canvas::Object original_;        // the object as it was when the resize or rotate began
    QRectF box_;                     // its handles' box when the resize began
    int corner_ = 0;                 // the corner dragged (cornerAt)
    double pressAngle_ = 0;          // of the press about the object's centre
    std::vector<canvas::Point> points_;
    canvas::UndoSnapshot undoBefore_;   // the undo record before the drag's first change
    int changedBefore_ = 0;             // DrawingChanged before it
};

// The palette strip: a click on a swatch is an object click, every mouse-up is the
// palette's mouse-up (it acts on the right button only).
class PaletteMouse : public QObject {
public:
    explicit PaletteMouse(canvas::CanvasView* view)
        : QObject(view)
        , view_(view)
    {
        using V = canvas::CanvasView;
        connect(view, &V::mousePressed, this, &PaletteMouse::click);
        connect(view, &V::doubleClicked, this, &PaletteMouse::click);
        connect(view, &V::mouseReleased, this, [this](QPointF w, Qt::MouseButton b, Qt::KeyboardModifiers m) {
            Canvo3_MouseUp(MainCanvasMouse::mouseCode(b), MainCanvasMouse::shiftCode(m), w.x(), w.y());
            view_->refresh();
        });
    }

private:
    void click(QPointF world, Qt::MouseButton button, Qt::KeyboardModifiers)
    {
        if (button != Qt::LeftButton)
            return;
        const int hit = objectAt(view_->drawing(), world.x(), world.y());
        if (!hit)
            return;
        view_->drawing().setCurrent(hit);
        Canvo3_ObjectClick();
        view_->refresh();
    }

    canvas::CanvasView* view_;
};

} // namespace

void Canvo_ObjectChanged(int code)
{
    canvas::UndoSnapshot& undo = mainCanvas().undo;
    DocumentState& doc = docstate();
    switch (code) {
    case 1: {
        const int selected = snapshotSelection(mainCanvas());
        if (selected > UndoLimit)
            ui::ui().message("The number of selected objects is greater than 1000.  If you move or delete the "
                             "objects, you will be able to Undo the change for 1000 objects.  You may want to "
                             "select a smaller group of objects.");
        doc.DrawingChanged = 1;
        break;
    }
    case 3:
    case 4:
        undo.UndoKind = 1;
        if (!zoomPending())
            doc.DrawingChanged = 1;
        break;
    case 6:
        undo.UndoKind = 2;
        break;
    default:
        break;
    }
}

void Canvo_ObjectClick()
{
    if (toolbarPressed(1))
        return;
    canvas::Drawing& d = mainCanvas();
    canvas::Object* o = d.current();
    if (!o)
        return;
    NodeListState& ce = nodelist();
    const std::string& state = o->attribute("nodeselected");
    if (state == "F") {
        // The node list holds 250 centres; a marker beyond them stays unselected.
        if (ce.NodeTop < 0 || ce.NodeTop + 2 > NodeStackSize)
            return;
        o->fillColor = NodeSelectedColor;
        o->setAttribute("nodeselected", "T");
        const canvas::Point c = nodeCentre(o->bounds);
        ce.NodeStack[ce.NodeTop++] = c.x;
        ce.NodeStack[ce.NodeTop++] = c.y;
        docstate().DrawingChanged = 1;
        return;
    }
    if (state == "T") {
        o->fillColor = Red;
        o->setAttribute("nodeselected", "F");
        dropNode(ce, nodeCentre(o->bounds));
        return;
    }
    requestForGroup(o->attribute("groupname"));
}

void Canvo_KeyDown(int keyCode, int)
{
    // Only a key that edits marks the drawing changed: Shift or a menu shortcut does not.
    canvas::Drawing& d = mainCanvas();
    bool edited = false;
    if (keyCode == KeyDelete) {
        edited = softDeleteSelection(d);
    } else if (keyCode == KeyEscape) {
        // The fill's picture is made from the palette's pattern as the key comes; a
        // fault there leaves the shape as drawn.
        try {
            edited = styleFreehandShape(d);
        } catch (const CorvalisError& e) {
            ui::msgbox(errorMessage(e.number(), "Canvo_KeyDown"));
        }
    }
    if (edited)
        docstate().DrawingChanged = 1;
}

void Canvo_MouseUp(int, int, double x, double y)
{
    if (zoomPending())
        return;   // the main window completes the zoom window
    try {
        canvas::Drawing& d = mainCanvas();
        CanvasEditingState& st = editingstate();
        if (toolbarPressed(1)) {
            if (const auto& add = nodeprocedures().addnodemarkerat)
                add(roundUnit(x), roundUnit(y));
            docstate().DrawingChanged = 1;
        } else if (toolbarPressed(17) && st.FreeToolKind == 7) {
            // Only a frame the picture tool has just drawn becomes a symbol.
            const int frame = std::exchange(st.ImageFrameId, 0);
            if (frame == 0 || !d.setCurrent(frame))
                return;
            const canvas::Rect r = d.bounds();
            d.deleteCurrent();
            if (st.SymbolFile.empty() || !fileexists(st.SymbolFile)) {
                ui::msgbox("Please select a Symbol File before attempting to place a symbol.");
                return;
            }
            d.addObject(canvas::ObjectType::Picture, r.x1, r.y1, r.x2, r.y2);
            canvas::Object& pic = *d.current();
            pic.picture = canvas::Picture::fromFile(st.SymbolFile);
            pic.pictureBackMode = 0;
            pic.pictureBackColor = canvas::White;
            pic.selected = false;
            docstate().DrawingChanged = 1;
        }
    } catch (const CorvalisError& e) {
        if (e.number() != ErrCanvasPassedOver)
            ui::msgbox(errorMessage(e.number(), "createcoloredFPtemp"));
    } catch (const std::exception&) {
        ui::msgbox(errorMessage(ErrInvalidCall, "createcoloredFPtemp"));
    }
}

int objectAt(const canvas::Drawing& d, double x, double y)
{
    const double perPixel = d.viewWidth > 0 ? d.worldWidth() / d.viewWidth : 1.0;
    return canvas::objectAt(d, QPointF(x, y), HitPixels * perPixel);
}

void connectCanvasEvents(canvas::CanvasView* Canvo, canvas::CanvasView* Canvo3)
{
    if (Canvo)
        new MainCanvasMouse(Canvo);
    if (Canvo3) {
        Canvo3->showSelection = false;   // the strip marks its choices itself
        new PaletteMouse(Canvo3);
    }
}

} // namespace corvalis
