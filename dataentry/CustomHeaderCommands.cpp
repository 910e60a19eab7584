/*
 * Registers the three custom-header menu command names with the sink, each opening its dialog
 * under dialogParent.
 */
#include "dataentry/CustomHeaderCommands.h"

#include "dataentry/CustomHeaderDataDialog.h"
#include "dataentry/CustomHeaderLayoutDialog.h"
#include "dataentry/CustomHeaderPromptsDialog.h"
#include "dataentry/DialogSupport.h"

namespace corvalis::dataentry {

void registerCustomHeaderCommands(const corvalis::ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuCustHeaderDataDesign"), [] { showHeaderDataEntryDesign(dialogParent()); });
    sink(QStringLiteral("mnuCustHeaderLayout"), [] { showHeaderDesign(dialogParent()); });
    sink(QStringLiteral("mnuCustHeaderDataEntry"), [] { showHeaderDataEntry(dialogParent()); });
}

} // namespace corvalis::dataentry
