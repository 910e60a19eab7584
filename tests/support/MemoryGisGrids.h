#pragma once
// The GIS editor's two document grids as plain cell maps (column, row), for the GIS
// tests and the fuzz harnesses: what the document code reads and writes without the
// editor window.
#include "gis/document/GisDocument.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace corvalis::test {

class MemoryGrids : public gis::GisGrids {
public:
    std::map<std::pair<int, int>, std::string> layers, info;

    int layerUsedRows() const override { return used(layers, false); }
    std::string layerCell(int c, int r) const override { return get(layers, c, r); }
    void setLayerCell(int c, int r, const std::string& t) override { layers[{c, r}] = t; }
    int infoUsedColumns() const override { return used(info, true); }
    std::string infoCell(int c, int r) const override { return get(info, c, r); }
    void setInfoCell(int c, int r, const std::string& t) override { info[{c, r}] = t; }

private:
    static int used(const std::map<std::pair<int, int>, std::string>& m, bool column)
    {
        int last = 0;
        for (const auto& [key, text] : m)
            if (!text.empty())
                last = std::max(last, column ? key.first : key.second);
        return last;
    }
    static std::string get(const std::map<std::pair<int, int>, std::string>& m, int c, int r)
    {
        const auto it = m.find({c, r});
        return it == m.end() ? std::string() : it->second;
    }
};

} // namespace corvalis::test
