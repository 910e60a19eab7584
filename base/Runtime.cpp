#include "base/Runtime.h"

#include "base/FileMessages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {

// ---------------------------------------------------------------- errors

CorvalisError::CorvalisError(int number, const std::string& detail)
    : std::runtime_error("Error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail)),
      number_(number)
{
}

void raiseError(int number, const std::string& detail)
{
    throw CorvalisError(number, detail);
}

std::string errorMessage(int number, std::string_view procedure)
{
    return "Error" + Str(number) + " in " + std::string(procedure) + ".  Please contact Varnel";
}

// ---------------------------------------------------------------- numbers

namespace {

bool skippable(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Next character that is not skipped, from pos; '\0' at the end.
char peekAt(std::string_view t, size_t& pos)
{
    while (pos < t.size() && skippable(t[pos]))
        ++pos;
    return pos < t.size() ? t[pos] : '\0';
}

double radixWhole(std::string_view t, size_t pos, int radix)
{
    double v = 0;
    for (;;) {
        char c = peekAt(t, pos);
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (radix == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (radix == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        if (d >= radix)
            break;
        v = v * radix + d;
        ++pos;
    }
    return v;
}

// Digits of |value| rounded to `sig` significant digits, and the decimal exponent of
// the first digit. Zero gives digits "0" and exponent 0.
void decimalDigits(double value, int sig, std::string& digits, int& exponent)
{
    value = std::fabs(value);
    if (value == 0) {
        digits = "0";
        exponent = 0;
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, value);
    std::string s(buf);
    const size_t e = s.find('e');
    if (e == std::string::npos) { // not finite: callers format those themselves
        digits = "0";
        exponent = 0;
        return;
    }
    exponent = std::atoi(s.c_str() + e + 1);
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            digits += s[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

std::string plainNumber(double value, int sig, int maxFixedExponent)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-1.#INF" : " 1.#INF"; // as the old runtime showed it
    std::string digits;
    int exp = 0;
    decimalDigits(value, sig, digits, exp);
    std::string out = (value < 0 && digits != "0") ? "-" : " ";
    if (digits == "0")
        return " 0";
    if (exp >= -4 && exp <= maxFixedExponent) {
        if (exp < 0) {
            out += '.';
            out.append(static_cast<size_t>(-exp - 1), '0');
            out += digits;
        } else if (static_cast<int>(digits.size()) <= exp + 1) {
            out += digits;
            out.append(static_cast<size_t>(exp + 1 - static_cast<int>(digits.size())), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exp + 1));
            out += '.';
            out += digits.substr(static_cast<size_t>(exp + 1));
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    return out + eb;
}

} // namespace

double Val(std::string_view t)
{
    size_t pos = 0;
    char c = peekAt(t, pos);
    if (c == '&') {
        size_t p = pos + 1;
        char k = peekAt(t, p);
        if (k == 'H' || k == 'h')
            return radixWhole(t, p + 1, 16);
        if (k == 'O' || k == 'o')
            return radixWhole(t, p + 1, 8);
        return 0;
    }
    std::string num;
    if (c == '+' || c == '-') {
        if (c == '-')
            num += '-';
        ++pos;
    }
    bool point = false;
    bool anyDigit = false;
    for (;;) {
        c = peekAt(t, pos);
        if (c >= '0' && c <= '9') {
            num += c;
            anyDigit = true;
        } else if (c == '.' && !point) {
            num += '.';
            point = true;
        } else {
            break;
        }
        ++pos;
    }
    if (!anyDigit)
        return 0;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        size_t p = pos + 1;
        std::string ex = "e";
        char s = peekAt(t, p);
        if (s == '+' || s == '-') {
            ex += s;
            ++p;
        }
        bool expDigit = false;
        for (;;) {
            char d = peekAt(t, p);
            if (d < '0' || d > '9')
                break;
            ex += d;
            expDigit = true;
            ++p;
        }
        if (expDigit)
            num += ex;
    }
    // num is a plain decimal: from_chars reads it as strtod does, with no look at the
    // locale (many borings' depths are read per import); what it cannot hold goes to
    // strtod, which says how.
    double v = 0;
    if (const auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
        ec != std::errc() || end != num.data() + num.size())
        v = std::strtod(num.c_str(), nullptr);
    if (std::isinf(v))
        raiseError(ErrOverflow, "number too large");
    return v;
}

int16_t CInt(double value)
{
    if (std::isnan(value))
        raiseError(ErrOverflow, "not a number");
    const double r = std::nearbyint(value); // the default rounding mode sends halves to even
    if (r < -32768.0 || r > 32767.0)
        raiseError(ErrOverflow, "outside -32768..32767");
    return static_cast<int16_t>(r);
}

int16_t ValInt(std::string_view text)
{
    return CInt(Val(text));
}

double Int(double value)
{
    return std::floor(value);
}

std::string Str(double value)
{
    return plainNumber(value, 15, 14);
}

std::string StrSingle(double value)
{
    // A finite value beyond single precision overflowed in the old rules.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        raiseError(ErrOverflow, "outside single precision");
    return plainNumber(static_cast<double>(static_cast<float>(value)), 7, 6);
}

std::string IntText(long long value)
{
    return std::to_string(value);
}

std::string Format(double value, std::string_view pattern)
{
    const size_t point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view frac = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    int wholeZeros = 0;
    for (char c : whole)
        if (c == '0')
            ++wholeZeros;
    int fracRequired = 0;
    int fracMax = 0;
    for (char c : frac) {
        if (c == '0') {
            ++fracMax;
            fracRequired = fracMax;
        } else if (c == '#') {
            ++fracMax;
        }
    }

    if (!std::isfinite(value))
        return plainNumber(value, 15, 14).substr(value < 0 || std::isnan(value) ? 0 : 1);

    // Round half away from zero on the 15-digit decimal form, as the old runtime did.
    std::string digits;
    int exp = 0;
    decimalDigits(value, 15, digits, exp);
    // Place the digits on a fixed grid: integer digits then fracMax decimals.
    std::string intPart;
    std::string fracPart;
    if (digits != "0") {
        if (exp >= 0) {
            std::string d = digits;
            if (static_cast<int>(d.size()) < exp + 1)
                d.append(static_cast<size_t>(exp + 1 - static_cast<int>(d.size())), '0');
            intPart = d.substr(0, static_cast<size_t>(exp + 1));
            fracPart = d.substr(static_cast<size_t>(exp + 1));
        } else {
            fracPart = std::string(static_cast<size_t>(-exp - 1), '0') + digits;
        }
    }
    std::string all = intPart + fracPart;
    const size_t keep = intPart.size() + static_cast<size_t>(fracMax);
    if (all.size() > keep) {
        const bool up = all[keep] >= '5';
        all.resize(keep);
        if (up) {
            int i = static_cast<int>(all.size()) - 1;
            while (i >= 0 && all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i < 0) {
                all.insert(all.begin(), '1');
                intPart.insert(intPart.begin(), '0'); // one more integer digit
            } else {
                ++all[static_cast<size_t>(i)];
            }
        }
    }
    all.resize(std::max(all.size(), keep), '0');
    std::string ip = all.substr(0, intPart.size());
    std::string fp = all.substr(intPart.size());
    while (!ip.empty() && ip.front() == '0')
        ip.erase(ip.begin());
    while (static_cast<int>(fp.size()) > fracRequired && fp.back() == '0')
        fp.pop_back();
    if (static_cast<int>(ip.size()) < wholeZeros)
        ip.insert(0, static_cast<size_t>(wholeZeros) - ip.size(), '0');
    const bool nonzero = ip.find_first_not_of('0') != std::string::npos
                         || fp.find_first_not_of('0') != std::string::npos;
    std::string out = (value < 0 && nonzero) ? "-" : "";
    out += ip;
    if (point != std::string_view::npos)
        out += "." + fp;
    return out;
}

std::string FormT(std::string_view text)
{
    return Trim(text);
}

std::string FormN(double value)
{
    return Str(value) + " ";
}

std::string FormC(long long count)
{
    return std::to_string(count);
}

std::string FormI(long long value)
{
    return std::to_string(value);
}

// ---------------------------------------------------------------- text

std::string UCase(std::string_view text)
{
    std::string out(text);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            ch = static_cast<char>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            ch = static_cast<char>(c - 32);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            ch = static_cast<char>(c - 16);
        else if (c == 0xFF)
            ch = static_cast<char>(0x9F);
    }
    return out;
}

std::string LCase(std::string_view text)
{
    std::string out(text);
    for (char& ch : out) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'A' && c <= 'Z')
            ch = static_cast<char>(c + 32);
        else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
            ch = static_cast<char>(c + 32);
        else if (c == 0x8A || c == 0x8C || c == 0x8E)
            ch = static_cast<char>(c + 16);
        else if (c == 0x9F)
            ch = static_cast<char>(0xFF);
    }
    return out;
}

std::string LTrim(std::string_view text)
{
    const size_t b = text.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string{} : std::string(text.substr(b));
}

std::string RTrim(std::string_view text)
{
    const size_t e = text.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string{} : std::string(text.substr(0, e + 1));
}

std::string Trim(std::string_view text)
{
    return LTrim(RTrim(text));
}

namespace {

// Code points of 0x80..0x9F; the five unassigned bytes map to the C1 controls so
// that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cp1252Char(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return std::string(1, static_cast<char>(cp));
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return std::string(1, static_cast<char>(0x80 + i));
    return {};
}

std::string cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else if (c < 0xA0)
            appendUtf8(out, kHigh[c - 0x80]);
        else
            appendUtf8(out, c);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view text)
{
    return utf8ToCp1252(text, [](char32_t) { return std::string("?"); });
}

std::string utf8ToCp1252(std::string_view text, const std::function<std::string(char32_t)>& unmapped)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int len = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            out += '?';
            ++i;
            continue;
        }
        bool ok = i + static_cast<size_t>(len) <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        const std::string byte = cp1252Char(cp);
        out += byte.empty() ? unmapped(cp) : byte;
        i += static_cast<size_t>(len);
    }
    return out;
}

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at text[i]; 0 when
// none starts there (a lone Windows-1252 byte, an overlong form, a surrogate).
size_t utf8SequenceAt(std::string_view text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        len = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        len = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        len = 4;
    else
        return 0;
    if (i + len > text.size())
        return 0;
    char32_t cp = lead & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
        return 0;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
        return 0;
    return len;
}

} // namespace

