/*
 * Keeps the single SectionDocuments instance and the helpers that the section and page files
 * share. readApart lets a reader fill copies and adopts them only on success. The legend and
 * client reader and writer walk legend rows field by field, then the five client lines, in the
 * same order.
 */
#include "document/SectionDocuments.h"

#include "document/BoringTables.h"
#include "base/Runtime.h"

#include <memory>

namespace corvalis {

namespace {
SectionDocuments state;
}

SectionDocuments& sectiondocs() { return state; }
void resetSectionDocuments() { state = SectionDocuments{}; }

bool readApart(const std::function<bool(SectionDocuments&, BoringTables&)>& read)
{
    // The copies start from the open tables, so fields a reader never touches keep their current
    // values.
    const auto documents = std::make_unique<SectionDocuments>(sectiondocs());
    const auto boring = std::make_unique<BoringTables>(bor());
    if (!read(*documents, *boring))
        return false;
    // Reached only when `read` returned true; a false return or a throw leaves both open tables
    // unchanged.
    sectiondocs() = std::move(*documents);
    bor() = std::move(*boring);
    return true;
}

void setLegendFromOldLine(SectionDocuments& d, int row, const std::string& line)
{
    auto& legend = d.LegendTable.at(static_cast<size_t>(row));
    // For example, "3;Sand" or "3,Sand" both give fill "3" and text "Sand".
    size_t sep = line.find(';');
    if (sep == std::string::npos)
        sep = line.find(',');
    if (sep == std::string::npos)
        return;
    legend[LegendField::FillPattern] = line.substr(0, sep);
    legend[LegendField::ColorName].clear();
    legend[LegendField::Text] = Trim(line.substr(sep + 1));
}

void readLegendAndClient(LineReader& in, SectionDocuments& d, BoringTables& b)
{
    for (int r = 1; r <= SectionDocuments::LegendRows; ++r)
        for (int f = 1; f <= 3; ++f)
            d.LegendTable[static_cast<size_t>(r)][static_cast<size_t>(f)] = in.next();
    for (int i = 1; i <= 5; ++i)
        b.ClientLines[static_cast<size_t>(i)] = in.next();
    b.ClientStyle = ValInt(in.next());
}

void writeLegendAndClientLines(LineWriter& out, const SectionDocuments& d, const BoringTables& b, bool trim)
{
    const auto put = [&](const std::string& text) { out.line(trim ? FormT(text) : text); };
    for (int r = 1; r <= SectionDocuments::LegendRows; ++r)
        for (int f = 1; f <= 3; ++f)
            put(d.LegendTable[static_cast<size_t>(r)][static_cast<size_t>(f)]);
    for (int i = 1; i <= 5; ++i)
        put(b.ClientLines[static_cast<size_t>(i)]);
}

} // namespace corvalis
