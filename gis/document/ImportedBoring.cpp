#include "gis/document/ImportedBoring.h"

#include "base/Runtime.h"
#include "document/BoringTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvalis::gis {

namespace {

// Rows 1..count of a table emptied.
template <typename Table>
void clearRows(Table& table, int count)
{
    for (int r = 1; r <= count && r < static_cast<int>(table.size()); ++r)
        for (std::string& field : table[static_cast<size_t>(r)])
            field.clear();
}

} // namespace

void clearExchangedData(BoringTables& b)
{
    b.BoringName.clear();
    for (auto& row : b.BoringInfoTable)
        row = {};
    b.ScaleSettings = {};
    b.ClientLines = {};
    clearRows(b.SampleTable, b.SampleCount);
    clearRows(b.SampleParValues, b.SampleCount);
    b.SampleCount = 0;
    clearRows(b.LithLayers, b.LithLayerCount + 1); // the row below the last layer holds its bottom
    b.LithLayerCount = 0;
    clearRows(b.GenParTable, b.GenParCount);
    b.GenParCount = 0;
    for (auto& p : b.SampleParSetup)
        p[ParDefField::Name].clear();
    for (auto& p : b.GenParSetup)
        p[ParDefField::Name].clear();
    clearRows(b.WellConItems, b.WellConItemCount);
    b.WellConItemCount = 0;
    for (int i = 1; i <= b.WellConNoteCount && i <= BoringTables::WellConNoteCapacity; ++i)
        b.WellConNotes[static_cast<size_t>(i)].clear();
    b.WellConNoteCount = 0;
    b.WellInfo = {};
    clearRows(b.WellOuterLayers, b.WellOuterLayerCount);
    b.WellOuterLayerCount = 0;
    clearRows(b.WellInnerLayers, b.WellInnerLayerCount);
    b.WellInnerLayerCount = 0;
    for (int i = 1; i <= b.RemarkLineCount && i <= BoringTables::RemarkCapacity; ++i)
        b.RemarkLines[static_cast<size_t>(i)].clear();
    b.RemarkLineCount = 0;
    clearRows(b.CuttingsTable, b.CuttingsCount);
    b.CuttingsCount = 0;
    clearRows(b.FormationTable, b.FormationCount);
    b.FormationCount = 0;
}

void takeTemplateSetUp(const BoringTables& t, BoringTables& b)
{
    // Left behind, as values of the template's own boring or project: its name, the
    // texts of its boring information, its start and end depth, surface and start
    // elevation, the general notes printed under the log (footnotes such as "Elevations
    // from the site survey of 02-2026" or the hammer that drove its samples belong to
    // the template's project and would print on every imported log, elevations or not),
    // and every table of data (samples, layers, general parameters, well construction
    // rows and notes, well names, casing, cover and water depths, well layers, remarks,
    // sieve analysis, carried-over pairs, formations, client lines, grain-size rows and
    // the custom header's data).
    b.MapFile = t.MapFile;
    b.ReportParts = t.ReportParts;
    b.ReportPartCount = t.ReportPartCount;
    b.PageLayout = t.PageLayout;
    b.PageSizeCode = t.PageSizeCode;
    b.SampleParSetup = t.SampleParSetup;
    b.GenParSetup = t.GenParSetup;
    retakeTemplateSetUp(t, b);
    b.CuttingsHeadings = t.CuttingsHeadings;
    b.CuttingsGraphHeadings = t.CuttingsGraphHeadings;
    b.ClientStyle = t.ClientStyle;
    b.GenLabels = t.GenLabels;
    b.WellLabels = t.WellLabels;
    b.SampleBoxLegend = t.SampleBoxLegend;
    b.WaterLevelLegend = t.WaterLevelLegend;
    b.TextLegends = t.TextLegends;
    b.ReservedGrid = t.ReservedGrid;
    b.GrainSizeHeadings = t.GrainSizeHeadings;
    b.HeaderTabTitles = t.HeaderTabTitles;
    b.HeaderPrompts = t.HeaderPrompts;
    b.HeaderHeights = t.HeaderHeights;
    b.HeaderLines = t.HeaderLines;
    b.HeaderLineCount = t.HeaderLineCount;
    b.HeaderConstText = t.HeaderConstText;
    b.HeaderConstTextCount = t.HeaderConstTextCount;
    b.HeaderVarText = t.HeaderVarText;
    b.HeaderVarTextCount = t.HeaderVarTextCount;
    b.HeaderBitmaps = t.HeaderBitmaps;
    b.HeaderBitmapCount = t.HeaderBitmapCount;
    b.GrainGraphStyle = t.GrainGraphStyle;
}

void retakeTemplateSetUp(const BoringTables& t, BoringTables& b)
{
    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r)
        b.BoringInfoTable[r][BoringInfoField::Prompt] = t.BoringInfoTable[r][BoringInfoField::Prompt];
    // Increment, ticks, page break, scale length, scale text, its rotation, kept value.
    for (int e : {2, 3, 4, 5, 6, 7, 10})
        b.ScaleSettings[e] = t.ScaleSettings[e];
    for (int p = 1; p <= BoringTables::SampleParCount; ++p)
        b.SampleParSetup[p][ParDefField::Name] = t.SampleParSetup[p][ParDefField::Name];
    for (int p = 1; p <= BoringTables::GenParNumber; ++p)
        b.GenParSetup[p][ParDefField::Name] = t.GenParSetup[p][ParDefField::Name];
    // Surface-casing fill and label offset, and the elements kept only.
    for (int e : {9, 10, 15, 16, 17, 18, 19, 20})
        b.WellInfo[e] = t.WellInfo[e];
}

void fitDepthScale(const BoringTables& t, BoringTables& b)
{
    // A scale with a step or a page break has an end depth: without one the log would
    // end at the top, and the check before a Save refuses it. A boring without any
    // depth has no range to scale: its scale keeps no step or page break either.
    const std::string fitted = fittedEndDepth(b);
    if (fitted.empty() && (!isBlank(b.ScaleSettings[2]) || !isBlank(b.ScaleSettings[4]))) {
        b.ScaleSettings[1].clear();
        b.ScaleSettings[2].clear();
        b.ScaleSettings[4].clear();
        return;
    }
    const bool scaled = !isBlank(b.ScaleSettings[2]) || !isBlank(b.ScaleSettings[4]);
    b.ScaleSettings[1] = isBlank(t.ScaleSettings[1]) && !scaled ? std::string() : fitted;
    fitPageBreak(b);
}

void fitPageBreak(BoringTables& b)
{
    auto value = [](const std::string& text) {
        try {
            return Val(text);
        } catch (const CorvalisError&) {
            return 0.0;
        }
    };
    const double pageBreak = value(b.ScaleSettings[4]);
    if (pageBreak != 0 && !(value(b.ScaleSettings[1]) - value(b.ScaleSettings[0]) > pageBreak))
        b.ScaleSettings[4].clear();
}

std::string fittedEndDepth(const BoringTables& b)
{
    const double deepest = deepestDepth(b);
    if (deepest <= 0)
        return {};
    const double step = Val(b.ScaleSettings[2]) > 0 ? Val(b.ScaleSettings[2]) : 1.0;
    const double covered = std::ceil(deepest / step - 1e-9) * step;
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", covered);
    return text;
}

} // namespace corvalis::gis
