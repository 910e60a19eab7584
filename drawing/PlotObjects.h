#pragma once
// Shared steps of the plot commands that create canvas objects (internal to drawing/).
#include "platform/canvas/Drawing.h"

#include <string>

namespace corvalis::plot {

// Adds an object to the main canvas and returns it (valid until the next change of
// the object list).
canvas::Object& add(canvas::ObjectType type, float x1, float y1, float x2, float y2);
// Puts "groupname" / "objname" from the plot state on the object when they are set.
void tag(canvas::Object& object);
bool fileThere(const std::string& modelPath);
// A picture read from a model path; error 53 when it cannot be read.
canvas::Picture loadPicture(const std::string& modelPath);
// Puts the main canvas's object id at z-position depth (0 = rearmost) in one move.
void placeAtDepth(int id, int depth);

} // namespace corvalis::plot
