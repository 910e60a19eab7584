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

} // namespace

int naturalCompare(std::string_view a, std::string_view b)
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
    return a.compare(b);
}

} // namespace corvalis::gis
