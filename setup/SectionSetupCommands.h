#pragma once
// The menu items of the cross-section and fence set-up dialogs.
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::setup {

// mnuCrossBorInfo (frmCrossBorList), mnuCrossTitle (frmCrossTitles) and
// mnuCrossFenceLegend (frmCrossLegend).
void registerSetupSectionCommands(const ui::CommandSink& sink);

} // namespace corvalis::setup
