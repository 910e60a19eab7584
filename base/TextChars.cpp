/*
 * Converts between UTF-8 and document text, which is Windows-1252 bytes with "\U+XXXX" standing
 * for letters the code page lacks. It also counts and cuts document text by letters. escapedChar
 * is the single reader of the spelling, and the letter counting and cutting build on it. Whenever
 * a backslash is written, escapeNeeded decides whether it must become "\U+005C".
 */
#include "base/TextChars.h"

#include "base/Runtime.h"

#include <cstdio>
#include <vector>

namespace corvalis {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Lower-case hex gives -1, so "\U+00e9" is no escape and stays seven plain bytes.
    return -1;
}

bool upperHex(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// backslashNeedsEscape over n characters that follow, character k given by at(k).
template <typename At>
bool escapeNeeded(size_t n, const At& at)
{
    // The six characters after the backslash are checked: k=0 must be 'U', k=1 '+', and k=2..5
    // upper-case hex. With rest "U+0", the end comes at k=3 and the answer is true, since later
    // text could complete the spelling. With "Users", the check fails at 's' and the answer is
    // false.
    for (size_t k = 0; k + 1 < EscapeLength; ++k) {
        if (k >= n)
            return true; // the text ends inside the spelling
        const char32_t c = at(k);
        if (!(k == 0 ? c == 'U' : k == 1 ? c == '+' : upperHex(c)))
            return false;
    }
    return true;
}

std::string code(char32_t cp)
{
    char buf[16];
    // cp is at most 0xFFFF on every call, because it has passed modelKeeps or come from a
    // four-digit escape, so %04X writes exactly four digits.
    std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
    return buf;
}

} // namespace

bool modelKeeps(char32_t cp)
{
    // The surrogates are halves of characters, U+FFFD a character already lost.
    return cp != 0 && cp <= 0xFFFF && !(cp >= 0xD800 && cp <= 0xDFFF) && cp != 0xFFFD;
}

std::string modelChar(char32_t cp)
{
    if (!modelKeeps(cp))
        return "?";
    // An empty result means Windows-1252 has no byte for cp, so the escape is written instead.
    std::string byte = cp1252Char(cp);
    if (!byte.empty())
        return byte;
    return code(cp);
}

bool backslashNeedsEscape(std::string_view rest)
{
    return escapeNeeded(rest.size(), [rest](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(rest[k])); });
}

std::string cp1252FormOfUtf8(std::string_view text)
{
    return utf8ToCp1252(text, modelChar);
}

std::string modelTextOfUtf8(std::string_view text)
{
    // The spelling is ASCII, so the UTF-8 bytes after a backslash tell as its
    // characters would; a piece between backslashes never splits a character.
    size_t slash = text.find('\\');
    if (slash == std::string_view::npos)
        return cp1252FormOfUtf8(text);
    std::string out;
    out.reserve(text.size() + EscapeLength);
    size_t from = 0;
    for (; slash != std::string_view::npos; slash = text.find('\\', from)) {
        out += cp1252FormOfUtf8(text.substr(from, slash - from));
        // When "\U+0141" is typed, rest is "U+0141", so the backslash becomes "\U+005C" and the
        // text reads back as typed. In "C:\Users" the backslash stays one byte.
        if (backslashNeedsEscape(text.substr(slash + 1)))
            out += EscapedBackslash;
        else
            out += '\\';
        from = slash + 1;
    }
    out += cp1252FormOfUtf8(text.substr(from));
    return out;
}

