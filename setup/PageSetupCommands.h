#pragma once
// The menu items of the fence, soil-table, logo/map and introduction-page set-up
// dialogs.
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::setup {

// mnuFence (frmFence), mnuSoilInfo (frmSoil), mnuLogoSetup (frmLogo) and
// mnuIntroPageInfo (frmIntroInfo).
void registerSetupPageCommands(const ui::CommandSink& sink);

} // namespace corvalis::setup
