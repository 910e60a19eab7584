#pragma once
// The old number and text rules that every document, setting and drawing relies on.
// Everyone calls these; nobody re-implements them.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// Error numbers of the conditions met.
enum ErrorNumber : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrSubscript = 9,
    ErrDivisionByZero = 11,
    ErrStringSpace = 14,
    ErrFileNotFound = 53,
    ErrPastEnd = 62,
    ErrPathAccess = 75,
};

// The one error type: carries the number of the condition met.
class CorvalisError : public std::runtime_error {
public:
    explicit CorvalisError(int number, const std::string& detail = {});
    int number() const { return number_; }

private:
    int number_;
};

[[noreturn]] void raiseError(int number, const std::string& detail = {});

// "Error" + " 62" + " in OpenBoringFile2.  Please contact Varnel"
std::string errorMessage(int number, std::string_view procedure);

// Line break inside stored texts, and the pilcrow (0xB6) of .BOR descriptions.
inline constexpr std::string_view CrLf = "\r\n";
inline constexpr char Pilcrow = '\xB6';

// Lenient numeric conversion: blanks, tabs and line feeds skipped anywhere; sign,
// digits, one point, E or D exponent; "&H"/"&O" whole numbers; no number gives 0.
double Val(std::string_view text);

// Nearest whole number, halves to even, kept in 16 bits; error 6 outside -32768..32767.
int16_t CInt(double value);
// CInt(Val(text)).
int16_t ValInt(std::string_view text);
// Largest whole number not above value.
double Int(double value);

// Plain number text: one leading blank when not negative, no zero before the point,
// at most 15 significant digits (double) or 7 (single); exponent form beyond that.
std::string Str(double value);
std::string StrSingle(double value);
// Counts and page numbers joined into labels and files: digits, minus sign, no blank.
std::string IntText(long long value);
// Fixed patterns such as "#####.##", "0.00", "#0.0": no leading zero from '#',
// at most as many decimals as the pattern has.
std::string Format(double value, std::string_view pattern);

// The file write forms.
std::string FormT(std::string_view text);   // blanks (only ' ') trimmed at both ends
std::string FormN(double value);            // " 5 ", "-5 ", " 1.5 ", " .5 "
std::string FormC(long long count);         // "12", "-1"
std::string FormI(long long value);         // same digits as FormC

// Upper case of Windows-1252 text as the old runtime did (ASCII and the accented letters).
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
std::string Trim(std::string_view text);    // blanks only
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);

// Windows-1252 <-> UTF-8 (the Qt boundary helpers build on these).
std::string cp1252ToUtf8(std::string_view text);
std::string utf8ToCp1252(std::string_view text);
// The same, a character the code page has no byte for made into what `unmapped` gives
// (the plain form: '?').
std::string utf8ToCp1252(std::string_view text, const std::function<std::string(char32_t)>& unmapped);
// The UTF-8 bytes of one code point, appended to out.
void appendUtf8(std::string& out, char32_t codePoint);
// One character's Windows-1252 byte; "" when the code page has none for it.
std::string cp1252Char(char32_t codePoint);
// Bytes as a person reads them, in UTF-8: text that mixes Windows-1252 document text
// with the system's own file names (a message naming a file): every well-formed UTF-8
// sequence stands for its character, every other byte is read as Windows-1252.
std::string shownText(std::string_view bytes);

// The longest line a text file of the program holds (a boring's longest description
// is a few thousand bytes): a longer line stops the reading as error 14.
inline constexpr size_t LongestTextLine = size_t{1} << 20;

// Reads a Windows-1252 text file line by line. A line ends at CR with or without LF,
// or at a lone LF. The path is the system's own bytes, as the file dialog or the
// command line gave it. Only a regular file is read: a folder, a device or a pipe is
// refused without a byte read. A line longer than longestLine raises error 14 (its
// line number is lineNumber()); 0 allows any length (a drawing file's pictures).
class LineReader {
public:
    explicit LineReader(const std::string& path, size_t longestLine = LongestTextLine);
    bool isOpen() const;
    const std::string& path() const { return path_; }
    // Why the file could not be opened ("" when it was): plain words.
    const std::string& problem() const { return problem_; }
    // Opened, and holds not a byte.
    bool isEmpty() const { return open_ && data_.empty(); }
    bool atEnd() const;               // no further line
    bool readLine(std::string& line); // false at the end
    std::string next();               // error 62 past the end
    void nextInto(std::string& line); // next() into a text that keeps its storage
    std::string nextOr(std::string_view fallback); // fallback past the end
    long lineNumber() const { return line_; }      // of the last line read, from 1
    size_t longestLine() const { return longestLine_; }
    // Not a text file: a NUL byte, or many control characters near the start.
    bool looksBinary() const;

private:
    std::string path_;
    std::string problem_;
    std::string data_;
    size_t pos_ = 0;
    long line_ = 0;
    size_t longestLine_ = LongestTextLine;
    bool open_ = false;
};

