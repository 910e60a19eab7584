/*
 * Fills the global boring tables so that every value a save writes can be found by a label naming
 * its table, row and field. fillFullDocument first resets the tables, then writes labels through
 * two helpers, one for row-and-field tables and one for single lists, sets each count to the rows
 * it filled, and overwrites a few cells with values that exercise special handling. Tests save the
 * result and find sections by searching the saved lines for these labels.
 */
#pragma once
// A boring document with every table filled to capacity, each value distinct and
// stable under writing (no surrounding blanks), with Windows-1252 bytes (é, °, the
// pilcrow) inside plain values and line breaks inside descriptions.
#include "document/BoringTables.h"

#include <string>

namespace corvalis::test {

// For example cell("gs", 100, 12) gives "gs-100.12", and list entries use field 0, as in "ch-1.0".
inline std::string cell(const char* table, int row, int field)
{
    return std::string(table) + "-" + std::to_string(row) + "." + std::to_string(field);
}

inline void fillFullDocument()
{
    // Resetting first means anything the fills below do not touch holds its reset value, not a
    // previous test's.
    resetBoringTables();
    BoringTables& b = bor();
    // Rows and fields run from 1, so index 0 of each table keeps its reset value.
    auto fill = [](auto& table, const char* name, int rows, int fields) {
        for (int r = 1; r <= rows; ++r)
            for (int f = 1; f <= fields; ++f)
                table[static_cast<size_t>(r)][static_cast<size_t>(f)] = cell(name, r, f);
    };
    // Both ends are included: list(..., "scale", 0, 10) writes eleven entries, starting at index
    // 0.
    auto list = [](auto& elements, const char* name, int first, int last) {
        for (int i = first; i <= last; ++i)
            elements[static_cast<size_t>(i)] = cell(name, i, 0);
    };
    b.BoringName = "B-1 caf\xE9 12\xB0";
    b.MapFile = "C:\\maps\\site \xB6 map.bmp";
    fill(b.BoringInfoTable, "info", 30, 2);
    list(b.ScaleSettings, "scale", 0, 10);
    fill(b.ReportParts, "rp", 30, 4);
    // Written after the fill, these two cells replace the labels of row 1, so the first report
    // part holds "DES" and "3" where its labels stood.
    b.ReportParts[1][ReportPartField::Keyword] = "DES";  // the descriptions wrap at its width
    b.ReportParts[1][ReportPartField::Width] = "3";
    b.ReportPartCount = 30;
    b.PageLayout = "L,11,8.5,1,2,0,3,4,0,0,0,0,0,0,0,";
    fill(b.SampleTable, "samp", 80, 5);
    fill(b.SampleParValues, "spv", 80, 16);
    b.SampleCount = 80;
    fill(b.LithLayers, "lith", 101, 7);
    // Every layer's description is replaced by text with CR LF breaks, two of them in a row making
    // an empty line, so the writer's break handling is met in all 101 rows.
    for (int r = 1; r <= 101; ++r)
        b.LithLayers[static_cast<size_t>(r)][LithField::Description] =
            "Layer " + std::to_string(r) + " sand, brown \xB6 wet\r\nsecond line 5\xB0\r\n\r\nafter a blank line";
    b.LithLayerCount = 101;
    fill(b.GenParTable, "gp", 200, 21);
    b.GenParCount = 200;
    fill(b.SampleParSetup, "spd", 16, 13);
    fill(b.GenParSetup, "gpd", 20, 12);
    fill(b.WellConItems, "wci", 30, 2);
    // This value alone starts with blanks; the round trip test expects it back with them.
    b.WellConItems[1][1] = "  leading blanks kept";
    b.WellConItemCount = 30;
    list(b.WellConNotes, "wcn", 1, 60);
    b.WellConNoteCount = 60;
    list(b.WellInfo, "wi", 1, 20);
    fill(b.WellOuterLayers, "wol", 30, 6);
    b.WellOuterLayerCount = 30;
    fill(b.WellInnerLayers, "wil", 30, 6);
    b.WellInnerLayerCount = 30;
    list(b.RemarkLines, "rem", 1, 600);
    // A remark ending in a pilcrow checks that this byte outside descriptions survives a save and
    // a read unchanged.
    b.RemarkLines[7] = "paragraph end\xB6";
    b.RemarkLineCount = 600;
    fill(b.CuttingsTable, "cut", 100, 4);
    b.CuttingsCount = 100;
    list(b.CuttingsHeadings, "ch", 1, 6);
    list(b.CuttingsGraphHeadings, "cgh", 1, 11);
    // The reserved pairs use the same "rp" label as the report parts.
    fill(b.ReservedPairs, "rp", 30, 2);
    b.ReservedPairCount = 30;
    fill(b.FormationTable, "form", 80, 2);
    b.FormationCount = 80;
    list(b.GenNotes, "gn", 1, 10);
    list(b.ClientLines, "cl", 1, 5);
    b.ClientStyle = 3;
    list(b.GenLabels, "gl", 1, 10);
    list(b.WellLabels, "wl", 1, 10);
    list(b.SampleBoxLegend, "sbl", 1, 10);
    list(b.WaterLevelLegend, "wll", 1, 5);
    fill(b.TextLegends, "tl", 2, 6);
    fill(b.ReservedGrid, "rg", 5, 3);
    list(b.GrainSizeHeadings, "gsh", 1, 9);
    fill(b.GrainSizeTable, "gs", 100, 12);
    b.GrainSizeCount = 100;
    list(b.HeaderTabTitles, "tab", 0, 4);
    // The first index runs 0 to 4, the second 0 to 5 and the third 0 to 10, prompts filling index
    // 0 as well; data skips index 0 of the last two, so the last prompt written is "hp4.5.10".
    for (int t = 0; t < 5; ++t)
        for (int c = 0; c <= 5; ++c)
            for (int r = 0; r <= 10; ++r) {
                b.HeaderPrompts[static_cast<size_t>(t)][static_cast<size_t>(c)][static_cast<size_t>(r)] =
                    "hp" + std::to_string(t) + "." + std::to_string(c) + "." + std::to_string(r);
                if (c >= 1 && r >= 1)
                    b.HeaderData[static_cast<size_t>(t)][static_cast<size_t>(c)][static_cast<size_t>(r)] =
                        "hd" + std::to_string(t) + "." + std::to_string(c) + "." + std::to_string(r);
            }
    list(b.HeaderHeights, "hh", 1, 2);
    fill(b.HeaderLines, "hl", 50, 5);
    b.HeaderLineCount = 50;
    fill(b.HeaderConstText, "hct", 50, 7);
    b.HeaderConstTextCount = 50;
    fill(b.HeaderVarText, "hvt", 100, 7);
    b.HeaderVarTextCount = 100;
    fill(b.HeaderBitmaps, "hb", 10, 5);
    b.HeaderBitmapCount = 10;
    // The tests read this value from the file's last line, so getting -1 back shows that reading
    // went all the way to the end.
    b.GrainGraphStyle = -1;
}

} // namespace corvalis::test
