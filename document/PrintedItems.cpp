/*
 * Builds one static catalogue describing how the boring tables' rows appear on the printed log.
 * Each PrintedTable has a name, singular and plural labels, a flag that is true only for the
 * client, boring-information and general-notes blocks, a row count clamped to capacity, and an
 * optional function giving a row's depth span. Each table also has parts: each part has a test for
 * whether a row has something to print there and a function giving its text. Rows are 1-based
 * throughout. printedTables builds the catalogue on first use, and printedTable and printedPart
 * look up entries by name.
 */
#include "document/PrintedItems.h"

#include "base/Runtime.h"
#include "base/Encoding.h"
#include "base/TextCase.h"
#include "document/BoringTables.h"

#include <algorithm>

namespace corvalis {

namespace {

// The text is taken by value so that removing pilcrows leaves the caller's string untouched. A
// line holding only pilcrows and blanks counts as empty.
bool filled(std::string text)
{
    std::erase(text, Pilcrow);
    return !Trim(text).empty();
}

// Loops use this count as their last index, so a negative count gives 0 rows and an oversized
// count stops at the table's capacity.
int bounded(int count, int capacity) { return std::clamp(count, 0, capacity); }

// A single depth becomes a span of zero height, for example "12.5" gives {12.5, 12.5}; the
// optional is always filled.
std::optional<RowDepths> point(const std::string& depth)
{
    const double d = Val(depth);
    return RowDepths{d, d};
}

// A remark block: its marker row ("-12.5") and the lines up to the next marker.
bool isMarker(const std::string& line) { return !line.empty() && line[0] == '-'; }

// The lines before the first marker are a block of their own, at row 1, without a depth.
bool remarkHolds(const BoringTables& b, int row, int)
{
    // Only marker rows and row 1 start a block, so each block is counted once. For the lines "-5",
    // "", "sand", "-8": row 1 is true because "sand" follows it before the next marker, and row 4
    // is false because nothing follows it.
    if (!isMarker(b.RemarkLines[row]) && row != 1)
        return false;
    if (!isMarker(b.RemarkLines[row]) && filled(b.RemarkLines[row]))
        return true;
    // The scan for the block's lines stops at the stored count as well as at the next marker.
    const int count = bounded(b.RemarkLineCount, BoringTables::RemarkCapacity);
    for (int i = row + 1; i <= count && !isMarker(b.RemarkLines[i]); ++i)
        if (filled(b.RemarkLines[i]))
            return true;
    return false;
}

// A memo kept as lines (the general notes, the well's notes) is one text: row 1.
template <typename Lines>
bool anyFilled(const Lines& lines, int count)
{
    // The last usable index is size() - 1, because index 0 is not a row.
    for (int i = 1; i <= bounded(count, static_cast<int>(lines.size()) - 1); ++i)
        if (filled(lines[i]))
            return true;
    return false;
}

// Used for parts that have no per-row text.
std::string none(const BoringTables&, int, int) { return {}; }

// A layer of the well: its start and end depth (fields 1 and 2 of either table).
template <auto Table, auto Count>
PrintedTable wellLayer(const char* name, const char* one, const char* many)
{
    using B = BoringTables;
    // Member pointers let the outer and inner well tables share one declaration, with both counts
    // bounded by WellLayerCapacity.
    return {name, one, many, false, [](const B& b) { return bounded(b.*Count, B::WellLayerCapacity); },
            [](const B& b, int row) -> std::optional<RowDepths> {
                const auto& r = (b.*Table)[row];
                const double start = Val(r[1]);
                const double end = Val(r[2]);
                // The span is ordered, so a row entered upside down still spans top to bottom:
                // start 20 and end 10 give {10, 20}.
                return RowDepths{std::min(start, end), std::max(start, end)};
            },
            {{printed::Layer, "", "WELL DIAGRAM column",
              [](const B& b, int row, int) { return filled((b.*Table)[row][1]) || filled((b.*Table)[row][2]); },
              none}}};
}

std::vector<PrintedTable> declare()
{
    using B = BoringTables;
    std::vector<PrintedTable> t;

    // A layer runs from its top to the next layer's top, and the last layer gets a zero-height
    // span at its own top. With tops 0, 5 and 12, row 2 is {5, 12} and row 3 is {12, 12}; std::max
    // keeps the bottom from rising above the top.
    t.push_back({printed::Layers, "layer", "layers", false,
                 [](const B& b) { return bounded(b.LithLayerCount, B::LithCapacity); },
                 [](const B& b, int row) -> std::optional<RowDepths> {
                     const double top = Val(b.LithLayers[row][LithField::Top]);
                     const int next = row + 1;
                     const double bottom =
                         next <= bounded(b.LithLayerCount, B::LithCapacity) ? Val(b.LithLayers[next][LithField::Top]) : top;
                     return RowDepths{top, std::max(top, bottom)};
                 },
                 {{printed::Description, "description", "DESCRIPTIONS column",
                   [](const B& b, int row, int) { return filled(b.LithLayers[row][LithField::Description]); }, none}}});

    t.push_back({printed::Samples, "sample", "samples", false,
                 [](const B& b) { return bounded(b.SampleCount, B::SampleCapacity); },
                 [](const B& b, int row) -> std::optional<RowDepths> {
                     const double top = Val(b.SampleTable[row][SampleField::Top]);
                     return RowDepths{top, std::max(top, Val(b.SampleTable[row][SampleField::Bottom]))};
                 },
                 {{printed::Box, "box", "SAMPLE column", [](const B&, int, int) { return true; }, none, 0, true},
                  {printed::Counts, "blow counts", "BLOW COUNT column or graph",
                   [](const B& b, int row, int) { return filled(b.SampleTable[row][SampleField::Blows]); },
                   [](const B& b, int row, int) { return b.SampleTable[row][SampleField::Blows]; }},
                  {printed::LabNumber, "laboratory number", "LAB NUMBER column",
                   [](const B& b, int row, int) { return filled(b.SampleTable[row][SampleField::LabNo]); },
                   [](const B& b, int row, int) { return b.SampleTable[row][SampleField::LabNo]; }}}});

    t.push_back({printed::Formations, "formation", "formations", false,
                 [](const B& b) { return bounded(b.FormationCount, B::FormationCapacity); },
                 [](const B& b, int row) -> std::optional<RowDepths> {
                     // A formation's depth is its bottom; it begins at the one above.
                     const double bottom = Val(b.FormationTable[row][FormationField::Depth]);
                     // Row 1 begins at 0. With depths 10 and 25, row 1 is {0, 10} and row 2 is
                     // {10, 25}; std::min keeps the span ordered when a depth lies above the one
                     // before it.
                     const double top = row > 1 ? Val(b.FormationTable[row - 1][FormationField::Depth]) : 0;
                     return RowDepths{std::min(top, bottom), bottom};
                 },
                 {{printed::Name, "name", "FORMATIONS column",
                   [](const B& b, int row, int) { return filled(b.FormationTable[row][FormationField::Name]); },
                   [](const B& b, int row, int) {
                       const std::string& s = b.FormationTable[row][FormationField::Name];
                       // Only the text before the first comma is printed; a name without a comma
                       // is printed whole.
                       return s.substr(0, s.find(','));
                   }}}});

    t.push_back({printed::Remarks, "remark", "remarks", false,
                 [](const B& b) { return bounded(b.RemarkLineCount, B::RemarkCapacity); },
                 [](const B& b, int row) {
                     // Only marker rows carry a depth, read from the text after the "-": "-12.5"
                     // gives {12.5, 12.5}. All other lines have no depth.
                     return isMarker(b.RemarkLines[row]) ? point(b.RemarkLines[row].substr(1)) : std::nullopt;
                 },
                 {{printed::Text, "", "REMARKS column", remarkHolds, none}}});

    t.push_back(wellLayer<&B::WellOuterLayers, &B::WellOuterLayerCount>(printed::OuterWell, "outer well layer",
                                                                         "outer well layers"));
    t.push_back(wellLayer<&B::WellInnerLayers, &B::WellInnerLayerCount>(printed::InnerWell, "inner well layer",
                                                                         "inner well layers"));

    t.push_back({printed::WellItems, "well construction item", "well construction items", false,
                 [](const B& b) { return bounded(b.WellConItemCount, B::WellConItemCapacity); }, nullptr,
                 {{printed::Line, "", "WELL CONSTRUCTION column",
                   [](const B& b, int row, int) {
                       return filled(b.WellConItems[row][WellConField::Prompt]) ||
                              filled(b.WellConItems[row][WellConField::Text]);
                   },
                   [](const B& b, int row, int) {
                       // Trimming drops the joining blank when the prompt or the text is blank.
                       return Trim(b.WellConItems[row][WellConField::Prompt] + " " +
                                   b.WellConItems[row][WellConField::Text]);
                   }}}});
    t.push_back({printed::WellNotes, "well construction notes", "well construction notes", false,
                 [](const B& b) { return anyFilled(b.WellConNotes, b.WellConNoteCount) ? 1 : 0; }, nullptr,
                 {{printed::Text, "", "WELL CONSTRUCTION column", [](const B&, int, int) { return true; },
                   none}}});

    // A value of each sample parameter, beside its sample.
    PrintedTable values{printed::SampleValues, "sample", "samples", false,
                        [](const B& b) { return bounded(b.SampleCount, B::SampleCapacity); },
                        [](const B& b, int row) -> std::optional<RowDepths> {
                            const double top = Val(b.SampleTable[row][SampleField::Top]);
                            return RowDepths{top, std::max(top, Val(b.SampleTable[row][SampleField::Bottom]))};
                        },
                        {}};
    // Each parameter p becomes a part that carries p as its index, so the shared lambdas read
    // column n of the sample row. The part names match sampleParameter.
    for (int p = 1; p <= B::SampleParCount; ++p)
        values.parts.push_back({printed::sampleParameter(p), "value of parameter " + IntText(p),
                                "P" + IntText(p) + " or PG" + IntText(p) + " column",
                                [](const B& b, int row, int n) { return filled(b.SampleParValues[row][n]); },
                                [](const B& b, int row, int n) { return b.SampleParValues[row][n]; }, p, false});
    t.push_back(std::move(values));
    // The general parameters' rows: a depth and a value of each parameter.
    PrintedTable general{printed::GeneralValues, "general parameter row", "general parameter rows", false,
                         [](const B& b) { return bounded(b.GenParCount, B::GenParCapacity); },
                         [](const B& b, int row) { return point(b.GenParTable[row][GenParRowField::Depth]); },
                         {}};
    // Value columns start at FirstValue, so parameter g reads FirstValue + g - 1; for example g =
    // 3 reads FirstValue + 2.
    for (int g = 1; g <= B::GenParNumber; ++g)
        general.parts.push_back(
            {printed::generalParameter(g), "value of general parameter " + IntText(g),
             "GP" + IntText(g) + " or GPG" + IntText(g) + " column",
             [](const B& b, int row, int n) { return filled(b.GenParTable[row][GenParRowField::FirstValue + n - 1]); },
             [](const B& b, int row, int n) { return b.GenParTable[row][GenParRowField::FirstValue + n - 1]; }, g,
             false});
    t.push_back(std::move(general));

    // The client block always has five rows, filled or not.
    t.push_back({printed::Client, "client line", "client lines", true, [](const B&) { return 5; }, nullptr,
                 {{printed::Line, "", "client block in the page's header",
                   [](const B& b, int row, int) { return filled(b.ClientLines[row]); },
                   [](const B& b, int row, int) { return b.ClientLines[row]; }}}});
    t.push_back({printed::BoringInfo, "boring information row", "boring information rows", true,
                 [](const B&) { return B::BoringInfoRows; }, nullptr,
                 {{printed::Value, "", "boring information block in the page's header",
                   [](const B& b, int row, int) {
                       return filled(b.BoringInfoTable[row][BoringInfoField::Prompt]) ||
                              filled(b.BoringInfoTable[row][BoringInfoField::Text]);
                   },
                   [](const B& b, int row, int) {
                       const std::string& text = b.BoringInfoTable[row][BoringInfoField::Text];
                       // A row whose text is blank or reads "heading" in any case prints its
                       // prompt alone; otherwise it prints "prompt: text", for example "Total
                       // Depth: 30".
                       return Trim(b.BoringInfoTable[row][BoringInfoField::Prompt] +
                                   (UCase(Trim(text)) == "HEADING" || Trim(text).empty() ? "" : ": " + text));
                   }}}});
    t.push_back({printed::Notes, "general notes", "general notes", true,
                 [](const B& b) { return anyFilled(b.GenNotes, 10) ? 1 : 0; }, nullptr,
                 {{printed::Text, "", "general notes block in the page's header",
                   [](const B&, int, int) { return true; }, none}}});
    return t;
}

} // namespace

std::string printed::sampleParameter(int n) { return "P" + IntText(n); }
std::string printed::generalParameter(int n) { return "GP" + IntText(n); }

const std::vector<PrintedTable>& printedTables()
{
    // The catalogue is built once on the first call and reused afterwards, so the pointers
    // returned by printedTable and printedPart stay valid.
    static const std::vector<PrintedTable> tables = declare();
    return tables;
}

const PrintedTable* printedTable(const std::string& name)
{
    // This is a linear search that returns the first table with the name, or nullptr when there is
    // none.
    for (const PrintedTable& t : printedTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

const PrintedPart* printedPart(const PrintedTable& table, const std::string& part)
{
    // The first part with the name is returned, or nullptr when the table has none.
    for (const PrintedPart& p : table.parts)
        if (p.name == part)
            return &p;
    return nullptr;
}

} // namespace corvalis
