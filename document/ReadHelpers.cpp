/*
 * Carries out the reading steps the document readers share: turning a stopped read into a message
 * or a FileError, telling whether a first line may begin a document of a given kind, and lenient
 * checks of counts, depths and number text. The Kinds table ties each DataFileKind to its
 * procedure name, invalid-format headline, version line and file wording, and the kind checks look
 * lines up in it by version line. A FileValueError carries a refused value's own message, which is
 * shown instead of a generic error number. Overflow notes gathered while reading feed both the
 * message told after a read and the question asked before saving over that file.
 */
#include "document/ReadHelpers.h"

#include "base/FileMessages.h"
#include "base/Ui.h"

#include <cmath>

namespace corvalis {

namespace {

// Uses the reader's current line number, so it names the line just read; callers build it after
// the failing read.
std::string lineText(const LineReader& in)
{
    return "Line " + IntText(in.lineNumber()) + " of the file";
}

} // namespace

// A refused value is told in its own words beside the path. Any other error is told by its number
// and the procedure's name.
std::string readFailureMessage(const CorvalisError& e, std::string_view procedure, const LineReader& in)
{
    if (const auto* refused = dynamic_cast<const FileValueError*>(&e))
        return fileMessage("", in.path(), refused->message());
    return readFailure(e.number(), procedure, in);
}

// The same split as readFailureMessage, but thrown: a refused value becomes a FileError keeping
// e's number, the path and its own message, and any other error goes to raiseReadError.
void raiseReadFailure(const CorvalisError& e, const LineReader& in)
{
    if (const auto* refused = dynamic_cast<const FileValueError*>(&e))
        throw FileError(e.number(), in.path(), refused->message());
    raiseReadError(e, in);
}

namespace {

// Entry n-1 is kind n: readerKind and firstLineFits index by position. The soil table's empty
// version line is never matched by kindOfVersionLine.
constexpr ReaderKind Kinds[] = {
    {1, "OpenBoringFile2", "This boring file has an invalid format.", "a boring", "v2002 TarnBore", "boring file"},
    {2, "OpenCrossFile", "This cross section file has an invalid format.", "a cross section", "v2002 TarnSect",
     "cross section file"},
    {3, "OpenFenceFile", "This fence diagram file has an invalid format.", "a fence diagram", "v2002 TarnPanel",
     "fence diagram file"},
    {4, "OpenSoilFile", "This soil table file has an invalid format.", "a soil table", "", "soil table file"},
    {5, "OpenIntroFile", "Invalid Intro Page File:", "an introduction page", "v2002 Intro Page",
     "introduction page file"},
};

// The kind whose version line `first` is, or nullptr.
const ReaderKind* kindOfVersionLine(std::string_view first)
{
    // Only trailing blanks are dropped, so a version line followed by spaces still matches, but
    // one with leading blanks does not.
    const std::string line = RTrim(first);
    for (const ReaderKind& k : Kinds)
        if (!k.version.empty() && line == k.version)
            return &k;
    return nullptr;
}

// The first line the kind's own layouts may begin with.
bool firstLineFits(int kind, std::string_view first)
{
    // substr(0, 5) on a shorter line yields the whole line, so a short or empty line is compared
    // without throwing. Kinds 3 and 4 accept any first line; for them only another kind's version
    // line is refused in notOfKind.
    const bool v2002 = first.substr(0, 5) == "v2002";
    switch (kind) {
    case 1: return v2002 || first.substr(0, 2) == "5.";
    // The version line, the boring count of a 2001 file, or empty (5.0).
    case 2: return v2002 || first.empty() || holdsNumber(first);
    case 5: return first == Kinds[4].version;
    default: return true;
    }
}

} // namespace

const ReaderKind& readerKind(int kind)
{
    // An out-of-range kind such as 0 or 7 falls back to the boring entry.
    return kind >= 1 && kind <= 5 ? Kinds[kind - 1] : Kinds[0];
}

std::string notOfKind(const ReaderKind& kind)
{
    return "not " + std::string(kind.name) + " file";
}

std::string notOfKind(const ReaderKind& kind, std::string_view first, bool binary)
{
    const std::string notThis = notOfKind(kind);
    if (binary)
        return notThis;
    // Checked before firstLineFits because a boring accepts any line beginning "v2002": without
    // it, a cross section's version line would pass as a boring's first line instead of being
    // named as a cross section.
    if (const ReaderKind* other = kindOfVersionLine(first); other && other->kind != kind.kind)
        return "it is " + std::string(other->name) + ", " + notThis;
    return firstLineFits(kind.kind, first) ? std::string() : notThis;
}

std::string invalidFileMessage(const ReaderKind& kind, const std::string& path, std::string_view why)
{
    return fileMessage(kind.invalid, path, why);
}

std::string refusalBeforeReading(const LineReader& in, const ReaderKind& kind)
{
    // The open failure is tested first; emptiness is asked only of a file that opened.
    if (!in.isOpen())
        return fileMessage("The " + std::string(kind.file) + " could not be opened.", in.path(),
                           readReason(openErrorNumber(in), in));
    if (in.isEmpty())
        return invalidFileMessage(kind, in.path(), "empty file");
    return {};
}

std::string capacityMessage(std::string_view path, std::string_view what)
{
    return fileMessage("Part of this file was not read: it lists more than the program has room for.", path, what);
}

// Worked example: listed 100, capacity 80 gives "samples 81 to 100 were not read"; listed 81 gives
// "samples 81 was not read", with no range.
std::string boringOverflowNote(int listed, int capacity, std::string_view what)
{
    const std::string rows(what);
    return "it lists " + IntText(listed) + " " + rows + ", and a boring holds at most " + IntText(capacity) + ": " +
           rows + " " + IntText(capacity + 1) + (listed > capacity + 1 ? " to " + IntText(listed) : std::string()) +
           (listed > capacity + 1 ? " were" : " was") + " not read";
}

// All notes of one file are joined with "; " into a single message; with no notes the user is told
// nothing.
void tellBoringOverflow(ui::UserInterface& user, std::string_view path, const std::vector<std::string>& notes)
{
    if (notes.empty())
        return;
    std::string joined;
    for (const std::string& note : notes)
        joined += (joined.empty() ? "" : "; ") + note;
    user.message(capacityMessage(path, joined + ".  Saving the boring writes only what was read"));
}

// Reads to the end of the file; lines of only spaces and tabs pass, and the first line holding
// anything else is refused with its number.
void noLinesAfter(LineReader& in, std::string_view last)
{
    std::string_view line;
    while (in.readLine(line))
        if (line.find_first_not_of(" \t") != std::string_view::npos)
            throw FileValueError(ErrInvalidCall, "Line " + std::to_string(in.lineNumber()) + " of the file follows " +
                                                     std::string(last) + ": a line is stray or missing before it, or "
                                                     "a count is too small.  The file was not read past it.");
}

// Only a save onto the very file that was read, after a read that left rows out, asks; the file is
// written only when the user picks "Save Over It" (answer 0).
bool mayWriteOverUnread(const std::string& path, const std::string& readFrom, const std::vector<std::string>& notes)
{
    if (notes.empty() || !sameFile(path, readFrom))
        return true;
    std::string lost;
    for (const std::string& note : notes)
        lost += (lost.empty() ? "" : "; ") + note;
    const int answer = ui::ui().choose(
        fileMessage("This file was not read whole when it was opened, and saving over it would lose what was not "
                    "read.",
                    path, lost) +
            "\nSave over it anyway, or keep the file as it is (Save As writes to another file)?",
        {"Save Over It", "Keep the File"}, 1, ui::Icon::Exclamation, "");
    return answer == 0;
}

std::string_view documentOfVersionLine(std::string_view first)
{
    const ReaderKind* kind = kindOfVersionLine(first);
    return kind ? kind->name : std::string_view();
}

// False for a line that is no kind's version line, and false for `own` itself.
bool isOtherKindsVersion(std::string_view first, std::string_view own)
{
    const ReaderKind* other = kindOfVersionLine(first);
    return other && other->version != own;
}

// Blanks (space, tab, newline) are skipped after the sign and after the point too, so "- . 5"
// holds a number; "+", "." and "-x" do not.
bool holdsNumber(std::string_view text)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
        skipBlanks();
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        skipBlanks();
    }
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// Each comma-separated item must be blank or hold a number, so an empty line, or "1, 2,,3", is a
// list, while "1,x" is not.
bool isNumberList(std::string_view line)
{
    for (;;) {
        const size_t comma = line.find(',');
        const std::string_view item = line.substr(0, comma);
        if (!Trim(item).empty() && !holdsNumber(item))
            return false;
        if (comma == std::string_view::npos)
            return true;
        line.remove_prefix(comma + 1);
    }
}

