#pragma once
// Resizing and rotating one object of a drawing by the mouse: plain geometry over the
// drawing model, so the canvas tools stay thin.
#include "platform/canvas/Drawing.h"

#include <QPointF>
#include <QRectF>

namespace corvalis {

// The corner of `r` (normalised) within `tolerance` of (x, y), as its index 0 top
// left, 1 top right, 2 bottom right, 3 bottom left; -1 when none. An object shrunk
// to a point has no corner to grab.
int cornerAt(const canvas::Rect& r, double x, double y, double tolerance);

// The bounds `start` resized by dragging `corner` to `to`; the opposite corner stays.
canvas::Rect resizedBounds(const canvas::Rect& start, int corner, canvas::Point to);

// The height of a text whose painted `box` is resized by dragging its `corner` to
// `to`: scaled by how far `to` lies from the opposite corner against how far the
// corner lay. The kind of height (its sign) stays; it never falls below
// MinTextHeight units. The text's anchor does not move.
inline constexpr double MinTextHeight = 10;
double resizedTextHeight(double height, const QRectF& box, int corner, QPointF to);

// Gives the current object of `d` the shape of `original` (a copy taken when the drag
// began) turned `degrees` counter-clockwise on the page about the centre of its bounds.
// Texts turn by their angle; lines, polylines, polygons and arcs by their points;
// rectangles, rounded rectangles and ellipses, which have no angle, by quarter turns
// (the nearest one). Pictures and groups do not turn. Returns whether it changed.
bool rotateCurrent(canvas::Drawing& d, const canvas::Object& original, double degrees);

// The angle, counter-clockwise on the page in degrees, of (x, y) seen from (cx, cy).
double angleAbout(double cx, double cy, double x, double y);

} // namespace corvalis
