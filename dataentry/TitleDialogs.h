#pragma once
// The menu items of the title-block, notes and remarks dialogs.
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::dataentry {

// mnuGenLabels, mnuBorInfo, mnuClientInfo, mnuScale, mnuGenNotes, mnuRemarks.
void registerTitleDialogCommands(const ui::CommandSink& sink);

} // namespace corvalis::dataentry
