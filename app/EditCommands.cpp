/*
 * Edit menu commands that act on the main canvas's drawing. All but Select run through guarded,
 * which sets DrawingChanged to 1 when a command returns true, shows errors in a message box and
 * refreshes the canvas afterwards. Cut, Copy and Paste choose their action by the canvas's
 * createTool: with SelectTool they work on the selected objects, with NoTool on the node list's
 * nodes. registerEditCommands binds each command to its menu name and adds a Delete shortcut for
 * the whole window.
 */
#include "app/EditCommands.h"
#include "canvasedit/NodeList.h"

#include "app/DrawArea.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/kormain/CanvasHousekeeping.h"
#include "canvasedit/CanvasEvents.h"
#include "canvasedit/EditSupport.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"
#include "base/Ui.h"

#include <QShortcut>
#include <QToolButton>

#include <exception>

namespace corvalis::app {

namespace {

// Runs a command under its error handler; the canvas shows the result afterwards.
// A command that changed the drawing marks it changed, so that leaving asks to save.
template <typename Fn>
void guarded(DrawArea& window, const char* procedure, Fn&& fn)
{
    try {
        // A false return leaves DrawingChanged as it was; it never clears an earlier change.
        if (fn())
            docstate().DrawingChanged = 1;
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), procedure));
    } catch (const std::exception&) {
        // Any other standard exception is reported as ErrInvalidCall under the same procedure
        // name.
        ui::msgbox(errorMessage(ErrInvalidCall, procedure));
    }
    // The refresh runs on success and after either error.
    window.Canvo->refresh();
}

int tool(const DrawArea& window) { return window.Canvo->createTool; }

} // namespace

void mnuUndo_Click(DrawArea& window)
{
    guarded(window, "mnuUndo", [] { return undoRecorded(mainCanvas()); });
}

void mnuCut_Click(DrawArea& window)
{
    guarded(window, "mnuCut", [&window] {
        canvas::Drawing& d = mainCanvas();
        // With nothing selected the clipboard and the drawing stay as they are.
        if (tool(window) != SelectTool || d.countSelected() == 0)
            return false;
        // The copy comes first so that the clipboard holds the objects the soft delete then
        // removes; that delete's result decides whether the drawing counts as changed.
        d.copySelection();
        return softDeleteSelection(d);
    });
}

void mnuCopy_Click(DrawArea& window)
{
    guarded(window, "mnuCopy", [&window] {
        canvas::Drawing& d = mainCanvas();
        if (tool(window) == SelectTool) {
            if (d.countSelected() > 0)
                d.copySelection();
            // Copying never changes the drawing, so every branch returns false.
            return false;
        }
        // With no tool and nodes in the node list, a false result from copyNodeSet is reported as
        // the 50-node limit.
        if (tool(window) == NoTool && nodelist().NodeTop > 0 && !copyNodeSet(d))
            ui::msgbox("Please select no more than 50 nodes to copy.");
        return false;
    });
}

void mnuPaste_Click(DrawArea& window)
{
    guarded(window, "mnuPaste", [&window] {
        canvas::Drawing& d = mainCanvas();
        // The Tools menu's Select command, whichever module plugged it in.
        if (tool(window) == NoTool && nodelist().CopiedNodeCount == 0)
            window.runItem(QStringLiteral("mnuSelect"));
        if (tool(window) == SelectTool) {
            if (d.clipboardEmpty())
                return false;
            d.pasteClipboard();
            if (d.countSelected() > 1)
                d.groupSelection();
            const canvas::Rect r = d.bounds();
            // Moves by the offset that brings the corner x1, y1 of d.bounds() to 100, 100: with x1
            // = 250 and y1 = 40 the move is -150, +60.
            d.moveSelection(100 - r.x1, 100 - r.y1);
            return true;
        }
        if (tool(window) == NoTool && nodelist().CopiedNodeCount > 0) {
            if (!pasteNodeSet(d)) {
                ui::msgbox("The node list is full.  Please use or deselect some nodes before pasting.");
                return false;
            }
            return true;
        }
        return false;
    });
}

