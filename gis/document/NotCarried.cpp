/*
 * Builds, for one boring's tables and the export's tick boxes, the list of data an exchange file
 * has no place for, each item being a kind plus the words the boring's line shows. notCarried runs
 * one check after another and appends an item only where something non-blank turns up, so an empty
 * list means nothing is lost. The items come in the order of the checks, with the bottom row
 * placed right after the layer line offsets. bottomRowHoldsData and bottomRowCarried decide both
 * whether the bottom row is written and whether it is reported. clearBeforeReading resets the
 * parts of a reused table set that reading may leave as they were, so the previous boring's data
 * is not reported again.
 */
#include "gis/document/NotCarried.h"

#include "base/Runtime.h"
#include "document/BoringTables.h"
#include "gis/document/ImportedBoring.h"

#include <algorithm>

namespace corvalis::gis {
namespace {

// Joins a count to the singular or plural word: counted(1, "line", "lines") gives "1 line", and
// counted(0, ...) gives "0 lines".
std::string counted(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The highest definition number 1..count whose name is not blank (the columns the
// export writes); 0 when none.
template <typename Table>
int lastNamed(const Table& setup, int count)
{
    // Blank names in between do not stop the scan: with names at 1 and 3 and none at 2, the result
    // is 3.
    int last = 0;
    for (int i = 1; i <= count; ++i)
        if (!isBlank(setup[static_cast<size_t>(i)][ParDefField::Name]))
            last = i;
    return last;
}

// Values of columns past `named` in rows 1..rows (fields first..last of each row).
template <typename Table>
int valuesPast(const Table& table, int rows, int firstUnnamed, int last)
{
    // Counts filled cells, not rows, so a row with three filled unnamed columns adds 3; with
    // firstUnnamed past last nothing is counted.
    int n = 0;
    for (int r = 1; r <= rows; ++r)
        for (int f = firstUnnamed; f <= last; ++f)
            n += isBlank(table[static_cast<size_t>(r)][static_cast<size_t>(f)]) ? 0 : 1;
    return n;
}

bool sameDepth(const std::string& a, const std::string& b)
{
    // Two blanks match, and a blank never matches a filled value. Otherwise values compare as
    // numbers, so "10" and "10.0" match; text that makes Val throw CorvalisError is compared
    // trimmed instead.
    if (isBlank(a) || isBlank(b))
        return isBlank(a) && isBlank(b);
    try {
        return Val(a) == Val(b);
    } catch (const CorvalisError&) {
        return Trim(a) == Trim(b);
    }
}

} // namespace

bool bottomRowHoldsData(const BoringTables& b)
{
    // A count of zero or past the table's capacity leaves no bottom row to look at; rows start at
    // 1, so the last row sits at index LithLayerCount.
    if (b.LithLayerCount < 1 || b.LithLayerCount > BoringTables::LithCapacity)
        return false;
    const auto& bottom = b.LithLayers[static_cast<size_t>(b.LithLayerCount)];
    // Only these style and text fields count; a row holding just its depth does not hold data.
    for (int f : {LithField::Fill, LithField::FillLabel, LithField::FillColor, LithField::LineType,
                  LithField::ContactType, LithField::Description})
        if (!isBlank(bottom[static_cast<size_t>(f)]))
            return true;
    return false;
}

bool bottomRowCarried(const BoringTables& b)
{
    // The import holds 100 layer rows.
    return bottomRowHoldsData(b) && b.LithLayerCount <= 100;
}

std::vector<UncarriedItem> notCarried(const BoringTables& b, const ExportChecks& checks)
{
    std::vector<UncarriedItem> items;
    // A box counts as ticked only when it holds exactly 1.
    auto ticked = [&](int box) { return checks[static_cast<size_t>(box)] == 1; };
    auto add = [&](Uncarried kind, std::string words) { items.push_back({kind, std::move(words)}); };

    if (ticked(5)) {
        int notes = 0;
        // Reads no further than the capacity even when the count is larger; blank lines and lines
        // that are just the \xB6 byte are not counted.
        for (int i = 1; i <= std::min<int>(b.WellConNoteCount, BoringTables::WellConNoteCapacity); ++i)
            notes += isBlank(b.WellConNotes[static_cast<size_t>(i)]) || b.WellConNotes[static_cast<size_t>(i)] == "\xB6" ? 0 : 1;
        if (notes > 0)
            add(Uncarried::WellNotes, "well-construction notes (" + counted(notes, "line", "lines") + ")");
    }
    {
        const std::string& surface = b.ScaleSettings[8];
        const std::string& start = b.ScaleSettings[9];
        // One item covers both values, and its words name whichever are filled: a surface of
        // "102.5" alone gives "surface elevation (102.5)".
        if (!isBlank(surface) || !isBlank(start))
            add(Uncarried::Elevations,
                !isBlank(surface) && !isBlank(start) ? "elevations (surface " + Trim(surface) + ", start " + Trim(start) + ")"
                : !isBlank(surface)                ? "surface elevation (" + Trim(surface) + ")"
                                                 : "start elevation (" + Trim(start) + ")");
    }
    {
        // An import starts the log at the top and ends it at the boring's deepest depth
        // carried on to the next scale step.
        const std::string& start = b.ScaleSettings[0];
        const std::string& end = b.ScaleSettings[1];
        const std::string fitted = fittedEndDepth(b);
        std::vector<std::string> parts;
        // A start of 0 (by value, so "0.0" too) or a blank start is what an import gives, so only
        // another start is reported. An end is reported when it is filled and differs from fitted:
        // start 5 and end 40 with fitted 45 give "depth scale (start 5; end 40, where an import
        // sets 45)".
        if (!sameDepth(start, "0") && !isBlank(start))
            parts.push_back("start " + Trim(start));
        if (!isBlank(end) && !sameDepth(end, fitted))
            parts.push_back("end " + Trim(end) + (fitted.empty() ? std::string() : ", where an import sets " + fitted));
        if (!parts.empty())
            add(Uncarried::DepthScale, "depth scale (" + (parts.size() == 2 ? parts[0] + "; " + parts[1] : parts[0]) + ")");
    }
    if (ticked(2)) {
        int offsets = 0;
        // Covers rows 1 up to, but not including, the last row; the bottom row is counted below
        // only where it is written.
        for (int r = 1; r < std::min<int>(b.LithLayerCount, BoringTables::LithCapacity); ++r)
            offsets += isBlank(b.LithLayers[static_cast<size_t>(r)][LithField::LineOffset]) ? 0 : 1;
        // The bottom row's offset too, where that row is written.
        if (bottomRowCarried(b) && !isBlank(b.LithLayers[static_cast<size_t>(b.LithLayerCount)][LithField::LineOffset]))
            ++offsets;
        if (offsets > 0)
            add(Uncarried::LayerLineOffsets, "line offsets of " + counted(offsets, "layer", "layers"));
        // Reported only when the bottom row holds data but falls past the 100 rows an import
        // takes.
        if (bottomRowHoldsData(b) && !bottomRowCarried(b)) {
            const auto& bottom = b.LithLayers[static_cast<size_t>(b.LithLayerCount)];
            std::string text = bottom[LithField::Description];
            // Line breaks become spaces so the quoted description stays on one line; it is cut to
            // 60 characters, with "..." added when it was longer.
            std::replace(text.begin(), text.end(), '\r', ' ');
            std::replace(text.begin(), text.end(), '\n', ' ');
            add(Uncarried::BottomRow, "bottom row at " + Trim(bottom[LithField::Top]) +
                                          (isBlank(text) ? std::string(" (its fill and line style)")
                                                       : " (its description, \"" + Trim(text.substr(0, 60)) +
                                                             (text.size() > 60 ? "..." : "") + "\")") +
                                          ", past the 100 layers an import takes");
        }
    }
    if (ticked(5)) {
        int styled = 0;
        // A well-diagram row counts once if any of fields 4 to 6 is filled, however many are;
        // outer and inner rows add into one total, each capped at the capacity.
        auto count = [&](const auto& layers, int n) {
            for (int r = 1; r <= std::min<int>(n, BoringTables::WellLayerCapacity); ++r)
                for (int f = 4; f <= 6; ++f)
                    if (!isBlank(layers[static_cast<size_t>(r)][static_cast<size_t>(f)])) {
                        ++styled;
                        break;
                    }
        };
        count(b.WellOuterLayers, b.WellOuterLayerCount);
        count(b.WellInnerLayers, b.WellInnerLayerCount);
        if (styled > 0)
            add(Uncarried::WellLayerStyle,
                "label offsets, colours, widths or fills of " + counted(styled, "well-diagram layer", "well-diagram layers"));
        if (!isBlank(b.WellInfo[11]))
            add(Uncarried::WellCover, "well cover (" + Trim(b.WellInfo[11]) + ")");
    }
    {
        int notes = 0;
        // Only general notes 1..10 are looked at, and no tick box gates them.
        for (int i = 1; i <= 10; ++i)
            notes += isBlank(b.GenNotes[static_cast<size_t>(i)]) ? 0 : 1;
        if (notes > 0)
            add(Uncarried::GeneralNotes, "general notes (" + counted(notes, "line", "lines") + ")");
    }
    if (b.GrainSizeCount > 0)
        add(Uncarried::GrainSize, counted(b.GrainSizeCount, "grain-size row", "grain-size rows"));
    if (b.ReservedPairCount > 0)
        add(Uncarried::ReservedPairs,
            counted(b.ReservedPairCount, "row kept from a version 5.0 file", "rows kept from a version 5.0 file"));
    {
        int cells = 0;
        // Every cell of every tab and column counts, so a tab with 3 filled cells and another with
        // 2 give "5 entries".
        for (const auto& tab : b.HeaderData)
            for (const auto& column : tab)
                for (const std::string& cell : column)
                    cells += isBlank(cell) ? 0 : 1;
        if (cells > 0)
            add(Uncarried::HeaderData, "custom header data (" + counted(cells, "entry", "entries") + ")");
    }
    if (ticked(3) && b.SampleCount > 0) {
        // Counts the columns past the last named sample parameter: with parameters 1..4 named,
        // values in fields 5..SampleParCount are counted.
        const int p = lastNamed(b.SampleParSetup, BoringTables::SampleParCount);
        const int values = valuesPast(b.SampleParValues, std::min<int>(b.SampleCount, BoringTables::SampleCapacity),
                                      p + 1, BoringTables::SampleParCount);
        if (values > 0)
            add(Uncarried::UnnamedSampleValues,
                counted(values, "value of an unnamed sample parameter", "values of unnamed sample parameters"));
    }
    if (ticked(4) && b.GenParCount > 0) {
        const int rows = std::min<int>(b.GenParCount, BoringTables::GenParCapacity);
        const int g = lastNamed(b.GenParSetup, BoringTables::GenParNumber);
        // The table's fields sit one past the definition numbers, so with g = 3 named, fields 5
        // through GenParNumber + 1 are counted.
        const int values = valuesPast(b.GenParTable, rows, g + 2, BoringTables::GenParNumber + 1);
        if (values > 0)
            add(Uncarried::UnnamedGenParValues,
                counted(values, "value of an unnamed general parameter", "values of unnamed general parameters"));
        // rows is already capped at GenParCapacity, so this reports the rows between the 100th and
        // that cap.
        if (rows > 100)
            add(Uncarried::GenParRowsPast100, "general-parameter rows past the 100th (an import keeps 100 of the " +
                                                  std::to_string(rows) + ")");
    }
    if (ticked(9)) {
        int before = 0;
        // Counts remark lines up to the first one that starts with '-', which ends the scan,
        // skipping blank and \xB6-only lines; with no such line, every line counts.
        for (int i = 1; i <= std::min<int>(b.RemarkLineCount, BoringTables::RemarkCapacity); ++i) {
            const std::string& line = b.RemarkLines[static_cast<size_t>(i)];
            if (!line.empty() && line[0] == '-')
                break;
            before += isBlank(line) || line == "\xB6" ? 0 : 1;
        }
        if (before > 0)
            add(Uncarried::RemarksBeforeDepth, "remarks before the first depth (" + counted(before, "line", "lines") + ")");
    }
    return items;
}

// Values outside the listed kinds fall through the switch and give an empty view.
std::string_view uncarriedWords(Uncarried kind)
{
    switch (kind) {
    case Uncarried::WellNotes: return "the well-construction notes";
    case Uncarried::Elevations: return "the elevations";
    case Uncarried::DepthScale: return "the depth-scale start or end";
    case Uncarried::LayerLineOffsets: return "the layers' line offsets";
    case Uncarried::WellLayerStyle: return "the well-diagram layers' label offsets, colours, widths and fills";
    case Uncarried::WellCover: return "the well cover";
    case Uncarried::GeneralNotes: return "the general notes";
    case Uncarried::GrainSize: return "the grain-size rows";
    case Uncarried::ReservedPairs: return "the rows kept from version 5.0 files";
    case Uncarried::HeaderData: return "the custom header's data";
    case Uncarried::UnnamedSampleValues: return "the values of unnamed sample parameters";
    case Uncarried::UnnamedGenParValues: return "the values of unnamed general parameters";
    case Uncarried::GenParRowsPast100: return "the general-parameter rows past the 100th";
    case Uncarried::RemarksBeforeDepth: return "the remarks before the first depth";
    case Uncarried::BottomRow: return "the bottom row of a boring of 100 layers";
    }
    return {};
}

void clearBeforeReading(BoringTables& b)
{
    // Only these two are reset; everything else is left for the reader to overwrite.
    b.GrainSizeCount = 0;
    for (auto& tab : b.HeaderData)
        for (auto& column : tab)
            for (std::string& cell : column)
                cell.clear();
}

} // namespace corvalis::gis
