// A copy of a CAD file's entity as a new entity of that file (DxfTransform.h): the
// records of the entity with handles of their own.
#include "platform/canvas/dxf/DxfRecords.h"
#include "platform/canvas/dxf/DxfTransform.h"

namespace corvalis::canvas::dxf {

std::string copiedEntity(std::string_view bytes, const std::function<std::string()>& nextHandle)
{
    const auto records = recordsOf(bytes);
    std::vector<Patch> patches;
    std::string mainWas, mainNow;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const auto& r = records[k];
        for (std::size_t i = 0; i < r.size(); ++i) {
            const RecordGroup& g = r[i];
            if (g.code == 5 && k == 0 && mainWas.empty()) {
                mainWas = std::string(g.value);
                mainNow = nextHandle();
                patches.push_back({g.at, g.at + g.value.size(), mainNow});
            } else if (g.code == 5 && k > 0) {
                patches.push_back({g.at, g.at + g.value.size(), nextHandle()});
            } else if (g.code == 330 && k > 0 && !mainWas.empty() && g.value == mainWas) {
                patches.push_back({g.at, g.at + g.value.size(), mainNow});
            } else if (g.code == 102 && g.value.size() > 1 && g.value.front() == '{') {
                // The whole of it, up to and with its closing "}".
                std::size_t j = i;
                while (j < r.size() && !(r[j].code == 102 && r[j].value == "}"))
                    ++j;
                if (j == r.size())
                    continue;
                patches.push_back({g.start, r[j].end, ""});
                i = j;
            }
        }
    }
    return patched(bytes, std::move(patches));
}

} // namespace corvalis::canvas::dxf
