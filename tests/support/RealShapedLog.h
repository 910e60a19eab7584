#pragma once
// Boreholes shaped like the ones consultants log, generated from a seed, in metres:
// 10 to 30 m deep with a median of 12 layers (one hole in five has 20 to 40 layers,
// most of them thin) and descriptions of about 150 characters; remarks close above the
// page bottoms (9.8 m on 10 m pages) and a long end-of-hole remark; well-construction
// notes that run over a page in one hole of three; general notes as the dialog stores
// them; ten Boring Information rows, a client block and samples every 0.5 m (45 in a
// hole of 23 m or more) with 11-character laboratory numbers. The last lithology row
// marks the bottom of the boring and carries the end-of-boring note.
#include <string>
#include <vector>

namespace corvalis::test {

struct RealShapedHole {
    int seed = 1;
    float pageMetres = 10;   // depth one page carries; 0 puts the whole hole on one page
    std::string name;        // the boring's name; "" gives one by the seed (a long one in three)
};

// What was generated, for the tests' own checks.
struct RealShapedFacts {
    float bottom = 0;                 // the boring's bottom depth
    int layers = 0;                   // lithology layers above the bottom row
    std::vector<float> remarkDepths;  // the depth markers of the remarks, in order
};

// A long boring name as real projects give them.
inline const char* const LongBoringName = "B-1 (MW-12A) North Embankment Replacement";

// Fills the open boring's tables (a fresh document) with the hole of this seed. Remarks
// and notes are stored as their dialogs store them (display lines, paragraphs ending in
// the pilcrow), wrapped by the memo measurer installed.
RealShapedFacts fillRealShapedBoring(const RealShapedHole& hole);

} // namespace corvalis::test
