#pragma once
// The menu items of the cuttings, formations, well-diagram and well-construction
// dialogs (also run by clicks on their drawn blocks).
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::dataentry {

// mnuCuttings, mnuFormations, mnuWellDiagram, mnuWellConInfo.
void registerWellCuttingsCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::dataentry