void mnuGroup_Click(DrawArea& window)
{
    guarded(window, "mnuGroup", [] {
        canvas::Drawing& d = mainCanvas();
        if (d.countSelected() == 0)
            return false;
        // A result of 0 means nothing was grouped, so the drawing is not marked changed.
        if (d.groupSelection() == 0) {
            ui::msgbox("Please select more than 1 object to group.");
            return false;
        }
        snapshotSelection(d);
        return true;
    });
}

void mnuUnGroup_Click(DrawArea& window)
{
    guarded(window, "mnuUnGroup", [] {
        canvas::Drawing& d = mainCanvas();
        if (d.countSelected() == 0)
            return false;
        d.ungroupSelection();
        // Both undo lists are emptied after an ungroup, so Undo cannot step back past it.
        d.undo.records.clear();
        d.undo.takenOff.clear();
        return true;
    });
}

void arrangeSelection(DrawArea& window, int code)
{
    guarded(window, "arrangeSelection", [code] {
        canvas::Drawing& d = mainCanvas();
        if (d.countSelected() == 0)
            return false;
        // The codes are those registered below: 2 to back, 3 to front, 4 back one, 5 forward one;
        // any other code changes nothing.
        switch (code) {
        case 2: d.toBack(); break;
        case 3: d.toFront(); break;
        case 4: d.backOne(); break;
        case 5: d.forwardOne(); break;
        default: return false;
        }
        return true;
    });
}

void mnuSelect_Click(DrawArea& window)
{
    // Button 3 toggles: when checked it is turned off and the tool becomes NoTool, otherwise it is
    // checked and the tool becomes SelectTool.
    QToolButton* select = window.toolbarButton(3);
    if (select && select->isChecked()) {
        window.Canvo->createTool = NoTool;
        select->setChecked(false);
    } else {
        if (select)
            select->setChecked(true);
        window.Canvo->createTool = SelectTool;
    }
    // The other tool buttons are unchecked and the selection cleared in either case.
    for (int i : {1, 4, 11, 12, 13, 14, 15, 16, 17})
        if (QToolButton* b = window.toolbarButton(i))
            b->setChecked(false);
    mainCanvas().deselectAll();
    window.Canvo->refresh();
}

void registerEditCommands(DrawArea& window, const ui::CommandSink& sink)
{
    // The lambdas keep a pointer to the window, so the window must outlive the registered
    // commands.
    DrawArea* w = &window;
    sink("mnuUndo", [w] { mnuUndo_Click(*w); });
    sink("mnuCut", [w] { mnuCut_Click(*w); });
    sink("mnuCopy", [w] { mnuCopy_Click(*w); });
    sink("mnuPaste", [w] { mnuPaste_Click(*w); });
    sink("mnuMoveUp1", [w] { arrangeSelection(*w, 5); });
    sink("mnuMoveBack1", [w] { arrangeSelection(*w, 4); });
    sink("mnuMovetoFront", [w] { arrangeSelection(*w, 3); });
    sink("mnuMovetoBack", [w] { arrangeSelection(*w, 2); });
    sink("mnuGroup", [w] { mnuGroup_Click(*w); });
    sink("mnuUnGroup", [w] { mnuUnGroup_Click(*w); });
    sink("mnuSelect", [w] { mnuSelect_Click(*w); });
    // Delete removes the selection whatever has the focus in the window (the canvas,
    // the palette strip, a tool button), as the Edit menu's keys act.
    auto* remove = new QShortcut(QKeySequence::Delete, w);
    // The shortcut sends KeyDelete to the canvas key handler outside guarded, so no error handler
    // or DrawingChanged update runs here.
    QObject::connect(remove, &QShortcut::activated, w, [w] {
        Canvo_KeyDown(KeyDelete, 0);
        w->Canvo->refresh();
    });
}

} // namespace corvalis::app
