#include "base/Numbers.h"
#include "base/Errors.h"
#include "base/TextCase.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <limits>

namespace corvalis {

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

// Most numbers are plain decimals of a few digits (depths, counts): their digits read
// as a whole number below 2^53 and divided by the power of ten of their places after
// the point give the value rounded exactly as from_chars rounds it (both are exact
// doubles, and a division rounds correctly). False, v unset, for any other text from
// pos: no digit, an exponent, too many digits or places.
bool plainDecimal(std::string_view t, size_t pos, double& v)
{
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr uint64_t Exact = uint64_t{1} << 53;
    uint64_t whole = 0;
    int places = 0;
    bool point = false;
    bool anyDigit = false;
    char c;
    for (;; ++pos) {
        c = peekAt(t, pos);
        if (c >= '0' && c <= '9') {
            if (whole >= Exact / 10)
                return false;
            whole = whole * 10 + static_cast<uint64_t>(c - '0');
            anyDigit = true;
            places += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit || c == 'E' || c == 'e' || c == 'D' || c == 'd' || places > 22)
        return false;
    v = static_cast<double>(whole) / Powers[places];
    return true;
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
    const bool negative = c == '-';
    if (c == '+' || c == '-')
        ++pos;
    if (double v; plainDecimal(t, pos, v))
        return negative ? -v : v;
    std::string num;
    if (negative)
        num += '-';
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

} // namespace corvalis