std::string shownText(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += bytes[i++];
        } else if (const size_t n = utf8SequenceAt(bytes, i); n > 0) {
            out.append(bytes, i, n);
            i += n;
        } else {
            appendUtf8(out, c < 0xA0 ? kHigh[c - 0x80] : c);
            ++i;
        }
    }
    return out;
}

// ---------------------------------------------------------------- lines

LineReader::LineReader(const std::string& path, size_t longestLine) : path_(path), longestLine_(longestLine)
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
    if (problem_.empty()) {
        // The whole file in one read where its size is known; a file that grows meanwhile
        // is read to its end. What comes after the known size is read into a small
        // buffer first, so a large file is not copied to a larger one just to find its end.
        data_.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        char more[65536];
        for (;;) {
            const bool within = got < data_.size();
            const ssize_t n = within ? ::read(fd, data_.data() + got, data_.size() - got) : ::read(fd, more, sizeof more);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                problem_ = fileReason(errno);
                break;
            }
            if (n == 0)
                break;
            if (!within)
                data_.append(more, static_cast<size_t>(n));
            got += static_cast<size_t>(n);
        }
        data_.resize(got);
    }
    ::close(fd);
    if (!problem_.empty()) {
        data_.clear();
        return;
    }
    open_ = true;
}

bool LineReader::isOpen() const
{
    return open_;
}

