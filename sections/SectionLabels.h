#pragma once
// The labels of a section drawing (cross section or fence): registered by the blocks
// that write them, placed together by the page's one label placement once the whole
// drawing stands, so that every label keeps clear of the others, of the borings'
// columns and markers and of the fills. Also how densely a scale writes its numbers.
#include "drawing/LabelPlacement.h"

#include <QRectF>

#include <string>
#include <vector>

namespace corvalis::sections {

// Ranks: the order in which labels take their places.
enum LabelRank : int { Marks = 0, BoringNames = 1, BoxLabels = 2, LayerLabels = 3 };

// The next object id of the canvas: what a block is about to draw starts there.
int nextObject();

// The objects made since firstId become one label, moving by `moves`: the first text
// among them the label, every other object a companion that moves with it.
void addsectionlabel(int firstId, LabelMoves moves, int rank, const std::string& owner, const LabelRoom& room = {});

// The room of a layer's label: the height of its boring's column, from topY to
// bottomY (canvas units) and a tenth of an inch more at either end, on either side of
// the column's line at x.
LabelRoom besideColumn(float topY, float bottomY, float x);

// The objects made since firstId (a north arrow) move as one mark, clear of the texts
// and the borings, led by the first of them.
void addsectionmark(int firstId, LabelMoves moves);

// Places the registered labels inside area (canvas units): clear of every text of the
// page and of every object from obstaclesFirst on, fills as soft obstacles. Labels
// that find no room are left out and reported in one message naming the drawing.
// The registrations are used up.
void placesectionlabels(const QRectF& area, int obstaclesFirst, const std::string& drawing);

// Every how many ticks a scale writes its number: 1, 2, 5, 10, 20, 50 ... so that
// numbers `pitch` inches apart (tick to tick) stand at least `need` inches apart.
int labelStride(float pitch, float need);

// Width in inches of the widest of the numbers a scale writes, `count` + 1 values
// from `first` by `step`, at pt points.
float widestNumber(float first, float step, int count, float pt);

} // namespace corvalis::sections
