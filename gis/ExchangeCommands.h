#pragma once
// The Import/Export menu: "Import Database Data" (mnuImportDBData) shows frmDBImport,
// "Export .BOR Data" (mnuExportDBData) shows frmDBExport, each modally.
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::gis {

void registerExchangeCommands(const corvalis::ui::CommandSink& sink);

} // namespace corvalis::gis
