/*
 * Fills the shared boring tables with one crowded boring that log-page tests draw in portrait or
 * landscape. fillDenseBoring clears the arrays and sets the scale and header fields. It then
 * writes a layout string and a list of report parts that depend on the layout, and after them data
 * that is the same for both: samples, lithology layers, formations, remarks, well layers, items
 * and notes, cuttings, grain-size rows and legends. Most tables are written from index 1, and each
 * count is raised as its row is written, starting from the value ClearBoringArrays leaves, so that
 * call has to come first.
 */
#pragma once
// A boring where data crowd the page: an 80-ft log on two pages with samples half a
// foot apart, 500-character descriptions on thin layers, long formation names, close
// remarks, a monitoring well with many items on both pages, well-construction items
// and notes that fill their box, cuttings percentages outside 0..100, a grain-size
// graph with long headings and two text legends. Portrait and landscape layouts.
#include "document/BoringTables.h"
#include "base/Runtime.h"

#include <string>
#include <vector>

namespace corvalis::test {

// Only the page layout and the list of report parts depend on this choice; every data table below
// is filled the same way for both.
enum class DenseLayout { Portrait, Landscape };

inline void fillDenseBoring(DenseLayout layout)
{
    ClearBoringArrays();
    BoringTables& b = bor();
    // A one-character string holding the pilcrow; it is appended where a paragraph ends in the
    // remarks, the well-construction notes and the general note.
    const std::string p(1, Pilcrow);
    b.BoringName = "MW-7 (dense)";
    b.ScaleSettings = {"0", "80", "5", "0", "40", "", "Depth In Feet", "0", "101.3", "", ""};
    b.HeaderHeights = {"", "1.5", "1.5"};

    // Resets ReportPartCount to 0 before writing, so each layout's list replaces any earlier one;
    // each part goes to the next row with its fields shifted to start at 1.
    auto setParts = [&b](const std::vector<std::vector<std::string>>& parts) {
        b.ReportPartCount = 0;
        for (const auto& part : parts) {
            ++b.ReportPartCount;
            for (size_t f = 0; f < part.size(); ++f)
                b.ReportParts[b.ReportPartCount][f + 1] = part[f];
        }
    };
    if (layout == DenseLayout::Portrait) {
        b.PageLayout = "P,8.5,11,1,2,11,3,5,0,0,6,12,0,0,0,";
        setParts({{"DEPTH SCALE", ".4", "(see scale)", "-"},
                  {"FORMATIONS", "-", "Formation", "-"},
                  {"GRAPHIC", ".25", "GRAPHIC", "-"},
                  {"DESCRIPTIONS", "2", "DESCRIPTION", "-"},
                  {"SAMPLE BOX-GRAPHIC", ".25", "Sample", "-"},
                  {"BLOW COUNT", ".3", "Blow Count", "Lines"},
                  {"BLOW COUNT GRAPH", "-", "Blow Count", "Graph"},
                  {"WELL DIAGRAM", "-", "", "-"},
                  {"WATER LEVEL", "-", "Water Level", "-"},
                  {"REMARKS", "1", "REMARKS", "-"}});
    } else {
        b.PageLayout = "L,11,8.5,1,2,3,5,0,0,6,0,0,0,0,0,";
        setParts({{"DEPTH SCALE", ".4", "(see scale)", "-"},
                  {"ELEVATION SCALE", "-", "Surf.", "Elev."},
                  {"USCS", ".3", "USCS", "-"},
                  {"DESCRIPTIONS", "2", "DESCRIPTION", "-"},
                  {"SAMPLE BOX-NUMBERED", ".25", "Sample", "-"},
                  {"BLOW COUNT", ".25", "Blow Count", "Lines all"},
                  {"GRAIN SIZE GRAPH", "-", "", "-"},
                  {"CUTTINGS-GRAPH", "-", "", "-"},
                  {"WELL CONSTRUCTION INFO", "1.3", "WELL", "CONSTRUCTION"},
                  {"WELL DIAGRAM-SMALL", "-", "", "-"}});
    }

    // Samples half a foot apart near the top, then every 2.5 ft, some across the page break.
    std::vector<std::vector<std::string>> samples;
    // Half-foot steps give tops 1, 1.5, … 5.5: ten samples 0.5 ft long, each bottom equal to the
    // next top. Since 0.5 is exact in float, the loop stops after exactly ten.
    for (float top = 1; top < 6; top += 0.5f)
        samples.push_back({StrSingle(top), StrSingle(top + 0.5f), "SPT", "12,100,88", "L-" + StrSingle(top)});
    // Tops 7.5, 10, … 77.5 give 29 samples 1.5 ft long. Only the sample at 40 is SHELBY, because
    // 37.5 and 42.5 fall outside the open range 38 to 42.
    for (float top = 7.5f; top < 79; top += 2.5f)
        samples.push_back({StrSingle(top), StrSingle(top + 1.5f), top > 38 && top < 42 ? "SHELBY" : "SPT",
                           "50/3,47,100", "LAB-" + StrSingle(top)});
    // Writes all 39 samples, each field trimmed, from index 1.
    for (const auto& s : samples) {
        ++b.SampleCount;
        for (size_t f = 0; f < s.size(); ++f)
            b.SampleTable[b.SampleCount][f + 1] = Trim(s[f]);
    }

    const std::string longText =
        "SILTY SAND with gravel, fine- to coarse-grained, brown to dark yellowish brown, moist to wet, medium "
        "dense to dense; subangular gravel to 1.5 in., scattered cobbles, thin interbeds of lean clay and sandy "
        "silt, iron-oxide staining along fractures, faint hydrocarbon-like odor from 6 to 7 ft, no sheen; "
        "organic fragments and rootlets in the upper half; becomes wetter with depth, perched water possible "
        "above the clay interbeds; sampler refusal on cobbles at several depths, see blow counts.";
    // tops and fills are paired by index and std::size(tops) bounds both, so the two arrays must
    // keep the same length (14). The layers 2–3, 12–13, 41–42 and 60–61 are one foot thick, yet
    // they carry the long description.
    const char* tops[] = {"0", "2", "3", "4.5", "12", "13", "30", "38", "41", "42", "60", "61", "78", "80"};
    const char* fills[] = {"SM", "CL", "SP", "GW", "ML", "CH", "SM", "SP", "CL", "GW", "ML", "SM", "CL", ""};
    for (size_t i = 0; i < std::size(tops); ++i) {
        ++b.LithLayerCount;
        auto& r = b.LithLayers[b.LithLayerCount];
        r[LithField::Top] = tops[i];
        r[LithField::Fill] = fills[i];
        r[LithField::FillLabel] = fills[i];
        // i % 3 == 1 dashes layers 1, 4, 7, 10 and 13; the rest are solid.
        r[LithField::LineType] = i % 3 == 1 ? "dash-short" : "solid";
        r[LithField::ContactType] = "flat";
        // The last entry's fill is empty, so its first character is '\0' and that layer gets the
        // short bottom text instead of longText.
        r[LithField::Description] = fills[i][0] ? longText : std::string("Bottom of boring at 80 ft.");
    }

    // The count is set directly here rather than raised per row. Each row holds a depth, then a
    // name followed by a comma and a code.
    b.FormationCount = 4;
    b.FormationTable[1] = {"", "3", "Artificial Fill and Reworked Topsoil Deposits,Af"};
    b.FormationTable[2] = {"", "4.5", "Undifferentiated Pleistocene Glaciofluvial Outwash Deposits,Qgo"};
    b.FormationTable[3] = {"", "41", "Vashon Recessional Lacustrine Silt and Clay Member,Qvrl"};
    b.FormationTable[4] = {"", "80", "Pre-Fraser Nonglacial Fluvial and Estuarine Deposits,Qpf"};

    // Each group opens with an entry made of a minus sign, a number and the pilcrow, and continues
    // with fragments whose last one ends in the pilcrow. The groups at 39 and 40 are one foot
    // apart.
    const std::vector<std::string> remarks = {
        "-1" + p, "Drill cuttings ", "screened with a ", "PID; readings ", "below 5 ppm." + p,
        "-2" + p, "Auger refusal ", "on cobble, moved ", "2 ft east." + p,
        "-39" + p, "Heaving sands ", "below 39 ft; ", "water added to ", "the augers." + p,
        "-40" + p, "Drilling mud ", "added." + p,
        "-79.5" + p, "Boring ended ", "at 80 ft in ", "dense sand; ", "well set." + p};
    // The pre-increment puts the first remark line at index 1.
    for (const auto& r : remarks)
        b.RemarkLines[static_cast<size_t>(++b.RemarkLineCount)] = r;

    // A well with many items from top to bottom, labels at close depths.
    b.WellInfo[1] = "MW-7 monitoring well, flush-mounted";
    b.WellInfo[5] = "101.1";
    b.WellInfo[6] = "5";
    b.WellInfo[10] = "2";
    b.WellInfo[11] = "Y";
    b.WellInfo[12] = "39.5";
    b.WellInfo[13] = "38.2";
    b.WellInfo[14] = "41";
    // Three rows leave the bottom empty, giving single-depth items at 39, 41 and 60. The fine sand
    // collar and the slough also fill fields 5 and 6.
    const std::vector<std::vector<std::string>> outer = {
        {"0", "2", "Concrete surface seal", "", "", ""},
        {"2", "30", "Cement-bentonite grout", "", "", ""},
        {"30", "36", "Bentonite chip seal, hydrated", "", "", ""},
        {"36", "38", "Fine sand collar", "", "", "well_filter"},
        {"38", "78", "Filter pack", "", "", ""},
        {"39", "", "Centralizer,1", "", "", ""},
        {"41", "", "Centralizer,1", "", "", ""},
        {"60", "", "Centralizer,1", "", "", ""},
        {"78", "80", "Slough", "", "0 0 160", "SP"},
    };
    for (const auto& row : outer) {
        ++b.WellOuterLayerCount;
        for (size_t f = 0; f < row.size(); ++f)
            b.WellOuterLayers[b.WellOuterLayerCount][f + 1] = row[f];
    }
    // Riser, screen and sump join end to end from 0 to 75.5 ft with no gap.
    const std::vector<std::vector<std::string>> inner = {
        {"0", "40", "2-in Sch. 40 PVC riser, flush-threaded", "", "M", ""},
        {"40", "75", "Screen", "", "", ""},
        {"75", "75.5", "Sump and end cap", "-1", "", ""},
    };
    for (const auto& row : inner) {
        ++b.WellInnerLayerCount;
        for (size_t f = 0; f < row.size(); ++f)
            b.WellInnerLayers[b.WellInnerLayerCount][f + 1] = row[f];
    }
    // Eleven name/value pairs stored in fields 1 and 2; three of them carry the value HEADING
    // instead of a text.
    const char* items[][2] = {
        {"Casing", "HEADING"}, {"Diameter", "2 in."}, {"Material", "Schedule 40 PVC, flush-threaded joints"},
        {"Screen", "HEADING"}, {"Slot size", "0.010 in."}, {"Interval", "40 to 75 ft below ground surface"},
        {"Annulus", "HEADING"}, {"Filter pack", "10-20 Colorado silica sand"}, {"Seal", "Bentonite chips, hydrated"},
        {"Grout", "Cement-bentonite, 5% bentonite"}, {"Surface", "Flush-mount vault in concrete pad"},
    };
    for (const auto& item : items) {
        ++b.WellConItemCount;
        b.WellConItems[b.WellConItemCount][1] = item[0];
        b.WellConItems[b.WellConItemCount][2] = item[1];
    }
    // Sixty notes: every fourth ends with the pilcrow and the others with a space, which gives 15
    // paragraphs of four notes.
    for (int i = 1; i <= 60; ++i)
        b.WellConNotes[static_cast<size_t>(++b.WellConNoteCount)] =
            "Note " + IntText(i) + " of the record." + (i % 4 == 0 ? p : " ");

    b.CuttingsHeadings = {"", "CUTTINGS", "SIEVE", "ANALYSIS", "F", "M", "C"};
    // Fields 7 to 9 name the cutt_ patterns for the three classes. Field 10 is the bar height in
    // depth units, as the cuttings tests set it ("5" there draws 300 units tall), so here each bar
    // is one unit tall.
    b.CuttingsGraphHeadings = {"", "CUTTINGS", "GRAPH", "", "Fine", "Medium", "Coarse",
                               "cutt_fine", "cutt_med", "cutt_coarse", "1", ""};
    // Each row is a depth followed by the fine, medium and coarse percentages. The values 155,
    // 250, -20, -40 and -10 lie outside 0..100, and the row at 42.5 has two negatives.
    const char* cuttings[][4] = {{"2.5", "155", "30", "15"}, {"7.5", "-20", "60", "60"}, {"12.5", "20", "50", "30"},
                                 {"42.5", "250", "-40", "-10"}, {"57.5", "40", "40", "20"}, {"72.5", "85", "10", "5"}};
    for (const auto& r : cuttings) {
        ++b.CuttingsCount;
        for (int f = 0; f < 4; ++f)
            b.CuttingsTable[b.CuttingsCount][f + 1] = r[f];
    }

    // The loop copies indices 1 to 9, so entry 0 of GrainSizeHeadings keeps whatever
    // ClearBoringArrays left.
    const char* grainHeadings[] = {"", "Clay", "Silt", "F Sand", "M Sand", "C Sand", "Gravel", "", "", "Y"};
    for (int i = 1; i <= 9; ++i)
        b.GrainSizeHeadings[static_cast<size_t>(i)] = grainHeadings[i];
    // Twelve fields per layer, stored at 1 to 12. Fields 9 to 12 hold a color, a facies, a
    // porosity and a setting, the same numbers chooseColumn gives as kind to the GRAIN SIZE text
    // keywords.
    const char* grain[][12] = {
        {"0", "3", "F0", "", "3", "4", "straight", "straight", "Brown", "Made ground", "25%", "Fill"},
        {"3", "12", "F0", "", "5", "5", "wavy", "wavy", "Grey", "Outwash", "30%", "Fluvial"},
        {"12", "41", "F0", "", "6", "4", "curved", "straight", "Buff", "Outwash", "35%", "Braided"},
        {"41", "80", "F0", "", "2", "3", "straight", "straight", "Olive", "Lacustrine", "5%", "Lake"},
    };
    for (const auto& row : grain) {
        ++b.GrainSizeCount;
        for (int f = 0; f < 12; ++f)
            b.GrainSizeTable[b.GrainSizeCount][f + 1] = row[f];
    }

    b.SampleBoxLegend = {"", "Sample Type", "Split Spoon, 2-in. outside diameter", "Shelby Tube, 3-in.",
                         "Modified California Sampler", "No Recovery in sampler", "", "", "", "", "1"};
    b.WaterLevelLegend = {"", "Water Level", "At Time of Drilling, first encountered", "After 24 Hours, stabilized",
                          "Perched water, seepage", "1"};
    b.TextLegends[1] = {"", "Abbreviations", "PID = photo-ionization detector reading", "ppm = parts per million",
                        "NR = no recovery", "ATD = at time of drilling", "0"};
    b.GenLabels = {"", "0", "Check Print", "Log of Boring", "Page", "of", "1", "", "", "", ""};
    b.ClientLines = {"", "Cedar Ridge Environmental", "Soil and Groundwater Consultants", "1420 Alder Street",
                     "Portland, Oregon 97205", "Project No. 26-118"};
    b.ClientStyle = 3;
    b.GenNotes[1] = "Descriptions are based on field observations; contacts are approximate." + p;
}

} // namespace corvalis::test
