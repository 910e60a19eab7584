#include "gis/document/NaturalOrder.h"

#include "base/Runtime.h"

#include <string>

namespace corvalis::gis {
namespace {

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits of the run at text[i] without its leading zeros; i moves past the run.
std::string_view number(std::string_view text, size_t& i)
{
    while (i < text.size() && text[i] == '0' && i + 1 < text.size() && digit(text[i + 1]))
        ++i;
    const size_t start = i;
    while (i < text.size() && digit(text[i]))
        ++i;
    return text.substr(start, i - start);
}

// The names compared part by part, without the tie-break by bytes.
int compareParts(std::string_view a, std::string_view b)
{
    const std::string ua = UCase(a);
    const std::string ub = UCase(b);
    size_t i = 0;
    size_t j = 0;
    while (i < ua.size() && j < ub.size()) {
        if (digit(ua[i]) && digit(ub[j])) {
            const std::string_view x = number(ua, i);
            const std::string_view y = number(ub, j);
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int c = x.compare(y); c != 0)
                return c;
            continue;
        }
        const auto x = static_cast<unsigned char>(ua[i++]);
        const auto y = static_cast<unsigned char>(ub[j++]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i < ua.size() || j < ub.size())
        return i < ua.size() ? 1 : -1;
    return 0;
}

// Where a file name's extension begins (its last "."; not a leading one, nor one in a
// folder's name); the size of the name when it has none.
size_t extensionAt(std::string_view name)
{
    const size_t slash = name.find_last_of("/\\");
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot <= start ? name.size() : dot;
}

} // namespace

int naturalCompare(std::string_view a, std::string_view b)
{
    // The names before their extensions first, so that "B4.bor" comes before its copy
    // "B4 (2).bor" as "B4" comes before "B4 (2)".
    const size_t ea = extensionAt(a);
    const size_t eb = extensionAt(b);
    if (const int c = compareParts(a.substr(0, ea), b.substr(0, eb)); c != 0)
        return c;
    if (const int c = compareParts(a.substr(ea), b.substr(eb)); c != 0)
        return c;
    return a.compare(b);
}

} // namespace corvalis::gis