bool LineReader::atEnd() const
{
    return pos_ >= data_.size();
}

bool LineReader::readLine(std::string& line)
{
    if (atEnd())
        return false;
    // The line ends at the first CR or LF. Most lines are short or empty: one pass
    // over their first bytes costs less than searching for each end mark in turn;
    // a long line (a description) is searched for an LF, then for a CR before it.
    constexpr size_t ShortLine = 32;
    const size_t size = data_.size();
    const char* const data = data_.data();
    const size_t near = std::min(size, pos_ + ShortLine);
    size_t e = pos_;
    while (e < near && data[e] != '\n' && data[e] != '\r')
        ++e;
    if (e == near && e < size) {
        const void* lf = std::memchr(data + e, '\n', size - e);
        const size_t span = lf ? static_cast<size_t>(static_cast<const char*>(lf) - (data + e)) : size - e;
        const void* cr = std::memchr(data + e, '\r', span);
        e += cr ? static_cast<size_t>(static_cast<const char*>(cr) - (data + e)) : span;
    }
    ++line_;
    if (longestLine_ > 0 && e - pos_ > longestLine_)
        raiseError(ErrStringSpace, "line too long");
    line.assign(data + pos_, e - pos_);
    pos_ = e + 1;
    if (e < size && data[e] == '\r' && pos_ < size && data[pos_] == '\n')
        ++pos_;
    pos_ = std::min(pos_, size);
    return true;
}

