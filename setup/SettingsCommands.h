#pragma once
// The Utilities menu's settings dialogs in the main window: "Define Colors"
// (frmColor) and "Graphics/System Setup" (frmGraphicsSystem). Also installs the
// colour chooser (frmChooseColor) as the data-entry dialogs' colour chooser.
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::setup {

void registerSetupSettingsCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::setup
