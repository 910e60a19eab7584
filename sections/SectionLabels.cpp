/*
 * Registers the labels that section blocks draw and places them all at once. A block reads
 * nextObject before drawing, then addsectionlabel or addsectionmark turns what it drew into an
 * entry of sectionstate().SectionLabels. keepnamesbytheircolumns, boxesgowithname and
 * moveboringname then adjust the boring names among those entries. placesectionlabels takes the
 * whole list, feeds it in rank order to one LabelPlacement, notes what is left out, deletes the
 * boxes tied to names that found no place, and draws the leaders. knockouttexts marks each text
 * standing on a layer fill.
 */
#include "sections/SectionLabels.h"

#include "sections/BoringNames.h"

#include "base/AppPaths.h"
#include "base/Ui.h"
#include "drawing/LineCommands.h"
#include "drawing/Positioning.h"
#include "boringlog/TextFit.h"
#include "boringlog/TextNotPrinted.h"
#include "drawing/Canvases.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/Drawing.h"
#include "sections/ColumnOwnership.h"
#include "sections/SectionNote.h"
#include "sections/SectionState.h"
#include "sections/SectionSupport.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace corvalis::sections {

// The fills between borings: polygons that carry no group name, bigger than the
// water-level triangle (which is no fill).
bool isLayerFill(const canvas::Object& o)
{
    // A polygon no bigger than 72 units in both width and height counts as a symbol, not a fill.
    constexpr int Symbol = 72;  // 0.12 inch
    return o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty() &&
           (o.bounds.width() > Symbol || o.bounds.height() > Symbol);
}

int nextObject() { return mainCanvas().nextId(); }

void addsectionlabel(int firstId, LabelMoves moves, int rank, const std::string& owner, const LabelRoom& room,
                     const std::optional<QRectF>& leadTo, int endId)
{
    SectionState::Label label;
    std::vector<int> made;
    // In canvas order, the first text in [firstId, endId) becomes the label; every other object in
    // the range, including non-texts before it and any later texts, becomes a companion.
    for (const canvas::Object& o : mainCanvas().objects()) {
        if (o.id < firstId || o.id >= endId)
            continue;
        if (label.id == 0 && o.type == canvas::ObjectType::Text)
            label.id = o.id;
        else
            made.push_back(o.id);
    }
    // A range without a text registers nothing.
    if (label.id == 0)
        return;
    label.companions = std::move(made);
    label.moves = moves;
    label.rank = rank;
    label.owner = owner;
    label.room = room;
    label.leadTo = leadTo;
    sectionstate().SectionLabels.push_back(std::move(label));
}

// Unlike a label, any type may lead, and there is no end id: everything from firstId on belongs to
// the mark.
void addsectionmark(int firstId, LabelMoves moves)
{
    SectionState::Label mark;
    for (const canvas::Object& o : mainCanvas().objects()) {
        if (o.id < firstId)
            continue;
        if (mark.id == 0)
            mark.id = o.id;
        else
            mark.companions.push_back(o.id);
    }
    if (mark.id == 0)
        return;
    mark.moves = moves;
    mark.rank = Marks;
    sectionstate().SectionLabels.push_back(std::move(mark));
}

LabelRoom besideColumn(float topY, float bottomY, float x)
{
    constexpr double Margin = 60;  // a tenth of an inch
    // The order of topY and bottomY does not matter. Example: 100 and 400 give a room from y 40 to
    // 460, and the width spans -1e7 to 1e7, so only the height limits it.
    const double top = std::min(topY, bottomY) - Margin;
    const double bottom = std::max(topY, bottomY) + Margin;
    LabelRoom room;
    room.bounds = QRectF(-1e7, top, 2e7, bottom - top);
    room.axis = x;
    return room;
}

