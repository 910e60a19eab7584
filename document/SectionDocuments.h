#pragma once
// The documents drawn from several borings and the two small page documents: cross
// section (.CRO), fence diagram (.FEN), soil table (.SOI) and introduction page
// (.INT). One instance holds the tables of all four; the fill-pattern legend and the
// title list are shared between them. Their client block and the introduction
// page's well-construction rows live in the boring document (bor()).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace corvalis {

class LineReader;
class LineWriter;
struct BoringTables;

// Fields of a CrossBorTable row.
namespace CrossField {
enum : int { Distance = 1, BoringFile, WaterDepth, LabelKind, LabelPlace, LabelOffset, SecondLabel, Azimuth,
             Incline, BoringName, WellName, SurfaceElevation, StickUp, CasingBottom, BoreholeBottom, Screen1,
             Screen2, Screen3 };
}
// Fields of a FenceBorTable row.
namespace FenceField { enum : int { X = 1, Y, BoringFile, WaterDepth, LabelPlace, LabelKind }; }
// Fields of a LegendTable row.
namespace LegendField { enum : int { FillPattern = 1, ColorName, Text }; }

struct SectionDocuments {
    static constexpr int CrossBoringCapacity = 50;
    static constexpr int CrossLayerCapacity = 100;
    static constexpr int FenceBoringCapacity = 50;
    static constexpr int LegendRows = 30;

    // Cross section; CrossTitles and LegendTable also serve the fence diagram,
    // LegendTable the introduction page.
    int16_t CrossBorCount = 0;
    // Nested string tables start empty without "{}" (and clang 14 fails on that form).
    std::array<std::array<std::string, 19>, CrossBoringCapacity + 1> CrossBorTable;  // [boring][field 1..18]
    std::array<int16_t, CrossBoringCapacity + 1> CrossLayerCounts{};
    std::array<std::array<std::string, CrossLayerCapacity + 1>, CrossBoringCapacity + 1> CrossLayerTable;
    std::array<std::string, 9> CrossScales{};    // 1..8
    std::array<std::string, 16> CrossTitles{};   // 1..15
    std::array<std::string, 11> CrossOptions{};  // 1..10
    std::array<std::array<std::string, 4>, LegendRows + 1> LegendTable;  // [row][field 1..3]

    // Fence diagram.
    int16_t FenceBorCount = 0;
    std::array<std::array<std::string, 9>, FenceBoringCapacity + 1> FenceBorTable;  // [row][field 1..8]
    std::array<std::string, 21> FenceSections{};  // 1..20
    std::array<std::string, 10> FenceScales{};    // 1..9

    // Soil table.
    std::array<std::string, 11> SoilInfo{};   // 1..10
    std::array<std::string, 11> SoilNotes{};  // 1..10
    std::array<std::string, 6> SoilLabels{};  // 1..5
    std::string SoilBoringName;               // boring name of SoilInfo(1), set by the soil drawing

    // Introduction page.
    int16_t IntroLayout = 0;
    std::string IntroTitle;
    std::string IntroMapFile;
    std::string IntroMapTitle;
    std::string IntroLegendTitle;

    bool operator==(const SectionDocuments&) const = default;
};

SectionDocuments& sectiondocs();
void resetSectionDocuments();

// Reads a document of several borings or a page document apart from the open one:
// `read` fills copies of the open tables (the section documents, and the boring
// tables that hold the client block and the introduction page's well construction),
// which take their place only when it read the whole file. A failure leaves the open
// document as it was.
bool readApart(const std::function<bool(SectionDocuments&, BoringTables&)>& read);

// An old-layout legend line into LegendTable row `row`: the fill before the first
// ";" (or, without one, the first ","), the text after it trimmed, no colour; a line
// with neither separator leaves the row empty.
void setLegendFromOldLine(SectionDocuments& doc, int row, const std::string& line);

// The tail the current .CRO, .FEN and .INT layouts share: the LegendTable rows, the
// five client lines and the client style (those into the boring tables' client block).
void readLegendAndClient(LineReader& in, SectionDocuments& doc, BoringTables& client);
// Writes the LegendTable rows and the five client lines, blank-trimmed when `trim`;
// the client style line follows in each file's own number form.
void writeLegendAndClientLines(LineWriter& out, const SectionDocuments& doc, const BoringTables& client, bool trim);

} // namespace corvalis
