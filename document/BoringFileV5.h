#pragma once
// Version 5.0 boring files: read into the boring document and converted on the way
// (scale split and relabelled, column keywords updated and given headings, lithology
// bottoms turned into tops, description markup converted and distributed over the
// layers). Headings and labels that 5.0 did not store come from the heading file
// (HeadingFile, or us.hdg); the old page layout goes through convertlayoutfile.
#include <array>
#include <string>

namespace corvalis {

class LineReader;
struct BoringTables;
namespace ui { class UserInterface; }

// The headings of the last heading file read (elements 1..61 used), kept for the run.
struct HeadingState {
    std::array<std::string, 85> HeadingTexts{};
};
HeadingState& headingstate();
void resetHeadingState();

// Converts the rest of a 5.0 file, whose first line was version, into tables (reset
// by the caller). False when a read error ended the conversion (reported to user as
// " in OpenKR5."; the tables keep what was converted, no count above the rows read).
bool readBoringV5(LineReader& in, const std::string& version, BoringTables& tables, ui::UserInterface& user);

// Converts the file at path into the open boring document (reset by the caller). Sets
// FileChanged. False when a read error ended the conversion (reported as
// " in OpenKR5."; the tables keep what was converted, no count above the rows read).
bool OpenKR5(const std::string& path);

// The same for docstate().DataFilePath.
void OpenKR5();

} // namespace corvalis
