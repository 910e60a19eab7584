#pragma once
// Lenses: filled polygons with curved sides between three or four selected nodes
// (nodelist().NodeStack). The two nodes closest together horizontally give the
// lens's thickness at its middle; the others are the tips where it thins to nothing.
// The lens takes the palette's current fill as a node polygon does (NodeShapes.h).
// A lens whose arithmetic divides by zero (a tip straight above or below the middle,
// a thickness pair at one height) raises error 11 and draws nothing, the node list
// left as it was.
namespace corvalis {

// NodeTop 6: finishlens3. NodeTop 7 or 8: the four-node lens (44 outline points in
// NodeStack, NodeTop 0 after). Any other NodeTop: "You must select 3-4 nodes to
// create a lens." and nothing drawn.
void finishlens4();
// The three-node lens from NodeStack(0..5): 23 outline points, closed by the straight
// line between the thickness pair. NodeTop 0 after.
void finishlens3();

} // namespace corvalis
