#pragma once
// A stable, readable text dump of a drawing for tests and golden files.
//
// First line: "page <X> <Y> world <originX> <originY> <width> <height>".
// Then one line per object in z-order (back first); the children of a group follow
// it, indented two blanks per level, with bounds and points as placed on the page:
//   <id> <Type> <x1>,<y1>,<x2>,<y2>
//        [pts <x>,<y> ...]                       lines, polylines, polygons, arcs
//        [rings <n> <n> ...]                     a polygon of several rings
//        [line <style>/<width>/<colour>]         every type but text, picture, group
//        [fill none | fill solid <colour> | fill pattern "<name>"]   closed shapes
//        [text "<text>" font "<name>" h <height> [bold] [italic]
//             align <h>/<v> angle <deg> [stretch <f>] colour <c>]    texts
//        [picture "<name>" back <mode>/<colour>]                     pictures
//        [sel] [{<key>=<value>; ...}]                                attributes sorted
// Numbers are whole where whole, else at most 4 decimals with trailing zeros dropped.
// Text bytes outside printable ASCII, '"' and '\' are written as \xHH.
#include <cstddef>
#include <string>

#include "platform/canvas/Drawing.h"

namespace corvalis::canvas {

std::string dumpDrawing(const Drawing& drawing);   // header line + objects
std::string dumpObjects(const Drawing& drawing);   // objects only
std::string dumpObject(const Object& object);      // one line (children not included)
const char* typeName(ObjectType type);
// A print of the object as it stands, its children too, whether it is selected or not:
// equal prints, no change.
std::size_t objectPrint(const Object& object);

} // namespace corvalis::canvas
