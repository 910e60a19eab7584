#pragma once
// Where the parameter boxes of a cross section stand. Each boring's boxes, with their
// headings and scale numbers, make one rigid group that wants to stand beside its own
// column. Where the columns of its neighbours, their names or the other groups take
// that room, the group moves sideways at its own depths (every value stays at its
// sample's elevation), or hangs wholly under its column's foot (where the section
// leaves room, a row of groups under the columns' feet), and is joined to its column
// by a leader that crosses no other boring's column; it is never shifted along its
// column nor raised above the ground. A group that finds no place is not drawn, and
// the caller names it. Canvas units, y downward.
#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <cmath>
#include <vector>

namespace corvalis::sections {

// Something the groups keep clear of: a column, a name, a direction marker, anything
// drawn. A name still to be placed by the page's placement moves for the groups.
struct BoxObstacle {
    QRectF rect;
    bool column = false;   // a boring's column: no leader runs across it
    bool movable = false;  // a boring's name that moves where a group stands
};

// One boring's group as it would be drawn beside its own column.
struct BoxGroup {
    std::vector<QRectF> parts;  // the boxes and their texts
    QRectF boxes;               // the boxes alone (where a leader starts)
    QRectF column;              // its own column (where a leader ends)
    QRectF name;                // its boring's name where it stands (one of the obstacles), or null
    // Hanging under its column's foot, its values stand at depths not theirs: the depth of
    // its first value is written beside that value (or just over its box) there, and only
    // there, at the first of these places that the plan leaves free.
    std::vector<QRectF> hungMarks;
    double priority = 0;        // groups of more data are placed first
};

struct BoxGroupPlace {
    bool placed = false;
    double dx = 0, dy = 0;
    QLineF leader;  // from the group to its column; null when it stands beside it
    // A group joined by a leader takes its boring's name with it, above its texts (the
    // name's move), or, hanging below its column's foot, leaves it at the column.
    bool nameMoves = false;
    double nameDx = 0, nameDy = 0;
    int mark = -1;  // hanging: which of its group's hungMarks stands, -1 for none
};

// The gap kept between a group and what it stands beside, and the distance from its
// own column within which it needs no leader (canvas units).
inline constexpr double GroupGap = 30;       // 0.05 inch
inline constexpr double BesideColumn = 180;  // 0.3 inch
// How far a group may rise or sink beside its column (to pass a neighbour's name with
// its headings) and still show each value at its sample's elevation: half a value box,
// so that each box still spans it.
inline constexpr double DepthSlack = 36;     // 0.06 inch

// Whether a group placed by p hangs under its column's foot: moved along its column
// further than its values allow, it may stand there only.
inline bool hangs(const BoxGroupPlace& p) { return p.placed && std::abs(p.dy) > DepthSlack; }

// The places of the groups, each tried at the sizes offered (largest first: the same
// group at smaller box widths, one entry per size), inside area and clear of the
// obstacles and of each other; a group joined by a leader keeps off where another
// boring's boxes would stand, and its texts off the fills, where it can. `sizes[g]`
// lists group g at its sizes; the result says, for each group, its place and which
// size it took (size index in `size`).
struct PlannedGroup {
    BoxGroupPlace place;
    int size = -1;
};
std::vector<PlannedGroup> planBoxGroups(const std::vector<std::vector<BoxGroup>>& sizes,
                                        const std::vector<BoxObstacle>& obstacles, const QRectF& area,
                                        const std::vector<QPolygonF>& fills = {});

// The leader from a group's boxes to its column: the shortest line between them,
// a little below the top where they stand side by side.
QLineF leaderBetween(const QRectF& boxes, const QRectF& column);

} // namespace corvalis::sections
