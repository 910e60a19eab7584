#pragma once
// The sample cross section that the program folder ships as _cross1.cro with its four
// boring files _crossb1.bor .. _crossb4.bor: a 400-foot section through fill, clay,
// sand and gravel, with a clay lens, a silt layer that pinches out, one inclined
// boring, two monitoring wells with screens and water levels, a moisture value box and
// a blow-count graph box. The same files serve the tests as a fixture
// (tests/fixtures/sections/).
//
// The .cro names its borings without a folder ("_crossb1.bor"): a cross section looks
// for such a name in the last-used folder, which is the folder the document was opened
// from, so the sample works wherever the program folder lies. The boring fields 10-18
// and the layer lists are filled by getcrossborfile from the boring files, as the
// boring list dialog does.
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"

#include <array>
#include <string>
#include <vector>

namespace corvalis::test {

struct CrossSampleBoring {
    std::string file;
    std::string name;
    std::string surface;
    std::vector<std::pair<std::string, std::string>> rows;  // top depth, pattern; the last row marks the bottom
    std::vector<std::vector<std::string>> samples;         // top, bottom, moisture, blow count
    std::string wellName;
    std::string stickUp;                                   // "" = no well
    std::string screenTop, screenBottom;
};

inline std::vector<CrossSampleBoring> crossSampleBorings()
{
    return {
        {"_crossb1.bor", "B-1", "318",
         {{"0", "SM"}, {"6", "CL"}, {"14", "SP"}, {"26", "GW"}, {"34", ""}},
         {{"4", "5.5", "18", "6"}, {"10", "11.5", "24", "9"}, {"18", "19.5", "15", "22"}, {"28", "29.5", "9", "38"}},
         "MW-1", "2.5", "18", "28"},
        {"_crossb2.bor", "B-2", "315",
         {{"0", "SM"}, {"4", "CL"}, {"9", "SP"}, {"13", "CL"}, {"16", "SP"}, {"27", "GW"}, {"36", ""}},
         {{"5", "6.5", "22", "7"}, {"14", "15.5", "27", "12"}, {"20", "21.5", "14", "26"}, {"30", "31.5", "8", "41"}},
         "", "", "", ""},
        {"_crossb3.bor", "B-3", "311",
         {{"0", "ML"}, {"5", "CL"}, {"12", "SP"}, {"24", "GW"}, {"30", ""}},
         {{"3", "4.5", "26", "5"}, {"15", "16.5", "17", "19"}, {"25", "26.5", "10", "33"}},
         "", "", "", ""},
        {"_crossb4.bor", "B-4", "309",
         {{"0", "ML"}, {"4", "CL"}, {"15", "SP"}, {"22", "GW"}, {"28", ""}},
         {{"2", "3.5", "28", "4"}, {"12", "13.5", "21", "11"}, {"24", "25.5", "9", "35"}},
         "MW-4", "2", "16", "26"},
    };
}

// Writes one sample boring file into folder (the boring tables are left cleared).
inline bool writeCrossSampleBoring(const std::string& folder, const CrossSampleBoring& s)
{
    ClearBoringArrays();
    BoringTables& b = bor();
    b.BoringName = s.name;
    b.ScaleSettings = {"0", s.rows.back().first, "5", "0", "0", "", "Depth In Feet", "0", s.surface, "", ""};
    // A column for everything the file holds, so that its log shows it all.
    std::vector<std::array<const char*, 4>> parts = {
        {"DEPTH SCALE", ".4", "", ""},  {"GRAPHIC", ".25", "GRAPHIC", ""},
        {"DESCRIPTIONS", "2.5", "DESCRIPTION", ""}, {"SAMPLE BOX-GRAPHIC", ".25", "Sample", ""},
        {"P1", ".4", "", ""},           {"BLOW COUNT", ".3", "", ""},
        {"P2", ".4", "", ""},           {"LAB NUMBER", ".5", "Lab No.", "(not rotated)"}};
    if (!s.stickUp.empty())
        parts.push_back({"WELL DIAGRAM", "-", "Well", "-"});
    for (const auto& part : parts) {
        ++b.ReportPartCount;
        for (int f = 0; f < 4; ++f)
            b.ReportParts[b.ReportPartCount][f + 1] = part[static_cast<size_t>(f)];
    }
    b.PageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";
    for (const auto& row : s.rows) {
        ++b.LithLayerCount;
        b.LithLayers[b.LithLayerCount][LithField::Top] = row.first;
        b.LithLayers[b.LithLayerCount][LithField::Fill] = row.second;
        b.LithLayers[b.LithLayerCount][LithField::FillLabel] = row.second;
    }
    for (const auto& smp : s.samples) {
        ++b.SampleCount;
        auto& r = b.SampleTable[b.SampleCount];
        r[SampleField::Top] = smp[0];
        r[SampleField::Bottom] = smp[1];
        r[SampleField::Type] = "SPT";
        r[SampleField::LabNo] = s.name + "-" + smp[0];
        b.SampleParValues[b.SampleCount][1] = smp[2];
        b.SampleParValues[b.SampleCount][2] = smp[3];
    }
    b.SampleParSetup[1][ParDefField::Name] = "Moisture";
    b.SampleParSetup[1][ParDefField::GraphScale] = "0,40,10";
    b.SampleParSetup[1][ParDefField::Heading1] = "Moisture %";
    b.SampleParSetup[2][ParDefField::Name] = "N-Value";
    b.SampleParSetup[2][ParDefField::GraphScale] = "0,50,10";
    b.SampleParSetup[2][ParDefField::Heading1] = "N (blows/ft)";
    if (!s.stickUp.empty()) {
        b.WellInfo[1] = s.wellName;
        b.WellInnerLayerCount = 2;
        b.WellInnerLayers[1] = {"", "-" + s.stickUp, s.screenTop, "Riser", "", "", ""};
        b.WellInnerLayers[2] = {"", s.screenTop, s.screenBottom, "Screen", "", "", "well_screen"};
    }
    docstate().DataFilePath = folder + s.file;
    return SaveBoringFile();
}

// The cross-section list without boring `row`: the borings after it move up one place,
// as when its column is deleted in Cross Section Boring Info.
inline void deleteCrossBoring(SectionDocuments& d, int row)
{
    const int count = d.CrossBorCount;
    for (int b = row; b < count; ++b) {
        const auto at = static_cast<size_t>(b);
        d.CrossBorTable[at] = d.CrossBorTable[at + 1];
        d.CrossLayerCounts[at] = d.CrossLayerCounts[at + 1];
        d.CrossLayerTable[at] = d.CrossLayerTable[at + 1];
    }
    const auto last = static_cast<size_t>(count);
    d.CrossBorTable[last] = {};
    d.CrossLayerCounts[last] = 0;
    d.CrossLayerTable[last] = {};
    d.CrossBorCount = static_cast<int16_t>(count - 1);
}

// Writes the four boring files and fills the cross-section document from them.
inline bool fillCrossSample(const std::string& folder)
{
    const std::vector<CrossSampleBoring> borings = crossSampleBorings();
    for (const auto& s : borings)
        if (!writeCrossSampleBoring(folder, s))
            return false;

    ClearBoringArrays();
    resetSectionDocuments();
    BoringTables& b = bor();
    b.ClientLines = {"", "Cedar Ridge Environmental", "Soil and Groundwater Consultants", "1420 Alder Street, Suite 200",
                     "Portland, Oregon 97205", "Project No. 26-118"};
    b.ClientStyle = 3;

    SectionDocuments& d = sectiondocs();
    const char* distance[] = {"55", "160", "270", "375"};
    const char* water[] = {"19", "", "", "11"};
    d.CrossBorCount = 4;
    for (int i = 1; i <= 4; ++i) {
        auto& r = d.CrossBorTable[static_cast<size_t>(i)];
        r[CrossField::Distance] = distance[i - 1];
        r[CrossField::BoringFile] = borings[static_cast<size_t>(i - 1)].file;
        r[CrossField::WaterDepth] = water[i - 1];
        r[CrossField::LabelKind] = "B";
        r[CrossField::LabelPlace] = i == 4 ? "B" : "T";
        if (!getcrossborfile(folder + borings[static_cast<size_t>(i - 1)].file, i))
            return false;
    }
    d.CrossBorTable[1][CrossField::SecondLabel] = "(MW-1)";
    d.CrossBorTable[3][CrossField::Azimuth] = "30";
    d.CrossBorTable[3][CrossField::Incline] = "20";
    d.CrossBorTable[4][CrossField::SecondLabel] = "(MW-4)";

    d.CrossScales = {"", "0", "400", "50", "Distance Along Section A-A' (feet)", "330", "270", "10", "Elevation (feet)"};
    d.CrossTitles[1] = "Cross Section A-A'";
    d.CrossTitles[2] = "Riverside Fuel Terminal";
    d.CrossTitles[3] = "Tank Farm, SE Corner";
    d.CrossTitles[4] = "Portland, Oregon";
    d.CrossTitles[5] = "Figure 3";
    d.CrossTitles[6] = "A";
    d.CrossTitles[7] = "A'";
    d.CrossTitles[10] = "Legend";
    d.CrossOptions = {"", "Y", "L", "", "P1", ".4", "PG2", ".45", "", "10", ""};
    const char* legend[][3] = {{"SM", "", "Silty Sand (Fill)"}, {"CL", "", "Lean Clay"},
                               {"SP", "", "Poorly Graded Sand"}, {"GW", "", "Well-Graded Gravel"},
                               {"ML", "", "Silt"},           {"", "128 160 224", "Water Table"}};
    for (int i = 0; i < 6; ++i)
        for (int f = 0; f < 3; ++f)
            d.LegendTable[static_cast<size_t>(i + 1)][static_cast<size_t>(f + 1)] = legend[i][f];
    return true;
}

} // namespace corvalis::test
