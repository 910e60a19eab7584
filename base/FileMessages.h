#pragma once
// The one way a message about a file operation is worded: which file, and why, in
// words a consultant understands. Readers and writers of every kind build their
// messages here, under their own headline where they have one.
#include "base/FileKinds.h"
#include "base/Runtime.h"

#include <string>
#include <string_view>

namespace corvalis {

// Plain words for a system error number: "permission denied", "no space left on the
// disk", "the disk is read-only", "it is a folder", "no such file", ...
std::string fileReason(int err);

// What stands in the way of reading the file at fsPath as a document: "" when it is a
// readable regular file that holds something; otherwise "no such file", "it is a
// folder", "not a regular file" (a device, a pipe), "permission denied" or "empty file".
std::string whyNotReadable(const std::string& fsPath);
// The same for a file read as `kind`, which may also be far larger than any of its kind
// (whyTooLarge): for the readers that read a file otherwise than line by line.
std::string whyNotReadable(const std::string& fsPath, FileKind kind);

// Whether two names are the same file (the one may be written with another case of
// letters only where the file system says so).
bool sameFile(const std::string& a, const std::string& b);

// Why no file can be made in folder: the folder that stands in the way (the folder
// itself, or, when it is still to be made, the nearest folder above it that is there)
// and why ("it belongs to another user, who has not allowed you to change it", "the
// disk is read-only", "it is read-only"); an empty reason when files can be made there.
struct FolderProblem {
    std::string folder;
    std::string reason;
};
FolderProblem whyNoFilesIn(const std::string& folder);

// "<headline>\n<path>: <reason>." When headline is empty the message is the second
// line alone. The path stands in the system's own bytes, so that the message shows its
// name as the system does (see shownText).
std::string fileMessage(std::string_view headline, std::string_view path, std::string_view reason);

// Why reading `in` stopped with the error `number`, in plain words: why it could not be
// opened, "empty file", "the file ends too early, after line 812", "line 40 holds a
// number too large for it", "line 2 is longer than 1 MB, ...", ...
std::string readReason(int number, const LineReader& in);
// Why a small text file that the program writes itself (its settings, its palette) cannot
// be the whole of what was written, in plain words: "it holds bytes that are not text,
// the first at byte 12"; "it is cut short in the middle of line 4" (its last line has no
// line end and it holds fewer than `lines` lines, which a whole file has). "" when
// neither: a file of fewer whole lines (another build's), or an empty one, which holds
// nothing to keep, is left to the reader's rule for a short file.
std::string whyNotWhole(const LineReader& in, int lines);
// Why writing `out` failed: the file system's reason, else one from the error met.
std::string writeReason(int number, const LineWriter& out);
// The error number of a file that could not be opened: 53 when it is not there, 75
// when it cannot be read (a folder, a device, no permission).
int openErrorNumber(const LineReader& in);

// A file that could not be read whole or written is no fault of the program: its
// message names the file and why under a plain headline ("The boring file could not be
// read whole.", "The file was not saved."), never as an error to report. The procedure
// is the caller's name, kept for the messages of other errors.
inline constexpr const char* WriteHeadline = "The file was not saved.";
std::string readHeadline(FileKind kind);
std::string readFailure(int number, std::string_view procedure, const LineReader& in);
std::string writeFailure(int number, std::string_view procedure, const LineWriter& out);

// An error of a file operation raised for the caller's own message: the number of the
// condition met, the file and why.
class FileError : public CorvalisError {
public:
    FileError(int number, std::string path, std::string reason, bool writing = false);
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    bool writing() const { return writing_; } // else reading

private:
    std::string path_;
    std::string reason_;
    bool writing_ = false;
};
// Reading `in` stopped with e: e again as a FileError that names the file and says why.
[[noreturn]] void raiseReadError(const CorvalisError& e, const LineReader& in);
// Commits out; a file that could not be written whole raises a FileError (75) that
// names it and says why.
void commitOrRaise(LineWriter& out);
// The caller's message for an error: for a FileError the file and why under a plain
// headline; for any other "Error n in <procedure>.  Please contact Varnel".
std::string failureMessage(const CorvalisError& e, std::string_view procedure);
// The same under a plain headline that says what could not be used ("The colour file
// could not be read."), for a file of the user's own whose fault is no fault of the
// program: the file and why when the error is a FileError, else the headline alone.
std::string failureMessageAbout(const CorvalisError& e, std::string_view headline);

} // namespace corvalis
