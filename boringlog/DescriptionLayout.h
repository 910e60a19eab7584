#pragma once
// Laying the description column out: where each line of the column's line list goes
// down the whole log, which contacts are lowered below the text above them and where
// their connectors run, what of the text no page prints and what the user is told of
// it. The column procedure builds the line list and draws its page through these.
#include <string>
#include <vector>

namespace corvalis {
struct PageSpan;
}

namespace corvalis::desc {

// One entry of the line list and the lithology row it belongs to.
struct DescEntry {
    std::string text;
    int layer = 0;
};

// Whether an entry is a text line (not a contact or a skip).
bool isTextEntry(const std::string& entry);

// Text of the description column: 8 points.
inline constexpr float DescPt = 8;

// The head of a message about one description line.
std::string skipMessageHead(const std::string& line);

// What a layout without drawing found for the whole log.
struct DescPlan {
    std::vector<DescEntry> lines;        // the line list as laid out: labelled rows begun with their depth range
    std::vector<bool> kept;              // by line: a text line printed on some page
    std::vector<int> cut;                // lines that end their layer's printed text early
    std::vector<bool> rowShown;          // by row: some of its text is printed, or it has none
    std::vector<int> labelled;           // rows whose lowered contacts have no room for connectors
};

// Lays the line list out over the whole log without drawing, sets what of the
// descriptions no page prints (said once a document), and gives the plan this page is
// drawn by. width: the column's width, inches.
DescPlan planDescriptions(const std::vector<DescEntry>& list, float width);

// Whether the text of the line list runs on past the paper of the last of these pages,
// at vs depth units an inch, in a column width inches wide; the pages from runOnFrom
// on (0 the first) lie below the boring and only carry its text on.
bool runsPast(const std::vector<DescEntry>& list, float width, const std::vector<PageSpan>& pages, float vs,
              size_t runOnFrom = static_cast<size_t>(-1));

// Draws this page's part of the column's body from its origin: contact lines,
// connectors, skips and text lines.
void drawDescriptions(float width, const DescPlan& plan);

} // namespace corvalis::desc
