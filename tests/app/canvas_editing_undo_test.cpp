// Sequences of clicks, drags and keys on the real window that must lose nothing: a
// click between Delete or Cut and Undo, Escape in the middle of every kind of drag.
#include "tests/app/CanvasEditingWindowFixture.h"

#include "canvasedit/CanvasEvents.h"
#include "platform/canvas/Dump.h"

#include <functional>
#include <string>
#include <vector>

namespace corvalis::test {
namespace {

using canvas::ObjectType;
using canvas::Rect;

// A point of the page on which a click picks `id` (the frontmost object there), inside
// the window; the middle of the object's area where that picks it.
QPointF pickPoint(app::DrawArea& w, int id)
{
    const canvas::Object* o = mainCanvas().find(id);
    const QRectF box = canvas::CanvasView::selectionBox(*o);
    if (objectAt(mainCanvas(), box.center().x(), box.center().y()) == id)
        return box.center();
    for (int i = 1; i < 16; ++i)
        for (int j = 1; j < 16; ++j) {
            const QPointF at(box.left() + box.width() * j / 16.0, box.top() + box.height() * i / 16.0);
            if (objectAt(mainCanvas(), at.x(), at.y()) == id
                && w.Canvo->viewport()->rect().contains(w.Canvo->toPixel(at).toPoint()))
                return at;
        }
    ADD_FAILURE() << "no point picks object " << id;
    return box.center();
}

class EditingUndoTest : public CanvasEditingWindowTest {
protected:
    // One object of every kind the drawing holds, each in its own cell of the page:
    // kind name and id.
    std::vector<std::pair<std::string, int>> everyKind()
    {
        canvas::Drawing& d = mainCanvas();
        std::vector<std::pair<std::string, int>> made;
        const auto cell = [](int i) { return Rect{300 + (i % 3) * 1450, 300 + (i / 3) * 1300, 1500 + (i % 3) * 1450, 1300 + (i / 3) * 1300}; };
        int i = 0;
        auto add = [&](const char* name, ObjectType type) {
            const Rect r = cell(i++);
            d.addObject(type, r.x1, r.y1, r.x2, r.y2);
            made.emplace_back(name, d.currentId());
            return r;
        };
        add("line", ObjectType::Line);
        d.current()->lineWidth = 12;
        add("rectangle", ObjectType::Rectangle);
        d.current()->setFillStyle(canvas::FillFilled);
        d.current()->fillColor = 0xC0C0C0;
        add("rounded rectangle", ObjectType::RoundRect);
        d.current()->setFillStyle(canvas::FillFilled);
        add("ellipse", ObjectType::Ellipse);
        d.current()->setFillStyle(canvas::FillFilled);
        Rect r = add("arc", ObjectType::Arc);
        d.setObjectPoints({{r.x1, r.y2}, {(r.x1 + r.x2) / 2, r.y1}, {r.x2, r.y2}});
        d.current()->lineWidth = 12;
        r = add("polyline", ObjectType::Polyline);
        d.setObjectPoints({{r.x1, r.y2}, {(r.x1 + r.x2) / 2, r.y1}, {r.x2, r.y2}});
        d.current()->lineWidth = 12;
        r = add("polygon", ObjectType::Polygon);
        d.setObjectPoints({{r.x1, r.y2}, {(r.x1 + r.x2) / 2, r.y1}, {r.x2, r.y2}});
        d.current()->setFillStyle(canvas::FillFilled);
        r = add("text", ObjectType::Text);
        d.setBounds({r.x1, r.y1, r.x1, r.y1});
        d.current()->text = "MW-3 screened 12-22 ft";
        d.current()->setTextHeight(-120);
        add("picture", ObjectType::Picture);
        d.current()->picture = canvas::Picture::fromFile(program_ + "symbols/monitoring_well.bmp");
        // A group of two boxes, selected and grouped as the Group command does.
        r = cell(i++);
        d.deselectAll();
        for (const Rect& part : {Rect{r.x1, r.y1, r.x1 + 500, r.y2}, Rect{r.x1 + 700, r.y1, r.x2, r.y2}}) {
            d.addObject(ObjectType::Rectangle, part.x1, part.y1, part.x2, part.y2);
            d.current()->setFillStyle(canvas::FillFilled);
            d.setSelected(true);
        }
        made.emplace_back("group", d.groupSelection());
        d.deselectAll();
        return made;
    }
};

// New Drawing, an object of each kind and a second shape; select the object, Delete
// (or Cut), then a click on the other shape, a press and release on the same pixel,
// and a drag too short to move anything; Ctrl+Z brings the object back where it was,
// and the saved drawing holds every object in its place.
TEST_F(EditingUndoTest, AClickBetweenDeleteOrCutAndUndoLosesNoObject)
{
    app::DrawArea& w = shown();
    newDrawing(w);
    canvas::Drawing& d = mainCanvas();
    const auto kinds = everyKind();
    const int other = d.addObject(ObjectType::Ellipse, 3300, 5300, 4400, 6100);
    d.current()->setFillStyle(canvas::FillFilled);
    std::map<int, Rect> placed;
    for (const canvas::Object& o : d.objects())
        placed[o.id] = o.bounds;
    w.Canvo->refresh();
    onScreen(w).save(QString::fromStdString(pictureFolder() + "undo_every_kind.png"));

    toolButton(w, 3);
    ASSERT_EQ(w.Canvo->createTool, app::SelectTool);
    for (const auto& [name, id] : kinds)
        for (const char* removal : {"Delete", "Cut"}) {
            SCOPED_TRACE(name + " " + removal);
            click(w, pickPoint(w, id));
            ASSERT_TRUE(d.find(id)->selected);
            if (std::string(removal) == "Delete")
                key(w, Qt::Key_Delete);
            else
                key(w, Qt::Key_X, Qt::ControlModifier);
            ASSERT_EQ(d.find(id)->bounds, (Rect{-2000, -2000, -2000, -2000}));

            const QPoint at = pixel(w, pickPoint(w, other));
            click(w, pickPoint(w, other));
            EXPECT_TRUE(d.find(other)->selected);
            QTest::mousePress(w.Canvo->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(w.Canvo->viewport(), Qt::LeftButton, {}, at);
            drag(w, at, at + QPoint(2, 1));   // within the click's reach: no move
            EXPECT_EQ(d.find(other)->bounds, placed[other]);

            key(w, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(d.find(id)->bounds, placed[id]);
            EXPECT_EQ(d.find(id)->attribute("Change"), "");
            EXPECT_EQ(d.find(other)->bounds, placed[other]);
        }

    ui->saveAnswers.push_back(data_ + "kinds");
    ui->filterAnswers.push_back(1);
    w.runItem("mnuSaveAs");
    canvas::Drawing read;
    ASSERT_TRUE(canvas::loadNativeFile(read, data_ + "kinds.vdf"));
    ASSERT_EQ(read.count(), d.count());
    for (const auto& [id, bounds] : placed) {
        const canvas::Object* kept = read.find(id);
        ASSERT_NE(kept, nullptr) << id;
        EXPECT_EQ(kept->bounds, bounds) << canvas::dumpObject(*kept);
    }
}

// Escape with the mouse button still down, in each kind of drag, then the drag goes on
// and the button comes up: the drawing (its dump), the undo record and the changed
// mark are as before the press, and no shape is made; the next drag works as ever.
TEST_F(EditingUndoTest, EscapeInTheMiddleOfADragLeavesTheDrawingAsItWas)
{
    app::DrawArea& w = shown();
    newDrawing(w);
    canvas::Drawing& d = mainCanvas();
    const int box = d.addObject(ObjectType::Rectangle, 1200, 1200, 2400, 2000);
    d.current()->setFillStyle(canvas::FillFilled);
    const int label = d.addObject(ObjectType::Text, 3000, 1500, 3000, 1500);
    d.current()->text = "B-12";
    d.current()->setTextHeight(-150);
    w.Canvo->refresh();

    // An undo record to keep: the box deleted and brought back.
    toolButton(w, 3);
    click(w, {1800, 1600});
    key(w, Qt::Key_Delete);
    key(w, Qt::Key_Z, Qt::ControlModifier);
    click(w, {1800, 1600});
    ASSERT_TRUE(d.find(box)->selected);
    docstate().DrawingChanged = 0;

    const auto escapeDuring = [&](QPoint from, QPoint to) {
        QWidget* vp = w.Canvo->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        const auto moveTo = [&](QPointF p) {
            QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
        };
        for (int i = 1; i <= 4; ++i)
            moveTo(QPointF(from) + (QPointF(to) - QPointF(from)) * i / 4.0);
        QTest::keyClick(w.Canvo, Qt::Key_Escape);
        moveTo(QPointF(to) + QPointF(30, 20));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to + QPoint(30, 20));
        QApplication::processEvents();
    };
    struct Case {
        const char* drag;
        std::function<void()> arm;   // the tool or command before the drag
        QPointF from, to;
    };
    const QRectF boxHandle = canvas::CanvasView::selectionBox(*d.find(box));
    const Case cases[] = {
        {"move with the select tool", [] {}, {1800, 1600}, {2800, 3000}},
        {"resize by a corner handle", [] {}, boxHandle.bottomRight(), {3200, 3400}},
        {"turn with the rotate tool", [&] { toolButton(w, 4); }, {2300, 1900}, {1300, 2600}},
        {"rectangle tool", [&] { toolButton(w, 13); }, {600, 3000}, {2000, 4200}},
        {"rounded rectangle tool", [&] { toolButton(w, 14); }, {600, 3000}, {2000, 4200}},
        {"ellipse tool", [&] { toolButton(w, 15); }, {600, 3000}, {2000, 4200}},
        {"zoom window", [&] { w.runItem("mnuZoomWindow"); }, {600, 600}, {2400, 2400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        if (!w.toolbarButton(3)->isChecked())
            toolButton(w, 3);
        click(w, {1800, 1600});
        ASSERT_TRUE(d.find(box)->selected);
        c.arm();
        const std::string before = canvas::dumpDrawing(d);
        const canvas::UndoSnapshot undoBefore = d.undo;
        const double viewWidth = d.viewWidth, offsetX = d.viewOffsetX;
        const QPoint from = c.drag == std::string("resize by a corner handle") ? pixel(w, c.from) + QPoint(2, 2)
                                                                                : pixel(w, c.from);
        escapeDuring(from, pixel(w, c.to));
        EXPECT_EQ(canvas::dumpDrawing(d), before);
        EXPECT_EQ(d.undo.UndoCount(), undoBefore.UndoCount());
        EXPECT_EQ(d.undo.UndoKind, undoBefore.UndoKind);
        ASSERT_FALSE(d.undo.records.empty());
        EXPECT_EQ(d.undo.records[0].id, undoBefore.records[0].id);
        EXPECT_EQ(docstate().DrawingChanged, 0);
        EXPECT_EQ(d.viewWidth, viewWidth);
        EXPECT_EQ(d.viewOffsetX, offsetX);
    }
    // The zoom window stays armed: the next drag zooms.
    ASSERT_EQ(w.ZoomWindowMode, 1);
    drag(w, pixel(w, {600, 600}), pixel(w, {2400, 2400}));
    EXPECT_EQ(w.ZoomWindowMode, 0);
    EXPECT_GT(d.viewWidth, 1.5 * w.Canvo->clientWidth());
    w.runItem("mnuZoomPage");

    // A drag without Escape still moves, and Undo puts it back.
    if (!w.toolbarButton(3)->isChecked())
        toolButton(w, 3);
    drag(w, pixel(w, {1800, 1600}), pixel(w, {2800, 3000}));
    EXPECT_NE(d.find(box)->bounds, (Rect{1200, 1200, 2400, 2000}));
    EXPECT_EQ(docstate().DrawingChanged, 1);
    key(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.find(box)->bounds, (Rect{1200, 1200, 2400, 2000}));
    EXPECT_EQ(d.find(label)->bounds, (Rect{3000, 1500, 3000, 1500}));
}

} // namespace
} // namespace corvalis::test
