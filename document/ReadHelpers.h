#pragma once
// Small reading steps shared by the document readers: counts, depths and the checks
// that refuse what no document of the kind holds.
#include "base/Runtime.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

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

// What a reader tells the user when reading stopped: a refused value's own message,
// otherwise "Error n in <procedure>.  Please contact Varnel".
std::string readFailureMessage(const CorvalisError& e, std::string_view procedure);

// What a reader tells when the file lists more rows than a table of the program holds
// (it read the rows that fit and went on with the rest of the file): the file, then
// `what` says which table, how many rows, the limit and what is left out.
std::string capacityMessage(std::string_view path, std::string_view what);

// True when the first line is the version line of another kind of document than the
// one whose version line is `own` (a cross section opened as a fence diagram).
bool isOtherKindsVersion(std::string_view first, std::string_view own);

// True when the lenient conversion finds a number in the text (blanks, a sign, then a
// digit or a point and a digit).
bool holdsNumber(std::string_view text);

// A count line read leniently and rounded to 16 bits (error 6 outside that range); a
// count above capacity is error 9. A count below `lowest` (0 unless a table gives -1 a
// meaning) and a line of text without a number are refused.
int16_t readCount(LineReader& in, int capacity, int lowest = 0);

// A value line that holds a depth or an elevation: read as it stands, refused when its
// number lies beyond DeepestBoring either way.
std::string readDepth(LineReader& in);
// The same check of a value read as the last line of `in`.
void checkDepth(const LineReader& in, const std::string& value);

// Reads and drops n lines (error 62 past the end).
void skipLines(LineReader& in, long n);

// Splits at sep into `fields` texts: each field the text before the next separator,
// the last field reached taking the rest; fields not reached are empty.
std::vector<std::string> splitFields(std::string_view line, char sep, int fields);

} // namespace corvalis
