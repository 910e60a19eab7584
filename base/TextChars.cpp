#include "base/TextChars.h"

#include "base/Runtime.h"

#include <cstdio>

namespace corvalis {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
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
    std::string byte = cp1252Char(cp);
    if (!byte.empty())
        return byte;
    char buf[16];
    std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
    return buf;
}

std::string modelTextOfUtf8(std::string_view text)
{
    return utf8ToCp1252(text, modelChar);
}

char32_t escapedChar(std::string_view text, size_t at)
{
    if (at + EscapeLength > text.size() || text[at] != '\\' || (text[at + 1] != 'U' && text[at + 1] != 'u') ||
        text[at + 2] != '+')
        return 0;
    char32_t cp = 0;
    for (size_t k = at + 3; k < at + EscapeLength; ++k) {
        const int v = hexValue(text[k]);
        if (v < 0)
            return 0;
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
        if (cp == 0)
            continue;
        out.append(text, from, i - from);
        appendUtf8(out, cp);
        from = i + EscapeLength;
        i += EscapeLength - 1;
    }
    out.append(text, from);
    return out;
}

std::string utf8OfModelText(std::string_view text)
{
    return unescapedUtf8(cp1252ToUtf8(text));
}

} // namespace corvalis
