#include "drawing/kormain/EditSupport.h"

#include "drawing/kormain/CanvasHousekeeping.h"
#include "platform/canvas/Drawing.h"

#include <algorithm>

namespace corvalis {

int snapshotSelection(canvas::Drawing& d)
{
    CanvasEditState& st = canvasedit();
    int selected = 0;
    for (bool on = d.walkFirstSelected(); on; on = d.walkNextSelected()) {
        if (selected == 0) {
            st.UndoCount = 0;
            st.UndoShapes.assign(1, canvas::Object{});
        }
        ++selected;
        if (st.UndoCount >= UndoLimit)
            continue;
        const canvas::Object& o = *d.current();
        const int i = ++st.UndoCount;
        st.UndoIds[i] = o.id;
        st.UndoShapes.push_back(o);
    }
    return selected;
}

void softDeleteRecorded(canvas::Drawing& d)
{
    CanvasEditState& st = canvasedit();
    const int count = std::clamp(st.UndoCount, 0, UndoLimit);
    for (int i = 1; i <= count; ++i) {
        if (!d.setCurrent(st.UndoIds[i]))
            continue;
        d.setBounds({SoftDeletedAt, SoftDeletedAt, SoftDeletedAt, SoftDeletedAt});
        d.setAttribute("Change", "T");
    }
    st.UndoKind = 1;
}

bool undoRecorded(canvas::Drawing& d)
{
    CanvasEditState& st = canvasedit();
    if (st.UndoKind != 1)
        return false;
    d.deselectAll();
    const int count = std::clamp(st.UndoCount, 0, UndoLimit);
    bool restored = false;
    for (int i = 1; i <= count; ++i) {
        if (static_cast<size_t>(i) >= st.UndoShapes.size() || !d.setCurrent(st.UndoIds[i]))
            continue;
        restored = true;
        canvas::Object& o = *d.current();
        const bool selected = o.selected;
        o = st.UndoShapes[static_cast<size_t>(i)];
        o.selected = selected;
        o.setAttribute("Change", "");
    }
    return restored;
}

bool copyNodeSet(canvas::Drawing& d)
{
    CanvasEditState& st = canvasedit();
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
    CanvasEditState& st = canvasedit();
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
