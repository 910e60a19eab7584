#pragma once
// The cross-section document (.CRO): current layout "v2002 TarnSect", and the 2001
// and 5.0 layouts converted on reading. Open and Save work on docstate().DataFilePath
// and report their own errors.
#include <string>

namespace corvalis {

// Reads DataFilePath into the cross-section tables. False when a read error stopped
// it (reported; the tables hold what was read, no count above the rows read).
bool OpenCrossFile();

// Writes the tables in the current layout, whole or not at all.
bool SaveCrossFile();

// Reads the boring file at path into row `row` (1..50) of CrossBorTable and its layer
// entries, using the boring document's counts and lithology rows as scratch. False
// (with its message) when the file is not in the 2002 layout. Read failures (missing
// file 53, early end 62, a count beyond its table 9) raise CorvalisError for the
// caller's own message.
bool getcrossborfile(const std::string& path, int row);

} // namespace corvalis
