#pragma once
// What the page check found on a page, one line per finding (PageCheck.h).
#include <string>
#include <vector>

namespace corvalis {

struct PageFindings {
    std::vector<std::string> overlaps;     // two texts whose ink meets
    std::vector<std::string> overRules;    // a text a rule, grid line or the frame runs through
    std::vector<std::string> offPaper;     // a text (partly) off the paper
    std::vector<std::string> bypassed;     // a text that did not come through the text door
    bool clean() const { return overlaps.empty() && overRules.empty() && offPaper.empty() && bypassed.empty(); }
    // Every finding, one a line.
    std::string report() const;
};

} // namespace corvalis
