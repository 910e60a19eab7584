#pragma once
// The sample fence diagram and soil table that the program folder ships as
// _fence1.fen and _soil1.soi. Both draw the boring files of the sample cross section
// (_crossb1.bor .. _crossb4.bor): the fence stands the four borings on a 400 x 280 foot
// site plan with four panels filled layer by layer; the soil table lists the samples
// of _crossb1.bor with their moisture and blow-count values.
//
// Both documents name their borings without a folder: such a name is looked up in the
// last-used folder, which is the folder the document was opened from, so the samples
// work wherever the program folder lies. The shipped files are these documents as
// written by SaveFenceFile and SaveSoilFile; fence_sample_test.cpp checks that they
// agree.
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/FenceFile.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "document/SoilFile.h"

#include <string>

namespace corvalis::test {

inline void fillFenceSample()
{
    resetSectionDocuments();
    ClearBoringArrays();
    BoringTables& b = bor();
    b.ClientLines = {"", "Cedar Ridge Environmental", "Soil and Groundwater Consultants", "1420 Alder Street, Suite 200",
                     "Portland, Oregon 97205", "Project No. 26-118"};
    b.ClientStyle = 3;

    SectionDocuments& d = sectiondocs();
    // X, Y, file, water depth (from the top of the casing), label place, label kind.
    const char* rows[][6] = {
        {"40", "220", "_crossb1.bor", "19", "T", "B"},
        {"190", "240", "_crossb2.bor", "", "T", "B"},
        {"210", "40", "_crossb3.bor", "", "B", "B"},
        {"340", "110", "_crossb4.bor", "11", "T", "B"},
    };
    d.FenceBorCount = 4;
    for (int i = 0; i < 4; ++i)
        for (int f = 0; f < 6; ++f)
            d.FenceBorTable[static_cast<size_t>(i + 1)][static_cast<size_t>(f + 1)] = rows[i][f];
    d.FenceSections[1] = "_crossb1, _crossb2";
    d.FenceSections[2] = "_crossb1, _crossb3";
    d.FenceSections[3] = "_crossb2, _crossb4";
    d.FenceSections[4] = "_crossb3, _crossb4";
    d.FenceScales = {"", "0", "400", "50", "Site Coordinates (feet)", "0", "330", "270", "10", "Elevation (feet)"};
    d.CrossTitles[1] = "Fence Diagram";
    d.CrossTitles[2] = "Riverside Fuel Terminal";
    d.CrossTitles[3] = "Tank Farm, SE Corner";
    d.CrossTitles[4] = "Portland, Oregon";
    d.CrossTitles[5] = "Figure 4";
    d.CrossTitles[6] = "Y";
    d.CrossTitles[7] = "N";
    d.CrossTitles[8] = "L";
    d.CrossTitles[9] = "";
    d.CrossTitles[10] = "Legend";
    const char* legend[][3] = {{"SM", "", "Silty Sand (Fill)"}, {"CL", "", "Lean Clay"},
                               {"SP", "", "Poorly Graded Sand"}, {"GW", "", "Well-Graded Gravel"},
                               {"ML", "", "Silt"}};
    for (int i = 0; i < 5; ++i)
        for (int f = 0; f < 3; ++f)
            d.LegendTable[static_cast<size_t>(i + 1)][static_cast<size_t>(f + 1)] = legend[i][f];
}

inline void fillSoilSample()
{
    resetSectionDocuments();
    SectionDocuments& d = sectiondocs();
    const std::string p(1, Pilcrow);
    d.SoilInfo = {"",
                  "_crossb1.bor",
                  "1,2",
                  "",
                  "",
                  "N",
                  "Soil Test Results",
                  "Riverside Fuel Terminal",
                  "Boring B-1 (MW-1)",
                  "Portland, Oregon",
                  "Figure 5"};
    // A wrapped line keeps the blank it ended with, so the two lines join as words.
    d.SoilNotes[1] = "Moisture content in percent of dry weight; ";
    d.SoilNotes[2] = "N-values in blows per foot of a 140-lb hammer." + p;
    d.SoilNotes[3] = "Samples collected 03-12-2026." + p;
    d.SoilLabels = {"", "Boring", "Sample", "Lab No.", "Graphic", "USCS"};
}

inline bool writeFenceSample(const std::string& path)
{
    fillFenceSample();
    docstate().DataFilePath = path;
    return SaveFenceFile();
}

inline bool writeSoilSample(const std::string& path)
{
    fillSoilSample();
    docstate().DataFilePath = path;
    return SaveSoilFile();
}

} // namespace corvalis::test
