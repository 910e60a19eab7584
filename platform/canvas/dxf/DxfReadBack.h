#pragma once
// What a DXF written back over the CAD file a drawing was opened from changes of what
// that file held besides the user's edits, found by reading the written bytes back
// group code by group code against the file, and said in the user's words.
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Drawing.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/dxf/DxfSource.h"

namespace corvalis::canvas {

// One item each ("2 polylines you changed would lose their elevations (250, 252)");
// empty when the written file holds all the file held and the edits. `written` is what
// dxfText wrote for `drawing` (the drawing as it goes out) with `ledger` filled in.
std::vector<std::string> dxfWriteBackChanges(const DxfSource& source, std::string_view written,
                                             const std::vector<DxfWritten>& ledger, const Drawing& drawing);

} // namespace corvalis::canvas
