#pragma once
// Whose a thing on a section page reads as. A reader takes a group of parameter boxes
// for the boring whose column it stands nearest (its nearest part: a box beside a
// column, a heading under a foot), and a name for the one it stands over or beside (by
// its middle: a name wider than the room between columns still reads as the one it is
// centred on), whatever leader joins them; so a boring's group and name stand nearer
// its own column than any other's, by a margin. Two columns at one spot (within a column's width of each other) cannot
// be told apart by nearness: there the shorter boring's group keeps beside its own
// depths, and its name no lower than just under its own foot, so that nothing of it
// stands along the deeper one alone. No leader runs inside another boring's column.
// Canvas units, y downward.
#include <QRectF>

#include <vector>

namespace corvalis::sections {

// How much nearer its own column a thing stands than any other: a little for a group,
// whose texts the plan measures by their lines rather than their ink; more for a name,
// so that its middle stands plainly nearer its own.
inline constexpr double OwnMargin = 12;    // 0.02 inch
inline constexpr double NameMargin = 18;   // 0.03 inch

// Two columns at one spot on the page.
bool oneSpot(const QRectF& a, const QRectF& b);
// Two columns that touch or overlap (a twin or a re-drill beside its hole): their names
// may stand in one stack without leaders. Names over columns with paper between them,
// however near, stack only with a leader each to its own column.
bool touching(const QRectF& a, const QRectF& b);

// What a boring's things keep to, among the columns of the page.
struct Ownership {
    QRectF own;                  // its column
    std::vector<QRectF> rivals;  // the columns it stands further from than from its own
    std::vector<QRectF> others;  // every other column: no leader of it runs inside one
    bool shorterAtSpot = false;  // shorter than a column at its spot: keeps to its own depths
};

// The ownership of the boring whose column is `own` among the section's `columns`
// (its own among them; null ones are no column).
Ownership ownershipOf(const QRectF& own, const std::vector<QRectF>& columns);

// The columns of the section being drawn (a cross section's, or a fence's lines as
// thin columns), boring 1 first; a null rectangle for a boring not drawn.
std::vector<QRectF> sectionColumns();

// Whether things standing as `parts` read as the owner's (a name: `margin` NameMargin).
bool readsAsOwn(const std::vector<QRectF>& parts, const Ownership& o, double margin = OwnMargin);

// Whether a boring's boxes standing as `boxes` keep to its own depths where that is
// asked (at one spot with a deeper column).
bool besideOwnDepths(const QRectF& boxes, const Ownership& o);

} // namespace corvalis::sections
