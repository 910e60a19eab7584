#pragma once
// Layer fills between neighbouring borings: the two borings' layer lists are walked
// together and each step fills one polygon case ("A", "B", "C", "D", "G", "H", "I",
// "J") with the pattern of one of its layers. Cross sections also carry the outer
// borings' layers to the section's edges; fence diagrams fill only their panels.
#include <string>

namespace corvalis {

// Cross section: needs the layer tables of drawcrossborings and the origin at the
// section origin. Reports its own errors.
void fillcrosslayers();
// Fence diagram: needs the fence state and the layer tables of the fence borings and
// the drawing origin at the fence origin. Reports its own errors.
void fillfencelayers();

// The vertices of one polygon case into FillPolyX/FillPolyY (1..5), FillLayer, and
// the advance of LeftLayer/RightLayer. i is the left boring of the pair (cross); the
// fence uses CurPanelLeft/CurPanelRight. Any other letter changes nothing.
void setcrosspoints(const std::string& polyCase, int i);
void setfencepoints(const std::string& polyCase);

// The decision for the current LeftLayer/RightLayer of pair l, r: "I", "J", "B",
// "CD" (C then D) or "GH" (G then H). fence selects the fence's rule at the left
// boring's last layer. Error 9 when a look-ahead reaches past slot 100.
std::string chooselayercase(int l, int r, bool fence);

} // namespace corvalis
