#pragma once
// The cross-section document (.CRO): current layout "v2002 TarnSect", and the 2001
// and 5.0 layouts converted on reading. The readers and writers work on the tables
// they are given (the client block is the boring tables') and report to the user
// they are given; Open and Save bind them to the open document at DataFilePath.
#include <string>

namespace corvalis {

class LineReader;
class LineWriter;
struct BoringTables;
struct SectionDocuments;
namespace ui { class UserInterface; }

// Reads a cross-section file into doc and client. A 5.0 or 2001 file is announced as
// such (it is saved in the current layout) and sets *fromOldLayout; the borings it
// names are read from their files beside it, and those not found or not read are
// named. False when a read error stopped it (reported; the tables hold what was read,
// no count above the rows read).
bool readCross(LineReader& in, SectionDocuments& doc, BoringTables& client, ui::UserInterface& user,
               bool* fromOldLayout = nullptr);

// Writes doc and client in the current layout and commits out: whole or not at all.
bool writeCross(LineWriter& out, const SectionDocuments& doc, const BoringTables& client, ui::UserInterface& user);

// readCross of the file at path into the open document, which changes only when the
// whole file was read; DataFilePath becomes path (empty for a 5.0 or 2001 file, which
// is saved under a new name). False (reported) when it was not read: nothing changed.
bool OpenCrossFile(const std::string& path);
// OpenCrossFile(DataFilePath).
bool OpenCrossFile();

// writeCross of the open document to DataFilePath.
bool SaveCrossFile();

// Reads the boring file at path into row `row` (1..50) of CrossBorTable and its layer
// entries, leaving the boring's counts and lithology rows in scratch (its own tables
// when not given; the open boring document is not touched, but for the client block
// below). An empty client block (lines 1-3) of the document takes the boring's. False
// (with its message) when the file is not in the 2002 layout. Read failures (missing
// file 53, early end 62, a count beyond its table 9) raise CorvalisError for the
// caller's own message.
bool getcrossborfile(const std::string& path, int row, BoringTables& scratch);
bool getcrossborfile(const std::string& path, int row);

// Row `row` (1..50) of doc's CrossBorTable (fields 10 to 18) and its layer entries
// from a boring's tables: its name, surface elevation, well name, the bottom and fill
// of each lithology layer, the stick-up, casing bottom and screens of its inner well
// (a surface elevation it lacks from the top of its casing). Fields 1 to 9 stay.
void crossRowFromBoring(const BoringTables& boring, SectionDocuments& doc, int row);
// An empty client block (lines 1 to 3) of client takes the boring's.
void takeClientBlock(const BoringTables& boring, BoringTables& client);

} // namespace corvalis
