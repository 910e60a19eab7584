#pragma once
// The labels of a section drawing (cross section or fence): registered by the blocks
// that write them, placed together by the page's one label placement once the whole
// drawing stands, so that every label keeps clear of the others, of the borings'
// columns and markers and of the fills. Also how densely a scale writes its numbers.
#include "drawing/LabelPlacement.h"

#include <QPointF>
#include <QRectF>

#include <limits>
#include <optional>

#include <string>
#include <vector>

namespace corvalis::canvas {
struct Object;
}

namespace corvalis::sections {

// Ranks: the order in which labels take their places. Marks (a north arrow, and the
// names standing over their parameter boxes, whose places the boxes kept) come first.
// How far the texts of a section keep inside its frame's rules (canvas units), so that
// no rule strikes them.
inline constexpr double FrameClearance = 18;  // 0.03 inch

enum LabelRank : int { Marks = 0, BoringNames = 1, LayerLabels = 3 };

// Whether an object is one of the fills between the borings.
bool isLayerFill(const canvas::Object& o);

// The next object id of the canvas: what a block is about to draw starts there.
int nextObject();

// The objects made since firstId (up to endId, not included) become one label, moving
// by `moves`: the first text among them the label, every other object a companion
// that moves with it. `leadTo` (canvas units) is what it labels (a column, a point):
// a label moved further from it than its own height is joined to it by a leader.
void addsectionlabel(int firstId, LabelMoves moves, int rank, const std::string& owner, const LabelRoom& room = {},
                     const std::optional<QRectF>& leadTo = {}, int endId = std::numeric_limits<int>::max());

// The room of a layer's label: the height of its boring's column, from topY to
// bottomY (canvas units) and a tenth of an inch more at either end, on either side of
// the column's line at x.
LabelRoom besideColumn(float topY, float bottomY, float x);

// The objects made since firstId (a north arrow) move as one mark, clear of the texts
// and the borings, led by the first of them.
void addsectionmark(int firstId, LabelMoves moves);

// Gives each registered boring name the rule of its column among the section's
// columns: it stands nearer its own than any other boring's, its leader inside none of
// them, and at one spot with a deeper column no lower than `below` (canvas units)
// under its own foot; the names of the borings at one spot may stack.
void keepnamesbytheircolumns(double below);

// Where the registered boring names stand as drawn, with the lines and markers that
// go with them (canvas units), by boring: what the parameter boxes keep clear of.
std::vector<std::pair<int, QRectF>> boringNameAreas();

// The objects from firstId up to endId (boring b's parameter boxes) go where b's
// name is left out: they would read as another boring's.
void boxesgowithname(int b, int firstId, int endId);

// Moves boring b's registered name, with what goes with it, by dx, dy (canvas units),
// to stand there: with its parameter boxes, which a leader joins to its column.
void moveboringname(int b, double dx, double dy);

// Places the registered labels inside area (canvas units): clear of every text of the
// page and of every object from obstaclesFirst on, fills as soft obstacles. A label
// moved more than its own height from its owner is joined to it by a leader. Labels
// that find no room are left out and named in the drawing's note. The registrations
// are used up.
// Leaders carry `group` as their group name.
void placesectionlabels(const QRectF& area, int obstaclesFirst, const std::string& drawing, const std::string& group);

// Every text of the plot area (objects from firstId on) that stands on a fill between
// the borings is knocked out of it (painted on white the size of its box), so that
// names, headings and numbers are read, not struck through by the hatch.
void knockouttexts(int firstId);

// Width in inches of the widest of the numbers a scale writes, `count` + 1 values
// from `first` by `step`, at pt points.
float widestNumber(float first, float step, int count, float pt);

} // namespace corvalis::sections
