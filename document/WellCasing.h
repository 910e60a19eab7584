#pragma once
// Where a well's water depths are measured from: the top of its casing, the pipe the
// screen hangs on. The log's water-level column, the well diagram, its legend note,
// the well dialog and the section rows made from a boring all take it from here, so
// that they agree whatever the order the inner well rows were typed in.
#include <string>

namespace corvalis {

struct BoringTables;

// The top of the casing: the top of the pipe the first well's screen hangs on, found
// by going up from the screen's top through the inner rows that join it end to start
// (a riser, the blank casing, a pipe of any name). A conductor, surface or protective
// casing, a cap or plug over the pipe, or a pipe that does not reach the screen is
// never that top. Its depth is negative where the casing sticks up, positive where its
// top lies below the ground (a flush mount), 0 at the ground or when the well has no
// inner rows (row 0).
struct CasingTop {
    float depth = 0;
    int row = 0;
    // The rows leave it open: no screen, a gap above it, or two pipes that join it
    // with different tops. The log then names the row it measured from.
    bool unclear = false;
};
CasingTop findCasingTop(const BoringTables& b);
inline float casingTopDepth(const BoringTables& b) { return findCasingTop(b).depth; }

// The row the levels are measured from, as the log and the dialog name it:
// "inner row 2, \"2-in. Sch 40 PVC\"" (its text left out where it has none).
std::string casingRowWords(const BoringTables& b, const CasingTop& top);

// Whether any water depth is typed.
bool waterDepthsTyped(const BoringTables& b);

// The depth below the ground of a water depth typed below the top of the casing.
inline float depthBelowGround(float typedDepth, float casingTop) { return typedDepth + casingTop; }

} // namespace corvalis
