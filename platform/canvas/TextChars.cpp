#include "platform/canvas/TextChars.h"

#include <cstdio>

#include "base/Runtime.h"

namespace corvalis::canvas {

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

std::string modelChar(char32_t cp)
{
    if (cp == 0 || cp > 0xFFFF)
        return "?";
    const std::string byte = cp1252Char(cp);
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
    if (at + 7 > text.size() || text[at] != '\\' || (text[at + 1] != 'U' && text[at + 1] != 'u') || text[at + 2] != '+')
        return 0;
    char32_t cp = 0;
    for (size_t k = at + 3; k < at + 7; ++k) {
        const int v = hexValue(text[k]);
        if (v < 0)
            return 0;
        cp = cp * 16 + static_cast<char32_t>(v);
    }
    return cp;
}

QString drawnText(std::string_view text)
{
    QString out;
    size_t from = 0;
    for (size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 1)) {
        const char32_t cp = escapedChar(text, i);
        if (cp == 0)
            continue;
        out += QString::fromStdString(cp1252ToUtf8(text.substr(from, i - from)));
        out += QChar(static_cast<char16_t>(cp));
        from = i + 7;
        i += 6;
    }
    out += QString::fromStdString(cp1252ToUtf8(text.substr(from)));
    return out;
}

} // namespace corvalis::canvas
