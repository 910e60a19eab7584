#include "document/BoringTables.h"

#include "base/Runtime.h"

#include <algorithm>

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace corvalis {

namespace {

// Every text of a table emptied in place (no temporary table of empty texts). Most
// are empty already: only reading them costs less than writing each one again.
template <typename T>
void clearAll(T& table)
{
    if constexpr (std::is_same_v<T, std::string>) {
        if (!table.empty())
            table.clear();
    } else if constexpr (std::is_arithmetic_v<T>) {
        table = 0;
    } else {
        for (auto& element : table)
            clearAll(element);
    }
}

// What a clear keeps, from one table to another.
void takeWhatAClearKeeps(const BoringTables& from, BoringTables& to)
{
    to.CuttingsHeadings = from.CuttingsHeadings;
    to.CuttingsGraphHeadings = from.CuttingsGraphHeadings;
    to.ReservedGrid = from.ReservedGrid;
    to.GrainGraphStyle = from.GrainGraphStyle;
    to.DescBoxWidth = from.DescBoxWidth;
    to.RemarksBoxWidth = from.RemarksBoxWidth;
    to.WellConBoxWidth = from.WellConBoxWidth;
    to.TotalWidthText = from.TotalWidthText;
    to.PageSizeCode = from.PageSizeCode;
}

// Tables made ahead (makeBoringTablesAhead), taken by the first that needs a new set.
std::mutex aheadLock;
std::vector<std::unique_ptr<BoringTables>> madeAhead;

std::unique_ptr<BoringTables> newTables()
{
    {
        const std::lock_guard<std::mutex> lock(aheadLock);
        if (!madeAhead.empty()) {
            std::unique_ptr<BoringTables> made = std::move(madeAhead.back());
            madeAhead.pop_back();
            return made;
        }
    }
    return std::make_unique<BoringTables>();
}

// The open document, and beside it the tables the next boring file is read into. A
// file read whole takes the document's place by a swap, and the tables it replaces
// wait for the next file: building, copying and freeing some 30000 texts for every
// file opened took half the time of opening it. Large: kept off the stack.
std::unique_ptr<BoringTables>& openTables()
{
    static std::unique_ptr<BoringTables> tables = newTables();
    return tables;
}
std::unique_ptr<BoringTables>& nextTables()
{
    static std::unique_ptr<BoringTables> tables;
    return tables;
}

} // namespace

BoringTables& bor() { return *openTables(); }

void ClearBoringArrays() { ClearBoringArrays(bor()); }

std::unique_ptr<BoringTables> scratchBoringTables()
{
    return scratchBoringTables(bor());
}

std::unique_ptr<BoringTables> scratchBoringTables(const BoringTables& like)
{
    // A fresh table is what a clear leaves: only what a clear keeps is taken, not the
    // texts.
    auto scratch = std::make_unique<BoringTables>();
    takeWhatAClearKeeps(like, *scratch);
    return scratch;
}

BoringTables& tablesForNextFile()
{
    std::unique_ptr<BoringTables>& next = nextTables();
    if (!next)
        next = newTables();
    ClearBoringArrays(*next);
    takeWhatAClearKeeps(bor(), *next);
    return *next;
}

void openNextFile() { std::swap(openTables(), nextTables()); }

void makeBoringTablesAhead()
{
    std::unique_ptr<BoringTables> open = std::make_unique<BoringTables>();
    std::unique_ptr<BoringTables> next = std::make_unique<BoringTables>();
    const std::lock_guard<std::mutex> lock(aheadLock);
    madeAhead.push_back(std::move(open));
    madeAhead.push_back(std::move(next));
}

void ClearBoringArrays(BoringTables& b)
{
    b.NotRead.clear();
    b.NotReadFrom.clear();
    b.BoringName.clear();
    b.MapFile.clear();
    clearAll(b.BoringInfoTable);
    clearAll(b.ScaleSettings);
    clearAll(b.ReportParts);
    b.ReportPartCount = 0;
    b.PageLayout.clear();
    clearAll(b.SampleTable);
    clearAll(b.SampleParValues);
    b.SampleCount = 0;
    clearAll(b.LithLayers);
    b.LithLayerCount = 0;
    for (DescLineRow& row : b.DescLines)
        row.clear();
    clearAll(b.DescLineCounts);
    clearAll(b.GenParTable);
    b.GenParCount = 0;
    clearAll(b.SampleParSetup);
    clearAll(b.GenParSetup);
    clearAll(b.WellConItems);
    clearAll(b.WellConNotes);
    b.WellConItemCount = 0;
    b.WellConNoteCount = 0;
    clearAll(b.WellInfo);
    clearAll(b.WellOuterLayers);
    b.WellOuterLayerCount = 0;
    clearAll(b.WellInnerLayers);
    b.WellInnerLayerCount = 0;
    clearAll(b.WellLabels);
    clearAll(b.RemarkLines);
    b.RemarkLineCount = 0;
    clearAll(b.CuttingsTable);
    b.CuttingsCount = 0;
    clearAll(b.ReservedPairs);
    b.ReservedPairCount = 0;
    clearAll(b.FormationTable);
    b.FormationCount = 0;
    clearAll(b.GenNotes);
    clearAll(b.ClientLines);
    b.ClientStyle = 0;
    clearAll(b.GenLabels);
    clearAll(b.SampleBoxLegend);
    clearAll(b.WaterLevelLegend);
    clearAll(b.TextLegends);
    clearAll(b.GrainSizeHeadings);
    b.GrainSizeCount = 0;
    clearAll(b.GrainSizeTable);
    clearAll(b.HeaderTabTitles);
    clearAll(b.HeaderPrompts);
    clearAll(b.HeaderData);
    clearAll(b.HeaderHeights);
    b.HeaderLineCount = 0;
    b.HeaderConstTextCount = 0;
    b.HeaderVarTextCount = 0;
    b.HeaderBitmapCount = 0;
    clearAll(b.HeaderLines);
    clearAll(b.HeaderConstText);
    clearAll(b.HeaderVarText);
    clearAll(b.HeaderBitmaps);
}

void resetBoringTables()
{
    BoringTables& b = bor();
    ClearBoringArrays();
    clearAll(b.CuttingsHeadings);
    clearAll(b.CuttingsGraphHeadings);
    clearAll(b.ReservedGrid);
    b.GrainGraphStyle = 0;
    b.DescBoxWidth = 0;
    b.RemarksBoxWidth = 0;
    b.WellConBoxWidth = 0;
    b.TotalWidthText.clear();
    b.PageSizeCode.clear();
}

double deepestDepth(const BoringTables& b)
{
    double deepest = 0;
    auto take = [&](std::string_view text) {
        if (!isBlank(text))
            deepest = std::max(deepest, Val(text));
    };
    for (int r = 1; r <= std::min<int>(b.LithLayerCount, BoringTables::LithCapacity); ++r)
        take(b.LithLayers[r][LithField::Top]);
    for (int r = 1; r <= std::min<int>(b.SampleCount, BoringTables::SampleCapacity); ++r) {
        take(b.SampleTable[r][SampleField::Top]);
        take(b.SampleTable[r][SampleField::Bottom]);
    }
    for (int r = 1; r <= std::min<int>(b.GenParCount, BoringTables::GenParCapacity); ++r)
        take(b.GenParTable[r][GenParRowField::Depth]);
    for (int r = 1; r <= std::min<int>(b.WellOuterLayerCount, BoringTables::WellLayerCapacity); ++r)
        take(b.WellOuterLayers[r][WellOuterField::End]);
    for (int r = 1; r <= std::min<int>(b.WellInnerLayerCount, BoringTables::WellLayerCapacity); ++r)
        take(b.WellInnerLayers[r][WellInnerField::End]);
    for (int r = 1; r <= std::min<int>(b.FormationCount, BoringTables::FormationCapacity); ++r)
        take(b.FormationTable[r][FormationField::Depth]);
    for (int r = 1; r <= std::min<int>(b.CuttingsCount, BoringTables::CuttingsCapacity); ++r)
        take(b.CuttingsTable[r][CuttingsField::Depth]);
    for (int r = 1; r <= std::min<int>(b.GrainSizeCount, BoringTables::GrainSizeCapacity); ++r)
        take(b.GrainSizeTable[r][GrainSizeField::End]);
    // A remark marker is a dash and its depth ("-12.5").
    for (int r = 1; r <= std::min<int>(b.RemarkLineCount, BoringTables::RemarkCapacity); ++r)
        if (const std::string& line = b.RemarkLines[r]; !line.empty() && line[0] == '-')
            take(std::string_view(line).substr(1));
    return deepest;
}

} // namespace corvalis
