#pragma once
// Small reading steps shared by the document readers: counts, depths and the checks
// that refuse what no document of the kind holds.
#include "base/Runtime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

namespace ui {
class UserInterface;
}

// No boring is deeper (or its ground higher) than this, in feet or metres.
inline constexpr double DeepestBoring = 100000;

// A value no document of the kind holds (a negative count, a depth beyond any boring,
// text where a count belongs): the reading stops with a message naming the line.
class FileValueError : public CorvalisError {
public:
    FileValueError(int number, const std::string& message) : CorvalisError(number, message), message_(message) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// What a reader tells the user when reading stopped: the file, then a refused value's
// own message, otherwise "Error n in <procedure>.  Please contact Varnel" above the
// file and why.
std::string readFailureMessage(const CorvalisError& e, std::string_view procedure, const LineReader& in);

// Reading `in` stopped with e, to be reported by the caller's handler: e again as a
// FileError naming the file, and a refused value's own words or why.
[[noreturn]] void raiseReadFailure(const CorvalisError& e, const LineReader& in);

// The five document kinds as their readers name them in messages.
struct ReaderKind {
    int kind = 0;                  // DataFileKind 1..5
    std::string_view procedure;    // "OpenCrossFile"
    std::string_view invalid;      // "This cross section file has an invalid format."
    std::string_view name;         // "a cross section"
    std::string_view version;      // "v2002 TarnSect"; "" for the soil table, which has none
    std::string_view file;         // "cross section file"
};
// The kind of DataFileKind 1..5 (the boring kind for any other value).
const ReaderKind& readerKind(int kind);

// "" when `first` (the first line) may begin a document of the kind; otherwise why
// not: "not a boring file", or "it is a cross section, not a boring file" for another
// kind's version line. A binary file is of no kind. (The soil table, which has no
// version line, is told by its second line: isNumberList.)
std::string notOfKind(const ReaderKind& kind, std::string_view first, bool binary);
// "not a boring file".
std::string notOfKind(const ReaderKind& kind);
// "<invalid headline>\n<path>: <why>."
std::string invalidFileMessage(const ReaderKind& kind, const std::string& path, std::string_view why);
// The message refusing `in` before a line of it is read: a file that could not be
// opened ("The boring file could not be opened.", the file and why: the user's file,
// not a fault of the program) or an empty file (its invalid headline, the file and
// "empty file"); "" when it can be read.
std::string refusalBeforeReading(const LineReader& in, const ReaderKind& kind);
// What a reader tells when the file lists more rows than a table of the program holds
// (it read the rows that fit and went on with the rest of the file): the file, then
// `what` says which table, how many rows, the limit and what is left out.
std::string capacityMessage(std::string_view path, std::string_view what);

// The part of that message for one table of a boring: "it lists 100 samples, and a
// boring holds at most 80: samples 81 to 100 were not read". `what`: the rows in the
// plural.
std::string boringOverflowNote(int listed, int capacity, std::string_view what);
// The notes of one boring file read, told in one message (with what a save keeps)
// when there are any.
void tellBoringOverflow(ui::UserInterface& user, std::string_view path, const std::vector<std::string>& notes);

// The name of the document kind whose version line `first` is ("a boring"), or "".
std::string_view documentOfVersionLine(std::string_view first);

// The one question before a document is written over the file it was read from when
// that read left out what the file holds (notes: what, as the read told it): a Save
// would write less than the file held. Asks, naming the file and what would be lost;
// true to write. Any other file (a Save As), or a read that left nothing out, is
// written without a question.
bool mayWriteOverUnread(const std::string& path, const std::string& readFrom, const std::vector<std::string>& notes);

// True when the first line is the version line of another kind of document than the
// one whose version line is `own` (a cross section opened as a fence diagram).
bool isOtherKindsVersion(std::string_view first, std::string_view own);

// True when the lenient conversion finds a number in the text (blanks, a sign, then a
// digit or a point and a digit).
bool holdsNumber(std::string_view text);
// Numbers separated by commas, or nothing: the soil table's list of parameters.
bool isNumberList(std::string_view line);
// The length of the number at the start of the text (blanks, a sign, digits with one
// point, an exponent), 0 when it begins with none: "5.5 ft: see note" gives 3.
size_t numberLength(std::string_view text);

// A count line read leniently and rounded to 16 bits (error 6 outside that range); a
// count above capacity is error 9. A count below `lowest` (0 unless a table gives -1 a
// meaning) and a line of text without a number are refused.
int16_t readCount(LineReader& in, int capacity, int lowest = 0);

// A value line that holds a depth or an elevation: read as it stands, refused when its
// number lies beyond DeepestBoring either way.
std::string readDepth(LineReader& in);
// The same into value, which keeps its storage (value holds what was read even when
// it is refused).
void readDepth(LineReader& in, std::string& value);
// The same check of a value read as the last line of `in`.
void checkDepth(const LineReader& in, const std::string& value);

// Only blank lines may follow the last line a document's counts name: a line of text
// there is a line stray or missing before it (every value after it shifted), or a count
// too small. Refused (FileValueError) naming the line and `last`, what it follows ("the
// last section of the boring").
void noLinesAfter(LineReader& in, std::string_view last);

// Reads and drops n lines (error 62 past the end).
void skipLines(LineReader& in, long n);

// Splits at sep into `fields` texts: each field the text before the next separator,
// the last field reached taking the rest; fields not reached are empty.
std::vector<std::string> splitFields(std::string_view line, char sep, int fields);

} // namespace corvalis