bool LineReader::looksBinary() const
{
    if (data_.find('\0') != std::string::npos)
        return true;
    // Tabs, line ends, form feeds and the old end-of-file mark belong to text files.
    static constexpr std::array<std::uint8_t, 256> Control = [] {
        std::array<std::uint8_t, 256> is{};
        for (int c = 0; c < 0x20; ++c)
            is[static_cast<size_t>(c)] = c != '\t' && c != '\n' && c != '\f' && c != '\r' && c != 0x1A;
        return is;
    }();
    const size_t n = std::min<size_t>(data_.size(), 4096);
    size_t control = 0;
    for (size_t i = 0; i < n; ++i)
        control += Control[static_cast<unsigned char>(data_[i])];
    return control * 16 > n;
}

std::string LineReader::next()
{
    std::string line;
    nextInto(line);
    return line;
}

void LineReader::nextInto(std::string& line)
{
    if (!readLine(line))
        raiseError(ErrPastEnd, "input past end of file");
}

std::string LineReader::nextOr(std::string_view fallback)
{
    std::string line;
    if (!readLine(line))
        return std::string(fallback);
    return line;
}

namespace {

// The file a path finally names: symbolic links followed (relative ones from their folder).
fs::path resolveLinks(fs::path p)
{
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

// The mark in the name of every temporary file the program makes: the target's name,
// ".corvalis-", eight hexadecimal digits, ".tmp". Another program's file never has it.
constexpr std::string_view TemporaryMark = ".corvalis-";
constexpr size_t TemporaryTail = TemporaryMark.size() + 8 + 4;

// The longest name the folder takes (255 bytes on the usual file systems).
size_t longestName(const fs::path& folder)
{
    const long max = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return max > static_cast<long>(TemporaryTail) + 16 ? static_cast<size_t>(max) : 255;
}

// The part of a temporary file's name before its mark: the target's name, or, when that
// leaves no room for the mark within the longest name the folder takes, its beginning
// (cut between two letters) with "~" and eight digits that tell this name from others
// that begin alike. So every name the system allows can be written by way of a
// temporary file, and the stale temporaries of one file are never taken for another's.
std::string temporaryStem(std::string_view target, size_t nameMax)
{
    if (target.size() + TemporaryTail <= nameMax)
        return std::string(target);
    uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : target) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    size_t keep = nameMax - TemporaryTail - 9;
    while (keep > 0 && (static_cast<unsigned char>(target[keep]) & 0xC0) == 0x80)
        --keep;
    char digits[16];
    std::snprintf(digits, sizeof digits, "~%08x", static_cast<unsigned>(hash));
    return std::string(target.substr(0, keep)) + digits;
}

// True when `name` is a temporary file of ours for the file named `target`.
bool isTemporaryOf(std::string_view name, std::string_view target, size_t nameMax)
{
    const std::string stem = temporaryStem(target, nameMax);
    if (target.empty() || name.size() != stem.size() + TemporaryTail || !name.starts_with(stem)
        || !name.ends_with(".tmp"))
        return false;
    const std::string_view rest = name.substr(stem.size());
    if (!rest.starts_with(TemporaryMark))
        return false;
    for (size_t i = TemporaryMark.size(); i < TemporaryMark.size() + 8; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(rest[i])))
            return false;
    return true;
}

