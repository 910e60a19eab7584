#include "document/SectionDocuments.h"

#include "document/Runtime.h"

namespace corvalis {

namespace {
SectionDocuments state;
}

SectionDocuments& sectiondocs() { return state; }
void resetSectionDocuments() { state = SectionDocuments{}; }

void setLegendFromOldLine(int row, const std::string& line)
{
    auto& legend = state.LegendTable.at(static_cast<size_t>(row));
    size_t sep = line.find(';');
    if (sep == std::string::npos)
        sep = line.find(',');
    if (sep == std::string::npos)
        return;
    legend[LegendField::FillPattern] = line.substr(0, sep);
    legend[LegendField::ColorName].clear();
    legend[LegendField::Text] = Trim(line.substr(sep + 1));
}

} // namespace corvalis
