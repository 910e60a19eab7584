#pragma once
// An entity of a CAD file moved, turned, mirrored or recoloured as it stands in that
// file: its own group codes with only the values the edit changes rewritten, in full
// precision (points and vectors, angles, bulges, a text's or an insert's mirroring, its
// colour), every other group (Z and elevation, widths, handles, XDATA, each vertex's
// layer) kept as the file holds it, byte for byte.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/dxf/DxfEntities.h"

namespace corvalis::canvas::dxf {

// A real number as DXF holds it: the shortest text that reads back as the same double.
std::string dxfReal(double v);
// A whole DXF value as a real number; false when it is none (or not finite).
bool readDxfReal(std::string_view text, double& v);

// The kinds of entity (their records, with a polyline's vertices and an insert's
// attributes) a change rewrites in their own codes; any other kind cannot follow one.
const std::vector<std::string_view>& kindsChangedInPlace();

struct EntityChange {
    // The move in the file's world coordinates (x, y; z stays). Rigid: turns, mirrors
    // and shifts only (a length stays a length); else any affine map, which only an
    // entity of points alone can follow.
    Affine move;
    bool rigid = true;
    // The new colour of the entity's main record: its index (256 by layer) and true
    // colour (-1 none); recolour false leaves them.
    bool recolour = false;
    int colorIndex = 256;
    int color24 = -1;
};

// The entity (its bytes with its vertices, attributes and end) changed. False when the
// entity cannot follow the change: *cannot then names what it would lose ("arcs",
// "plane (extrusion)", "block insert", ...).
bool changeEntity(std::string_view bytes, const EntityChange& change, std::string& out, std::string* cannot = nullptr);

// A copy of the entity as a new one: each of its records takes a new handle from
// `nextHandle` (upper-case hex), its parts name the new main record as their owner,
// and the links only the original may hold (its extension dictionary, reactors) are
// left out. A file without handles is copied as it is.
std::string copiedEntity(std::string_view bytes, const std::function<std::string()>& nextHandle);

} // namespace corvalis::canvas::dxf
