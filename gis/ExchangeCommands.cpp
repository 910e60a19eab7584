/*
 * Registers the two Import/Export menu commands with the sink; each opens its dialog over the
 * active window and blocks until the dialog closes.
 */
#include "gis/ExchangeCommands.h"

#include "gis/ExchangeDialogs.h"

#include <QApplication>

namespace corvalis::gis {

void registerExchangeCommands(const corvalis::ui::CommandSink& sink)
{
    sink(QStringLiteral("mnuImportDBData"), [] {
        frmDBImport dialog(QApplication::activeWindow());
        dialog.exec();
    });
    sink(QStringLiteral("mnuExportDBData"), [] {
        frmDBExport dialog(QApplication::activeWindow());
        dialog.exec();
    });
}

} // namespace corvalis::gis
