#include "gis/document/ExchangeFile.h"

#include "base/Runtime.h"
#include "base/TextHelpers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvalis::gis {

std::string cleanExchangeLine(std::string line)
{
    striptabs(line);
    const size_t last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
    const size_t first = line.find_first_not_of(' ');
    line.erase(0, first == std::string::npos ? line.size() : first);
    return line;
}

bool isNameHeader(std::string_view line)
{
    return UCase(line.substr(0, 5)) == "[NAME";
}

ExchangeSection sectionOfHeader(std::string_view line)
{
    struct Header {
        std::string_view start;
        ExchangeSection section;
    };
    static constexpr Header headers[] = {
        {"[CLIENT", ExchangeSection::Client},
        {"[GENERAL INFO", ExchangeSection::BoringInfo},
        {"[LAYERS", ExchangeSection::Layers},
        {"[SAMPLE", ExchangeSection::Samples},
        {"[GENERAL PAR", ExchangeSection::GeneralParameters},
        {"[WELL DIA", ExchangeSection::WellDiagram},
        {"[WELL INFO", ExchangeSection::WellInformation},
        {"[WATER", ExchangeSection::WaterLevels},
        {"[FORMA", ExchangeSection::Formations},
        {"[SIEVE", ExchangeSection::SieveAnalysis},
        {"[REMARKS", ExchangeSection::Remarks},
    };
    const std::string upper = UCase(line);
    for (const Header& h : headers)
        if (upper.compare(0, h.start.size(), h.start) == 0)
            return h.section;
    return ExchangeSection::None;
}

std::vector<std::string> splitColumns(std::string_view line, int lastColumn)
{
    std::vector<std::string> columns;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        std::string piece(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (static_cast<int>(columns.size()) < lastColumn)
            columns.push_back(std::move(piece));
        else
            columns.back() = std::move(piece);
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return columns;
}

std::vector<std::string> splitColumnsJoiningRest(std::string_view line, int lastColumn)
{
    std::vector<std::string> columns = splitColumns(line, static_cast<int>(line.size()) + 1);
    while (static_cast<int>(columns.size()) > lastColumn) {
        std::string rest = std::move(columns.back());
        columns.pop_back();
        columns.back() += ' ';
        columns.back() += rest;
    }
    return columns;
}

namespace {

// Code points of the Windows-1252 bytes 0x80..0x9F (0 where the byte is unused).
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The Windows-1252 byte of a code point; 0 when it has none.
unsigned char cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] != 0 && Cp1252High[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

} // namespace

std::optional<std::string> cp1252FromUtf8(std::string_view text, int& unmapped)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return std::nullopt;
        if (i + static_cast<size_t>(len) > text.size())
            return std::nullopt;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not UTF-8.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        const unsigned char b = cp1252Byte(cp);
        if (b == 0) {
            out += '?';
            ++unmapped;
        } else {
            out += static_cast<char>(b);
        }
        i += static_cast<size_t>(len);
    }
    return out;
}

std::vector<std::string> readExchangeLines(const std::string& path, int* unmapped)
{
    std::error_code ec;
    const std::string fsPath = toFsPath(path);
    if (path.empty() || std::filesystem::is_directory(fsPath, ec))
        raiseError(ErrFileNotFound, path);
    std::ifstream in(fsPath, std::ios::binary);
    if (!in)
        raiseError(ErrFileNotFound, path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    static constexpr std::string_view Bom = "\xEF\xBB\xBF";
    const bool bom = text.compare(0, Bom.size(), Bom) == 0;
    if (bom)
        text.erase(0, Bom.size());
    const bool beyondAscii =
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (beyondAscii) {
        int lost = 0;
        if (std::optional<std::string> converted = cp1252FromUtf8(text, lost)) {
            text = std::move(*converted);
            if (unmapped)
                *unmapped += lost;
        }
    }
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t e = text.find_first_of("\r\n", pos);
        if (e == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, e - pos));
        pos = e + 1;
        if (text[e] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return lines;
}

bool isSafeBoringFileName(std::string_view name)
{
    if (Trim(name).empty() || name.find("..") != std::string_view::npos)
        return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127)
            return false;
    }
    return true;
}

std::string boringFileName(const std::string& name)
{
    if (name.size() >= 4 && UCase(std::string_view(name).substr(name.size() - 4)) == ".BOR")
        return name;
    return name + ".bor";
}

} // namespace corvalis::gis
