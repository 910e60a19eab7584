/*
 * Sorts a section's columns, as seen from one boring's column, into those its group or name could
 * be read as belonging to and those too close to tell apart. sectionColumns reads the columns from
 * section state, ownershipOf sorts them, and readsAsOwn and besideOwnDepths test a placement
 * against the result.
 */
#include "sections/ColumnOwnership.h"

#include "drawing/LabelPlacement.h"
#include "sections/SectionState.h"

#include <algorithm>

namespace corvalis::sections {

bool oneSpot(const QRectF& a, const QRectF& b)
{
    // The horizontal gap between the columns, negative when they overlap; for a at 0–10 and b at
    // 15–25, it is 5, under width 10, so one spot.
    const double apart = std::max(a.left(), b.left()) - std::min(a.right(), b.right());
    return apart < std::min(a.width(), b.width());
}

bool touching(const QRectF& a, const QRectF& b)
{
    return std::max(a.left(), b.left()) - std::min(a.right(), b.right()) <= 1;
}

Ownership ownershipOf(const QRectF& own, const std::vector<QRectF>& columns)
{
    Ownership o;
    o.own = own;
    for (const QRectF& c : columns) {
        if (c == own || c.isNull())
            continue;
        o.others.push_back(c);
        if (!oneSpot(o.own, c))
            o.rivals.push_back(c);
        else if (c.bottom() > o.own.bottom())
            o.shorterAtSpot = true;
    }
    return o;
}

std::vector<QRectF> sectionColumns()
{
    const SectionState& s = sectionstate();
    std::vector<QRectF> out;
    for (int b = 1; b <= std::clamp<int>(s.SectionBorCount, 0, SectionState::MaxBorings); ++b)
        out.emplace_back(QPointF(s.SectionColumnLeft[b], s.SectionColumnTop[b]),
                         QPointF(s.SectionColumnRight[b], s.SectionColumnBottom[b]));
    return out;
}

bool readsAsOwn(const std::vector<QRectF>& parts, const Ownership& o, double margin)
{
    return nearerOwn(parts, o.own, o.rivals, margin);
}

bool besideOwnDepths(const QRectF& boxes, const Ownership& o)
{
    // A shorter boring at a shared spot needs its boxes to overlap its own column's depth span.
    return !o.shorterAtSpot || (boxes.top() < o.own.bottom() && boxes.bottom() > o.own.top());
}

} // namespace corvalis::sections
