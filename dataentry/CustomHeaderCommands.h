#pragma once
// The menu items of the three custom-header dialogs. Clicks on drawn custom-header
// lines (request 26) and variable texts (request 27) run the layout and data items.
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::dataentry {

// mnuCustHeaderDataDesign, mnuCustHeaderLayout, mnuCustHeaderDataEntry.
void registerCustomHeaderCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::dataentry