// Removes what writes of the files named in `targets` (names without folder) killed
// part way left in `folder`. A synced write in progress holds a lock on its temporary
// file, and one just made may not hold it yet; a deferred write is done within moments.
// So only an unlocked file of this user, untouched for a minute, is taken away.
void removeStaleTemporaries(const fs::path& folder, const std::vector<std::string>& targets)
{
    if (targets.empty())
        return;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    const time_t now = ::time(nullptr);
    const size_t nameMax = longestName(folder);
    for (const auto& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (candidate.find(TemporaryMark) == std::string::npos
            || std::none_of(targets.begin(), targets.end(),
                            [&](const std::string& t) { return isTemporaryOf(candidate, t, nameMax); }))
            continue;
        const std::string path = entry.path().string();
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime >= 60
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// The number in a temporary file's name. O_EXCL keeps names apart; the numbers only
// make a clash rare, so the device is asked once per thread rather than per file.
unsigned temporaryNumber()
{
    thread_local std::mt19937 numbers{std::random_device{}()};
    return static_cast<unsigned>(numbers());
}

// Whether an unnamed file can be linked into a folder by its /proc/self/fd entry
// (Linux with /proc mounted); where not, every file is made under a temporary name.
bool unnamedFilesLink()
{
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    return linkable;
}

// A name for a temporary file beside its target: the stem, our mark and a number.
std::string temporaryName(const std::string& stem)
{
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%08x.tmp", temporaryNumber());
    return stem + std::string(TemporaryMark) + suffix;
}

} // namespace

AtomicFile::AtomicFile(const std::string& target, Durability durability, Target known)
    : durability_(durability), known_(known)
{
    if (target.empty()) {
        problem_ = "no file name";
        return;
    }
    const fs::path real = known == Target::New ? fs::path(target) : resolveLinks(fs::path(target));
    target_ = real.string();
    struct stat st {};
    const bool exists = known == Target::Unknown && ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        problem_ = "it is a folder";
        return;
    }
    if (exists && (st.st_mode & 0222) == 0) {
        problem_ = "the file is read-only";
        return;
    }
    // The rename needs only the folder: a file this user could not write in place (in
    // a folder everyone may write) is not replaced behind its owner's back.
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        problem_ = st.st_uid != ::geteuid() ? "it belongs to another user, who has not allowed you to change it"
                                            : fileReason(errno);
        return;
    }
    // A new file of a run is made without a name and linked into place whole: one entry
    // made in the folder instead of a temporary's and its rename.
    if (known == Target::New && durability_ == Durability::Deferred && unnamedFilesLink()) {
        const std::string folder = real.parent_path().string();
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
            return;
        }
    }
    // A run of deferred writes (hundreds of files into one folder) leaves the folder's
    // clean-up to its one syncFolder(), rather than listing the folder for every file.
    if (durability_ == Durability::Synced)
        removeStaleTemporaries(real.parent_path().empty() ? fs::path(".") : real.parent_path(),
                               {real.filename().string()});
    const fs::path folder = real.parent_path();
    const std::string name = real.filename().string();
    // The folder is asked for the longest name it takes only when the usual longest
    // (255 bytes) would not hold the temporary's name, or the folder refuses that name.
    bool asked = name.size() + TemporaryTail > 255;
    auto stemIn = [&](size_t nameMax) {
        return (folder.empty() ? std::string() : folder.string() + "/") + temporaryStem(name, nameMax);
    };
    std::string stem = stemIn(asked ? longestName(folder.empty() ? fs::path(".") : folder) : 255);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temp_ = temporaryName(stem);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno == ENAMETOOLONG && !asked) {
            asked = true;
            stem = stemIn(longestName(folder.empty() ? fs::path(".") : folder));
            continue;
        }
        if (fd_ < 0 && errno != EEXIST) {
            // The file may be writable while its folder is not: the safe rename needs the folder.
            const bool folderOnly = (errno == EACCES || errno == EPERM) && exists;
            problem_ = folderOnly        ? "its folder is read-only: use Save As to save it elsewhere"
                       : errno == ENOENT ? "its folder does not exist"
                                         : fileReason(errno);
            temp_.clear();
            return;
        }
    }
    if (fd_ < 0) {
        problem_ = "no temporary name is free";
        temp_.clear();
        return;
    }
    // Held until the file is closed: the mark of a write in progress that may go on for
    // more than a minute. A deferred write (one of a run of small files) is done in far
    // less, and its file, made new with O_EXCL, is too young to be taken for stale.
    if (durability_ == Durability::Synced)
        ::flock(fd_, LOCK_EX | LOCK_NB);
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temp_.empty())
        ::unlink(temp_.c_str());
}

bool AtomicFile::write(std::string_view bytes)
{
    if (!isOpen())
        return false;
    // A new file's whole text (a run of many files writes each in one piece) goes to
    // the file as it is: no old contents will be compared with it.
    if (known_ == Target::New && buffer_.empty() && bytes.size() >= BufferBytes / 16)
        return writeOut(bytes);
    buffer_.append(bytes);
    return buffer_.size() < BufferBytes || flush();
}

bool AtomicFile::writeLine(std::string_view text)
{
    if (!isOpen())
        return false;
    buffer_.append(text);
    buffer_.append(CrLf);
    return buffer_.size() < BufferBytes || flush();
}

bool AtomicFile::flush()
{
    const bool written = writeOut(buffer_);
    buffer_.clear();
    return written;
}

