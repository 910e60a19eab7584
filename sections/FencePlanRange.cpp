/*
 * Checks whether a fence's borings fit on its page and writes the notes that say when they don't.
 * inplanrange tests one row's plan position against the entered plan range. outsideplannote names
 * the borings left out and any panels that go with them, then asks holdingRange for a grid-aligned
 * range that would hold every row read. tallcolumnsnote names columns whose tops pass the frame's
 * top and works out a vertical start that brings them down. All of them read the shared section,
 * page and settings state.
 */
#include "sections/FencePlanRange.h"

#include "base/Runtime.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "document/Settings.h"
#include "drawing/PlotState.h"
#include "document/SectionDocuments.h"
#include "drawing/TextCommands.h"
#include "sections/SectionNote.h"
#include "sections/SectionState.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace corvalis {

namespace {

// The value goes through float before formatting, so every number in the notes is shown at float
// precision.
std::string said(double v) { return Trim(numberText(static_cast<float>(v))); }

// The plan range (X start, X end, Y start) that holds every position of `rows`: the
// range entered, widened by whole grid steps where it must be, with half a step to
// spare around the borings.
struct PlanRange {
    double xStart = 0, xEnd = 0, yStart = 0;
};
// Starts from the entered range and grows it in whole grid steps until it covers the borings'
// spread in both X and Y.
PlanRange holdingRange(const std::vector<int>& rows)
{
    const SectionState& s = sectionstate();
    // With no increment set, a tenth of the range is used, but never less than 1: for a plan range
    // of 250 the step is 25.
    const double step = s.FenceXYIncrement > 0 ? s.FenceXYIncrement : std::max(1.0f, s.FencePlanRange / 10);
    double depthPerRange = s.FencePlanRange != 0 ? double(s.FencePlanDepth) / s.FencePlanRange : 0.7;
    if (s.FenceRotation == 0 || s.FenceRotation == 2) {
        // The plan's back as far as a column of the whole vertical range, with its scale's
        // top number, stands inside the frame: 2.7 inches up to the grid, 2 for the column
        // (the oblique axis runs at 45 degrees, the plan range over 6 or 8 inches).
        const bool letter = logpage().PageSizeCode == "L";
        const double room = plotstate().PageHeight - 0.8 - settings().MarginY - 2.7 - 2;
        // For example, a page height of 11 with a margin of 0.5 leaves 5.0 inches, and 5.0 /
        // (0.7071 × 8) ≈ 0.884 caps the ratio.
        depthPerRange = std::min(depthPerRange, room / (0.7071 * (letter ? 6 : 8)));
    }
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int i : rows) {
        // Plan positions are relative to the starts, so the X and Y starts are added to get
        // absolute coordinates.
        const double x = double(s.FencePlanX[i]) + s.FenceXStart, y = double(s.FencePlanY[i]) + s.FenceYStart;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    const double spare = step / 2;
    // The Y spread is divided by the ratio because the plan's depth is the ratio times the range.
    double range = std::max({double(s.FencePlanRange), maxX - minX + 2 * spare, (maxY - minY + 2 * spare) / depthPerRange});
    // The 1e-9 stops an exact multiple from going up a step: 230 with a step of 25 gives 9.2, then
    // 10, so 250, while 250 stays 250.
    range = std::ceil(range / step - 1e-9) * step;
    PlanRange r;
    for (int tries = 0; tries < 1000; ++tries, range += step) {
        // Centres the X spread in the range, then floors to the grid; that floor can move the end
        // below maxX, which the check below catches.
        r.xStart = std::floor((minX - (range - (maxX - minX)) / 2) / step) * step;
        r.xEnd = r.xStart + range;
        r.yStart = std::floor((minY - spare) / step) * step;
        // If either axis still misses, the next try widens the range by one step, for at most 1000
        // tries.
        if (maxX <= r.xEnd - spare / 2 && maxY <= r.yStart + depthPerRange * range)
            break;
    }
    return r;
}

std::string quotedList(const std::vector<std::string>& items)
{
    std::vector<std::string> q;
    for (const std::string& i : items)
        q.push_back(sections::quoted(i));
    return listWords(q);
}

} // namespace

