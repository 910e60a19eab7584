#pragma once
// The introduction-page document (.INT), first line exactly "v2002 Intro Page". Its
// well-construction rows and notes and its client block are the boring tables'; its
// legend is the shared LegendTable. The reader and writer work on the tables they are
// given and report to the user they are given; Open and Save bind them to the open
// document at docstate().DataFilePath.
#include <string>

namespace corvalis {

class LineReader;
class LineWriter;
struct BoringTables;
struct SectionDocuments;
namespace ui { class UserInterface; }

// Reads an introduction page (name, its path, is named in the refusal message). False
// when the file was refused ("Invalid Intro Page File: ") or a read error stopped it
// (reported; no count above the rows read).
bool readIntro(LineReader& in, const std::string& name, SectionDocuments& doc, BoringTables& boring,
               ui::UserInterface& user);
// Writes and commits out: whole or not at all.
bool writeIntro(LineWriter& out, const SectionDocuments& doc, const BoringTables& boring, ui::UserInterface& user);

// readIntro of the file at path into the open document, which changes only when the
// whole file was read (DataFilePath then becomes path); OpenIntroFile() reads DataFilePath.
bool OpenIntroFile(const std::string& path);
bool OpenIntroFile();
bool SaveIntroFile();  // writeIntro of the open document

} // namespace corvalis
