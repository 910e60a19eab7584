#pragma once
// What a boring holds that an exchange file has no place for, so that the export can
// say so: data of the boring's own that an import of the file would not bring back.
// (Its log's set-up, which an import takes from its template, is said once for all.)
#include "gis/document/BoringExport.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvalis {
struct BoringTables;
}

namespace corvalis::gis {

enum class Uncarried {
    WellNotes,           // well-construction notes
    Elevations,          // surface and start elevation of the depth scale
    DepthScale,          // a start depth, or an end depth other than the one an import fits
    LayerLineOffsets,    // line offsets of layers
    WellLayerStyle,      // label offsets, colours, widths and fills of well-diagram layers
    WellCover,           // the well cover
    GeneralNotes,        // the general notes under the log
    GrainSize,           // grain-size rows
    ReservedPairs,       // pairs carried along from version 5.0 files
    HeaderData,          // the custom header's data
    UnnamedSampleValues, // sample values under parameters without a name
    UnnamedGenParValues, // general-parameter values under parameters without a name
    GenParRowsPast100,   // general-parameter rows an import does not take
    RemarksBeforeDepth,  // remark lines before the first depth
    BottomRow,           // the bottom row's description and style, past the layers an import takes
};

struct UncarriedItem {
    Uncarried kind;
    std::string words; // as the boring's line says it: "well-construction notes (4 lines)"
};

// What b holds and an exchange file written with checks does not carry, in the order
// of the kinds. Only the sections ticked count: data of a section left out by choice is
// not said again.
std::vector<UncarriedItem> notCarried(const BoringTables& b, const ExportChecks& checks);

// Whether the export writes the lithology's bottom row (the row that only marks the
// boring's bottom) as a row of its own: where it holds more than its depth (a
// description, a fill, a line or contact type) and an import can take it (it makes the
// 100 layers the import holds at most). An import reads a last row that ends where it
// starts as the bottom row itself.
bool bottomRowCarried(const BoringTables& b);
// Whether the bottom row holds more than its depth.
bool bottomRowHoldsData(const BoringTables& b);

// A kind as the headline counts it: "the well-construction notes".
std::string_view uncarriedWords(Uncarried kind);

// Empties what tables that held the last boring read for the export would keep into
// the next one where it holds nothing that the check above looks at: the custom
// header's data (older boring files lack it, and reading leaves it as it was) and the
// grain-size count (a file read only as far as its exchanged parts leaves it).
void clearBeforeReading(BoringTables& b);

} // namespace corvalis::gis