void keepnamesbytheircolumns(double below)
{
    const std::vector<QRectF> columns = sectionColumns();
    for (SectionState::Label& l : sectionstate().SectionLabels) {
        // Boring numbers index the columns from 1; names whose number falls outside them are
        // skipped.
        if (l.rank != BoringNames || l.boring < 1 || static_cast<size_t>(l.boring) > columns.size())
            continue;
        const QRectF& own = columns[static_cast<size_t>(l.boring - 1)];
        const Ownership o = ownershipOf(own, columns);
        l.room.rivals = o.rivals;
        l.room.others = o.others;
        l.room.margin = NameMargin;
        // The names of the borings whose columns touch its own: it may stand in a stack
        // with them without a leader. Over a column with paper between them it stacks
        // only with a leader to its own.
        l.room.kin.clear();
        // A name is never its own kin, since the same boring is excluded; two names of one
        // neighbour are both listed.
        for (const SectionState::Label& k : sectionstate().SectionLabels)
            if (k.rank == BoringNames && k.boring >= 1 && k.boring != l.boring &&
                static_cast<size_t>(k.boring) <= columns.size() && touching(own, columns[static_cast<size_t>(k.boring - 1)]))
                l.room.kin.push_back(k.owner);
        // Only then is the room's bottom capped at its own column's foot plus below.
        if (o.shorterAtSpot)
            l.room.bounds = QRectF(QPointF(-1e7, -1e7), QPointF(1e7, o.own.bottom() + below));
    }
}

std::vector<std::pair<int, QRectF>> boringNameAreas()
{
    std::vector<std::pair<int, QRectF>> out;
    const auto& d = mainCanvas();
    for (const SectionState::Label& l : sectionstate().SectionLabels) {
        if (l.rank != BoringNames)
            continue;
        QRectF area;
        std::vector<int> ids{l.id};
        ids.insert(ids.end(), l.companions.begin(), l.companions.end());
        // Objects that are gone are skipped, and a name with nothing found is left out of the
        // result.
        for (int id : ids) {
            const canvas::Object* o = d.find(id);
            if (!o)
                continue;
            const QRectF r = o->type == canvas::ObjectType::Text
                                 ? paintedTextBox(*o)
                                 : QRectF(QPointF(o->bounds.x1, o->bounds.y1), QPointF(o->bounds.x2, o->bounds.y2));
            area = area.isNull() ? r : area.united(r);
        }
        if (!area.isNull())
            out.emplace_back(l.boring, area);
    }
    return out;
}

void boxesgowithname(int b, int firstId, int endId)
{
    for (SectionState::Label& l : sectionstate().SectionLabels)
        if ((l.rank == BoringNames || l.rank == Marks) && l.boring == b)
            l.goesWith = {firstId, endId};
}

