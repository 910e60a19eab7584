/*
 * Binds four menu command names to handlers, through the supplied sink, and each handler opens one
 * modal data-entry dialog over the current dialog parent.
 */
#include "dataentry/WellCuttingsCommands.h"

#include "dataentry/CuttingsDialog.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/FormationsDialog.h"
#include "dataentry/WellConDialog.h"
#include "dataentry/WellDiagramDialog.h"

namespace corvalis::dataentry {

void registerWellCuttingsCommands(const corvalis::ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuCuttings"), [] { showCuttings(dialogParent()); });
    sink(QStringLiteral("mnuFormations"), [] { showFormations(dialogParent()); });
    sink(QStringLiteral("mnuWellDiagram"), [] { showWellDiagram(dialogParent()); });
    sink(QStringLiteral("mnuWellConInfo"), [] { showWellCon(dialogParent()); });
}

} // namespace corvalis::dataentry
