#pragma once
// Export of boring data: the chosen .BOR files, read one after another into scratch
// tables (the open document stays untouched), written as boring blocks of one exchange file with the
// sections that ten check boxes select.
#include <array>
#include <string>
#include <vector>

namespace corvalis {
class LineWriter;
struct BoringTables;
}

namespace corvalis::gis {

inline constexpr int ExportHelpContext = 1018;
inline constexpr int ExportBoxCount = 10;

// Check-box values 0..9 (1 ticked): Client, Boring information, Layers, Samples,
// General parameters, Well diagram and information, Water levels, Formations,
// Sieve analysis, Remarks.
using ExportChecks = std::array<int, ExportBoxCount>;

// The boxes as ExportFlags stores them: character i + 1 is box i ("1" ticked); an
// empty setting ticks every box; a missing or other character leaves the box clear.
ExportChecks checksFromFlags(const std::string& flags);

// ExportFlags after an export: filled up to ten characters with "1", then character
// j + 1 := box j as a digit (characters past the tenth stay).
std::string flagsAfterExport(std::string flags, const ExportChecks& checks);

// Writes the boring block of tables (the open document without them): "[Name]", the name,
// ExportedMark and an empty line, then the ticked sections that have data to write, each
// closed by an empty line, and last EndOfBoring and an empty line.
// Values are written so that the import reads them back whole: tabs and line breaks
// inside a value become blanks, and a value the reader would unquote, trim or take for
// a header or caption is wrapped in quotes; rows the reader would skip as empty start
// with an empty quoted field.
void writeBoringBlock(LineWriter& out, const BoringTables& tables, const ExportChecks& checks);
void writeBoringBlock(LineWriter& out, const ExportChecks& checks);
// The same block appended to text, its lines ended by CR LF.
void appendBoringBlock(std::string& text, const BoringTables& tables, const ExportChecks& checks);

// Begin: checks the file name and the selection, then reads every chosen .BOR file
// (any number) as far as its exchanged parts go and writes its block; a boring
// without a name is written under its file's name, so the export reads back whole.
// The file replaces the target only when complete. On success shows "Export File
// Created" and, in a list, each file that could not be read and was left out with the
// reason; stores the ticks in ExportFlags and saves the settings. Every message goes
// through the message seam and names the file and the cause. True when the file was
// written.
bool exportBoringFiles(const std::string& fileText, const std::vector<std::string>& files, const ExportChecks& checks);

} // namespace corvalis::gis
