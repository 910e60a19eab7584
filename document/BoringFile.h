#pragma once
// The .BOR file: the boring document on disk, one value per line behind the version
// line "v2002 TarnBore". Both procedures work on docstate().DataFilePath and report
// their own errors through the message seam.
namespace corvalis {

// Writes the boring document to DataFilePath (through a temporary file renamed over
// it, so a failed save leaves the old file whole). Drops trailing blank report parts
// from the document first. False when the file could not be written.
bool SaveBoringFile();

// Reads DataFilePath into the tables (the caller has called ClearBoringArrays).
// Rebuilds the wrapped descriptions and PageSizeCode. A version 5.0 file goes to its
// conversion and DataFilePath is cleared. False when the file was refused or a read
// error stopped it (the tables then hold what was read; no count exceeds the rows read).
bool OpenBoringFile2();

} // namespace corvalis
