/*
 * Builds the lines of a version 5.0 boring file from fields a test can change, so each test alters
 * just the section it checks. lines() emits the sections in the fixed order the conversion reads
 * them: header and 60 information lines, scale, report parts, layout name, samples, lithology,
 * descriptions, general parameters, the sample and general parameter definitions, the fixed well
 * and note sections, then the client block when the version allows it and the optional tail.
 * Counts are written from the sizes of the vectors just before their rows, so a row added to a
 * field changes its count too.
 */
#pragma once
// A version 5.0 boring file, written section by section, for the tests of the old
// layouts: the boring converter's own and the old cross sections that name such files.
#include <string>
#include <utility>
#include <vector>

#include "base/Runtime.h"

namespace corvalis::test {

// One byte 0xB6, appended to description and note texts that carry that mark.
inline const std::string P(1, '\xB6');

// A version 5.0 boring file, section by section (defaults: an empty boring).
struct V5File {
    std::string version = "5.0";
    // Seven scale lines; the third holds two numbers separated by a comma.
    std::vector<std::string> scale{"0", "50", "5,2", "FEET", "100", "", ""};
    std::vector<std::pair<std::string, std::string>> parts;
    std::string layout = "layout1.lay";
    int samples = 0;
    std::vector<std::vector<std::string>> lith;  // bottom, fill code, line type, colour
    std::vector<std::string> desc;
    std::vector<std::string> sampleNames = std::vector<std::string>(16);
    std::vector<std::string> sampleHeadings = std::vector<std::string>(16);
    std::vector<std::string> client{"Client", "Street", "", "", "", "2"};
    std::vector<std::string> tail;  // the optional draft-label line

    std::vector<std::string> lines() const
    {
        std::vector<std::string> l{version, "B-10", "site.bmp"};
        for (int i = 1; i <= 60; ++i)
            l.push_back(i <= 2 ? "info" + std::to_string(i) : "");
        l.insert(l.end(), scale.begin(), scale.end());
        l.push_back(std::to_string(parts.size()));
        for (const auto& [k, w] : parts) {
            l.push_back(k);
            l.push_back(w);
        }
        l.push_back(layout);
        l.push_back(std::to_string(samples));
        for (int s = 1; s <= samples; ++s)
            for (int f = 1; f <= 21; ++f)
                l.push_back("s" + std::to_string(s) + "." + std::to_string(f));
        l.push_back(std::to_string(lith.size()));
        for (const auto& row : lith)
            l.insert(l.end(), row.begin(), row.end());
        l.push_back(std::to_string(desc.size()));
        l.insert(l.end(), desc.begin(), desc.end());
        // Only the exact version "5.0" gets 9 general fields; any suffix, such as "5.0 12", gets
        // 21.
        const int genFields = version == "5.0" ? 9 : 21;
        l.push_back("1");
        for (int f = 1; f <= genFields; ++f)
            l.push_back("g" + std::to_string(f));
        // Each of the 16 sample parameter definitions takes nine lines: name, two fixed lines,
        // heading, then five fixed lines.
        for (int r = 0; r < 16; ++r) {
            l.push_back(sampleNames[static_cast<size_t>(r)]);
            l.insert(l.end(), {"graph", "0,100,10"});
            l.push_back(sampleHeadings[static_cast<size_t>(r)]);
            l.insert(l.end(), {"h2", "h3", "s1", "s2", "units"});
        }
        // Twenty general parameter definitions follow, eight alike lines each.
        for (int r = 0; r < 20; ++r)
            l.insert(l.end(), {"gp" + std::to_string(r + 1), "gh", "0,10,1", "Gen Param", "", "", "data.txt", "2,1"});
        l.insert(l.end(), {"1", "Casing", "PVC", "1", "note one"});
        l.insert(l.end(), {"MW-10", "", "", "", "102.5", "unused", "1", "2", "3", "F5,2", "5", "6", "Y", "7"});
        l.insert(l.end(), {"1", "0", "5", "GROUT", "", "grout_fill,Gray"});
        l.insert(l.end(), {"1", "-2", "20", "PVC casing", "", ".1"});
        l.insert(l.end(), {"2", "-5" + P, "Hit water"});
        l.insert(l.end(), {"1", "5", "10", "20", "70"});
        l.insert(l.end(), {"0", "1", "10", "Alluvium,Qal"});
        for (int i = 1; i <= 10; ++i)
            l.push_back(i == 1 ? "general note" : "");
        // The client block is written when the text from the fifth character on reads as 12 or
        // more, as with "5.0 12".
        if (Val(version.size() > 4 ? version.substr(4) : "") >= 12)
            l.insert(l.end(), client.begin(), client.end());
        l.insert(l.end(), tail.begin(), tail.end());
        return l;
    }
};

} // namespace corvalis::test
