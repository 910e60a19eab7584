/*
 * Registers each of the six title-block and notes menu names with the command sink. Each name is
 * bound to a lambda that opens its dialog; none of these dialogs is given a parent here.
 */
#include "dataentry/TitleDialogs.h"

#include "dataentry/BorInfo.h"
#include "dataentry/Client.h"
#include "dataentry/GenLabels.h"
#include "dataentry/GenNotes.h"
#include "dataentry/Remarks.h"
#include "dataentry/Scale.h"

namespace corvalis::dataentry {

void registerTitleDialogCommands(const ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuGenLabels"), [] { showGenLabels(); });
    sink(QStringLiteral("mnuBorInfo"), [] { showBorInfo(); });
    sink(QStringLiteral("mnuClientInfo"), [] { showClient(); });
    sink(QStringLiteral("mnuScale"), [] { showScale(); });
    sink(QStringLiteral("mnuGenNotes"), [] { showGenNotes(); });
    sink(QStringLiteral("mnuRemarks"), [] { showRemarks(); });
}

} // namespace corvalis::dataentry
