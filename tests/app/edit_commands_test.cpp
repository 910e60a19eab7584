// The Edit menu on a small drawing: Undo, Cut, Copy, Paste, Group, UnGroup, z-order.
#include "tests/app/AppFixture.h"
#include "canvasedit/NodeList.h"

#include "app/EditCommands.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "canvasedit/EditSupport.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"

#include <QToolButton>

namespace corvalis::test {
namespace {

using canvas::ObjectType;
using canvas::Rect;

// Fixture on top of AppTest that builds a small drawing on the main canvas, selects objects in it
// and reads back their bounds and order, so each Edit menu command can be checked by what it
// leaves on the canvas.
class EditCommandsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Both resets come after the base setup, so each test starts from the edit and node-list
        // state they give, not from what an earlier test left behind.
        resetCanvasEditState();
        resetNodeList();
    }

    // Three rectangles and a text; returns their ids.
    std::vector<int> smallDrawing()
    {
        auto& d = mainCanvas();
        d.clear();
        std::vector<int> ids;
        // The ids come back in creation order: ids[0] rectangle, ids[1] ellipse, ids[2] rectangle,
        // ids[3] text; the tests below index them this way.
        ids.push_back(d.addObject(ObjectType::Rectangle, 1000, 1000, 1200, 1100));
        ids.push_back(d.addObject(ObjectType::Ellipse, 1500, 1000, 1700, 1300));
        ids.push_back(d.addObject(ObjectType::Rectangle, 2000, 2000, 2400, 2100));
        ids.push_back(d.addObject(ObjectType::Text, 500, 3000, 900, 3100));
        // The text object was added last, so it is the current object here and takes the string
        // and the height of -100 that Undo is later expected to restore.
        d.current()->text = "label";
        d.current()->setTextHeight(-100);
        d.deselectAll();
        return ids;
    }
    // Selects the objects and takes the snapshot, as the start of a change does.
    static void select(std::initializer_list<int> ids)
    {
        auto& d = mainCanvas();
        // Clearing first leaves exactly the listed ids selected; each one is made current, and
        // setSelected then marks it.
        d.deselectAll();
        for (int id : ids) {
            d.setCurrent(id);
            d.setSelected(true);
        }
        // Undo later restores geometry from this snapshot, so a test has to select before it
        // changes anything.
        snapshotSelection(d);
    }
    static std::vector<int> order()
    {
        std::vector<int> ids;
        // Objects are listed in canvas order, which the z-order test compares against the ids it
        // expects.
        for (const auto& o : mainCanvas().objects())
            ids.push_back(o.id);
        return ids;
    }
    static const canvas::Object& obj(int id) { return *mainCanvas().find(id); }
    // Runs a menu command by its item name, as choosing it from the window's menu would.
    void run(app::DrawArea& w, const char* item) { w.runItem(QString::fromLatin1(item)); }
};

