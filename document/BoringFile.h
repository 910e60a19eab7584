#pragma once
// The .BOR file: the boring document on disk, one value per line behind the version
// line "v2002 TarnBore". The readers and writers work on the tables they are given and
// report their own errors to the user they are given; OpenBoringFile2 and
// SaveBoringFile bind them to the open document at docstate().DataFilePath.
#include <memory>
#include <string>

namespace corvalis {

class LineReader;
class LineWriter;
struct BoringTables;
namespace ui { class UserInterface; }

// What a run that writes many boring files keeps from one to the next (an import
// writes hundreds from one template): the text of the parts that hold a log's set-up,
// formatted once and copied while their tables stay the same.
class BoringTexts {
public:
    BoringTexts();
    ~BoringTexts();
    BoringTexts(const BoringTexts&) = delete;
    BoringTexts& operator=(const BoringTexts&) = delete;
    struct SetUp;

private:
    friend bool writeBoring(LineWriter&, BoringTables&, ui::UserInterface&, BoringTexts*);
    std::unique_ptr<SetUp> setUp_;
    std::string text_; // the last file's text, its room kept for the next
};

// Writes tables to out and commits it, so a failed save leaves the old file whole.
// Drops trailing blank report parts from the tables first. False (reported) when the
// file could not be written. texts: kept by a caller that writes many files.
bool writeBoring(LineWriter& out, BoringTables& tables, ui::UserInterface& user, BoringTexts* texts = nullptr);

// Whether reading rebuilds the wrapped description lines (DescLines), which only a
// drawing or a dialog needs; a reader that copies the data elsewhere skips them.
enum class DescriptionWrap { Rebuild, Skip };

// How much of the file a reader takes: all of it; what an export looks at; or only the
// parts an exchange file carries (the name, boring information, samples, layers,
// parameters, well, remarks, cuttings, formations and client lines), which stand
// before the rest: labels, legends and the custom header are left unread. Short of
// All, the values an export neither writes nor tells of (the map file, report parts,
// parameter definitions but their names, cuttings headings) are passed over and keep
// what the tables held. Exported reads on: the grain-size rows and the custom header's
// data, which an export tells it does not carry, the rest passed over but checked, so
// that it refuses every file a whole read refuses.
enum class BoringParts { All, Exported, Exchanged };

// Reads a boring file into tables (cleared by the caller). Rebuilds PageSizeCode and,
// unless told to skip them, the wrapped descriptions. A version 5.0 file goes to its
// conversion and sets *convertedFromV5. False when the file was refused or a read
// error stopped it (reported; the tables then hold what was read, no count exceeds
// the rows read).
bool readBoring(LineReader& in, BoringTables& tables, ui::UserInterface& user, bool* convertedFromV5 = nullptr,
                DescriptionWrap wrap = DescriptionWrap::Rebuild, BoringParts parts = BoringParts::All);

// writeBoring of the open document to DataFilePath.
bool SaveBoringFile();

// readBoring of the file at path into tables of their own (the open document cleared,
// as ClearBoringArrays clears it), which replace the open document only when the whole
// file was read; DataFilePath becomes path. A converted 5.0 file leaves DataFilePath
// empty (it is saved under a new name) and marks the document changed. False
// (reported) when it was not read: the open document is as it was.
bool OpenBoringFile2(const std::string& path);
// OpenBoringFile2(DataFilePath).
bool OpenBoringFile2();

} // namespace corvalis
