#pragma once
// The numbers and class names over the graph columns, written so that no two run into
// each other and none leaves its column. Where numbers would touch, fewer of them stand
// (the first and the last always among them; every tick stays); where even the two ends
// would touch, they are turned to read upward. Names are never left out: where two
// would touch, all of them are turned.
#include <string>
#include <utility>
#include <vector>

namespace corvalis::columns {

// The clear space kept between two labels of one axis, inches.
inline constexpr float AxisLabelGap = 0.03f;

struct AxisLabel {
    float tick = 0;      // x of its tick, inches from the origin
    std::string text;
    int align = 1;       // 0: the text begins at anchor, 1: centred on it, 2: ends there
    float anchor = 0;    // x the text is aligned at
};

// Of labels whose extents [from, to] lie in order along an axis, the ones that stand:
// all of them where each keeps gap clear of the next; else every k-th from the first,
// with the smallest k that keeps them clear, and the last: a k that lands on the last
// is taken first (even intervals), then any other (the one before the last left out
// where it would come too close to it). None when even the first and the last would
// touch; a single label always stands.
std::vector<bool> clearLabels(const std::vector<std::pair<float, float>>& extents, float gap);

// Which axis numbers stand, and how: each moved inside left..right where its alignment
// would take it out; the ones clearLabels keeps; turned (reading upward from 0.05 in
// under their line, each across its tick) where even the two ends would touch.
struct AxisNumbers {
    std::vector<AxisLabel> labels;
    std::vector<bool> keep;
    bool turned = false;
    float pt = 6;
};
AxisNumbers planAxisNumbers(std::vector<AxisLabel> labels, float pt, float left, float right);

// Writes number i of the plan, where it stands, at y inches above the origin (divisors
// 1). Text size, alignment and angle are left as they were.
void writeAxisNumber(const AxisNumbers& plan, size_t i, float y);

// Plans and writes all of them.
void writeAxisNumbers(const std::vector<AxisLabel>& labels, float y, float pt, float left, float right);

// Writes class names centred over their ticks at y, pt points; where two would touch
// or one would leave left..right, every name is turned to read upward from turnedFrom inches above the origin, made
// smaller (to the legible size) and cut where longer than turnedRoom. Text size,
// alignment and angle are left as they were. True when the names were turned.
bool writeAxisNames(const std::vector<AxisLabel>& labels, float y, float pt, float left, float right, float turnedFrom,
                    float turnedRoom);

} // namespace corvalis::columns
