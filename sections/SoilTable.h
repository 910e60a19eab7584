#pragma once
// The soil table: the samples of one boring as rows against a depth scale, beside a
// lithology column and its codes, with one column per chosen sample parameter (its
// value, or a bar of the value against the parameter's first standard); a header naming
// the columns and a title block at the foot. Drawn on one landscape letter page from
// the open soil document (sectiondocs().SoilInfo, SoilLabels, SoilNotes).
//
// Shared with the boring log (not duplicated here): the depth range PageBotDepth,
// ScaleInterval, VertScale and the sample copies SampleDepths / SampleLabNos
// (logpage()); the client block (bor().ClientLines, ClientStyle);
// SoilBoringName (sectiondocs()).
#include <array>
#include <cstdint>
#include <string>

namespace corvalis {

struct SoilState {
    static constexpr int MaxColumns = 16;
    static constexpr int MaxSamples = 80;
    static constexpr int Parameters = 16;
    static constexpr int MaxLithRows = 100;

    int16_t SoilParamCount = 0;
    std::array<int16_t, MaxColumns + 1> SoilParamNos{};    // 1..16: parameter shown in each column
    std::string SoilStdLabel1;
    std::string SoilStdLabel2;
    int16_t SoilPrintGraph = 0;                              // 1: bars
    std::string SoilDepthWord;
    std::string SoilDepthUnits;
    int16_t SoilSampleCount = 0;
    // [sample 1..80][parameter 1..16]
    std::array<std::array<std::string, Parameters + 1>, MaxSamples + 1> SoilParValues{};
    int16_t SoilLayerCount = 0;                              // lithology rows less 1
    // [row 0..100][1 bottom depth of the layer, 2 fill pattern]: the boring's lithology rows.
    std::array<std::array<std::string, 3>, MaxLithRows + 1> SoilLithRows{};
    // [parameter 1..16][1..6]: heading parts 1-3, "Stnd. 1", "Stnd. 2", units
    std::array<std::array<std::string, 7>, Parameters + 1> SoilParHeadings{};

    // What the last drawing cannot print (the title's words left out, the sample rows
    // left out) and what was said of it, for which document: said once, again only
    // when it changes.
    std::string TitleLeft;
    std::string RowsLeft;
    std::string Told;
    std::string ToldFor;
};

SoilState& soilstate();
void resetSoilState();

// Draws the open soil document as a new 11 x 8.5 page, zooms to the whole page and,
// during a batch print, prints it. Reports its own errors.
void tloamstart();

// Fills the soil state from the soil document and its boring file (SoilInfo 1, looked
// for beside the document, then in the last-used folder). Reports its own errors; a missing or old-format boring file is
// reported by its message.
void getsoildata();

// Frame, column headings and title block. Reports its own errors.
void drawsoilframe();
// Says what the table just drawn cannot print, once for the document.
void tellSoilTable();
// Depth scale, lithology and code columns, sample rows. Reports its own errors.
void drawsoilmain();

} // namespace corvalis