// Unlike holdsNumber, only spaces may follow the sign and none may follow the point.
size_t numberLength(std::string_view text)
{
    const auto digitAt = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool digits = false;
    while (digitAt(i)) {
        ++i;
        digits = true;
    }
    // A point counts only beside a digit: "5." gives 2, while ". 5" gives 0.
    if (i < text.size() && text[i] == '.' && (digits || digitAt(i + 1))) {
        ++i;
        while (digitAt(i)) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // An exponent (E, e, D or d) is taken only when digits follow its optional sign: "2.5E+3x"
    // gives 6, but "3e" gives 1.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        if (digitAt(e)) {
            while (digitAt(e))
                ++e;
            i = e;
        }
    }
    return i;
}

// Checks run in order: a missing line, then text without a number, then a count below `lowest`
// (refused with the line named), then a count above capacity. A blank line passes the text check
// and is left to ValInt.
int16_t readCount(LineReader& in, int capacity, int lowest)
{
    std::string_view line;
    if (!in.readLine(line))
        raiseError(ErrPastEnd, "input past end of file");
    if (!isBlank(line) && !holdsNumber(line))
        throw FileValueError(ErrInvalidCall, lineText(in) + " should hold a number of rows but holds \"" + std::string(line)
                                                 + "\".  The file was not read past it.");
    const int16_t count = ValInt(line);
    if (count < lowest)
        throw FileValueError(ErrSubscript, lineText(in) + " holds the number of rows " + IntText(count)
                                               + ", which cannot be below " + IntText(lowest)
                                               + ".  The file was not read past it.");
    if (count > capacity)
        raiseError(ErrSubscript, "count above the table's capacity");
    return count;
}

