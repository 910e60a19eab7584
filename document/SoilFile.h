#pragma once
// The soil-table document (.SOI): no version line; 19 lines required, the report's
// tenth line and the five column labels optional. The reader and writer work on the
// document they are given; Open and Save bind them to the open document at
// docstate().DataFilePath.
#include <string>

namespace corvalis {

class LineReader;
class LineWriter;
struct SectionDocuments;
namespace ui { class UserInterface; }

bool readSoil(LineReader& in, SectionDocuments& doc, ui::UserInterface& user);         // false when a read error stopped it (reported)
bool writeSoil(LineWriter& out, const SectionDocuments& doc, ui::UserInterface& user); // commits out: whole or not at all

// readSoil of the file at path into the open document, which changes only when the
// whole file was read (DataFilePath then becomes path); OpenSoilFile() reads DataFilePath.
bool OpenSoilFile(const std::string& path);
bool OpenSoilFile();
bool SaveSoilFile();  // writeSoil of the open document

} // namespace corvalis