std::string canonicalModelText(std::string_view text)
{
    if (text.find('\\') == std::string_view::npos)
        return std::string(text);
    // The letters: a byte of the text, or the code point of a "\U+XXXX".
    struct Letter {
        char32_t cp;
        bool coded;
    };
    std::vector<Letter> letters;
    letters.reserve(text.size());
    // Each escape becomes one letter carrying its code point. A coded "\U+005C" is therefore
    // handled as a backslash below, and a coded "\U+0055" counts as 'U' in escapeNeeded.
    for (size_t i = 0; i < text.size();) {
        if (const char32_t cp = escapedChar(text, i)) {
            letters.push_back({cp, true});
            i += EscapeLength;
        } else {
            letters.push_back({static_cast<unsigned char>(text[i]), false});
            ++i;
        }
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        const Letter& l = letters[i];
        // Raw and coded backslashes alike are decided again from the letters that follow, so an
        // escape that is no longer needed shrinks to one byte.
        if (l.cp == '\\') {
            const bool escape = escapeNeeded(letters.size() - i - 1, [&](size_t k) { return letters[i + 1 + k].cp; });
            out += escape ? std::string(EscapedBackslash) : std::string(1, '\\');
        } else if (!l.coded) {
            out += static_cast<char>(l.cp);
        } else if (const std::string byte = cp1252Char(l.cp); !byte.empty()) {
            out += byte;
        } else {
            out += code(l.cp);
        }
    }
    return out;
}

std::string cp1252TextOf(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = escapedChar(text, i);
        // Only escapes whose letter has a byte are replaced ("\U+005C" becomes a backslash byte).
        // Every other byte is copied, including a backslash that starts no escape.
        const std::string byte = cp != 0 ? cp1252Char(cp) : std::string();
        if (!byte.empty()) {
            out += byte;
            i += EscapeLength;
        } else {
            out += text[i++];
        }
    }
    return out;
}

char32_t escapedChar(std::string_view text, size_t at)
{
    if (at + EscapeLength > text.size() || text[at] != '\\' || text[at + 1] != 'U' || text[at + 2] != '+')
        return 0;
    char32_t cp = 0;
    for (size_t k = at + 3; k < at + EscapeLength; ++k) {
        const int v = hexValue(text[k]);
        if (v < 0)
            return 0;
        // "\U+0141" accumulates 0x0, 0x1, 0x14 and then 0x141.
        cp = cp * 16 + static_cast<char32_t>(v);
    }
    // "\U+0000" and the halves of a surrogate pair name no letter.
    return modelKeeps(cp) || cp == 0xFFFD ? cp : 0;
}

size_t modelCharLength(std::string_view text, size_t at)
{
    return at < text.size() && text[at] == '\\' && escapedChar(text, at) != 0 ? EscapeLength : 1;
}

size_t modelCharStart(std::string_view text, size_t at)
{
    // Past the end no escape can hold at.
    if (at > text.size())
        return at;
    // An escape holds no backslash after its first byte: the nearest one before at is
    // the only one whose escape can hold at.
    const size_t from = at >= EscapeLength - 1 ? at - (EscapeLength - 1) : 0;
    // In "ab\U+0141c" with at=5, the walk meets the backslash at 2, whose escape runs to 9, so 2
    // is returned.
    for (size_t k = at; k-- > from;)
        if (text[k] == '\\')
            return escapedChar(text, k) != 0 && k + EscapeLength > at ? k : at;
    return at;
}

size_t modelCharCount(std::string_view text)
{
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += modelCharLength(text, i))
        ++n;
    return n;
}

size_t modelCharOffset(std::string_view text, size_t letters)
{
    size_t i = 0;
    // On "a\U+0141b", which modelCharCount counts as 3, letters=2 gives 8, where "b" starts; a
    // larger count stops at text.size().
    for (size_t n = 0; n < letters && i < text.size(); ++n)
        i += modelCharLength(text, i);
    return i;
}

std::string unescapedUtf8(std::string_view text)
{
    size_t i = text.find('\\');
    if (i == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (; i != std::string_view::npos; i = text.find('\\', i + 1)) {
        const char32_t cp = escapedChar(text, i);
        // A backslash that starts no escape stays in the copied run, and the search goes on one
        // byte later.
        if (cp == 0)
            continue;
        out.append(text, from, i - from);
        appendUtf8(out, cp);
        from = i + EscapeLength;
        // This keeps the escape's bytes out of the next search. "\U+005CU+0141" decodes to a
        // backslash followed by the copied "U+0141", giving the typed "\U+0141".
        i += EscapeLength - 1;
    }
    out.append(text, from);
    return out;
}

std::string utf8OfModelText(std::string_view text)
{
    // Because unescaping comes last, the UTF-8 bytes of decoded letters never pass through the
    // Windows-1252 conversion.
    return unescapedUtf8(cp1252ToUtf8(text));
}

} // namespace corvalis
