/*
 * Holds the shared steps of the column procedures: error reporting, heading text that wraps when
 * it is too wide, saved origin slots in the log page state, checked table access, and report-part
 * tags on canvas objects. A column calls firstNewObject before it draws and finishColumn after it,
 * so tagPart marks only the objects with ids from that first id up to the canvas's next id. To
 * redraw a part, redrawPart deletes that part's tagged objects and then returns the pen to the
 * origin saveOrigin stored for it.
 */
#include "boringlog/ColumnSupport.h"

#include "boringlog/LogPageState.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "document/BoringTables.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "drawing/Canvases.h"
#include "drawing/LineCommands.h"
#include "drawing/PlotState.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"
#include "drawing/Positioning.h"
#include "platform/canvas/Drawing.h"
#include "base/Ui.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace corvalis::columns {

namespace {
const char* const PartTag = "reportpart";
}

void reportError(const std::exception& error, const char* procedure)
{
    // A system error keeps its own number, std::out_of_range becomes the subscript error, and any
    // other exception becomes an invalid call.
    if (auto* e = dynamic_cast<const CorvalisError*>(&error))
        ui::msgbox(failureMessage(*e, procedure));
    else
        ui::msgbox(errorMessage(dynamic_cast<const std::out_of_range*>(&error) ? ErrSubscript : ErrInvalidCall, procedure));
}

void reportPageError(const std::exception& error, const char* procedure)
{
    const auto* e = dynamic_cast<const CorvalisError*>(&error);
    // Unlike reportError, out_of_range gets no subscript mapping here: every non-system error
    // becomes an invalid call.
    ui::msgbox(e ? failureMessage(*e, procedure) : errorMessage(ErrInvalidCall, procedure));
}

void writeHeading(const std::string& text, float pt, float width, const std::string& what, float height)
{
    // Wrapping is tried only when a height is given and the text is still too wide at the size
    // fittingPointSize picks.
    if (height > 0 && textWidth(text, fittingPointSize(text, pt, width)) > width) {
        // Sizes drop by half points, and the 1e-3 tolerance keeps LegiblePt itself in the loop
        // despite float drift; for example, pt 10 tries 10, 9.5 and so on down to the legible
        // size.
        for (float size = pt; size >= LegiblePt - 1e-3f; size -= 0.5f) {
            std::vector<std::string> lines = wrapToWidth(text, size, width);
            // The line pitch is 1.2 times the size, in inches: 10 pt gives 1/6 in.
            const float line = size * 1.2f / 72;
            // A size is skipped if it gives a single line, a stack taller than height, or any line
            // still wider than width.
            if (lines.size() < 2 || line * static_cast<float>(lines.size()) > height ||
                std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return textWidth(RTrim(l), size) > width; }))
                continue;
            // Stacked about the pen, which ends where it began.
            const float first = line * static_cast<float>(lines.size() - 1) / 2;
            // For three lines at pitch 1/6, the pen moves up 1/6, down twice by 1/6, then up 2/6 -
            // 1/6, so its net movement is zero.
            AP(size);
            SU(first);
            for (size_t k = 0; k < lines.size(); ++k) {
                if (k > 0)
                    SD(line);
                textDoor().write(RTrim(lines[k]), asIs("the heading"));
            }
            SU(line * static_cast<float>(lines.size() - 1) - first);
            AP(pt);
            return;
        }
    }
    // The fallback prints one line, cut if needed, and reports the cut under what.
    const std::string shown = writeFitted(text, pt, width);
    if (shown != text)
        sayTextCut(what, text, shown, width);
}

int originSlot(int part)
{
    if (part < 0 || part >= LogPageState::OriginSlots)
        raiseError(ErrSubscript);
    return part;
}

void bodyBox(float width)
{
    const float depth = logpage().PageDrawDepth;
    if (depth > 0)
        RE(width, -depth);
}

void saveOrigin(int part)
{
    const int slot = originSlot(part);
    logpage().ColumnOriginX[slot] = plotstate().CurX;
    logpage().ColumnOriginY[slot] = plotstate().CurY;
}

void restoreOrigin(int part)
{
    const int slot = originSlot(part);
    ZXY(logpage().ColumnOriginX[slot], logpage().ColumnOriginY[slot]);
    ZC();
}

const std::string& reportPartField(int row, int field)
{
    if (row < 0 || row > BoringTables::ReportPartCapacity || field < 0 || field > 4)
        raiseError(ErrSubscript);
    return bor().ReportParts[row][field];
}

int boundedCount(int count, int capacity)
{
    if (count > capacity)
        raiseError(ErrSubscript);
    // A negative count is treated as an empty table.
    return count < 0 ? 0 : count;
}

int firstNewObject() { return mainCanvas().nextId(); }

void tagPart(int firstId, const std::string& objName, int part)
{
    canvas::Drawing& d = mainCanvas();
    const std::string value = IntText(part);
    const int next = d.nextId();
    // One pass over the drawing, not a search for every id of the column.
    d.forEachObject([&](canvas::Object& o) {
        if (o.id >= firstId && o.id < next && o.attribute("objname") == objName)
            o.setAttribute(PartTag, value);
    });
}

void deletePart(const std::string& objName, int part)
{
    canvas::Drawing& d = mainCanvas();
    const std::string value = IntText(part);
    d.deselectAll();
    for (bool on = d.walkFirst(); on; on = d.walkNext()) {
        const std::string tag = d.attribute(PartTag);
        // Objects of this name that carry no tag are deleted along with the part's own.
        d.setSelected(d.attribute("objname") == objName && (tag.empty() || tag == value));
    }
    d.deleteSelected();
    d.deselectAll();
}

void finishColumn(int firstId, const std::string& objName, int part, float width)
{
    // Part 0 is the first build, so the tag is the column's own row, taken from ColumnIndex.
    tagPart(firstId, objName, part == 0 ? logpage().ColumnIndex : part);
    SV(1);
    S(width, 0.1f);
    PlotState& ps = plotstate();
    ps.DrawGroupName.clear();
    ps.DrawObjName.clear();
}

void redrawPart(const std::string& objName, int part)
{
    // The slot is checked first, so a bad part raises before any object is deleted.
    originSlot(part);
    deletePart(objName, part);
    restoreOrigin(part);
}

float single(const std::string& text) { return static_cast<float>(Val(text)); }

} // namespace corvalis::columns
