/*
 * Turns system error codes, and the state of a line reader or writer, into plain-words reasons,
 * and joins them into messages of the form "headline, newline, path: reason." whyNotReadable
 * checks a path before it is read; whyNoFilesIn walks up to the nearest existing folder and says
 * why no file can be made there. After a failure, readReason and whyNotWhole read the LineReader's
 * state, and raiseReadError and commitOrRaise wrap the failure in a FileError. failureMessage and
 * failureMessageAbout format any CorvalisError: a FileError by its path and reason, any other
 * error by its number.
 */
#include "base/FileMessages.h"

#include "base/Runtime.h"

#include <cerrno>
#include <filesystem>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalis {

namespace {

// The GNU strerror_r answers with the text, the POSIX one fills the room.
[[maybe_unused]] std::string strerrorText(int, const char* room)
{
    return room;
}
[[maybe_unused]] std::string strerrorText(const char* text, const char*)
{
    return text;
}

} // namespace

std::string fileReason(int err)
{
    // Common codes get short phrases; any other code falls to the system's own text.
    switch (err) {
    case EACCES:
    case EPERM: return "permission denied";
    case ENOSPC:
    case EDQUOT: return "no space left on the disk";
    case EROFS: return "the disk is read-only";
    case EISDIR: return "it is a folder";
    case ENOENT: return "no such file";
    case ENOTDIR: return "a folder on its path does not exist";
    case ENAMETOOLONG: return "the name is too long";
    case EFBIG: return "the file is too large";
    case EIO: return "the disk could not be read or written";
    case ELOOP: return "too many symbolic links";
    case EMFILE:
    case ENFILE: return "too many files are open";
    default: {
        // strerror may share one room among threads (an import writes on several).
        char room[256] = "";
        // strerror_r's return type picks the overload at compile time, so the same call builds
        // with either variant.
        return strerrorText(::strerror_r(err, room, sizeof room), room);
    }
    }
}

std::string whyNotReadable(const std::string& fsPath)
{
    struct stat st {};
    // The checks run in order (exists, folder, regular file, access, empty), and the first one
    // that fails gives the reason.
    if (::stat(fsPath.c_str(), &st) != 0)
        return fileReason(errno);
    if (S_ISDIR(st.st_mode))
        return "it is a folder";
    if (!S_ISREG(st.st_mode))
        return "not a regular file";
    // AT_EACCESS checks with the effective user and group, as the later open will.
    if (::faccessat(AT_FDCWD, fsPath.c_str(), R_OK, AT_EACCESS) != 0)
        return fileReason(errno);
    if (st.st_size == 0)
        return "empty file";
    return {};
}

std::string whyNotReadable(const std::string& fsPath, FileKind kind)
{
    std::string why = whyNotReadable(fsPath);
    if (why.empty()) {
        struct stat st {};
        if (::stat(fsPath.c_str(), &st) == 0)
            why = whyTooLarge(static_cast<std::uint64_t>(st.st_size), kind);
    }
    return why;
}

