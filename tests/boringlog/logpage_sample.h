#pragma once
// The sample boring that the program folder ships as _bor1.bor: a 40-foot boring
// through six soil layers with samples, blow counts, a water level, formations,
// remarks beside their depths, a client block, boring information, general notes and a header layout
// that uses the common header items. The shipped file is this document as written by
// SaveBoringFile; logpage_sample_test.cpp checks that they agree.
#include "document/BoringTables.h"
#include "base/Runtime.h"

#include <string>
#include <vector>

namespace corvalis::test {

inline void fillSampleBoring()
{
    ClearBoringArrays();
    BoringTables& b = bor();
    const std::string p(1, Pilcrow);

    b.BoringName = "B-1";
    const char* info[][2] = {
        {"Project", "Riverside Fuel Terminal"},
        {"Location", "Tank Farm, SE Corner"},
        {"Date Drilled", "03-12-2026"},
        {"Drilling Method", "Hollow-Stem Auger"},
        {"Drilled By", "Basin Drilling Co."},
        {"Logged By", "J. Ortega"},
        {"Hole Diameter", "8 in."},
        {"Sampler", "2-in. Split Spoon"},
        {"Hammer", "140 lb, 30 in. drop"},
        {"Total Depth", "40.0 ft"},
        {"Coordinates", "Heading"},
        {"Northing", "684 215.3"},
        {"Easting", "7 651 042.8"},
        {"Surface Elev.", "312.5 ft (NAVD 88)"},
        {"Groundwater", "14.2 ft (ATD)"},
        {"Backfill", "Bentonite chips"},
        {"Checked By", "R. Lindqvist"},
        {"Permit No.", "WA-26-0412"},
    };
    int row = 1;
    for (const auto& i : info) {
        b.BoringInfoTable[row][BoringInfoField::Prompt] = i[0];
        b.BoringInfoTable[row][BoringInfoField::Text] = i[1];
        ++row;
    }

    // Start, end, increment, ticks, page break, length, text, rotate, surface elevation.
    b.ScaleSettings = {"0", "40", "5", "0", "0", "", "Depth In Feet", "0", "312.5", "", ""};

    const char* parts[][4] = {
        {"DEPTH SCALE", ".4", "(see scale)", "-"},
        {"ELEVATION SCALE", "-", "Surf.", "Elev."},
        {"FORMATIONS", "-", "Formation", "-"},
        {"GRAPHIC", ".25", "GRAPHIC", "-"},
        {"USCS", ".3", "USCS", "-"},
        {"DESCRIPTIONS", "2.5", "DESCRIPTION", "(see column legend)"},
        {"SAMPLE BOX-GRAPHIC", ".25", "Sample", "-"},
        {"BLOW COUNT", ".3", "Blow Count", "-"},
        {"BLOW COUNT GRAPH", "-", "Blow Count", "Graph"},
        {"LAB NUMBER", ".5", "Lab No.", "(not rotated)"},
        {"WATER LEVEL", "-", "Water Level", "-"},
        {"REMARKS", "1.25", "REMARKS", "-"},
    };
    b.ReportPartCount = 0;
    for (const auto& part : parts) {
        ++b.ReportPartCount;
        for (int f = 0; f < 4; ++f)
            b.ReportParts[b.ReportPartCount][f + 1] = part[f];
    }

    // Logo, client, notes in the footer, log title, boring information grids 1 and 2
    // in the second row, the short title in the footer's right slot.
    b.PageLayout = "P,8.5,11,1,2,11,3,5,0,0,6,12,0,0,0,";

    const char* samples[][5] = {
        {"2.5", "4", "SPT", "4,5,7", "B1-2.5"},     {"5", "6.5", "SPT", "3,4,4", "B1-5"},
        {"10", "11.5", "SPT", "6,9,12", "B1-10"},   {"15", "17", "SHELBY", "", "B1-15"},
        {"20", "21.5", "SPT", "12,18,24", "B1-20"}, {"25", "26.5", "SPT", "15,22,30", "B1-25"},
        {"30", "31.5", "25MOD", "9,12,15", "B1-30"}, {"35", "36.5", "SPT", "14,20,26", "B1-35"},
    };
    for (const auto& s : samples) {
        ++b.SampleCount;
        for (int f = 0; f < 5; ++f)
            b.SampleTable[b.SampleCount][f + 1] = s[f];
    }

    struct Layer {
        const char* top;
        const char* fill;
        const char* label;
        const char* colour;
        const char* line;
        const char* contact;
        std::string description;
    };
    const std::vector<Layer> layers = {
        {"0", "SM", "SM", "", "solid", "flat",
         "SILTY SAND (FILL), fine-grained, brown, dry, loose; gravel and brick fragments."},
        {"3.5", "CL", "CL", "", "solid", "flat",
         "LEAN CLAY with sand, dark brown, moist, medium stiff; low plasticity, trace roots."},
        {"9", "SP", "SP", "", "dash-long", "curved",
         "POORLY GRADED SAND, fine- to medium-grained, light brown, moist, medium dense." + std::string(CrLf) +
             "Wet below 14 ft."},
        {"18", "GW", "GW", "", "solid", "flat",
         "WELL-GRADED GRAVEL with sand, gray, wet, dense; subrounded gravel to 1.5 in."},
        {"27", "ML", "ML", "", "dash-short", "flat", "SILT with fine sand, olive gray, wet, stiff; laminated."},
        {"34", "CH", "CH", "", "solid", "flat", "FAT CLAY, dark gray, moist, very stiff; high plasticity."},
        {"40", "", "", "", "solid", "flat", "Bottom of boring at 40.0 ft."},
    };
    for (const Layer& l : layers) {
        ++b.LithLayerCount;
        auto& r = b.LithLayers[b.LithLayerCount];
        r[LithField::Top] = l.top;
        r[LithField::Fill] = l.fill;
        r[LithField::FillLabel] = l.label;
        r[LithField::FillColor] = l.colour;
        r[LithField::LineType] = l.line;
        r[LithField::ContactType] = l.contact;
        r[LithField::Description] = l.description;
    }

    // Water depths 1 and 2 of the well record: at the time of drilling and after 24 hours.
    b.WellInfo[12] = "14.2";
    b.WellInfo[13] = "12.8";
    b.WaterLevelLegend = {"", "Water Level", "At Time of Drilling", "After 24 Hours", "", "1"};

    // As the remarks dialog stores them: a "-depth" marker line places the lines after
    // it; a line the memo wrapped keeps its blank, one ending a paragraph its pilcrow.
    const std::vector<std::string> remarkLines = {"-14.2" + p,
                                                  "Groundwater first met ",
                                                  "at 14.2 ft while ",
                                                  "drilling; 12.8 ft ",
                                                  "after 24 hours." + p,
                                                  "-36" + p,
                                                  "Boring backfilled ",
                                                  "with bentonite chips." + p};
    for (const auto& r : remarkLines)
        b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = r;

    b.FormationCount = 3;
    b.FormationTable[1] = {"", "9", "Fill and Topsoil,Fill"};
    b.FormationTable[2] = {"", "34", "Younger Alluvium,Qya"};
    b.FormationTable[3] = {"", "40", "Troutdale Formation,Tt"};

    b.GenNotes[1] = "Descriptions are based on field observations; contacts are approximate." + p;
    b.GenNotes[2] = "Blow counts: blows per 6 in. of a 140-lb hammer falling 30 in." + p;
    b.GenNotes[3] = "Elevations from the site survey of 02-2026." + p;

    b.ClientLines = {"", "Cedar Ridge Environmental", "Soil and Groundwater Consultants", "1420 Alder Street, Suite 200",
                     "Portland, Oregon 97205", "Project No. 26-118"};
    b.ClientStyle = 3;

    b.GenLabels = {"", "0", "Check Print", "Log of Boring", "Page", "of", "1", "", "", "", ""};
    b.WellLabels = {"", "Well", "Elev.", "Surface", "Casing", "Cover", "", "", "", "", ""};
    b.SampleBoxLegend = {"", "Sample Type", "Split Spoon", "Shelby Tube", "Mod. California", "No Recovery",
                         "", "", "", "", "1"};

    b.HeaderHeights = {"", "1.5", "1.5"};
}

} // namespace corvalis::test
