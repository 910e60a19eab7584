/*
 * Binds three menu command names to the boring-log set-up dialogs, and installs the same three
 * dialogs in the shared follow-on table, through which data-entry dialogs open them.
 */
#include "setup/LogSetupCommands.h"

#include "dataentry/DialogSupport.h"
#include "setup/ColumnLegendDialog.h"
#include "setup/PageLayoutDialog.h"
#include "setup/ReportPartsDialog.h"

namespace corvalis::setup {

void registerSetupLogCommands(const ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuLayout"), [] { showLayout(); });
    sink(QStringLiteral("mnuColumnSetup"), [] { showColumnSetup(); });
    sink(QStringLiteral("mnuColumnLegend"), [] { showColumnLegend(); });

    // followOnDialogs() returns a reference, so these assignments replace what the shared table
    // held before.
    dataentry::FollowOnDialogs& f = dataentry::followOnDialogs();
    f.showLayout = [] { showLayout(); };
    f.showColumnSetup = [] { showColumnSetup(); };
    f.showColumnLegend = [] { showColumnLegend(); };
}

} // namespace corvalis::setup
