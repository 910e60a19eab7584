#pragma once
// The sample introduction page that the program folder ships as _intro1.int: the
// opening page of the report on the sample boring B-1, with a well-construction
// summary, notes and a legend of the soils met. The shipped file is this document as
// written by SaveIntroFile; intropage_sample_test.cpp checks that they agree.
#include "document/BoringTables.h"
#include "document/SectionDocuments.h"
#include "base/Runtime.h"

#include <string>

namespace corvalis::test {

inline void fillSampleIntro()
{
    SectionDocuments& d = sectiondocs();
    BoringTables& b = bor();
    for (auto& row : d.LegendTable)
        row.fill({});
    for (auto& row : b.WellConItems)
        row.fill({});
    b.WellConNotes.fill({});
    b.ClientLines.fill({});

    d.IntroLayout = 1;
    d.IntroTitle = "Riverside Fuel Terminal - Monitoring Well MW-1";
    d.IntroMapFile = "";
    d.IntroMapTitle = "Site Plan";
    d.IntroLegendTitle = "Soil Legend";

    const char* items[][2] = {
        {"Well", "MW-1 (in boring B-1)"},
        {"Date Installed", "03-12-2026"},
        {"Drilling Method", "Hollow-Stem Auger"},
        {"Borehole", "Heading"},
        {"Diameter", "8 in."},
        {"Total Depth", "40.0 ft"},
        {"Casing", "Heading"},
        {"Material", "2-in. Sch. 40 PVC"},
        {"Stick-up", "2.5 ft"},
        {"Screen", "Heading"},
        {"Interval", "10.0 - 25.0 ft"},
        {"Slot Size", "0.010 in."},
        {"Filter Pack", "Heading"},
        {"Material", "#2/12 Sand"},
        {"Interval", "8.0 - 27.0 ft"},
        {"Seal", "Bentonite chips"},
        {"Surface Elev.", "312.5 ft (NAVD 88)"},
    };
    b.WellConItemCount = 0;
    for (const auto& item : items) {
        ++b.WellConItemCount;
        b.WellConItems[b.WellConItemCount][WellConField::Prompt] = item[0];
        b.WellConItems[b.WellConItemCount][WellConField::Text] = item[1];
    }

    // As the well-construction dialog stores them: a paragraph's last line ends in the
    // paragraph mark, a blank line is the mark alone, and the lines the memo broke lose
    // their trailing blank to the file's trimmed form.
    const std::string P(1, Pilcrow);
    const std::string notes[] = {
        "Groundwater first met at 14.2 ft",
        "while drilling; 12.8 ft after 24 hours." + P,
        P,
        "Well developed by surging and",
        "bailing until the water ran clear",
        "(about 30 gallons removed)." + P,
        P,
        "Elevations from the site survey",
        "of 02-2026.",
    };
    b.WellConNoteCount = 0;
    for (const std::string& note : notes)
        b.WellConNotes[static_cast<size_t>(++b.WellConNoteCount)] = note;

    const char* legend[][3] = {
        {"SM", "", "Silty sand (fill)"},
        {"CL", "", "Lean clay"},
        {"SP", "", "Poorly graded sand"},
        {"GW", "", "Well-graded gravel"},
        {"ML", "", "Silt"},
        {"CH", "", "Fat clay"},
        {"F0", "102 153 204", "Groundwater"},
        {"SP", "255 220 120", "Filter pack sand"},
    };
    int row = 0;
    for (const auto& entry : legend) {
        ++row;
        for (int f = 0; f < 3; ++f)
            d.LegendTable[static_cast<size_t>(row)][static_cast<size_t>(f + 1)] = entry[f];
    }

    b.ClientLines = {"", "Cedar Ridge Environmental", "Soil and Groundwater Consultants",
                     "1420 Alder Street, Suite 200", "Portland, Oregon 97205", "Project No. 26-118"};
    b.ClientStyle = 3;
}

} // namespace corvalis::test