bool AtomicFile::writeOut(std::string_view rest)
{
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            problem_ = fileReason(n < 0 ? errno : EIO);
            return false;
        }
        rest.remove_prefix(static_cast<size_t>(n));
        flushed_ = true;
    }
    return true;
}

bool AtomicFile::targetHolds(std::string_view bytes) const
{
    struct stat st {};
    if (::stat(target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) != bytes.size())
        return false;
    const int fd = ::open(target_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string old(bytes.size(), '\0');
    size_t got = 0;
    while (got < old.size()) {
        const ssize_t n = ::read(fd, old.data() + got, old.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got == old.size() && old == bytes;
}

// The unnamed file given the target's name. A file made there since the folder was
// listed is replaced as a rename would: the whole file is linked under a temporary name
// first and renamed over it.
bool AtomicFile::linkUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const bool direct = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0;
    bool linked = direct;
    if (!linked && errno == EEXIST) {
        const fs::path real(target_);
        const std::string stem = (real.parent_path().empty() ? std::string() : real.parent_path().string() + "/") +
                                 temporaryStem(real.filename().string(), 255);
        for (int attempt = 0; attempt < 100 && !linked; ++attempt) {
            temp_ = temporaryName(stem);
            linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp_.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (!linked && errno != EEXIST)
                break;
        }
        if (!linked)
            temp_.clear(); // not ours to remove
        if (linked && ::rename(temp_.c_str(), target_.c_str()) != 0) {
            problem_ = fileReason(errno);
            failed_ = true;
            return false; // the destructor removes the temporary
        }
    }
    const int why = errno;
    const int fd = fd_;
    fd_ = -1;
    const bool closed = ::close(fd) == 0;
    if (!linked || !closed) {
        problem_ = fileReason(linked ? errno : why);
        failed_ = true;
        if (direct)
            ::unlink(target_.c_str()); // its bytes may not all have reached it
        return false;
    }
    committed_ = true;
    return true;
}

bool AtomicFile::commit()
{
    if (committed_ || !isOpen())
        return false;
    // A small file whose bytes did not change stays as it is, only its time renewed:
    // comparing costs less than flushing it to the disk and renaming it again (the
    // settings and the made pictures are written again at every start).
    if (!flushed_ && known_ == Target::Unknown && targetHolds(buffer_)) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temp_.c_str());
        ::utimensat(AT_FDCWD, target_.c_str(), nullptr, 0);
        committed_ = true;
        return true;
    }
    if (!flush())
        return false;
    // The old file's permissions, owner and group carry over to the new one, as far as
    // the system allows: a file of another user that this user may write (a shared
    // project's) keeps at least its group.
    struct stat old {};
    if (known_ == Target::Unknown && ::stat(target_.c_str(), &old) == 0) {
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd_, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
        ::fchmod(fd_, old.st_mode & 07777);
    }
    if (durability_ == Durability::Synced && ::fsync(fd_) != 0) {
        problem_ = fileReason(errno);
        failed_ = true;
        return false;
    }
    if (unnamed_)
        return linkUnnamed();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        problem_ = fileReason(errno);
        failed_ = true;
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        problem_ = fileReason(errno);
        failed_ = true;
        return false;
    }
    committed_ = true;
    // The rename itself reaches the disk with its folder.
    if (durability_ == Durability::Synced) {
        const std::string folder = fs::path(target_).parent_path().string();
        const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

std::string syncFolder(const std::string& folder, const std::vector<std::string>& written)
{
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return fileReason(errno);
    removeStaleTemporaries(folder.empty() ? fs::path(".") : fs::path(folder), written);
    // One flush of the file system carries every file written into the folder.
    std::string problem;
    if (::syncfs(dirFd) != 0 || ::fsync(dirFd) != 0)
        problem = fileReason(errno);
    ::close(dirFd);
    return problem;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* problem)
{
    AtomicFile file(path);
    const bool ok = file.write(bytes) && file.commit();
    if (!ok && problem)
        *problem = file.problem();
    return ok;
}

LineWriter::LineWriter(const std::string& path, Durability durability, Target known)
    : path_(path), file_(path, durability, known)
{
}

bool LineWriter::isOpen() const
{
    return file_.isOpen();
}

void LineWriter::line(std::string_view text)
{
    file_.writeLine(text);
}

void LineWriter::raw(std::string_view bytes)
{
    file_.write(bytes);
}

bool LineWriter::commit()
{
    return file_.commit();
}

} // namespace corvalis
