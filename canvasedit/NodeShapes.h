#pragma once
// The user's node markers on the main canvas and the shapes built from the node list
// (nodelist().NodeStack / NodeTop, x, y pairs in canvas units in selection order).
// No procedure here handles errors: a fault reaches the command that called it.
#include "platform/canvas/Drawing.h"

#include <string>

namespace corvalis {

// A red, unselected node marker centred on (x, y), canvas units. Made whether the
// markers are hidden or not.
void addnodemarkerat(int x, int y);
// Every selected (blue) node marker becomes unselected and red; no object is left
// selected.
void clearnodeselection();

// A polygon through the nodes, filled with the palette's current fill; the current
// point goes to the first node. NodeTop := 0. Expects NodeTop > 0.
void finishfreepolygon();
// A polyline through the nodes in the palette's line colour, stacked behind the other
// objects in front of the fills stacked before it. NodeTop := 0. Expects NodeTop > 0.
void finishfreepolyline();
// An arrow pointing at the node selected last: a shaft through the nodes and a filled
// head, both in the palette's line colour. NodeTop := 0. Expects 2 or 3 nodes.
void finishfreearrow();

// Shared with the lenses.

// The fill the palette shows (FillState's ToolFill and ToolFillColor) as a shape of the
// editing tools takes it: solid (the fill colour) for a fill named "F0..." or none,
// else the recoloured pattern "Temp.bmp", whose print bitmap is `printFill`.
struct NodeFill {
    bool solid = true;
    canvas::Picture picture;
    std::string printFill;   // the "Fill" attribute; "" for a solid fill
    long colour = 0;         // the "Color" attribute and the solid colour
};
// Reads the palette's fill (making "Temp.bmp" of it and loading it; error 53 when the
// pattern or the picture is missing). Called before the shape is made, so a missing
// picture leaves nothing half-made.
NodeFill currentnodefill();
// The palette's fill for a shape the freehand tools are about to make. A pattern that
// cannot be had is named in a message ("Missing Fill Pattern File: SP.bmp") and
// the shape shows it missing, as its print does; it never raises.
NodeFill toolshapefill();
// Puts the fill and its "Fill" and "Color" attributes on an object.
void putnodefill(canvas::Object& o, const NodeFill& fill);

// Adds a polygon or polyline at the current point through the first `count` pairs of
// the node list and makes it current; returns its id.
int shapefromnodes(canvas::ObjectType type, int count);
// Puts the fill, its "Fill" and "Color" attributes and the black outline on the
// current object and, while FillsToBack is 1, stacks it at the back.
void applynodefill(const NodeFill& fill);

} // namespace corvalis
