#pragma once
// A HATCH entity read from its own group codes. Its boundary paths are followed by
// their counts, so that the seed points CAD programs write after group 98 (points
// inside the area the user clicked) are never taken for boundary vertices.
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/dxf/DxfEntities.h"

namespace corvalis::canvas::dxf {

using Groups = std::vector<std::pair<int, std::string>>;

struct HatchRead {
    bool solid = false;
    std::string pattern;
    std::vector<std::vector<P>> loops;     // closed, in the hatch's own plane
    bool curvedEdges = false;              // an arc, ellipse, spline or bulge in a boundary
    std::vector<HatchFamily> families;     // pattern lines
    std::vector<P> seeds;                  // never part of a boundary
    int style = 0;                         // 75: 0 normal, 1 outer, 2 ignore
};

// The hatch of the groups of one HATCH entity (as the file holds them, from its
// subclass marker on). A boundary that ends early keeps what it had.
HatchRead readHatch(const Groups& groups);

// The rings its style fills, each filled together with the others even-odd: all of them
// (normal: islands, islands in islands, ...), the outermost and the islands right inside
// them (outer), or the outermost alone (ignore).
std::vector<std::vector<P>> filledRings(const HatchRead& hatch);

} // namespace corvalis::canvas::dxf
