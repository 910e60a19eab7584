#include "document/ReadHelpers.h"

namespace corvalis {

int16_t readCount(LineReader& in, int capacity)
{
    const int16_t count = ValInt(in.next());
    if (count > capacity)
        raiseError(ErrSubscript, "count above the table's capacity");
    return count;
}

void skipLines(LineReader& in, long n)
{
    for (long i = 0; i < n; ++i)
        in.next();
}

std::vector<std::string> splitFields(std::string_view line, char sep, int fields)
{
    std::vector<std::string> out(static_cast<size_t>(fields));
    for (int f = 0; f < fields; ++f) {
        const size_t at = line.find(sep);
        if (f == fields - 1 || at == std::string_view::npos) {
            out[static_cast<size_t>(f)] = std::string(line);
            break;
        }
        out[static_cast<size_t>(f)] = std::string(line.substr(0, at));
        line.remove_prefix(at + 1);
    }
    return out;
}

} // namespace corvalis
