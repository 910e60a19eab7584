/*
 * Changes the case of Windows-1252 document text one byte at a time and trims spaces. UCase and
 * LCase move ASCII letters and fixed ranges of high bytes to the other case. LCase steps over each
 * "\U+XXXX" that escapedChar accepts, so an escape keeps its spelling.
 */
#include "base/TextCase.h"

#include "base/TextChars.h"

namespace corvalis {

std::string UCase(std::string_view text)
{
    // No escape check is needed here: an escape is spelled with a backslash, "+", digits and
    // upper-case letters, and this loop leaves all of those as they are, so "a\U+0141" becomes
    // "A\U+0141".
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
    for (size_t i = 0; i < out.size(); ++i) {
        // A letter kept as "\U+XXXX" keeps its code (its "U" and hexadecimal digits
        // are no letters of the text).
        if (out[i] == '\\' && escapedChar(out, i) != 0) {
            // Lower-casing the "U" or the hex digits would leave a spelling that escapedChar no
            // longer reads. With the loop's ++i, i moves from 2 to 9 in "ab\U+0141c".
            i += EscapeLength - 1;
            continue;
        }
        char& ch = out[i];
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

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string RTrim(std::string_view text)
{
    const size_t e = text.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string{} : std::string(text.substr(0, e + 1));
}

std::string Trim(std::string_view text)
{
    // Only the space character counts as blank; tabs and line breaks stay.
    return LTrim(RTrim(text));
}

} // namespace corvalis
