/*
 * Places number and name labels along an axis so that none overlap or run past the left and right
 * bounds, and writes them through the text commands. planAxisNumbers moves each number inside the
 * bounds and uses clearLabels to pick an evenly stepped subset that keeps a gap. When even the two
 * end numbers would touch, it turns the numbers to stand across their ticks. writeAxisNumber
 * writes one planned number, so a caller can plan once and write each number at its own place.
 * writeAxisNames keeps every name, and turns and shrinks them all when any two touch or one leaves
 * the bounds.
 */
#include "boringlog/AxisLabels.h"

#include "boringlog/TextFit.h"
#include "drawing/PlotState.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "drawing/TextDoor.h"

#include <algorithm>

namespace corvalis::columns {

namespace {

// The span a label covers for its alignment: a centred label 0.4 wide anchored at 2 covers 1.8 to
// 2.2.
std::pair<float, float> extentOf(const AxisLabel& l, float pt)
{
    const float w = textWidth(l.text, pt);
    const float from = l.align == 0 ? l.anchor : l.align == 1 ? l.anchor - w / 2 : l.anchor - w;
    return {from, from + w};
}

// A turned label stands across its tick, as wide as its type is tall.
std::pair<float, float> turnedExtentOf(const AxisLabel& l, float pt)
{
    // Counts the width as three quarters of the point size over 72, centred on the tick.
    const float half = 0.75f * pt / 72 / 2;
    return {l.tick - half, l.tick + half};
}

// Expects the kept extents in left-to-right order; each must start at least gap past the end of
// the one before it.
bool clear(const std::vector<std::pair<float, float>>& extents, const std::vector<size_t>& kept, float gap)
{
    for (size_t i = 1; i < kept.size(); ++i)
        if (extents[kept[i]].first < extents[kept[i - 1]].second + gap)
            return false;
    return true;
}

// Text alignment 0 left, 1 centred, 2 right.
void alignText(int align)
{
    if (align == 0)
        AL();
    else if (align == 2)
        AR();
    else
        AC();
}

// Captures the text height, alignment and angle when made and restores them on leaving scope, so
// each writer leaves the plot state as it found it; the stored height is scaled by 72/600 for AP.
struct SavedText {
    float pt = plotstate().CurrentTextHeight;
    int align = plotstate().CurrentTextAlign;
    double angle = plotstate().CurrentTextAngle;
    ~SavedText()
    {
        AP(pt * 72 / 600);
        alignText(align);
        AD(angle);
    }
};

void writeAt(float x, float y, int align, const std::string& text)
{
    S(x, y);
    alignText(align);
    textDoor().write(text, asIs("the axis label"));
}

} // namespace

// Returns the labels to write: one true for a single label, and all false when no step clears.
// When any are kept, the first and the last are always among them.
std::vector<bool> clearLabels(const std::vector<std::pair<float, float>>& extents, float gap)
{
    const size_t n = extents.size();
    std::vector<bool> keep(n, false);
    if (n == 0)
        return keep;
    if (n == 1) {
        keep[0] = true;
        return keep;
    }
    // Steps that land on the last label come first, so the numbers keep even intervals
    // where they can; then the others, the last label standing in for the one before it.
    std::vector<size_t> steps;
    for (size_t step = 1; step < n - 1; ++step)
        if ((n - 1) % step == 0)
            steps.push_back(step);
    for (size_t step = 2; step < n - 1; ++step)
        if ((n - 1) % step != 0)
            steps.push_back(step);
    steps.push_back(n - 1);
    for (const size_t step : steps) {
        std::vector<size_t> kept;
        for (size_t i = 0; i < n - 1; i += step)
            kept.push_back(i);
        // With five labels the steps tried are 1, 2, 3, then 4. Step 3 keeps labels 0 and 3, drops
        // 3 when it comes within gap of label 4, then adds 4.
        if ((n - 1) % step != 0 && kept.size() > 1 && extents[n - 1].first < extents[kept.back()].second + gap)
            kept.pop_back();
        kept.push_back(n - 1);
        if (clear(extents, kept, gap)) {
            for (size_t i : kept)
                keep[i] = true;
            return keep;
        }
    }
    return keep;
}

AxisNumbers planAxisNumbers(std::vector<AxisLabel> labels, float pt, float left, float right)
{
    AxisNumbers plan;
    plan.pt = pt;
    std::vector<std::pair<float, float>> extents;
    for (AxisLabel& l : labels) {
        const auto e = extentOf(l, pt);
        // A label past the left edge moves right to start at left, and one past the right edge
        // moves left to end at right. A label wider than the bounds ends up starting at left.
        const float shift = e.first < left ? left - e.first : e.second > right ? right - e.second : 0;
        l.anchor += shift;
        extents.push_back({e.first + shift, e.second + shift});
    }
    plan.labels = std::move(labels);
    plan.keep = clearLabels(extents, AxisLabelGap);
    // No labels, or some kept flat: the plan is not turned.
    if (plan.labels.empty() || std::find(plan.keep.begin(), plan.keep.end(), true) != plan.keep.end())
        return plan;
    // Even the ends touch: the numbers turned, reading upward across their ticks.
    std::vector<std::pair<float, float>> turned;
    for (const AxisLabel& l : plan.labels)
        turned.push_back(turnedExtentOf(l, pt));
    plan.turned = true;
    plan.keep = clearLabels(turned, AxisLabelGap);
    // Even when turned numbers still touch, the first number is written.
    if (std::find(plan.keep.begin(), plan.keep.end(), true) == plan.keep.end())
        plan.keep[0] = true;
    return plan;
}

void writeAxisNumber(const AxisNumbers& plan, size_t i, float y)
{
    if (i >= plan.labels.size() || !plan.keep[i])
        return;
    const SavedText saved;
    AP(plan.pt);
    const AxisLabel& l = plan.labels[i];
    if (plan.turned) {
        AD(90);
        // Turned numbers are left-aligned at their tick rather than at the shifted anchor, and
        // start 0.05 short of y.
        writeAt(l.tick, y - 0.05f, 0, l.text);
    } else {
        AD(0);
        writeAt(l.anchor, y, l.align, l.text);
    }
}

// Plans and writes every number in one call, for callers that need no separate placement.
void writeAxisNumbers(const std::vector<AxisLabel>& labels, float y, float pt, float left, float right)
{
    const AxisNumbers plan = planAxisNumbers(labels, pt, left, right);
    for (size_t i = 0; i < plan.labels.size(); ++i)
        writeAxisNumber(plan, i, y);
}

bool writeAxisNames(const std::vector<AxisLabel>& labels, float y, float pt, float left, float right, float turnedFrom,
                    float turnedRoom)
{
    const SavedText saved;
    AP(pt);
    AD(0);
    std::vector<std::pair<float, float>> extents;
    for (const AxisLabel& l : labels)
        extents.push_back(l.text.empty() ? std::pair<float, float>{l.anchor, l.anchor} : extentOf(l, pt));
    bool touch = false;
    for (size_t i = 0; i < extents.size(); ++i) {
        if (labels[i].text.empty())
            continue;
        touch = touch || extents[i].first < left || extents[i].second > right;
        // Unlike clear, this compares every pair, so the names need not be in left-to-right order.
        for (size_t k = 0; k < i; ++k)
            touch = touch || (!labels[k].text.empty() && extents[i].first < extents[k].second + AxisLabelGap &&
                              extents[k].first < extents[i].second + AxisLabelGap);
    }
    if (!touch) {
        for (const AxisLabel& l : labels)
            writeAt(l.anchor, y, l.align, l.text);
        return false;
    }
    AD(90);
    AL();
    for (const AxisLabel& l : labels) {
        // Each turned name starts at turnedFrom on its tick, with its own point size and text cut
        // to fit turnedRoom. Returning true tells the caller that the names were turned.
        const float size = fittingPointSize(l.text, pt, turnedRoom);
        AP(size);
        S(l.tick, turnedFrom);
        textDoor().write(fittingText(l.text, size, turnedRoom), asIs("the axis label"));
    }
    return true;
}

} // namespace corvalis::columns
