#include "base/LineReader.h"
#include "base/Errors.h"

#include "base/FileMessages.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalis {

namespace {

// Moves pos past the line end that stands at it (CR LF, CR or LF), if one does: the
// line there is empty, as most lines of the program's files are.
bool passEmptyLine(std::string_view data, size_t& pos)
{
    const char c = data[pos];
    if (c == '\n') {
        ++pos;
        return true;
    }
    if (c != '\r')
        return false;
    pos += pos + 1 < data.size() && data[pos + 1] == '\n' ? 2 : 1;
    return true;
}

// The first CR or LF in data[from, to), or to when none.
size_t endOfLineWithin(const char* data, size_t from, size_t to)
{
    size_t i = from;
    if constexpr (std::endian::native == std::endian::little) {
        // A byte equal to CR or LF sets the high bit of its place in hit; the lowest
        // set bit is always the first such byte (a borrow may set bits only above it).
        constexpr uint64_t Ones = 0x0101010101010101u;
        constexpr uint64_t Highs = 0x8080808080808080u;
        for (; i + 8 <= to; i += 8) {
            uint64_t word;
            std::memcpy(&word, data + i, 8);
            const uint64_t cr = word ^ (Ones * '\r');
            const uint64_t lf = word ^ (Ones * '\n');
            const uint64_t hit = (((cr - Ones) & ~cr) | ((lf - Ones) & ~lf)) & Highs;
            if (hit)
                return i + static_cast<size_t>(std::countr_zero(hit) >> 3);
        }
    }
    while (i < to && data[i] != '\n' && data[i] != '\r')
        ++i;
    return i;
}

} // namespace

LineReader::LineReader(const std::string& path, FileKind kind, size_t longestLine)
    : path_(path), longestLine_(longestLine), kind_(kind)
{
    if (path.empty()) {
        problem_ = "no file name";
        return;
    }
    // Opened without waiting (a pipe would wait for a writer) and looked at before a
    // byte is read: a device such as /dev/zero never ends.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem_ = fileReason(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        problem_ = fileReason(errno);
    else if (S_ISDIR(st.st_mode))
        problem_ = "it is a folder";
    else if (!S_ISREG(st.st_mode))
        problem_ = "not a regular file";
    else
        problem_ = whyTooLarge(static_cast<std::uint64_t>(st.st_size), kind);
    if (problem_.empty()) {
        // The whole file in one read where its size is known, into storage that is not
        // filled first; a file that grows meanwhile is read to its end. What comes after
        // the known size is read into a small buffer first, so a large file is not
        // copied to a larger one just to find its end.
        size_t capacity = static_cast<size_t>(st.st_size);
        storage_ = std::make_unique_for_overwrite<char[]>(std::max<size_t>(capacity, 1));
        size_t got = 0;
        char more[65536];
        for (;;) {
            const bool within = got < capacity;
            const ssize_t n = within ? ::read(fd, storage_.get() + got, capacity - got) : ::read(fd, more, sizeof more);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                problem_ = fileReason(errno);
                break;
            }
            if (n == 0)
                break;
            if (!within) {
                capacity = std::max(capacity * 2, got + static_cast<size_t>(n));
                std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity);
                std::memcpy(larger.get(), storage_.get(), got);
                std::memcpy(larger.get() + got, more, static_cast<size_t>(n));
                storage_ = std::move(larger);
            }
            got += static_cast<size_t>(n);
        }
        data_ = std::string_view(storage_.get(), got);
    }
    ::close(fd);
    if (!problem_.empty()) {
        data_ = {};
        storage_.reset();
        return;
    }
    open_ = true;
    if (UnmarkedText unmarked = readPastMark(data_, kind); unmarked.marked) {
        marked_ = true;
        storage_ = std::make_unique_for_overwrite<char[]>(std::max<size_t>(unmarked.text.size(), 1));
        std::memcpy(storage_.get(), unmarked.text.data(), unmarked.text.size());
        data_ = std::string_view(storage_.get(), unmarked.text.size());
    }
}

bool LineReader::isOpen() const
{
    return open_;
}

