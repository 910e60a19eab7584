#pragma once
// The tables of the boring document whose rows the log prints, each row a few items
// (a sample's box, its blow counts, its laboratory number; a layer's description; a
// client line). The page writers report what they drew of each item under these
// names; whatever no page drew whole is found by going through this list, so a table
// added here is checked without any other change.
#include <optional>
#include <string>
#include <vector>

namespace corvalis {

struct BoringTables;

// One part of a row that is printed on its own (in its own column or block).
struct PrintedPart {
    std::string name;        // "box", "blow counts": the key the writers report under
    std::string words;       // how a message names it: "box", "blow counts"; "" for the row itself
    std::string printedBy;   // where it is printed: "SAMPLE column"
    // Whether the row holds this part (its text is not blank, ...).
    bool (*holds)(const BoringTables&, int row, int part) = nullptr;
    // The text a message quotes to tell it ("" when the depth says enough).
    std::string (*text)(const BoringTables&, int row, int part) = nullptr;
    int index = 0;           // the parameter of a parameter part (1..20), else 0
    // The row itself rather than a text of it (a sample's box): on the paper also
    // where another part of the row is printed (its counts, its laboratory number).
    bool row = false;
};

// A row's depth range: top and bottom (equal for a depth that is a point).
struct RowDepths {
    double top = 0;
    double bottom = 0;
};

struct PrintedTable {
    std::string name;    // "SampleTable": the key the writers report under
    std::string one;     // "sample": a row in a message
    std::string many;    // "samples"
    bool inHeader = false;   // printed in the page's header (its slots), not by depth
    int (*rows)(const BoringTables&) = nullptr;
    // The depth range of a row; none for a table that is not by depth.
    std::optional<RowDepths> (*depths)(const BoringTables&, int row) = nullptr;
    std::vector<PrintedPart> parts;
};

// The printed tables, in the order a message names them.
const std::vector<PrintedTable>& printedTables();
// The table and part of these names; nullptr when none is declared.
const PrintedTable* printedTable(const std::string& name);
const PrintedPart* printedPart(const PrintedTable& table, const std::string& part);

// The names the writers report under.
namespace printed {
inline constexpr const char* Layers = "LithLayers";
inline constexpr const char* Samples = "SampleTable";
inline constexpr const char* Formations = "FormationTable";
inline constexpr const char* Remarks = "RemarkLines";
inline constexpr const char* OuterWell = "WellOuterLayers";
inline constexpr const char* InnerWell = "WellInnerLayers";
inline constexpr const char* WellItems = "WellConItems";
inline constexpr const char* WellNotes = "WellConNotes";
inline constexpr const char* Client = "ClientLines";
inline constexpr const char* BoringInfo = "BoringInfoTable";
inline constexpr const char* Notes = "GenNotes";
inline constexpr const char* SampleValues = "SampleParValues";
inline constexpr const char* GeneralValues = "GenParTable";

inline constexpr const char* Description = "description";
inline constexpr const char* Pattern = "pattern";
inline constexpr const char* Box = "box";
inline constexpr const char* Counts = "blow counts";
inline constexpr const char* LabNumber = "laboratory number";
inline constexpr const char* Name = "name";
inline constexpr const char* Text = "text";
inline constexpr const char* Layer = "layer";
inline constexpr const char* Line = "line";
inline constexpr const char* Value = "value";
// Parameter n's value: "P3", "GP12".
std::string sampleParameter(int n);
std::string generalParameter(int n);
} // namespace printed

} // namespace corvalis
