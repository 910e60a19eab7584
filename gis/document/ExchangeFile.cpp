#include "gis/document/ExchangeFile.h"

#include "base/Runtime.h"
#include "base/TextHelpers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvalis::gis {

std::string_view cleanExchangeLine(std::string_view line)
{
    while (!line.empty() && line.back() == '\t')
        line.remove_suffix(1);
    while (!line.empty() && line.back() == ' ')
        line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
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

// The Windows-1252 byte of a code point; 0 when it has none (NUL included: no text
// holds it, and a .BOR file with one would read as binary).
unsigned char cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] != 0 && Cp1252High[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

constexpr uint64_t HighBits = 0x8080808080808080ull;

// Eight bytes of text as one word.
uint64_t word(const char* at)
{
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

// UTF-8 text as Windows-1252: each byte that starts no valid character becomes "?"
// (counted in invalid), each character Windows-1252 cannot hold "?" (in unmapped);
// multibyte counts the valid characters of two or more bytes. Without Build only the
// counts are taken.
struct Utf8Decoded {
    std::string text;
    int invalid = 0;
    int unmapped = 0;
    int multibyte = 0;
};

template <bool Build>
Utf8Decoded decodeUtf8(std::string_view text)
{
    Utf8Decoded d;
    if constexpr (Build)
        d.text.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if constexpr (!Build) {
            // Counting only: runs of ASCII pass eight bytes at a time.
            while (i + 8 <= text.size() && (word(text.data() + i) & HighBits) == 0)
                i += 8;
            if (i == text.size())
                break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        int len = 1;
        char32_t cp = c;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
            else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
            else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
            else len = 0;
            bool valid = len > 0 && i + static_cast<size_t>(len) <= text.size();
            for (int k = 1; valid && k < len; ++k) {
                const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
                valid = (cc & 0xC0) == 0x80;
                cp = (cp << 6) | (cc & 0x3F);
            }
            // Overlong forms, surrogates and values past Unicode are not UTF-8.
            static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            if (!valid || cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                if constexpr (Build)
                    d.text += '?';
                ++d.invalid;
                ++i;
                continue;
            }
            ++d.multibyte;
        }
        if constexpr (Build) {
            const unsigned char b = cp1252Byte(cp);
            d.text += b == 0 ? '?' : static_cast<char>(b);
            d.unmapped += b == 0 ? 1 : 0;
        }
        i += static_cast<size_t>(len);
    }
    return d;
}

// Windows-1252 text with its five unused bytes and NUL made "?".
void cleanCp1252(std::string& text, int& replaced)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // Runs of ASCII without NUL pass eight bytes at a time.
        while (i + 8 <= text.size()) {
            const uint64_t w = word(text.data() + i);
            if ((w & HighBits) != 0 || ((w - 0x0101010101010101ull) & ~w & HighBits) != 0)
                break;
            i += 8;
        }
        if (i == text.size())
            break;
        char& c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (u == 0 || (u >= 0x80 && u <= 0x9F && Cp1252High[u - 0x80] == 0)) {
            c = '?';
            ++replaced;
        }
    }
}

} // namespace

std::optional<std::string> cp1252FromUtf8(std::string_view text, int& unmapped)
{
    Utf8Decoded d = decodeUtf8<true>(text);
    if (d.invalid > 0)
        return std::nullopt;
    unmapped += d.unmapped;
    return std::move(d.text);
}

std::string exchangeText(std::string bytes, int& replaced)
{
    static constexpr std::string_view Bom = "\xEF\xBB\xBF";
    const bool bom = std::string_view(bytes).substr(0, Bom.size()) == Bom;
    const std::string_view text = std::string_view(bytes).substr(bom ? Bom.size() : 0);
    // Windows-1252 text seldom holds a valid UTF-8 sequence at all; UTF-8 text with a
    // stray byte or two from elsewhere holds far more valid characters than strays.
    const Utf8Decoded scan = decodeUtf8<false>(text);
    if (bom || (scan.multibyte > 0 && scan.multibyte > scan.invalid)) {
        Utf8Decoded d = decodeUtf8<true>(text);
        replaced += d.invalid + d.unmapped;
        return std::move(d.text);
    }
    cleanCp1252(bytes, replaced);
    return bytes;
}

std::string readExchangeText(const std::string& path, int& replaced)
{
    std::error_code ec;
    const std::string fsPath = path;
    if (path.empty() || std::filesystem::is_directory(fsPath, ec))
        raiseError(ErrFileNotFound, path);
    std::ifstream in(fsPath, std::ios::binary | std::ios::ate);
    if (!in)
        raiseError(ErrFileNotFound, path);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        raiseError(ErrFileNotFound, path);
    return exchangeText(std::move(bytes), replaced);
}

std::vector<std::string_view> textLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* const nl = lf ? lf : end;
        const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(nl - p)));
        const char* const stop = cr ? cr : nl;
        lines.emplace_back(p, static_cast<size_t>(stop - p));
        if (stop == end)
            break;
        p = stop + 1;
        if (cr && p == nl) // CR LF
            ++p;
    }
    return lines;
}

std::string boringNameProblem(std::string_view name)
{
    if (Trim(name).empty())
        return "the name is blank";
    for (std::string_view no : {"/", "\\", ":", ".."})
        if (name.find(no) != std::string_view::npos)
            return "a file name cannot hold \"" + std::string(no) + "\"";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127)
            return "the name holds a control character";
    }
    return {};
}

std::string boringFileName(const std::string& name)
{
    const std::string file = cp1252ToUtf8(name);
    if (name.size() >= 4 && UCase(std::string_view(name).substr(name.size() - 4)) == ".BOR")
        return file;
    return file + ".bor";
}

} // namespace corvalis::gis
