#pragma once
// Where a well's water depths are measured from: the top of its casing. The log's
// water-level column, the well diagram, its legend note, the well dialog and the
// section rows made from a boring all take it from here, so that they agree whatever
// the order the inner well rows were typed in.
#include <string>

namespace corvalis {

struct BoringTables;

// The top of the casing: the start of the highest inner row whose text names a
// casing ("casing", "riser"), or, where no row does, the start of the highest inner
// row. Its depth is negative where the casing sticks up, positive where its top lies
// below the ground (a flush mount), 0 at the ground or when the well has no inner rows
// (row 0).
struct CasingTop {
    float depth = 0;
    int row = 0;
};
CasingTop findCasingTop(const BoringTables& b);
inline float casingTopDepth(const BoringTables& b) { return findCasingTop(b).depth; }

// Whether any water depth is typed.
bool waterDepthsTyped(const BoringTables& b);

// The depth below the ground of a water depth typed below the top of the casing.
inline float depthBelowGround(float typedDepth, float casingTop) { return typedDepth + casingTop; }

} // namespace corvalis
