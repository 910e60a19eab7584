/*
 * Converts text between Windows-1252 and UTF-8, decodes UTF-16 to UTF-8, and tells UTF-8 apart
 * from Windows-1252 bytes. Every conversion goes through appendUtf8 for output and through the
 * kHigh table for the bytes 0x80..0x9F, the only range where Windows-1252 bytes differ from their
 * code points. utf8ToCp1252 decodes each sequence and asks cp1252Char for its byte. isUtf8Beyond
 * and shownText share utf8SequenceAt, which accepts only well-formed multi-byte sequences, so a
 * lone Windows-1252 byte is never taken for UTF-8.
 */
#include "base/Encoding.h"

#include <array>

namespace corvalis {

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
    // Each branch above one byte adds a 6-bit continuation byte; U+00E9 gives 0xC0|(0xE9>>6) =
    // 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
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
    // ASCII and 0xA0..0xFF are the same number as code point and byte, so only the 32 table
    // entries need a search; the empty result is what utf8ToCp1252 reads as "no byte".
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
    // The extra quarter allows for high bytes growing to two or three UTF-8 bytes.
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
    // The plain form gives '?' for each character the code page lacks.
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
        // The lead byte fixes the length, and its mask keeps only its payload bits.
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
            // A stray continuation byte or an impossible lead becomes '?', and only one byte is
            // passed over, so the next byte is read as a fresh lead.
            out += '?';
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text, or a continuation byte that is wrong, also
        // gives '?' and moves on by one byte.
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
        // C3 A9 builds cp = (0x03<<6)|0x29 = 0xE9, which cp1252Char returns as the single byte
        // 0xE9.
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
    // Leads 0xC0 and 0xC1 are left out because they can only begin overlong two-byte forms.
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
    // 0x7F >> len keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t cp = lead & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects three-byte forms that fit in two bytes, and the surrogate range; the four-byte check
    // rejects what fits in three and what lies past U+10FFFF.
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
        return 0;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
        return 0;
    return len;
}

} // namespace

bool isUtf8Beyond(std::string_view text)
{
    bool beyond = false;
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // One malformed sequence makes the whole text not UTF-8; text that is ASCII only returns
        // false, because beyond stays false.
        const size_t n = utf8SequenceAt(text, i);
        if (n == 0)
            return false;
        beyond = true;
        i += n;
    }
    return beyond;
}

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

// UTF-16 text as UTF-8, from byte `from` on. Half of a surrogate pair alone, and a
// last odd byte, become U+FFFD, which the lines then count as a "?".
std::string utf8OfUtf16(std::string_view bytes, size_t from, bool bigEndian)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    const auto unit = [&](size_t at) -> char32_t {
        return bigEndian ? char32_t(p[at]) << 8 | p[at + 1] : char32_t(p[at + 1]) << 8 | p[at];
    };
    std::string out;
    // from must not exceed bytes.size(), or the subtraction wraps around.
    out.reserve((n - from) / 2 + (n - from) / 8);
    size_t i = from;
    // i + 1 < n guarantees a whole unit; i + 3 < n guarantees the second unit of a pair before it
    // is read.
    for (; i + 1 < n; i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < n && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
            // D83D followed by DE00 gives 0x10000 + (0x3D<<10) + 0x200 = U+1F600; the extra 2
            // steps past the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    // An odd byte left after the loop becomes U+FFFD.
    if (i < n)
        appendUtf8(out, 0xFFFD);
    return out;
}

} // namespace corvalis
