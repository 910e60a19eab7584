#include "canvasedit/EditSupport.h"
#include "canvasedit/NodeList.h"

#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"

#include <algorithm>

namespace corvalis {

int snapshotSelection(canvas::Drawing& d)
{
    canvas::UndoSnapshot& u = d.undo;
    int selected = 0;
    for (bool on = d.walkFirstSelected(); on; on = d.walkNextSelected()) {
        if (selected == 0) {
            u.records.clear();
            // This change is now the one Undo undoes, no longer a page drawn again.
            u.takenOff.clear();
        }
        ++selected;
        if (u.UndoCount() >= UndoLimit)
            continue;
        const canvas::Object& o = *d.current();
        u.records.push_back({o.id, o.bounds, o.frame, o.points, o.angle, o.textHeight});
    }
    return selected;
}

bool softDeleteSelection(canvas::Drawing& d)
{
    // An object already removed is no part of what the user deletes now: recording it
    // again would make Undo put it back where it waits off the page.
    d.forEachSelected([](canvas::Object& o) {
        if (o.attribute("Change") == "T")
            o.selected = false;
    });
    if (d.countSelected() == 0)
        return false;
    snapshotSelection(d);
    d.forEachSelected([](canvas::Object& o) {
        o.bounds = {SoftDeletedAt, SoftDeletedAt, SoftDeletedAt, SoftDeletedAt};
        o.setAttribute("Change", "T");
    });
    // What is gone is no longer selected: a second Delete or Cut finds nothing to take.
    d.deselectAll();
    d.undo.UndoKind = 1;
    return true;
}

bool undoRecorded(canvas::Drawing& d)
{
    if (d.undo.UndoKind != 1)
        return false;
    d.deselectAll();
    if (!d.undo.takenOff.empty()) {
        // The user's own objects that drawing the page again took off come back on the
        // new page, once, selected so that they can be moved where they now belong.
        std::vector<canvas::Object> back = std::move(d.undo.takenOff);
        d.undo.takenOff.clear();
        for (canvas::Object& o : back) {
            o.selected = true;
            d.appendLoaded(std::move(o));
        }
        return true;
    }
    bool restored = false;
    for (const canvas::UndoRecord& r : d.undo.records) {
        if (!d.setCurrent(r.id))
            continue;
        restored = true;
        canvas::Object& o = *d.current();
        o.bounds = r.bounds;
        o.frame = r.frame;
        o.points = r.points;
        o.angle = r.angle;
        if (o.type == canvas::ObjectType::Text)
            o.setTextHeight(r.textHeight);
        o.setAttribute("Change", "");
    }
    return restored;
}

bool copyNodeSet(canvas::Drawing& d)
{
    NodeListState& st = nodelist();
    const int top = std::clamp(st.NodeTop, 0, NodeStackSize);
    if (top > CopiedNodesSize)
        return false;
    d.deselectAll();
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        canvas::Object& o = *d.current();
        if (o.attribute("Copied") == "T")
            o.setAttribute("Copied", "");
        if (o.attribute("nodeselected") == "T")
            o.setAttribute("Copied", "T");
    }
    std::copy_n(st.NodeStack.begin(), top, st.CopiedNodes.begin());
    st.CopiedNodeCount = top;
    return true;
}

bool pasteNodeSet(canvas::Drawing& d)
{
    NodeListState& st = nodelist();
    const int count = std::clamp(st.CopiedNodeCount, 0, CopiedNodesSize);
    st.NodeTop = std::max(st.NodeTop, 0);
    if (st.NodeTop + count > NodeStackSize)
        return false;
    for (int i = 0; i < count; ++i)
        st.NodeStack[st.NodeTop++] = st.CopiedNodes[i];
    d.deselectAll();
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        canvas::Object& o = *d.current();
        if (o.attribute("Copied") == "T") {
            o.setAttribute("nodeselected", "T");
            o.fillColor = NodeSelectedColor;
        }
    }
    return true;
}

} // namespace corvalis
