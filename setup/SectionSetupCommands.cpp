/*
 * Binds the three cross-section and fence set-up menu commands to the functions that show their
 * dialogs, through the command sink the caller gives.
 */
#include "setup/SectionSetupCommands.h"

#include "setup/CrossBorListDialog.h"
#include "setup/CrossTitlesDialog.h"
#include "setup/LegendDialog.h"

namespace corvalis::setup {

void registerSetupSectionCommands(const ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuCrossBorInfo"), [] { showCrossBorList(); });
    sink(QStringLiteral("mnuCrossTitle"), [] { showCrossTitles(); });
    sink(QStringLiteral("mnuCrossFenceLegend"), [] { showCrossLegend(); });
}

} // namespace corvalis::setup
