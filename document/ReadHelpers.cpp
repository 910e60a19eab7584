#include "document/ReadHelpers.h"

#include "base/FileMessages.h"

#include <cmath>

namespace corvalis {

namespace {

std::string lineText(const LineReader& in)
{
    return "Line " + IntText(in.lineNumber()) + " of the file";
}

} // namespace

std::string readFailureMessage(const CorvalisError& e, std::string_view procedure)
{
    if (const auto* refused = dynamic_cast<const FileValueError*>(&e))
        return refused->message();
    return errorMessage(e.number(), procedure);
}

std::string capacityMessage(std::string_view path, std::string_view what)
{
    return fileMessage("Part of this file was not read: it lists more than the program has room for.", path, what);
}

bool isOtherKindsVersion(std::string_view first, std::string_view own)
{
    static constexpr std::string_view versions[] = {"v2002 TarnBore", "v2002 TarnSect", "v2002 TarnPanel",
                                                    "v2002 Intro Page"};
    const std::string line = RTrim(first);
    for (std::string_view v : versions)
        if (v != own && line == v)
            return true;
    return false;
}

bool holdsNumber(std::string_view text)
{
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
        skipBlanks();
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        skipBlanks();
    }
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

int16_t readCount(LineReader& in, int capacity, int lowest)
{
    const std::string line = in.next();
    if (!Trim(line).empty() && !holdsNumber(line))
        throw FileValueError(ErrInvalidCall, lineText(in) + " should hold a number of rows but holds \"" + line
                                                 + "\".  The file was not read past it.");
    const int16_t count = ValInt(line);
    if (count < lowest)
        throw FileValueError(ErrSubscript, lineText(in) + " holds the number of rows " + IntText(count)
                                               + ", which cannot be below " + IntText(lowest)
                                               + ".  The file was not read past it.");
    if (count > capacity)
        raiseError(ErrSubscript, "count above the table's capacity");
    return count;
}

void checkDepth(const LineReader& in, const std::string& value)
{
    double v = HUGE_VAL;
    try {
        v = Val(value);
    } catch (const CorvalisError&) {
        // beyond even double range
    }
    if (std::fabs(v) > DeepestBoring)
        throw FileValueError(ErrOverflow, lineText(in) + " holds the depth " + Trim(value) + ", beyond any boring (at most "
                                              + IntText(static_cast<long long>(DeepestBoring))
                                              + ").  The file was not read past it.");
}

std::string readDepth(LineReader& in)
{
    std::string value = in.next();
    checkDepth(in, value);
    return value;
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