// Worked example: "12345.67" has five digits before its point and passes without conversion;
// "123456" has six, so it is converted and 123456 is refused; "1e9" is not plain, so it is
// converted too.
void checkDepth(const LineReader& in, const std::string& value)
{
    // Digits, points, signs and blanks with at most five digits before the first point
    // hold no number beyond any boring: most depths are such, and need no conversion
    // to tell.
    int whole = 0; // digits before the first point
    bool point = false;
    bool plain = true;
    for (const char c : value) {
        if (c >= '0' && c <= '9')
            whole += point ? 0 : 1;
        else if (c == '.')
            point = true;
        else if (c != ' ' && c != '-' && c != '+')
            plain = false;
        if (!plain || whole > 5)
            break;
    }
    // Five digits before the point can reach at most 99999.99..., so the shortcut never passes a
    // depth beyond DeepestBoring.
    static_assert(DeepestBoring >= 99999.99);
    if (plain && whole <= 5)
        return;
    // Starting at HUGE_VAL means a value that Val cannot convert is refused as beyond any boring.
    double v = HUGE_VAL;
    try {
        v = Val(value);
    } catch (const CorvalisError&) {
        // beyond even double range
    }
    if (std::fabs(v) > DeepestBoring)
        throw FileValueError(ErrOverflow, lineText(in) + " holds the depth " + Trim(value) + ", beyond any boring (at most "
                                              + IntText(static_cast<long long>(DeepestBoring))
                                              + ").  The file was not read past it.");
}

std::string readDepth(LineReader& in)
{
    std::string value;
    readDepth(in, value);
    return value;
}

void readDepth(LineReader& in, std::string& value)
{
    in.nextInto(value);
    checkDepth(in, value);
}

// n of zero or below reads nothing; finding fewer lines than n raises past-end.
void skipLines(LineReader& in, long n)
{
    if (n > 0 && in.skipLines(n) < n)
        raiseError(ErrPastEnd, "input past end of file");
}

// Worked example: "a|b|c|d" with '|' and 3 fields gives "a", "b", "c|d"; "a" with 3 fields gives
// "a", "", "".
std::vector<std::string> splitFields(std::string_view line, char sep, int fields)
{
    std::vector<std::string> out(static_cast<size_t>(fields));
    for (int f = 0; f < fields; ++f) {
        const size_t at = line.find(sep);
        if (f == fields - 1 || at == std::string_view::npos) {
            out[static_cast<size_t>(f)] = std::string(line);
            break;
        }
        out[static_cast<size_t>(f)] = std::string(line.substr(0, at));
        line.remove_prefix(at + 1);
    }
    return out;
}

} // namespace corvalis