// When a committed file reaches the disk. Synced: the file and then its folder are
// synced before commit() returns. Deferred: the file is still written whole and renamed
// over the target, but nothing is synced; a caller that writes many files syncs them
// once at the end of its run with syncFolder().
enum class Durability { Synced, Deferred };

// What the writer of a file knows of its target. Unknown: it is looked at (links
// followed, a folder, read-only or another user's file refused, its permissions kept).
// New: the writer has just listed the folder and no file of that name is there, so
// the target is not looked at again; a deferred write makes the file without a name
// and links it into place whole (a file made there meanwhile is replaced as a rename
// would), any other under a temporary name renamed into place as always.
enum class Target { Unknown, New };

// A file written whole or not at all: a temporary file with a unique name beside the
// target (beside the file a symbolic link points to, so the link stays a link), every
// write checked, flushed to disk, then renamed over the target. A target that is a
// folder, read-only (no write permission bit, whoever runs the program) or one this
// user may not write (another user's file in a shared folder, which the rename would
// otherwise replace) is refused; the new file keeps the old one's permissions and, as
// far as the system lets it, its owner and group. Dropped without commit(), the target
// is left as it was. The temporary file's name is the target's, ".corvalis-", eight
// hexadecimal digits and ".tmp" (a name too long to take these within the longest name
// the folder allows is cut and marked with digits of its own); such files of the same target that a write killed
// part way left behind are removed first (for a Deferred write, by the run's
// syncFolder()), never a file of another name, nor one written to in the last minute;
// a Synced write, which may take its time, also locks its temporary file until it is
// closed. A small file committed with the very bytes the target holds leaves the
// target in place with a new time. Paths are the system's own bytes.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& target, Durability durability = Durability::Synced,
                        Target known = Target::Unknown);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    bool isOpen() const { return fd_ >= 0 && !failed_; }
    bool write(std::string_view bytes);  // false once any write failed
    bool writeLine(std::string_view text); // text + CRLF
    bool commit();                       // true only after the rename
    // Why the file could not be made or written ("" when it could): plain words.
    const std::string& problem() const { return problem_; }

private:
    static constexpr size_t BufferBytes = 1u << 16;
    bool flush();
    bool writeOut(std::string_view bytes); // to the temporary file, all of them
    bool targetHolds(std::string_view bytes) const;
    bool linkUnnamed();
    std::string target_;
    std::string temp_;
    std::string buffer_;
    std::string problem_;
    int fd_ = -1;
    bool failed_ = false;
    bool committed_ = false;
    bool flushed_ = false; // some bytes went to the temporary file already
    bool unnamed_ = false; // made without a name, linked into place at commit
    Durability durability_;
    Target known_;
};

// Makes every file written into the folder, and their names, durable: flushes the file
// system that holds the folder, then the folder. The temporary files that killed
// writes of the files named in `written` (names without folder) left in the folder are
// removed; nothing else is. Empty when it succeeded, otherwise why not in plain words.
std::string syncFolder(const std::string& folder, const std::vector<std::string>& written = {});

// The bytes as the whole file at path, through an AtomicFile.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* problem = nullptr);

// Writes a text file with CRLF line ends through an AtomicFile.
class LineWriter {
public:
    explicit LineWriter(const std::string& path, Durability durability = Durability::Synced,
                        Target known = Target::Unknown);
    bool isOpen() const;
    const std::string& path() const { return path_; }
    void line(std::string_view text);  // text + CRLF
    void raw(std::string_view bytes);
    bool commit();                     // false (target untouched) on any failure
    const std::string& problem() const { return file_.problem(); }

private:
    std::string path_;
    AtomicFile file_;
};

} // namespace corvalis
