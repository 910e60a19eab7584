#pragma once
// The layer and linetype tables of a CAD drawing, kept as its file held them so that a
// drawing opened from a DXF file is drawn, and written back, as its author left it.
#include <string>
#include <vector>

namespace corvalis::canvas {

struct Layer {
    std::string name;
    int colorIndex = 7;          // 1-255, the colour index of the table (its sign apart)
    int trueColor = -1;          // 0xRRGGBB when the table gives one, else -1
    std::string linetype = "CONTINUOUS";
    int lineweight = -3;         // 1/100 mm; -3 the default
    bool off = false;            // not drawn, still saved
    bool frozen = false;         // not drawn, still saved
    bool locked = false;
    bool plot = true;            // false: drawn, but left out of plots
    bool hidden() const { return off || frozen; }
    bool operator==(const Layer&) const = default;
};

// A linetype as its file defines it: dash lengths in the file's own units (dash > 0,
// gap < 0, dot 0; empty: unbroken).
struct Linetype {
    std::string name;
    std::string description;
    std::vector<double> pattern;
    bool operator==(const Linetype&) const = default;
};

} // namespace corvalis::canvas
