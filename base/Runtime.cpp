#include "base/Runtime.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <system_error>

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
    const double v = std::strtod(num.c_str(), nullptr);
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

char cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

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
        out += cp1252Byte(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

std::string toFsPath(std::string_view modelPath)
{
    std::string p(modelPath);
    for (char& c : p)
        if (c == '\\')
            c = '/';
    return cp1252ToUtf8(p);
}

// ---------------------------------------------------------------- lines

LineReader::LineReader(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || fs::is_directory(toFsPath(path), ec))
        return;
    std::ifstream in(toFsPath(path), std::ios::binary);
    if (!in)
        return;
    std::ostringstream ss;
    ss << in.rdbuf();
    data_ = ss.str();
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
    const size_t e = data_.find_first_of("\r\n", pos_);
    if (e == std::string::npos) {
        line.assign(data_, pos_, std::string::npos);
        pos_ = data_.size();
        return true;
    }
    line.assign(data_, pos_, e - pos_);
    pos_ = e + 1;
    if (data_[e] == '\r' && pos_ < data_.size() && data_[pos_] == '\n')
        ++pos_;
    return true;
}

std::string LineReader::next()
{
    std::string line;
    if (!readLine(line))
        raiseError(ErrPastEnd, "input past end of file");
    return line;
}

std::string LineReader::nextOr(std::string_view fallback)
{
    std::string line;
    if (!readLine(line))
        return std::string(fallback);
    return line;
}

namespace {

std::string uniqueTempBeside(const std::string& fsTarget)
{
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(rd()));
        std::string candidate = fsTarget + suffix;
        std::error_code ec;
        if (!fs::exists(candidate, ec))
            return candidate;
    }
    return fsTarget + ".tmp";
}

} // namespace

LineWriter::LineWriter(const std::string& path) : target_(toFsPath(path))
{
    std::error_code ec;
    if (target_.empty() || fs::is_directory(target_, ec))
        return;
    temp_ = uniqueTempBeside(target_);
    out_.open(temp_, std::ios::binary | std::ios::trunc);
}

LineWriter::~LineWriter()
{
    if (!committed_) {
        if (out_.is_open())
            out_.close();
        std::error_code ec;
        if (!temp_.empty())
            fs::remove(temp_, ec);
    }
}

bool LineWriter::isOpen() const
{
    return out_.is_open() && out_.good();
}

void LineWriter::line(std::string_view text)
{
    if (!out_.is_open())
        return;
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.write("\r\n", 2);
}

void LineWriter::raw(std::string_view bytes)
{
    if (!out_.is_open())
        return;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool LineWriter::commit()
{
    if (committed_ || !out_.is_open())
        return false;
    out_.flush();
    const bool good = out_.good();
    out_.close();
    std::error_code ec;
    if (!good || out_.fail()) {
        fs::remove(temp_, ec);
        return false;
    }
    fs::rename(temp_, target_, ec);
    if (ec) {
        fs::remove(temp_, ec);
        return false;
    }
    committed_ = true;
    return true;
}

} // namespace corvalis