TEST_F(EditCommandsTest, CutThenUndoBringsTheObjectsBackInPlace)
{
    app::DrawArea& w = window();
    const auto ids = smallDrawing();
    // Cut and Copy only act under the select tool, as the tool test further down shows.
    w.Canvo->createTool = app::SelectTool;
    select({ids[0], ids[1], ids[3]});
    run(w, "mnuCut");
    for (int id : {ids[0], ids[1], ids[3]}) {
        // Cut moves each selected object to the corner (-2000, -2000) and marks it Change = T;
        // nothing is removed from the list.
        EXPECT_EQ(obj(id).bounds, (Rect{-2000, -2000, -2000, -2000}));
        EXPECT_EQ(obj(id).attribute("Change"), "T");
    }
    EXPECT_EQ(obj(ids[2]).bounds, (Rect{2000, 2000, 2400, 2100}));
    EXPECT_EQ(mainCanvas().undo.UndoKind, 1);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // The text lost its height meanwhile; Undo puts bounds and height back, twice alike.
    mainCanvas().find(ids[3])->setTextHeight(-300);
    // A second Undo gives the same result, and the three snapshot records stay in place after each
    // one.
    for (int n = 0; n < 2; ++n) {
        run(w, "mnuUndo");
        EXPECT_EQ(obj(ids[0]).bounds, (Rect{1000, 1000, 1200, 1100}));
        EXPECT_EQ(obj(ids[1]).bounds, (Rect{1500, 1000, 1700, 1300}));
        EXPECT_EQ(obj(ids[3]).bounds, (Rect{500, 3000, 900, 3100}));
        EXPECT_EQ(obj(ids[3]).textHeight, -100);
        for (int id : ids)
            EXPECT_EQ(obj(id).attribute("Change"), "");
        EXPECT_EQ(mainCanvas().undo.UndoCount(), 3);
    }
    // The clipboard still holds the three.
    const int before = mainCanvas().count();
    run(w, "mnuPaste");
    // The clipboard holds three objects, so Paste adds a single group: the count goes up by one.
    EXPECT_EQ(mainCanvas().count(), before + 1); // pasted and grouped
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(EditCommandsTest, UndoDoesNothingWithoutAnUndoableChange)
{
    app::DrawArea& w = window();
    const auto ids = smallDrawing();
    select({ids[0]});
    mainCanvas().find(ids[0])->moveBy(50, 50);
    const Rect moved = obj(ids[0]).bounds;
    // With UndoKind 2, Undo leaves the moved bounds alone; with kind 1 but no records it also does
    // nothing and never marks the drawing changed.
    mainCanvas().undo.UndoKind = 2;
    run(w, "mnuUndo");
    EXPECT_EQ(obj(ids[0]).bounds, moved);
    mainCanvas().undo.UndoKind = 1;
    mainCanvas().undo.records.clear();
    run(w, "mnuUndo");
    EXPECT_EQ(obj(ids[0]).bounds, moved);
    EXPECT_EQ(docstate().DrawingChanged, 0);
    // A recorded object deleted since is passed over.
    select({ids[0], ids[1]});
    mainCanvas().setCurrent(ids[1]);
    mainCanvas().deleteCurrent();
    mainCanvas().find(ids[0])->moveBy(10, 10);
    run(w, "mnuUndo");
    EXPECT_EQ(obj(ids[0]).bounds, moved);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(EditCommandsTest, CutAndCopyActOnlyWithTheSelectTool)
{
    app::DrawArea& w = window();
    const auto ids = smallDrawing();
    select({ids[0]});
    // None of these tool values is the select tool, so neither command touches the drawing, the
    // clipboard or the undo kind.
    for (int tool : {0, 2, 9}) {
        w.Canvo->createTool = tool;
        run(w, "mnuCut");
        run(w, "mnuCopy");
    }
    EXPECT_EQ(obj(ids[0]).bounds, (Rect{1000, 1000, 1200, 1100}));
    EXPECT_TRUE(mainCanvas().clipboardEmpty());
    EXPECT_EQ(mainCanvas().undo.UndoKind, 0);
    w.Canvo->createTool = app::SelectTool;
    run(w, "mnuCopy");
    EXPECT_FALSE(mainCanvas().clipboardEmpty());
    EXPECT_EQ(obj(ids[0]).bounds, (Rect{1000, 1000, 1200, 1100}));
}

TEST_F(EditCommandsTest, PasteWithNoToolTurnsSelectOnGroupsAndPlacesAtOneHundred)
{
    app::DrawArea& w = window();
    const auto ids = smallDrawing();
    w.Canvo->createTool = app::SelectTool;
    select({ids[1], ids[2]});
    run(w, "mnuCopy");
    w.Canvo->createTool = app::NoTool;
    // Button 1 is checked beforehand so the test can see Paste switch the toolbar over to button 3
    // along with the select tool.
    w.toolbarButton(1)->setChecked(true);
    run(w, "mnuPaste");
    EXPECT_EQ(w.Canvo->createTool, app::SelectTool);
    EXPECT_TRUE(w.toolbarButton(3)->isChecked());
    EXPECT_FALSE(w.toolbarButton(1)->isChecked());
    auto& d = mainCanvas();
    ASSERT_EQ(d.count(), 5);
    const canvas::Object& group = d.objects().back();
    EXPECT_EQ(group.type, ObjectType::Group);
    EXPECT_EQ(group.children.size(), 2u);
    // The ellipse (1500,1000)-(1700,1300) and the rectangle (2000,2000)-(2400,2100) span 900 by
    // 1100. Moved so its corner is at (100,100), the group becomes (100,100)-(1000,1200).
    EXPECT_EQ(group.bounds, (Rect{100, 100, 1000, 1200}));
    EXPECT_TRUE(group.selected);

    // One pasted object: not grouped, its corner at (100, 100).
    select({ids[3]});
    run(w, "mnuCopy");
    run(w, "mnuPaste");
    EXPECT_EQ(d.objects().back().type, ObjectType::Text);
    // The text's 400 by 100 bounds, moved so the corner is at (100,100), give (100,100)-(500,200).
    EXPECT_EQ(d.objects().back().bounds, (Rect{100, 100, 500, 200}));
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

TEST_F(EditCommandsTest, NodeSetCopiesAndPastesTwice)
{
    app::DrawArea& w = window();
    auto& d = mainCanvas();
    d.clear();
    std::vector<int> markers;
    for (int i = 0; i < 4; ++i) {
        markers.push_back(d.addObject(ObjectType::Ellipse, 100 * i, 0, 100 * i + 48, 48));
        // setAttribute acts on the current object, which is the marker just added; the first three
        // are node-selected and the fourth is not.
        d.setAttribute("nodeselected", i < 3 ? "T" : "F");
    }
    d.setCurrent(markers[3]);
    // The stale Copied = T on the unselected marker must be cleared by Copy, as the check on it
    // below expects.
    d.setAttribute("Copied", "T"); // left from an earlier copy
    NodeListState& st = nodelist();
    st.NodeTop = 6;
    for (int i = 0; i < 6; ++i)
        st.NodeStack[i] = 10 + i;
    // With no tool active, Copy and Paste work on the node list instead of on objects.
    w.Canvo->createTool = app::NoTool;
    run(w, "mnuCopy");
    EXPECT_EQ(st.CopiedNodeCount, 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(obj(markers[i]).attribute("Copied"), i < 3 ? "T" : "") << i;

    // The nodes tools used the list meanwhile: deselected and emptied.
    st.NodeTop = 0;
    for (int id : markers) {
        d.setCurrent(id);
        d.setAttribute("nodeselected", "F");
        d.current()->fillColor = 255;
    }
    run(w, "mnuPaste");
    run(w, "mnuPaste");
    EXPECT_EQ(w.Canvo->createTool, app::NoTool);
    // Each Paste appends the six copied entries, so NodeTop goes from 0 to 12 and the stack holds
    // 10..15 twice.
    EXPECT_EQ(st.NodeTop, 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(st.NodeStack[i], 10 + i % 6) << i;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(obj(markers[i]).attribute("nodeselected"), i < 3 ? "T" : "F") << i;
        // Paste selects again only the markers that were copied and gives them NodeSelectedColor;
        // the fourth keeps fill 255.
        EXPECT_EQ(obj(markers[i]).fillColor, i < 3 ? NodeSelectedColor : 255) << i;
    }
    EXPECT_EQ(st.CopiedNodeCount, 6);
}

TEST_F(EditCommandsTest, NodeListsNeverOverrun)
{
    app::DrawArea& w = window();
    auto& d = mainCanvas();
    d.clear();
    NodeListState& st = nodelist();
    w.Canvo->createTool = app::NoTool;
    st.CopiedNodeCount = 4;
    st.CopiedNodes[0] = 1;
    // Adding four copied nodes at 500 would run past the list, so Paste refuses: NodeTop stays and
    // the one message is shown.
    st.NodeTop = 500; // a paste would pass the last entry
    run(w, "mnuPaste");
    EXPECT_EQ(st.NodeTop, 500);
    EXPECT_EQ(ui->messages,
              (std::vector<std::string>{"The node list is full.  Please use or deselect some nodes before pasting."}));

    st.NodeTop = 102; // more than the copy buffer holds
    run(w, "mnuCopy");
    // At 102 Copy refuses and the copy buffer keeps its earlier count of 4; at 100 it copies all
    // entries.
    EXPECT_EQ(st.CopiedNodeCount, 4);
    EXPECT_EQ(ui->messages.back(), "Please select no more than 50 nodes to copy.");
    st.NodeTop = 100;
    run(w, "mnuCopy");
    EXPECT_EQ(st.CopiedNodeCount, 100);
}

TEST_F(EditCommandsTest, GroupTakesANewSnapshotAndUnGroupClearsIt)
{
    app::DrawArea& w = window();
    const auto ids = smallDrawing();
    auto& d = mainCanvas();

    // Nothing selected: nothing happens; one selected: the message, snapshot kept.
    run(w, "mnuGroup");
    select({ids[0]});
    // UndoKind is set to 2 to show that refusing a one-object group leaves the snapshot of that
    // single object untouched.
    d.undo.UndoKind = 2;
    run(w, "mnuGroup");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{"Please select more than 1 object to group."}));
    EXPECT_EQ(d.undo.UndoCount(), 1);
    EXPECT_EQ(d.count(), 4);

    select({ids[0], ids[2]});
    run(w, "mnuGroup");
    // Grouping two of the four objects leaves three: two unselected objects plus the new group.
    ASSERT_EQ(d.count(), 3);
    const canvas::Object& group = d.objects()[1]; // where the frontmost of the two was
    EXPECT_EQ(group.type, ObjectType::Group);
    ASSERT_EQ(d.undo.UndoCount(), 1);
    EXPECT_EQ(d.undo.records[0].id, group.id);
    // The snapshot is replaced by one record for the group, holding the union of
    // (1000,1000)-(1200,1100) and (2000,2000)-(2400,2100).
    EXPECT_EQ(d.undo.records[0].bounds, (canvas::Rect{1000, 1000, 2400, 2100}));
    EXPECT_EQ(d.undo.UndoKind, 2);

    // UnGroup puts the two objects back and empties the undo records; it adds no message, so the
    // list still holds only the earlier one.
    run(w, "mnuUnGroup");
    EXPECT_EQ(d.count(), 4);
    EXPECT_EQ(d.undo.UndoCount(), 0);
    EXPECT_EQ(ui->messages.size(), 1u);
}

TEST_F(EditCommandsTest, ZOrderCommandsMoveTheSelection)
{
    struct Case {
        const char* item;
        std::vector<int> expected; // positions of the original ids 0..3
    };
    // The drawing starts in order 0,1,2,3 with ids[1] selected: one step up swaps it with 2, one
    // step back swaps it with 0, and front or back moves it to the end or the start.
    const Case cases[] = {{"mnuMoveUp1", {0, 2, 1, 3}},
                          {"mnuMoveBack1", {1, 0, 2, 3}},
                          {"mnuMovetoFront", {0, 2, 3, 1}},
                          {"mnuMovetoBack", {1, 0, 2, 3}}};
    app::DrawArea& w = window();
    for (const Case& c : cases) {
        // The drawing is rebuilt for every case, so each command starts from the original order.
        const auto ids = smallDrawing();
        // Nothing selected: nothing moves.
        run(w, c.item);
        EXPECT_EQ(order(), ids) << c.item;
        select({ids[1]});
        run(w, c.item);
        std::vector<int> expected;
        for (int i : c.expected)
            expected.push_back(ids[i]);
        EXPECT_EQ(order(), expected) << c.item;
    }
}

TEST_F(EditCommandsTest, SelectTogglesTheToolAndLeavesNothingSelected)
{
    app::DrawArea& w = window();
    const auto ids = smallDrawing();
    select({ids[0]});
    w.toolbarButton(13)->setChecked(true);
    // The first Select turns the select tool on, moves the check from button 13 to button 3 and
    // clears the selection; the second Select turns the tool off again.
    run(w, "mnuSelect");
    EXPECT_EQ(w.Canvo->createTool, app::SelectTool);
    EXPECT_TRUE(w.toolbarButton(3)->isChecked());
    EXPECT_FALSE(w.toolbarButton(13)->isChecked());
    EXPECT_EQ(mainCanvas().countSelected(), 0);
    run(w, "mnuSelect");
    EXPECT_EQ(w.Canvo->createTool, app::NoTool);
    EXPECT_FALSE(w.toolbarButton(3)->isChecked());
}

TEST(EditSupportTest, DeleteActsOnTheSelectionAndUndoBringsBackAThousand)
{
    // A bare Drawing with no window, so only the edit-support functions are exercised.
    canvas::Drawing d;
    for (int i = 0; i < 1500; ++i) {
        d.addObject(ObjectType::Rectangle, i, i, i + 10, i + 10);
        d.setSelected(true);
    }
    // The function reports all 1500 selected objects but keeps records for only UndoLimit of them,
    // counting up from id 1.
    EXPECT_EQ(snapshotSelection(d), 1500);
    EXPECT_EQ(d.undo.UndoCount(), UndoLimit);
    EXPECT_EQ(d.undo.records.back().id, UndoLimit);
    // Nothing selected: the snapshot stays and Delete removes nothing.
    d.deselectAll();
    // An empty selection returns 0 and keeps the earlier snapshot; Delete then returns false and
    // object 1 stays at x1 = 0.
    EXPECT_EQ(snapshotSelection(d), 0);
    EXPECT_EQ(d.undo.UndoCount(), UndoLimit);
    EXPECT_FALSE(softDeleteSelection(d));
    EXPECT_EQ(d.find(1)->bounds.x1, 0);
    EXPECT_NE(d.undo.UndoKind, 1);
    // Everything selected goes; the first thousand can come back.
    for (bool on = d.walkFirst(); on; on = d.walkNext())
        d.setSelected(true);
    EXPECT_TRUE(softDeleteSelection(d));
    EXPECT_EQ(d.find(1000)->bounds.x1, SoftDeletedAt);
    EXPECT_EQ(d.find(1001)->bounds.x1, SoftDeletedAt);
    EXPECT_TRUE(undoRecorded(d));
    // Object 1000 was created with i = 999, so Undo restores (999,999)-(1009,1009); object 1001
    // has no record and stays soft-deleted.
    EXPECT_EQ(d.find(1000)->bounds, (Rect{999, 999, 1009, 1009}));
    EXPECT_EQ(d.find(1000)->attribute("Change"), "");
    // A cleared drawing has nothing to undo, whatever ids its new objects get.
    d.clear();
    d.addObject(ObjectType::Rectangle, 5, 5, 50, 50);
    EXPECT_FALSE(undoRecorded(d));
    EXPECT_EQ(d.find(1)->bounds, (Rect{5, 5, 50, 50}));
}

} // namespace
} // namespace corvalis::test
