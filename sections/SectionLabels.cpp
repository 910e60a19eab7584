#include "sections/SectionLabels.h"

#include "base/Ui.h"
#include "boringlog/TextFit.h"
#include "drawing/Canvases.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/Drawing.h"
#include "sections/SectionState.h"

#include <algorithm>
#include <cmath>

namespace corvalis::sections {

namespace {

// The fills between borings: polygons that carry no group name, bigger than the
// water-level triangle (which is no fill).
bool isLayerFill(const canvas::Object& o)
{
    constexpr int Symbol = 72;  // 0.12 inch
    return o.type == canvas::ObjectType::Polygon && o.attribute("groupname").empty() &&
           (o.bounds.width() > Symbol || o.bounds.height() > Symbol);
}

} // namespace

int nextObject() { return mainCanvas().nextId(); }

void addsectionlabel(int firstId, LabelMoves moves, int rank, const std::string& owner, const LabelRoom& room)
{
    SectionState::Label label;
    std::vector<int> made;
    for (const canvas::Object& o : mainCanvas().objects()) {
        if (o.id < firstId)
            continue;
        if (label.id == 0 && o.type == canvas::ObjectType::Text)
            label.id = o.id;
        else
            made.push_back(o.id);
    }
    if (label.id == 0)
        return;
    label.companions = std::move(made);
    label.moves = moves;
    label.rank = rank;
    label.owner = owner;
    label.room = room;
    sectionstate().SectionLabels.push_back(std::move(label));
}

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
    const double top = std::min(topY, bottomY) - Margin;
    const double bottom = std::max(topY, bottomY) + Margin;
    LabelRoom room;
    room.bounds = QRectF(-1e7, top, 2e7, bottom - top);
    room.axis = x;
    return room;
}

void placesectionlabels(const QRectF& area, int obstaclesFirst, const std::string& drawing)
{
    std::vector<SectionState::Label> labels = std::move(sectionstate().SectionLabels);
    sectionstate().SectionLabels.clear();
    std::stable_sort(labels.begin(), labels.end(),
                     [](const SectionState::Label& a, const SectionState::Label& b) { return a.rank < b.rank; });
    auto& d = mainCanvas();
    LabelPlacement placement(d, area);
    placement.keepClearOfTexts();
    for (const canvas::Object& o : d.objects())
        if (o.id >= obstaclesFirst)
            placement.keepClearOf(o.id, isLayerFill(o));
    for (const auto& l : labels)
        placement.addLabel(l.id, l.moves, l.companions, 6, l.owner, l.room);
    const std::string message = labelsLeftOutMessage(placement.place(), drawing);
    if (!message.empty())
        ui::msgbox(message);
}

int labelStride(float pitch, float need)
{
    pitch = std::fabs(pitch);
    if (!(pitch > 0) || !std::isfinite(pitch))
        return 1;
    for (int decade = 1; decade < 100000000; decade *= 10)
        for (int m : {1, 2, 5})
            if (pitch * static_cast<float>(m * decade) >= need)
                return m * decade;
    return 100000000;
}

float widestNumber(float first, float step, int count, float pt)
{
    float widest = 0;
    for (int i = 0; i <= count; ++i)
        widest = std::max(widest, columns::textWidth(numberText(first + static_cast<float>(i) * step), pt));
    return widest;
}

} // namespace corvalis::sections
