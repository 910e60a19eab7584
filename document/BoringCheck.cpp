/*
 * Runs two jobs on the current boring's tables. con2desc rewraps every lithology description into
 * display lines at the description box width and stores them with their count. boringCheckWarnings
 * collects scale and sample-order problems as sentences, which boringcheck shows one message at a
 * time. Both entry points catch CorvalisError and turn it into a message instead of letting it
 * escape.
 */
#include "document/BoringCheck.h"

#include "document/BoringTables.h"
#include "document/ReadHelpers.h"
#include "base/MemoLines.h"
#include "document/ReportParts.h"
#include "base/Runtime.h"
#include "base/Ui.h"

#include <algorithm>

namespace corvalis {

// Works on the current boring through the application's user interface.
void con2desc() { con2desc(bor(), ui::ui()); }

void con2desc(BoringTables& b, ui::UserInterface& user)
{
    try {
        BorTextChange(b, 0, user);
        const int width = b.DescBoxWidth;
        const TextMeasurer& measurer = memoMeasurer();
        for (int i = 1; i <= b.LithLayerCount; ++i) {
            // A layer count above DescLayerMax raises a subscript error, caught below, after the
            // layers before it have already been converted.
            if (i > BoringTables::DescLayerMax)
                raiseError(ErrSubscript, "lithology row");
            const auto row = static_cast<size_t>(i);
            // Copied once, into texts that keep their room from the file before.
            const std::vector<std::string_view> lines =
                memoDisplayLineViews(b.LithLayers[row][LithField::Description], width, measurer);
            // Lines past DescLinesPerLayer are dropped; then trailing lines that are blank after
            // left-trimming are taken off the count, e.g. five wrapped lines whose last two are
            // blank give 3, and an all-blank description gives 0.
            const int n = std::min<int>(static_cast<int>(lines.size()), BoringTables::DescLinesPerLayer);
            b.DescLineCounts[row] = static_cast<int16_t>(n);
            for (int j = 1; j <= n; ++j)
                b.DescLines[row][static_cast<size_t>(j)].assign(lines[static_cast<size_t>(j - 1)]);
            while (b.DescLineCounts[row] > 0
                   && LTrim(b.DescLines[row][static_cast<size_t>(b.DescLineCounts[row])]).empty())
                --b.DescLineCounts[row];
        }
    } catch (const CorvalisError& e) {
        user.message(errorMessage(e.number(), "convert con2desc"));
    }
}

std::vector<std::string> boringCheckWarnings(const BoringTables& b)
{
    std::vector<std::string> warnings;
    // ScaleSettings 1, 2, 4, 8 and 9 are the end depth, increment, page break, surface elevation
    // and start elevation, as the messages name them.
    const double end = Val(b.ScaleSettings[1]);
    const double increment = Val(b.ScaleSettings[2]);
    const double pageBreak = Val(b.ScaleSettings[4]);
    const double surface = Val(b.ScaleSettings[8]);
    const double startElev = Val(b.ScaleSettings[9]);
    // An end depth that is no number is named itself, not through the page break
    // compared with the 0 it reads as.
    const std::string endText = Trim(b.ScaleSettings[1]);
    // A non-numeric end depth takes the place of the page-break check; otherwise the break must
    // lie above the end unless end, increment and break are all zero, e.g. end 50 with break 60
    // warns, a blank scale does not.
    if (!endText.empty() && numberLength(endText) != endText.size())
        warnings.emplace_back("The 'Scale: End Depth' value \"" + endText +
                              "\" is not a number, so the log has no end depth.  Enter it in Scale Information.");
    else if (!(end == 0 && increment == 0 && pageBreak == 0) && pageBreak >= end)
        warnings.emplace_back(PageBreakWarning);
    if (startElev > surface)
        warnings.emplace_back(
            "The 'Scale: Start Elev.' value must be less than or equal to the 'Scale: Surface Elev.' value.");
    // Sample order matters only with a page break; the first drop in top depth gives a single
    // warning, e.g. tops 0, 5, 3 warn at the third sample.
    if (pageBreak > 0) {
        const int count = std::min<int>(b.SampleCount, BoringTables::SampleCapacity);
        for (int i = 2; i <= count; ++i) {
            if (Val(b.SampleTable[static_cast<size_t>(i)][SampleField::Top])
                < Val(b.SampleTable[static_cast<size_t>(i - 1)][SampleField::Top])) {
                warnings.emplace_back("If you have a page break, you must enter the soil samples in order by depth.  "
                                      "Otherwise, samples deeper than the page break will appear below the drawing.");
                break;
            }
        }
    }
    return warnings;
}

void boringcheck()
{
    try {
        for (const std::string& warning : boringCheckWarnings(bor()))
            ui::ui().message(warning, ui::Buttons::Ok, ui::Icon::Exclamation);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "boringcheck"));
    }
}

} // namespace corvalis
