#pragma once
// The records of a DXF entity group by group, with where each value stands in its
// bytes, and those bytes rewritten by patches: what the entity changers (DxfTransform)
// and the writer of a file written back (DxfWriteBack) share.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/dxf/DxfSource.h"

namespace corvalis::canvas::dxf {

struct RecordGroup {
    int code;
    std::string_view value;
    std::size_t start;   // where its code line begins in the bytes
    std::size_t at;      // where its value stands
    std::size_t end;     // where the line after its value begins
};
using Record = std::vector<RecordGroup>;

// The records of an entity (its own, its vertices', attributes' and end's), each from
// its 0 group on.
inline std::vector<Record> recordsOf(std::string_view bytes)
{
    std::vector<Record> out;
    DxfGroupReader g(bytes);
    while (g.next()) {
        if (g.code() == 0 || out.empty())
            out.emplace_back();
        out.back().push_back({g.code(), g.value(), g.start(), g.valueAt(), g.end()});
    }
    return out;
}

// A stretch of bytes replaced (an insertion where it is empty).
struct Patch {
    std::size_t at, end;
    std::string with;
};

// The bytes with their patches, in the order they stand; a patch overlapping the one
// before it (no entity of a CAD program makes one) is left out.
inline std::string patched(std::string_view bytes, std::vector<Patch> patches)
{
    std::stable_sort(patches.begin(), patches.end(), [](const Patch& a, const Patch& b) { return a.at < b.at; });
    std::string out;
    out.reserve(bytes.size() + 64);
    std::size_t from = 0;
    for (const Patch& p : patches) {
        if (p.at < from)
            continue;
        out.append(bytes.substr(from, p.at - from));
        out += p.with;
        from = p.end;
    }
    out.append(bytes.substr(from));
    return out;
}

} // namespace corvalis::canvas::dxf