bool inplanrange(int i)
{
    const SectionState& s = sectionstate();
    // Slack in proportion to the range absorbs rounding at the borders: a range of 500 allows
    // 0.05.
    const double slack = 1e-4 * std::fabs(s.FencePlanRange);
    const double x = s.FencePlanX[i], y = s.FencePlanY[i];
    return x >= -slack && x <= s.FencePlanRange + slack && y >= -slack && y <= s.FencePlanDepth + slack;
}

std::string outsideplannote(const std::vector<int>& outside, const std::vector<int>& rows,
                            const std::vector<std::string>& names)
{
    if (outside.empty())
        return {};
    const SectionState& s = sectionstate();
    std::string borings;
    for (int i : outside)
        borings += std::string(borings.empty() ? "" : "; ") + sections::quoted(names[static_cast<size_t>(i)]) + " at X " +
                   said(double(s.FencePlanX[i]) + s.FenceXStart) + ", Y " + said(double(s.FencePlanY[i]) + s.FenceYStart);
    std::string note = std::string(outside.size() == 1 ? "This boring stands" : "These borings stand") +
                       " outside the fence's plan range (X " + said(s.FenceXStart) + " to " + said(s.FenceXEnd) + ", Y " +
                       said(s.FenceYStart) + " to " + said(double(s.FenceYStart) + s.FencePlanDepth) + ") and " +
                       (outside.size() == 1 ? "is" : "are") + " not drawn: " + borings + ".";
    if (s.SectionFillLayers == 1) {
        const std::set<int> out(outside.begin(), outside.end());
        std::vector<std::string> panels;
        // Only panels with an index up to MaxPanels are checked; a panel is named when either of
        // its end borings is outside.
        for (int j = 1; j <= std::min<int>(s.FenceSecCount, SectionState::MaxPanels); ++j)
            if (out.count(s.FenceSecLeft[j]) || out.count(s.FenceSecRight[j]))
                panels.push_back(Trim(sectiondocs().FenceSections[static_cast<size_t>(j)]));
        if (!panels.empty())
            note += std::string(panels.size() == 1 ? " The section " : " The sections ") + quotedList(panels) +
                    (panels.size() == 1 ? " is" : " are") + " not drawn with " + (outside.size() == 1 ? "it." : "them.");
    }
    // The suggested range is worked out from every row read, not just those outside.
    const PlanRange r = holdingRange(rows);
    return note + " An X start of " + said(r.xStart) + ", an X end of " + said(r.xEnd) + " and a Y start of " +
           said(r.yStart) + " hold every boring.";
}

std::string tallcolumnsnote(const std::vector<int>& drawn, const std::vector<std::string>& names, const QRectF& area)
{
    const SectionState& s = sectionstate();
    std::vector<std::string> tall;
    double start = s.FenceVStart;
    for (int i : drawn) {
        // A column whose top is at or below the frame's top fits and is skipped.
        if (s.SectionColumnTop[i] >= area.top())
            continue;
        tall.push_back(names[static_cast<size_t>(i)]);
        // The column stands 2 inches for the vertical range over its plan point: the
        // start that brings its top down to the frame.
        const double room = (double(s.SectionColumnBottom[i]) - area.top()) / 600;
        if (room > 0)
            start = std::max(start, s.FenceVEnd + 2 * (double(s.SectionTopElevations[i]) - s.FenceVEnd) / room);
    }
    if (tall.empty())
        return {};
    const double step = std::fabs(s.FenceVIncrement) > 0 ? std::fabs(s.FenceVIncrement) : 1;
    // Rounded up to a whole number of steps from the vertical end: end 100, start 137 and step 10
    // give 140.
    start = s.FenceVEnd + std::ceil((start - s.FenceVEnd) / step - 1e-9) * step;
    return std::string(tall.size() == 1 ? "The column of " : "The columns of ") + quotedList(tall) +
           (tall.size() == 1 ? " reaches" : " reach") + " above the frame and " + (tall.size() == 1 ? "is" : "are") +
           " cut there; a vertical start of " + said(start) + " holds " + (tall.size() == 1 ? "it" : "them") + ".";
}

} // namespace corvalis