bool sameFile(const std::string& a, const std::string& b)
{
    // Two empty names are never the same file; identical strings match without touching the disk;
    // the error_code form of equivalent gives false for a missing file instead of throwing.
    if (a.empty() || b.empty())
        return false;
    if (a == b)
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

FolderProblem whyNoFilesIn(const std::string& folder)
{
    std::string at = folder;
    // Trailing slashes are trimmed, but a lone "/" is kept.
    while (at.size() > 1 && at.back() == '/')
        at.pop_back();
    struct stat st {};
    // Walks up to the nearest folder that exists: "/home/a/new/" is missing, so "/home/a" is
    // tried, and the reason then concerns "/home/a/".
    while (::stat(at.c_str(), &st) != 0) {
        // Any other failure, such as a denied search, is reported against the folder as given.
        if (errno != ENOENT)
            return {folder, fileReason(errno)};
        const size_t slash = at.rfind('/');
        // A name with no slash left, or the root itself missing, ends the walk as "no such file".
        if (slash == std::string::npos || at == "/")
            return {folder, fileReason(ENOENT)};
        at = slash == 0 ? std::string("/") : at.substr(0, slash);
    }
    const std::string shown = at == "/" ? at : at + "/";
    if (!S_ISDIR(st.st_mode))
        return {shown, "it is a file, not a folder"};
    // Write and search rights are both needed to make a file there; an empty reason means one can
    // be made.
    if (::faccessat(AT_FDCWD, at.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
        return {shown, {}};
    if (errno == EROFS)
        return {shown, fileReason(EROFS)};
    if (st.st_uid != ::geteuid())
        return {shown, "it belongs to another user, who has not allowed you to change it"};
    return {shown, "it is read-only"};
}

std::string fileMessage(std::string_view headline, std::string_view path, std::string_view reason)
{
    std::string line(path);
    line += ": ";
    line += reason;
    // A period is added only when the line lacks one: "/x/a.bor: permission denied."
    if (line.empty() || line.back() != '.')
        line += '.';
    if (headline.empty())
        return line;
    return std::string(headline) + "\n" + line;
}

namespace {

std::string lineWords(long line)
{
    return "line " + std::to_string(line);
}

} // namespace

std::string readReason(int number, const LineReader& in)
{
    // A reader that never opened reports its own problem, or "no such file" when it has none.
    if (!in.isOpen())
        return in.problem().empty() ? fileReason(ENOENT) : in.problem();
    if (in.isEmpty())
        return "empty file";
    const long line = in.lineNumber();
    switch (number) {
    case ErrPastEnd: return "the file ends too early, after " + lineWords(line);
    case ErrSubscript: return "it holds more rows than the program can keep (read to " + lineWords(line) + ")";
    case ErrOverflow: return lineWords(line) + " holds a number too large for it";
    case ErrFileNotFound: return fileReason(ENOENT);
    case ErrStringSpace:
        // Shifting by 20 gives whole megabytes: 8388608 gives 8.
        return lineWords(line) + " is longer than " + std::to_string(in.longestLine() >> 20)
               + " MB, more than any line of such a file holds; the file was not read past it";
    default: return lineWords(line) + " holds a value that cannot be used there";
    }
}

std::string whyNotWhole(const LineReader& in, int lines)
{
    const std::string_view bytes = in.bytes();
    if (bytes.empty())
        return {};
    // Any control byte except tab, CR and LF marks the file as not text; the byte is counted from
    // 1.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n')
            return "it holds bytes that are not text, the first at byte " + std::to_string(i + 1);
    }
    // A file that ends on a line end is taken as whole.
    if (bytes.back() == '\r' || bytes.back() == '\n')
        return {};
    // LF counts one line end, and so does a CR not followed by LF, so CRLF counts once:
    // "a\r\nb\rc" gives 2, plus the last line, so 3.
    long count = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++count;
    ++count; // the last line, without its end
    return count < lines ? "it is cut short in the middle of " + lineWords(count) : std::string();
}

std::string writeReason(int number, const LineWriter& out)
{
    if (!out.problem().empty())
        return out.problem();
    if (number == ErrSubscript)
        return "the document holds more rows than its file can keep";
    return "it could not be written";
}

int openErrorNumber(const LineReader& in)
{
    // The reader's problem is compared as text, so it must come from fileReason for a missing file
    // or folder to map to ErrFileNotFound.
    return in.problem() == fileReason(ENOENT) || in.problem() == fileReason(ENOTDIR) ? ErrFileNotFound : ErrPathAccess;
}

std::string readHeadline(FileKind kind)
{
    return "The " + std::string(fileKind(kind).name) + " could not be read whole.";
}

std::string readFailure(int number, std::string_view, const LineReader& in)
{
    return fileMessage(readHeadline(in.kind()), in.path(), readReason(number, in));
}

std::string writeFailure(int number, std::string_view, const LineWriter& out)
{
    return fileMessage(WriteHeadline, out.path(), writeReason(number, out));
}

FileError::FileError(int number, std::string path, std::string reason, bool writing)
    : CorvalisError(number, path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)),
      writing_(writing)
{
}

void raiseReadError(const CorvalisError& e, const LineReader& in)
{
    // A FileError is thrown again with its own path and reason; any other error is wrapped with
    // the reader's path.
    if (const auto* file = dynamic_cast<const FileError*>(&e))
        throw *file;
    throw FileError(e.number(), in.path(), readReason(e.number(), in));
}

void commitOrRaise(LineWriter& out)
{
    // writing is set true so that failureMessage gives the write headline.
    if (!out.commit())
        throw FileError(ErrPathAccess, out.path(), writeReason(ErrPathAccess, out), true);
}

std::string failureMessage(const CorvalisError& e, std::string_view procedure)
{
    if (const auto* file = dynamic_cast<const FileError*>(&e))
        return fileMessage(file->writing() ? WriteHeadline : "The file could not be read.", file->path(),
                           file->reason());
    // Errors not about a file fall back to the numbered message.
    return errorMessage(e.number(), procedure);
}

std::string failureMessageAbout(const CorvalisError& e, std::string_view headline)
{
    if (const auto* file = dynamic_cast<const FileError*>(&e))
        return fileMessage(headline, file->path(), file->reason());
    // For an error not about a file, only the headline is shown.
    return std::string(headline);
}

} // namespace corvalis
