// Delete, Cut, Copy and Undo driven by the mouse and keys on the main window's canvas:
// they act on the current selection, Undo stays with its drawing and brings back
// geometry only, and only editing keys mark the drawing changed.
#include "tests/app/AppFixture.h"

#include "app/EditCommands.h"
#include "drawing/Positioning.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

namespace corvalis::test {
namespace {

using canvas::Rect;

class EditSelectionTest : public AppTest {
protected:
    app::DrawArea& shown()
    {
        app::DrawArea& w = window();
        w.show();
        mainCanvas().clear();
        mainCanvas().setPageExtent(4800, 6300);
        mainCanvas().setWorld(0, 0, 4800, 6300);
        w.Canvo->fitPage();
        w.Canvo->createTool = app::SelectTool;
        docstate().DrawingChanged = 0;
        return w;
    }
    // A filled rectangle (picked by its area).
    static int box(int x1, int y1, int x2, int y2)
    {
        const int id = mainCanvas().addObject(canvas::ObjectType::Rectangle, x1, y1, x2, y2);
        mainCanvas().current()->setFillStyle(canvas::FillFilled);
        return id;
    }
    QPoint pixel(const app::DrawArea& w, double x, double y) const
    {
        return w.Canvo->toPixel(QPointF(x, y)).toPoint();
    }
    void click(app::DrawArea& w, double x, double y)
    {
        QTest::mouseClick(w.Canvo->viewport(), Qt::LeftButton, {}, pixel(w, x, y));
    }
    void drag(app::DrawArea& w, QPointF from, QPointF to)
    {
        QWidget* vp = w.Canvo->viewport();
        const QPoint a = pixel(w, from.x(), from.y()), b = pixel(w, to.x(), to.y());
        QTest::mousePress(vp, Qt::LeftButton, {}, a);
        for (int i = 1; i <= 4; ++i) {
            const QPointF p = QPointF(a) + (QPointF(b) - QPointF(a)) * i / 4.0;
            QMouseEvent move(QEvent::MouseMove, p, vp->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &move);
        }
        QTest::mouseRelease(vp, Qt::LeftButton, {}, b);
    }
    void key(app::DrawArea& w, int k, Qt::KeyboardModifiers mods = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(w.Canvo, &press);
    }
    static Rect at(int id) { return mainCanvas().find(id)->bounds; }
    static constexpr Rect Gone{-2000, -2000, -2000, -2000};
};

TEST_F(EditSelectionTest, DeleteCutAndCopyActOnTheCurrentSelection)
{
    app::DrawArea& w = shown();
    const int a = box(1000, 1000, 1600, 1600), b = box(2500, 1000, 3100, 1600);

    // Delete takes the clicked object; Undo brings it back.
    click(w, 1300, 1300);
    key(w, Qt::Key_Delete);
    EXPECT_EQ(at(a), Gone);
    EXPECT_EQ(docstate().DrawingChanged, 1);
    w.runItem("mnuUndo");
    EXPECT_EQ(at(a), (Rect{1000, 1000, 1600, 1600}));

    // Nothing selected: Delete removes nothing and changes nothing.
    click(w, 4000, 5000);
    ASSERT_EQ(mainCanvas().countSelected(), 0);
    docstate().DrawingChanged = 0;
    key(w, Qt::Key_Delete);
    EXPECT_EQ(at(a), (Rect{1000, 1000, 1600, 1600}));
    EXPECT_EQ(at(b), (Rect{2500, 1000, 3100, 1600}));
    EXPECT_EQ(docstate().DrawingChanged, 0);

    // Delete after Paste removes the pasted copy, not the original.
    click(w, 2800, 1300);
    w.runItem("mnuCopy");
    w.runItem("mnuPaste");
    const int copy = mainCanvas().objects().back().id;
    ASSERT_NE(copy, b);
    key(w, Qt::Key_Delete);
    EXPECT_EQ(at(copy), Gone);
    EXPECT_EQ(at(b), (Rect{2500, 1000, 3100, 1600}));

    // Cut and Copy with nothing selected keep the drawing and the clipboard.
    click(w, 4000, 5000);
    const int before = mainCanvas().count();
    w.runItem("mnuCut");
    w.runItem("mnuCopy");
    EXPECT_EQ(at(a), (Rect{1000, 1000, 1600, 1600}));
    EXPECT_EQ(at(b), (Rect{2500, 1000, 3100, 1600}));
    w.runItem("mnuPaste");
    EXPECT_EQ(mainCanvas().count(), before + 1);
    EXPECT_EQ(mainCanvas().objects().back().bounds.width(), 600);
}

TEST_F(EditSelectionTest, UndoBringsBackTheGeometryOfItsOwnDrawingOnly)
{
    app::DrawArea& w = shown();
    const int a = box(1000, 1000, 1600, 1600);
    drag(w, {1300, 1300}, {2300, 1800});
    ASSERT_NE(at(a), (Rect{1000, 1000, 1600, 1600}));
    // The fill changed after the move stays when the move is undone.
    mainCanvas().find(a)->fillColor = 255;
    w.runItem("mnuUndo");
    EXPECT_EQ(at(a), (Rect{1000, 1000, 1600, 1600}));
    EXPECT_EQ(mainCanvas().find(a)->fillColor, 255);

    // Another drawing: the object with the same id is not touched by Undo.
    drag(w, {1300, 1300}, {2300, 1800});
    NewDrawing();
    const int other = box(3000, 3000, 3500, 3200);
    ASSERT_EQ(other, a);
    w.runItem("mnuUndo");
    EXPECT_EQ(at(other), (Rect{3000, 3000, 3500, 3200}));
}

TEST_F(EditSelectionTest, OnlyEditingKeysMarkTheDrawingChanged)
{
    app::DrawArea& w = shown();
    box(1000, 1000, 1600, 1600);
    click(w, 1300, 1300);
    docstate().DrawingChanged = 0;
    key(w, Qt::Key_Shift, Qt::ShiftModifier);
    key(w, Qt::Key_P, Qt::ControlModifier);
    key(w, Qt::Key_Escape);   // no shape of a drawing tool waits for its style
    EXPECT_EQ(docstate().DrawingChanged, 0);
    key(w, Qt::Key_Delete);
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

} // namespace
} // namespace corvalis::test
