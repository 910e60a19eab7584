// Events of the main canvas: block clicks leave dialog requests, node markers, the
// undo snapshot, Delete and Escape, and the mouse-up of the node and symbol tools.
#include "tests/canvasedit/canvasedit_fixture.h"

#include "canvasedit/EditSupport.h"
#include "platform/canvas/Renderer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace corvalis::test {
namespace {

// Marks `id` as the shape the freehand tool of `kind` just drew, with that tool armed.
void drawn(int kind, int id)
{
    constexpr int tools[8] = {0, 9, 8, 2, 3, 4, 10, 12};
    editingstate().FreeToolKind = kind;
    editingstate().ToolShapeId = id;
    setCreateTool(tools[kind]);
}

TEST_F(CanvasEditTest, GroupNamesLeaveTheirRequests)
{
    struct Row {
        const char* group;
        int request;      // -1: unchanged
        int layer = -1;   // CurrentLithLayer expected
        int tab = -1;     // HeaderDataTab expected
    };
    const Row rows[] = {
        {"genlabel", 2},       {"borlabel", 3},       {"logo", 4},          {"client", 5},
        {"gennotes", 6},       {"scale", 7},          {"columns", 8},       {"samppar", 9},
        {"genpar", 10},        {"cuttings", 11},      {"formation", 12},    {"columnlegend", 14},
        {"welldiagram", 15},   {"remarks", 16},       {"wellcon", 17},      {"crosstitle", 18},
        {"crosslegend", 19},   {"crossborings", 20},  {"fenceinfo", 21},    {"soilinfo", 22},
        {"introinfo", 23},     {"grainsize", 25},     {"customheaderlines", 26}, {"graphicssystem", 30},
        {"USCS-graphic12", 13, 12},  {"customheadertext3", 27, -1, 3},
        // The description column's frame and side rule belong to no layer.
        {"USCS-graphic", -1},  {"USCS-graphic0", -1},
        {"Genlabel", -1},      {"genlabelx", -1},     {"", -1},             {"USCS-graphic99999", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.group);
        docstate().FormRequest = 99;
        docstate().CurrentLithLayer = -1;
        docstate().HeaderDataTab = -1;
        rect(100, 100, 200, 200, r.group);
        Canvo_ObjectClick();
        EXPECT_EQ(docstate().FormRequest, r.request == -1 ? 99 : r.request);
        EXPECT_EQ(docstate().CurrentLithLayer, r.layer);
        EXPECT_EQ(docstate().HeaderDataTab, r.tab);
    }
}

TEST_F(CanvasEditTest, MouseClickOnDrawnBlockRequestsItsDialog)
{
    // Hollow frames are hit on their outline, not inside.
    rect(1000, 1000, 2000, 1600, "remarks");
    rect(3000, 3000, 3400, 3400, "crosstitle");
    for (int tool : {0, 11}) {
        Canvo->createTool = tool;
        docstate().FormRequest = 0;
        QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(1500, 1000));
        EXPECT_EQ(docstate().FormRequest, 16) << tool;
        docstate().FormRequest = 0;
        QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(3400, 3200));
        EXPECT_EQ(docstate().FormRequest, 18) << tool;
        docstate().FormRequest = 0;
        QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(1500, 1300));
        EXPECT_EQ(docstate().FormRequest, 0) << tool;
    }
    // An empty spot requests nothing.
    docstate().FormRequest = 0;
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(4500, 500));
    EXPECT_EQ(docstate().FormRequest, 0);
}

TEST_F(CanvasEditTest, AddNodeModeIgnoresClicksAndPlacesMarkers)
{
    std::vector<std::pair<int, int>> placed;
    nodeprocedures().addnodemarkerat = [&](int x, int y) { placed.emplace_back(x, y); };
    const int m = marker(1000, 2000);
    rect(3000, 3000, 3400, 3400, "remarks");
    clickButton(1);
    ASSERT_TRUE(pressed(1));
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(1000, 2000));
    QTest::mouseClick(Canvo->viewport(), Qt::RightButton, {}, pixel(3200, 3200));
    EXPECT_EQ(mainCanvas().find(m)->attribute("nodeselected"), "F");
    EXPECT_EQ(docstate().FormRequest, 0);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[0].first, 1000, 15);
    EXPECT_NEAR(placed[0].second, 2000, 15);
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

