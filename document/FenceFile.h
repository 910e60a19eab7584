#pragma once
// The fence-diagram document (.FEN): current layout "v2002 TarnPanel" with marker
// lines, and the older 5.0/2001 layout converted on reading. The readers and writers
// work on the tables they are given (the client block is the boring tables') and
// report to the user they are given; Open and Save bind them to the open document at
// docstate().DataFilePath.
#include <string>

namespace corvalis {

class LineReader;
class LineWriter;
struct BoringTables;
struct SectionDocuments;
namespace ui { class UserInterface; }

// An older file is announced as such and sets *fromOld. False when a read error
// stopped it (reported; no count above the rows read).
bool readFence(LineReader& in, SectionDocuments& doc, BoringTables& client, ui::UserInterface& user,
               bool* fromOld = nullptr);
// Writes the current layout and commits out: whole or not at all.
bool writeFence(LineWriter& out, const SectionDocuments& doc, const BoringTables& client, ui::UserInterface& user);

// readFence of the file at path into the open document, which changes only when the
// whole file was read; DataFilePath then becomes path (empty for an older file, saved
// under a new name). OpenFenceFile() reads DataFilePath.
bool OpenFenceFile(const std::string& path);
bool OpenFenceFile();
bool SaveFenceFile();  // writeFence of the open document

} // namespace corvalis
