#pragma once
// Short typed labels of a column (laboratory and sample numbers, formation names):
// each is printed whole, at a smaller size down to the legible one; else, where its
// neighbours leave the room, on two lines broken after a separator (else between
// letters); else keeping the part that tells it from the column's other labels
// ("…-12"), the cut mark standing for what is left out. No two different labels of one
// log or table are printed alike: where two would be, each shows only its own end, and
// one that still reads as another is not printed. What is cut or not printed is named.
#include <string>
#include <vector>

namespace corvalis::columns {

// Where the part of a label that tells it from the others of its column begins.
struct DistinctPart {
    size_t from = 0;      // the separator before the first letter no other label shares there
    size_t differs = 0;   // that letter itself (the end of the label when it starts another)
};

// The distinct part of labels[i] among labels (labels equal to it are not others).
DistinctPart distinctPart(const std::vector<std::string>& labels, size_t i);

// A label as printed: one line or two, at pt points; cut when part of it gives way to
// the cut mark.
struct ShownLabel {
    std::vector<std::string> lines;   // none: not printed
    float pt = 0;
    bool cut = false;
    // The label's text as the lines read one after the other.
    std::string text() const;
    // Its height in inches, at 1.15 lines a point size.
    float height() const;
};

// The height in inches of one line of a label at pt points.
inline float labelLine(float pt) { return pt * 1.15f / 72; }

// A label in room inches: whole from pt down to the legible size; else on two lines
// (when twoLines) broken after a separator nearest the middle, at the largest size
// from pt down to the legible one at which both fit; else so between the letters
// nearest the middle; else at the legible size keeping the start that fits, the cut mark and its
// distinct part; where even that part does not fit, the cut mark and as much of the
// label's end as fits.
// maxHeight: the height in inches two lines may take (the room the neighbours leave).
ShownLabel fitLabel(const std::string& label, const DistinctPart& part, float pt, float room, bool twoLines,
                    float maxHeight = 1e9f);

// Shown labels of these texts, each of a different text printed differently: where two
// different texts would print alike, each of them shows the cut mark and its own end
// alone in room inches at the legible size; one that still prints as another is left
// out (its lines emptied). Labels of equal texts may print alike. Gives the indices
// left out.
std::vector<size_t> keepApart(const std::vector<std::string>& labels, std::vector<ShownLabel>& shown, float room);

// A list of labels for a message: "sample 3 (\"24-0117-003\" printed as
// \"24-0…-003\")", and the like, joined with commas and "and".
std::string quotedLabel(const std::string& label);

} // namespace corvalis::columns
