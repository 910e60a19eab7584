/*
 * Binds the colour-definition and graphics-setup menu commands to their dialogs, opened over the
 * data-entry dialog parent, and gives data entry its colour chooser.
 */
#include "setup/SettingsCommands.h"

#include "dataentry/DialogSupport.h"
#include "dataentry/LithDescDialog.h"
#include "setup/ColorChooser.h"
#include "setup/ColorTableDialog.h"
#include "setup/GraphicsSystemDialog.h"

namespace corvalis::setup {

void registerSetupSettingsCommands(const corvalis::ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuDefineColors"), [] { showColor(dataentry::dialogParent()); });
    sink(QStringLiteral("mnuGraphicsSystem"), [] { showGraphicsSystem(dataentry::dialogParent()); });
    // From here on, the data-entry dialogs get their colour names through this chooser.
    dataentry::lithDescState().chooseColorName = [] { return chooseColorName(); };
}

} // namespace corvalis::setup
