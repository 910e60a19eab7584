/*
 * Hands each of four set-up menu names to the caller's sink, paired with a callable that opens the
 * matching dialog when run.
 */
#include "setup/PageSetupCommands.h"

#include "setup/FenceSetupDialog.h"
#include "setup/IntroPageDialog.h"
#include "setup/LogoDialog.h"
#include "setup/SoilSetupDialog.h"

namespace corvalis::setup {

void registerSetupPageCommands(const ui::CommandSink& sink)
{
    // The lambdas capture nothing, so they stay valid however long the sink keeps them.
    sink(QStringLiteral("mnuFence"), [] { showFence(); });
    sink(QStringLiteral("mnuSoilInfo"), [] { showSoil(); });
    sink(QStringLiteral("mnuLogoSetup"), [] { showLogo(); });
    sink(QStringLiteral("mnuIntroPageInfo"), [] { showIntroInfo(); });
}

} // namespace corvalis::setup