TEST_F(CanvasEditTest, NodeListFollowsSelectionOrder)
{
    const int a = marker(1000, 1000), b = marker(2000, 1500), c = marker(3000, 500);
    for (const QPoint p : {pixel(1000, 1000), pixel(2000, 1500), pixel(3000, 500)})
        QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, p);
    const NodeListState& ce = nodelist();
    ASSERT_EQ(ce.NodeTop, 6);
    EXPECT_EQ(mainCanvas().find(b)->fillColor, 255 * 65536);
    EXPECT_EQ(mainCanvas().find(b)->attribute("nodeselected"), "T");
    // Deselecting A takes A's centre out; B and C keep their order.
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(1000, 1000));
    ASSERT_EQ(ce.NodeTop, 4);
    const std::vector<int> stack(ce.NodeStack.begin(), ce.NodeStack.begin() + 4);
    EXPECT_EQ(stack, (std::vector<int>{2000, 1500, 3000, 500}));
    EXPECT_EQ(mainCanvas().find(a)->fillColor, 255);
    EXPECT_EQ(mainCanvas().find(a)->attribute("nodeselected"), "F");
    EXPECT_EQ(mainCanvas().find(c)->attribute("nodeselected"), "T");

    // A selected marker whose centre is no longer listed leaves the list alone.
    nodelist().NodeTop = 0;
    mainCanvas().setCurrent(b);
    Canvo_ObjectClick();
    EXPECT_EQ(ce.NodeTop, 0);
    EXPECT_EQ(mainCanvas().find(b)->attribute("nodeselected"), "F");
}

TEST_F(CanvasEditTest, NodeListNeverOverruns)
{
    nodelist().NodeTop = 500;   // 250 centres already
    const int m = marker(1000, 1000);
    Canvo_ObjectClick();
    EXPECT_EQ(nodelist().NodeTop, 500);
    EXPECT_EQ(mainCanvas().find(m)->attribute("nodeselected"), "F");
}

TEST_F(CanvasEditTest, SnapshotAndDeleteAndChangeCodes)
{
    canvas::Drawing& d = mainCanvas();
    const int a = rect(100, 100, 200, 200), b = rect(300, 300, 400, 400);
    const int c = rect(500, 500, 600, 600);
    for (int id : {a, b}) {
        d.setCurrent(id);
        d.setSelected(true);
    }
    Canvo_ObjectChanged(1);
    const canvas::UndoSnapshot& undo = d.undo;
    EXPECT_EQ(undo.UndoCount(), 2);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // A change beginning with nothing selected keeps the snapshot, but Delete acts on
    // the selection: with nothing selected it removes nothing and changes nothing.
    d.deselectAll();
    Canvo_ObjectChanged(1);
    EXPECT_EQ(undo.UndoCount(), 2);
    docstate().DrawingChanged = 0;
    QTest::keyClick(Canvo, Qt::Key_Delete);
    EXPECT_EQ(d.find(a)->bounds, (canvas::Rect{100, 100, 200, 200}));
    EXPECT_EQ(d.find(b)->attribute("Change"), "");
    EXPECT_EQ(docstate().DrawingChanged, 0);
    EXPECT_NE(undo.UndoKind, 1);

    // Delete removes what is selected now.
    d.setCurrent(c);
    d.setSelected(true);
    QTest::keyClick(Canvo, Qt::Key_Delete);
    EXPECT_EQ(d.find(c)->bounds, (canvas::Rect{-2000, -2000, -2000, -2000}));
    EXPECT_EQ(d.find(c)->attribute("Change"), "T");
    EXPECT_EQ(d.find(a)->bounds, (canvas::Rect{100, 100, 200, 200}));
    EXPECT_EQ(undo.UndoKind, 1);
    EXPECT_EQ(docstate().DrawingChanged, 1);
    // What is gone is no longer selected: a second Delete records nothing anew, and
    // Undo brings the object back where it was.
    EXPECT_FALSE(d.find(c)->selected);
    QTest::keyClick(Canvo, Qt::Key_Delete);
    ASSERT_TRUE(undoRecorded(d));
    EXPECT_EQ(d.find(c)->bounds, (canvas::Rect{500, 500, 600, 600}));
    EXPECT_EQ(d.find(c)->attribute("Change"), "");
    // An object removed before and selected again is left out of the next Delete.
    d.setCurrent(c);
    QTest::keyClick(Canvo, Qt::Key_Delete);   // nothing selected
    EXPECT_EQ(d.find(c)->bounds, (canvas::Rect{500, 500, 600, 600}));
    d.setSelected(true);
    QTest::keyClick(Canvo, Qt::Key_Delete);
    d.setCurrent(c);
    d.setSelected(true);
    d.setCurrent(a);
    d.setSelected(true);
    QTest::keyClick(Canvo, Qt::Key_Delete);
    ASSERT_TRUE(undoRecorded(d));
    EXPECT_EQ(d.find(a)->bounds, (canvas::Rect{100, 100, 200, 200}));
    EXPECT_EQ(d.find(c)->bounds, (canvas::Rect{-2000, -2000, -2000, -2000}));

    Canvo_ObjectChanged(6);
    EXPECT_EQ(undo.UndoKind, 2);
    docstate().DrawingChanged = 0;
    zoomPending = true;   // the rubber band of a zoom window is no change
    Canvo_ObjectChanged(3);
    EXPECT_EQ(undo.UndoKind, 1);
    EXPECT_EQ(docstate().DrawingChanged, 0);
    zoomPending = false;
    Canvo_ObjectChanged(4);
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

TEST_F(CanvasEditTest, LargeSelectionWarnsOnceAndRecords1000)
{
    canvas::Drawing& d = mainCanvas();
    for (int i = 0; i < 1500; ++i) {
        rect(i, 0, i + 10, 10);
        d.setSelected(true);
    }
    Canvo_ObjectChanged(1);
    EXPECT_EQ(mainCanvas().undo.UndoCount(), 1000);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].rfind("The number of selected objects is greater than 1000.", 0), 0u);
}

