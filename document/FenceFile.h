#pragma once
// The fence-diagram document (.FEN): current layout "v2002 TarnPanel" with marker
// lines, and the older 5.0/2001 layout converted on reading. Both work on
// docstate().DataFilePath and report their own errors.
namespace corvalis {

// False when a read error stopped it (reported; no count above the rows read).
bool OpenFenceFile();
// Writes the current layout whole or not at all.
bool SaveFenceFile();

} // namespace corvalis
