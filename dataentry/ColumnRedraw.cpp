/*
 * Decides how log columns are drawn again after a dialog's OK. drawnPartCount gives the report
 * parts the page builder drew. logDrawsColumn and otherColumnNamed map each part's keyword through
 * chooseColumn to its drawing procedure. redrawPartsInPlace then either runs each part's draw
 * callback or, when a redraw would delete objects another column also carries, rebuilds the whole
 * page from tborstart.
 */
#include "dataentry/ColumnRedraw.h"

#include "dataentry/PageRebuild.h"
#include "boringlog/LogPage.h"
#include "boringlog/ReportDispatch.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "base/Ui.h"

#include <algorithm>

namespace corvalis::dataentry {

namespace {

// Object name that a column procedure deletes before it draws again in place.
std::string deletedObjectName(const std::string& procedure)
{
    // Exact, case-sensitive match; any other procedure gives an empty name.
    if (procedure == "drawgw")
        return "welldiagram";
    if (procedure == "drawborwaterlevels")
        return "waterlevels";
    if (procedure == "drawformation")
        return "formation";
    if (procedure == "drawwcon")
        return "wellcon";
    return {};
}

// True when a part other than `part` drew objects named `name` on the page.
bool otherColumnNamed(const std::string& name, int part)
{
    const BoringTables& b = bor();
    const int parts = drawnPartCount();
    for (int p = 1; p <= parts; ++p) {
        if (p == part)
            continue;
        // The same chooseColumn arguments as in logDrawsColumn, so both agree on each part's
        // procedure.
        const ColumnChoice c = chooseColumn(b.ReportParts[p][ReportPartField::Keyword], 0, b.GrainGraphStyle);
        if (deletedObjectName(c.procedure) == name)
            return true;
    }
    return false;
}

} // namespace

int drawnPartCount()
{
    const BoringTables& b = bor();
    // The count is clamped to 0..capacity so an out-of-range count never indexes past ReportParts.
    const int count = std::clamp<int>(b.ReportPartCount, 0, BoringTables::ReportPartCapacity);
    // The first blank keyword ends the drawn parts: a count of 6 with part 4 blank gives 3.
    for (int p = 1; p <= count; ++p)
        if (Trim(b.ReportParts[p][ReportPartField::Keyword]).empty())
            return p - 1;
    return count;
}

bool logDrawsColumn(const std::string& procedure)
{
    const BoringTables& b = bor();
    const int parts = drawnPartCount();
    for (int p = 1; p <= parts; ++p)
        if (chooseColumn(b.ReportParts[p][ReportPartField::Keyword], 0, b.GrainGraphStyle).procedure == procedure)
            return true;
    return false;
}

bool redrawsWholePage(const std::vector<PartRedraw>& redraws)
{
    return std::any_of(redraws.begin(), redraws.end(), [](const PartRedraw& r) {
        // A redraw with no object name deletes nothing itself and never forces a rebuild.
        return !r.objectName.empty() && otherColumnNamed(r.objectName, r.part);
    });
}

void redrawPartsInPlace(const std::vector<PartRedraw>& redraws)
{
    // Checked before any draw, so either the page is rebuilt or every callback runs in order.
    if (redrawsWholePage(redraws)) {
        rebuildPage(tborstart);
        return;
    }
    for (const PartRedraw& r : redraws)
        if (r.draw)
            r.draw();
}

} // namespace corvalis::dataentry