size_t LineReader::lineEnd()
{
    // The line ends at the first CR or LF. Most lines are short or empty: their first
    // bytes are looked at eight at a time; a long line (a description) is searched
    // for an LF, then for a CR before it.
    constexpr size_t ShortLine = 32;
    const size_t size = data_.size();
    const char* const data = data_.data();
    const size_t near = std::min(size, pos_ + ShortLine);
    size_t e = endOfLineWithin(data, pos_, near);
    if (e == near && e < size) {
        const void* lf = std::memchr(data + e, '\n', size - e);
        const size_t span = lf ? static_cast<size_t>(static_cast<const char*>(lf) - (data + e)) : size - e;
        const void* cr = std::memchr(data + e, '\r', span);
        e += cr ? static_cast<size_t>(static_cast<const char*>(cr) - (data + e)) : span;
    }
    ++line_;
    if (longestLine_ > 0 && e - pos_ > longestLine_)
        raiseError(ErrStringSpace, "line too long");
    return e;
}

void LineReader::passLineEnd(size_t e)
{
    const size_t size = data_.size();
    pos_ = e + 1;
    if (e < size && data_[e] == '\r' && pos_ < size && data_[pos_] == '\n')
        ++pos_;
    pos_ = std::min(pos_, size);
}

bool LineReader::readAnyLine(std::string& line)
{
    if (atEnd())
        return false;
    if (passEmptyLine(data_, pos_)) {
        ++line_;
        line.clear();
        return true;
    }
    const size_t e = lineEnd();
    // Appended to the emptied text: the same bytes as assign(), without its care for
    // a source inside the text itself, which a line of the file never is.
    line.clear();
    line.append(data_.data() + pos_, e - pos_);
    passLineEnd(e);
    return true;
}

bool LineReader::readLine(std::string_view& line)
{
    if (atEnd())
        return false;
    if (passEmptyLine(data_, pos_)) {
        ++line_;
        line = {};
        return true;
    }
    const size_t e = lineEnd();
    line = std::string_view(data_).substr(pos_, e - pos_);
    passLineEnd(e);
    return true;
}

bool LineReader::skipLine()
{
    if (atEnd())
        return false;
    if (passEmptyLine(data_, pos_))
        ++line_;
    else
        passLineEnd(lineEnd());
    return true;
}

long LineReader::skipLines(long n)
{
    long passed = 0;
    // Runs of empty CR LF lines (most of a boring file's lines) four at a time.
    static constexpr char FourEmpty[] = "\r\n\r\n\r\n\r\n";
    const size_t size = data_.size();
    for (; passed < n && !atEnd(); ++passed) {
        while (n - passed >= 4 && pos_ + 8 <= size && std::memcmp(data_.data() + pos_, FourEmpty, 8) == 0) {
            pos_ += 8;
            line_ += 4;
            passed += 4;
        }
        if (passed == n || atEnd())
            break;
        if (passEmptyLine(data_, pos_))
            ++line_;
        else
            passLineEnd(lineEnd());
    }
    return passed;
}

bool LineReader::looksBinary() const
{
    if (std::memchr(data_.data(), '\0', data_.size()))
        return true;
    // Tabs, line ends, form feeds and the old end-of-file mark belong to text files;
    // the other bytes below 0x20 are counted near the start. Each byte's test is
    // compares alone, and the bytes go in blocks of a fixed length, so that the
    // compiler tests many at a time.
    auto control = [](unsigned char c) -> unsigned char {
        return static_cast<unsigned char>((c < 0x20) - (c == '\t') - (c == '\n') - (c == '\f') - (c == '\r') -
                                          (c == 0x1A));
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
    const size_t n = std::min<size_t>(data_.size(), 4096);
    constexpr size_t Block = 64;
    size_t count = 0;
    size_t i = 0;
    for (; i + Block <= n; i += Block) {
        unsigned char inBlock = 0;
        for (size_t k = 0; k < Block; ++k)
            inBlock = static_cast<unsigned char>(inBlock + control(bytes[i + k]));
        count += inBlock;
    }
    for (; i < n; ++i)
        count += control(bytes[i]);
    return count * 16 > n;
}

std::string LineReader::next()
{
    std::string line;
    nextInto(line);
    return line;
}

void LineReader::pastEnd()
{
    raiseError(ErrPastEnd, "input past end of file");
}

std::string LineReader::nextOr(std::string_view fallback)
{
    std::string line;
    if (!readLine(line))
        return std::string(fallback);
    return line;
}

} // namespace corvalis