TEST_F(CanvasEditTest, SelectToolDragMovesAndCanBeUndone)
{
    canvas::Drawing& d = mainCanvas();
    const int a = rect(1000, 1000, 1600, 1600);
    d.current()->setFillStyle(canvas::FillFilled);   // picked by its area
    Canvo->createTool = 11;
    const QPoint from = pixel(1300, 1300);
    const QPoint to = from + QPoint(40, 30);
    QTest::mousePress(Canvo->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent moveEvent(QEvent::MouseMove, QPointF(to), Canvo->viewport()->mapToGlobal(QPointF(to)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Canvo->viewport(), &moveEvent);
    QTest::mouseRelease(Canvo->viewport(), Qt::LeftButton, {}, to);
    const canvas::Rect moved = d.find(a)->bounds;
    EXPECT_GT(moved.x1, 1200);
    EXPECT_GT(moved.y1, 1100);
    EXPECT_EQ(mainCanvas().undo.UndoCount(), 1);
    EXPECT_EQ(mainCanvas().undo.UndoKind, 1);
    EXPECT_EQ(docstate().DrawingChanged, 1);
    ASSERT_TRUE(undoRecorded(d));
    EXPECT_EQ(d.find(a)->bounds, (canvas::Rect{1000, 1000, 1600, 1600}));
}

// A press that only selects, and a drag that never leaves the click's reach, change
// nothing: the undo record of the Delete before them stays, and so does the mark.
TEST_F(CanvasEditTest, SelectingRecordsNothingForUndo)
{
    canvas::Drawing& d = mainCanvas();
    const int gone = rect(1000, 1000, 1600, 1600);
    d.current()->setFillStyle(canvas::FillFilled);
    const int other = rect(2500, 2500, 3100, 3100);
    d.current()->setFillStyle(canvas::FillFilled);
    Canvo->createTool = SelectTool;
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(1300, 1300));
    ASSERT_TRUE(d.find(gone)->selected);
    QTest::keyClick(Canvo, Qt::Key_Delete);
    docstate().DrawingChanged = 0;

    const QPoint at = pixel(2800, 2800);
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(Canvo->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent nudge(QEvent::MouseMove, QPointF(at + QPoint(2, 2)), Canvo->viewport()->mapToGlobal(QPointF(at + QPoint(2, 2))),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Canvo->viewport(), &nudge);
    QTest::mouseRelease(Canvo->viewport(), Qt::LeftButton, {}, at + QPoint(2, 2));
    EXPECT_TRUE(d.find(other)->selected);
    EXPECT_EQ(d.find(other)->bounds, (canvas::Rect{2500, 2500, 3100, 3100}));
    ASSERT_EQ(d.undo.UndoCount(), 1);
    EXPECT_EQ(d.undo.records[0].id, gone);
    EXPECT_EQ(docstate().DrawingChanged, 0);
    ASSERT_TRUE(undoRecorded(d));
    EXPECT_EQ(d.find(gone)->bounds, (canvas::Rect{1000, 1000, 1600, 1600}));
}

TEST_F(CanvasEditTest, EscapeStylesTheShapeJustDrawn)
{
    canvas::Drawing& d = mainCanvas();
    CanvasEditingState& st = editingstate();
    FillState& fs = fillstate();
    fs.ToolFillColor = 255;

    // A polygon with the palette's pattern: "Fill" names the print pattern, whatever
    // fill the drawing commands used last.
    bitmap("SAND.bmp", Qt::white);
    fs.ToolFill = "SAND_sc.bmp";
    fs.CurrentFill = "GW_sc.bmp";
    fs.CurrentFillColor = 65280;
    drawn(1, rect(100, 100, 300, 300));
    Canvo_KeyDown(KeyEscape, 0);
    EXPECT_EQ(d.current()->attribute("Fill"), "SAND.bmp");
    EXPECT_EQ(d.current()->attribute("Color"), "255");
    EXPECT_EQ(d.current()->fillStyle, canvas::FillPattern);
    EXPECT_EQ(d.current()->lineWidth, 4);
    // Its picture is the palette's pattern in the palette's colour (a white pattern
    // over red), not what the drawing commands left in Temp.bmp.
    EXPECT_EQ(canvas::decodePicture(d.current()->fillPicture).pixel(1, 1) & 0xFFFFFF, 0xFF0000u);

    // Empty current fill: solid colour and an empty "Fill".
    fs.ToolFill.clear();
    drawn(1, rect(400, 100, 600, 300));
    d.current()->setAttribute("Fill", "old.bmp");
    Canvo_KeyDown(KeyEscape, 0);
    EXPECT_EQ(d.current()->attribute("Fill"), "");
    EXPECT_EQ(d.current()->fillStyle, canvas::FillFilled);
    EXPECT_EQ(d.current()->fillColor, 255);

    // Text: 5 points leaves the height, 12 points gives -100 units.
    const int text = d.addObject(canvas::ObjectType::Text, 100, 1000, 100, 1000);
    const double before = d.current()->textHeight;
    st.ToolTextSize = 5;
    drawn(6, text);
    Canvo_KeyDown(KeyEscape, 0);
    EXPECT_EQ(d.current()->textHeight, before);
    st.ToolTextSize = 12;
    drawn(6, text);
    Canvo_KeyDown(KeyEscape, 0);
    EXPECT_DOUBLE_EQ(d.current()->textHeight, -100);

    // Polyline: the palette's line colour, stacked behind the shapes stacked before it.
    fs.ToolLineColor = 65280;
    fs.CurrentLineColor = 255;
    plotstate().FillStackCount = 0;
    const int line = rect(0, 0, 50, 50);
    drawn(2, line);
    Canvo_KeyDown(KeyEscape, 0);
    EXPECT_EQ(d.find(line)->lineColor, 65280);
    EXPECT_EQ(d.objects().front().id, line);
    EXPECT_EQ(plotstate().FillStackCount, 1);
    const int second = rect(0, 0, 60, 60);
    drawn(2, second);
    Canvo_KeyDown(KeyEscape, 0);
    EXPECT_EQ(d.objects()[0].id, line);
    EXPECT_EQ(d.objects()[1].id, second);
}

TEST_F(CanvasEditTest, EscapeLeavesAloneWhatTheArmedToolDidNotDraw)
{
    canvas::Drawing& d = mainCanvas();
    FillState& fs = fillstate();
    fs.ToolFill.clear();
    fs.ToolFillColor = 255;
    fs.ToolLineColor = 255;
    const QPoint from = pixel(1000, 1000), to = pixel(1800, 1500);

    // An ellipse drawn with its tool takes the palette's line colour as it is made;
    // then an abandoned polyline (one click, Escape) in another line colour: the
    // ellipse keeps its own.
    clickButton(15);
    ASSERT_EQ(Canvo->createTool, 4);
    QTest::mousePress(Canvo->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent moveEvent(QEvent::MouseMove, QPointF(to), Canvo->viewport()->mapToGlobal(QPointF(to)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Canvo->viewport(), &moveEvent);
    QTest::mouseRelease(Canvo->viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(d.count(), 1);
    const int ellipse = d.objects()[0].id;
    EXPECT_EQ(d.find(ellipse)->lineColor, 255);
    fs.ToolLineColor = 65280;
    clickButton(12);
    ASSERT_EQ(Canvo->createTool, 8);
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(3000, 3000));
    QTest::keyClick(Canvo, Qt::Key_Escape);
    EXPECT_EQ(d.count(), 1);
    EXPECT_EQ(d.find(ellipse)->lineColor, 255);
    EXPECT_EQ(d.objects()[0].id, ellipse);

    // The remarks box picked with the select tool keeps its fill when Escape follows
    // the polygon tool.
    const int remarks = d.addObject(canvas::ObjectType::Rectangle, 2000, 4000, 3000, 4600);
    d.setAttribute("groupname", "remarks");
    clickButton(11);
    ASSERT_EQ(editingstate().FreeToolKind, 1);
    clickButton(3);
    QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, pixel(2000, 4300));
    ASSERT_TRUE(d.find(remarks)->selected);
    docstate().DrawingChanged = 0;
    QTest::keyClick(Canvo, Qt::Key_Escape);
    EXPECT_EQ(d.find(remarks)->fillStyle, canvas::FillHollow);
    EXPECT_EQ(d.find(remarks)->attribute("Color"), "");
    EXPECT_EQ(docstate().DrawingChanged, 0);

    // A polygon the tool itself draws does take the fill, as Escape ends it.
    clickButton(11);
    for (const QPoint p : {pixel(500, 2000), pixel(900, 2000), pixel(700, 2400)})
        QTest::mouseClick(Canvo->viewport(), Qt::LeftButton, {}, p);
    QTest::keyClick(Canvo, Qt::Key_Escape);
    const canvas::Object& polygon = d.objects().back().type == canvas::ObjectType::Polygon ? d.objects().back()
                                                                                          : d.objects().front();
    ASSERT_EQ(polygon.type, canvas::ObjectType::Polygon);
    EXPECT_EQ(polygon.fillStyle, canvas::FillFilled);
    EXPECT_EQ(polygon.fillColor, 255);
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

TEST_F(CanvasEditTest, SymbolPlacement)
{
    canvas::Drawing& d = mainCanvas();
    CanvasEditingState& st = editingstate();
    // No symbol file: the frame goes and the message is shown.
    st.FreeToolKind = 7;
    buttons[16]->setChecked(true);
    st.ImageFrameId = rect(100, 100, 500, 400);
    Canvo_MouseUp(LeftButton, 0, 500, 400);
    EXPECT_EQ(d.count(), 0);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "Please select a Symbol File before attempting to place a symbol.");

    bitmap("symbol.bmp", Qt::red);
    st.SymbolFile = fills + "symbol.bmp";
    st.ImageFrameId = rect(100, 100, 500, 400);
    Canvo_MouseUp(LeftButton, 0, 500, 400);
    ASSERT_EQ(d.count(), 1);
    const canvas::Object& pic = d.objects()[0];
    EXPECT_EQ(pic.type, canvas::ObjectType::Picture);
    EXPECT_EQ(pic.bounds, (canvas::Rect{100, 100, 500, 400}));
    EXPECT_FALSE(pic.picture.empty());
    EXPECT_EQ(pic.pictureBackMode, 0);
    EXPECT_FALSE(pic.selected);

    // A mouse-up without a frame just drawn touches nothing.
    Canvo_MouseUp(LeftButton, 0, 500, 400);
    EXPECT_EQ(d.count(), 1);
}

} // namespace
} // namespace corvalis::test

namespace corvalis::test {
namespace {

TEST_F(CanvasEditTest, HandlersOutliveTheWindow)
{
    host.reset();
    const int m = marker(1000, 1000);
    Canvo_ObjectClick();
    EXPECT_EQ(mainCanvas().find(m)->attribute("nodeselected"), "T");
    Toolbar1_ButtonClick("Free Line");
    Toolbar1_ButtonClick("ShowHide Nodes");
    EXPECT_EQ(createTool(), 0);
    EXPECT_FALSE(toolbarPressed(12));
    Canvo_MouseUp(LeftButton, 0, 10, 10);
}

} // namespace
} // namespace corvalis::test
