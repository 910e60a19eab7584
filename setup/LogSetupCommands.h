#pragma once
// The menu items of the boring log's set-up dialogs.
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::setup {

// mnuLayout (frmLayout), mnuColumnSetup (frmColumnSetup), mnuColumnLegend
// (frmColumnLegend). Also installs these dialogs as the follow-on dialogs that the
// data-entry dialogs' "Edit Layout", "Choose Columns" and "Edit Condition Fill
// Patterns" buttons open.
void registerSetupLogCommands(const ui::CommandSink& sink);

} // namespace corvalis::setup
