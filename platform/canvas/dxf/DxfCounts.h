#pragma once
// dxflib sizes its vertex, knot and leader buffers from counts in the file itself, so a
// damaged 100-byte file can ask for gigabytes. The counts are checked here against what
// the file can hold before dxflib reads it.
#include <string>

namespace corvalis::canvas {

// True when every such count fits the file (each item needs at least one group of two
// lines); otherwise false with the entity and count named in *problem.
bool dxfCountsFitFile(const std::string& fsPath, std::string* problem = nullptr);

} // namespace corvalis::canvas
