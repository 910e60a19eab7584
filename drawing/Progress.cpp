/*
 * Counts finished steps for the progress window and keeps its "+" marks. Both functions work on
 * the shared plot state fields ProgressDone, ProgressTotal, ProgressPlusCount and ProgressText,
 * then push the new text to the UI.
 */
#include "drawing/Progress.h"

#include "base/Runtime.h"
#include "drawing/PlotState.h"
#include "base/Ui.h"

#include <algorithm>

namespace corvalis {

void incseg()
{
    auto& ps = plotstate();
    try {
        // The count is capped at ProgressTotal, so extra calls leave the bar at 100%.
        ps.ProgressDone = std::min(ps.ProgressDone + 1, ps.ProgressTotal);
        // No steps set: nothing to show a share of.
        if (ps.ProgressTotal <= 0)
            return;
        // Example: 3 of 8 steps gives 37.5, which is shown through the "##" format.
        const double p = static_cast<double>(ps.ProgressDone) / ps.ProgressTotal * 100.0;
        ps.ProgressText = Format(p, "##");
        ui::ui().progressSet(static_cast<int>(CInt(p)), "% Complete: " + ps.ProgressText);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "incseg"));
    }
}

void progressplus(long flag)
{
    auto& ps = plotstate();
    // Only the low 16 bits of flag count, so a flag of 65536 reads as zero and clears the marks.
    if (static_cast<int16_t>(flag & 0xFFFF) != 0) {
        if (ps.ProgressPlusCount >= 32767)
            raiseError(ErrOverflow, "too many progress marks");
        ++ps.ProgressPlusCount;
        ps.ProgressText = std::string(static_cast<size_t>(ps.ProgressPlusCount), '+');
    } else {
        ps.ProgressPlusCount = 0;
        ps.ProgressText.clear();
    }
    ui::ui().progressNote(ps.ProgressText);
}

} // namespace corvalis
