#pragma once
// The pattern designs: one drawing routine per pattern name.
#include "Tile.h"

#include <functional>
#include <string>
#include <vector>

namespace fillgen {

// 150 pixels at 600 dpi: a quarter-inch tile. Its 25-pixel screen copy shows
// about the same quarter inch on a 96-100 dpi screen.
inline constexpr int TileSize = 150;

struct Design {
    std::string name;                      // file name without ".bmp"
    std::function<void(Tile&)> draw;
};

std::vector<Design> designs();

} // namespace fillgen