void moveboringname(int b, double dx, double dy)
{
    auto& d = mainCanvas();
    for (SectionState::Label& l : sectionstate().SectionLabels) {
        if (l.rank != BoringNames || l.boring != b)
            continue;
        std::vector<int> ids{l.id};
        ids.insert(ids.end(), l.companions.begin(), l.companions.end());
        for (int id : ids)
            if (canvas::Object* o = d.find(id))
                o->moveBy(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
        // It stands with its boxes now, in a place kept for it; their leader joins it
        // to its column.
        l.moves = LabelMoves::Stay;
        l.leadTo.reset();
        // As a mark that stays, it takes its place first and keeps it.
        l.rank = Marks;
    }
}

void placesectionlabels(const QRectF& area, int obstaclesFirst, const std::string& drawing, const std::string& group)
{
    // The registrations are moved out and cleared, so one call uses them up, and later
    // registrations start a new list.
    std::vector<SectionState::Label> labels = std::move(sectionstate().SectionLabels);
    sectionstate().SectionLabels.clear();
    // A lower rank is placed first; stable_sort keeps registration order within a rank.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const SectionState::Label& a, const SectionState::Label& b) { return a.rank < b.rank; });
    auto& d = mainCanvas();
    // No rule of the frame strikes a label.
    LabelPlacement placement(d, area.adjusted(FrameClearance, FrameClearance, -FrameClearance, -FrameClearance));
    placement.keepClearOfTexts();
    for (const canvas::Object& o : d.objects())
        if (o.id >= obstaclesFirst)
            placement.keepClearOf(o.id, isLayerFill(o));
    for (const auto& l : labels) {
        // A column cut at the area's edge is joined where it is cut.
        std::optional<QRectF> to = l.leadTo;
        if (to) {
            // Each corner is clamped into the area. Example: a column reaching y 5000 with the
            // area's bottom at 4000 is joined at 4000.
            const QPointF a(std::clamp(to->left(), area.left(), area.right()), std::clamp(to->top(), area.top(), area.bottom()));
            const QPointF b(std::clamp(to->right(), area.left(), area.right()),
                            std::clamp(to->bottom(), area.top(), area.bottom()));
            to = QRectF(a, b);
        }
        placement.addLabel(l.id, l.moves, l.companions, 6, l.owner, l.room, to);
    }
    const std::vector<std::string> leftOut = placement.place();
    // A name left out stands neither whole nor cut: the note names it once, as left out.
    for (int id : placement.leftOutIds())
        for (const SectionState::Label& l : labels)
            if (l.id == id && l.rank != LayerLabels && !l.owner.empty())
                dropnote(cutNameNoteStart(l.owner));
    // addnote ignores an empty message.
    addnote(labelsLeftOutMessage(leftOut, drawing));
    // A boring's boxes read as its own only by its name: where the name found no place,
    // they go too (beside a twin's column they would read as the twin's).
    std::vector<std::string> without;
    for (int id : placement.leftOutIds())
        for (const SectionState::Label& l : labels)
            if (l.id == id && l.goesWith.second > l.goesWith.first) {
                for (int o = l.goesWith.first; o < l.goesWith.second; ++o)
                    if (d.setCurrent(o))
                        d.deleteCurrent();
                without.push_back(quoted(l.owner));
            }
    // Set on every call, and true only when some boxes were deleted.
    sectionstate().CrossBoxesFreed = !without.empty();
    if (!without.empty())
        addnote("The parameter boxes of " + listWords(without) + " are left out with " +
                (without.size() == 1 ? "its name" : "their names") + ": without " +
                (without.size() == 1 ? "it" : "them") + " they would read as another boring's.");

    // The leaders, drawn with the blocks of the labels they join.
    if (placement.leaders().empty())
        return;
    const BlockNames names(group, "", false);
    SH(1);
    SV(1);
    int solid = 1;
    LT(solid);
    // Each leader is drawn as one straight segment between its two ends.
    for (const QLineF& l : placement.leaders())
        line(Pt{static_cast<float>(l.x1()), static_cast<float>(l.y1())}, Pt{static_cast<float>(l.x2()), static_cast<float>(l.y2())});
}

void knockouttexts(int firstId)
{
    auto& d = mainCanvas();
    // The fills are gathered from the whole canvas, not just from firstId on.
    std::vector<QPolygonF> fills;
    for (const canvas::Object& o : d.objects()) {
        if (!isLayerFill(o))
            continue;
        QPolygonF p;
        for (const canvas::Point& pt : o.placedPoints())
            p << QPointF(pt.x, pt.y);
        fills.push_back(std::move(p));
    }
    d.forEachObject([&](canvas::Object& o) {
        // Only texts from firstId on that paint something are marked.
        if (o.id < firstId || o.type != canvas::ObjectType::Text || o.text.find_first_not_of(' ') == std::string::npos)
            return;
        const QRectF box = paintedTextBox(o);
        const QPolygonF r(box);
        const bool onFill = std::any_of(fills.begin(), fills.end(), [&](const QPolygonF& f) {
            // The bounding rectangles are compared first, as a cheap rejection before the polygon
            // test.
            return f.boundingRect().intersects(box) && f.intersects(r);
        });
        // The attribute is also cleared when a text is off every fill, so running this again after
        // labels move updates it.
        o.setAttribute("halo", onFill ? "1" : "");
    });
}

float widestNumber(float first, float step, int count, float pt)
{
    float widest = 0;
    // Count + 1 values: first 0, step 5, count 4 gives 0, 5, 10, 15, 20. Each value is computed
    // from first, so float error does not build up across steps.
    for (int i = 0; i <= count; ++i)
        widest = std::max(widest, columns::textWidth(numberText(first + static_cast<float>(i) * step), pt));
    return widest;
}

} // namespace corvalis::sections
