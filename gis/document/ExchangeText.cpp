#include "gis/document/ExchangeText.h"

#include "base/Encoding.h"
#include "base/Runtime.h"
#include "base/TextChars.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include <sys/mman.h>
#include <algorithm>

namespace corvalis::gis {
namespace {

// Code points of the Windows-1252 bytes 0x80..0x9F (0 where the byte is unused).
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

constexpr unsigned char RawPilcrow = 0xB6;

// The Windows-1252 byte of a code point; 0 when it has none.
unsigned char cp1252Byte(char32_t cp)
{
    if ((cp > 0 && cp < 0x80) || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] != 0 && Cp1252High[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// A byte as Windows-1252 text holds it: NUL and the five unused bytes have no character.
bool definedCp1252(unsigned char c)
{
    return c != 0 && (c < 0x80 || c > 0x9F || Cp1252High[c - 0x80] != 0);
}

constexpr uint64_t Ones = 0x0101010101010101ull;
constexpr uint64_t HighBits = 0x8080808080808080ull;

uint64_t word(const unsigned char* at)
{
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

// True when one of eight bytes is 0.
constexpr bool holdsZero(uint64_t w)
{
    return ((w - Ones) & ~w & HighBits) != 0;
}

// True when one of eight bytes ends a line, is NUL, a backslash or lies beyond ASCII:
// the bytes that stop the fast pass (tabs, the most common control, do not).
constexpr bool special(uint64_t w)
{
    return (w & HighBits) != 0 || holdsZero(w) || holdsZero(w ^ (Ones * '\r')) || holdsZero(w ^ (Ones * '\n')) ||
           holdsZero(w ^ (Ones * '\\'));
}

// Where the run of bytes from i that decoding keeps as they stand ends: ASCII but NUL and
// the backslash. Most of a line that holds one accented letter is such a run, taken
// eight bytes at a time.
size_t plainRunEnd(const unsigned char* s, size_t n, size_t i)
{
    while (i + 8 <= n && (word(s + i) & HighBits) == 0 && !holdsZero(word(s + i)) &&
           !holdsZero(word(s + i) ^ (Ones * '\\')))
        i += 8;
    while (i < n && s[i] < 0x80 && s[i] != 0 && s[i] != '\\')
        ++i;
    return i;
}

// The UTF-8 character at s[i] of a line of n bytes: its length (2 to 4) and code point,
// or 0 when none begins there: a cut, overlong or surrogate form, a value beyond
// Unicode, or one that would take a raw pilcrow pair for its continuation bytes.
int utf8Character(const unsigned char* s, size_t n, size_t i, char32_t& cp)
{
    const unsigned char c = s[i];
    int len = 0;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return 0;
    if (i + static_cast<size_t>(len) > n)
        return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char cc = s[i + static_cast<size_t>(k)];
        if ((cc & 0xC0) != 0x80 || (cc == RawPilcrow && k > 1 && s[i + static_cast<size_t>(k) - 1] == RawPilcrow))
            return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

bool pilcrowPairAt(const unsigned char* s, size_t n, size_t i)
{
    return s[i] == RawPilcrow && i + 1 < n && s[i + 1] == RawPilcrow;
}

// How a line holding bytes beyond ASCII or NUL reads.
enum class LineKind { Utf8, Cp1252 };

LineKind kindOf(const unsigned char* s, size_t n)
{
    bool character = false; // a UTF-8 character of two or more bytes
    for (size_t i = 0; i < n;) {
        while (i + 8 <= n && (word(s + i) & HighBits) == 0)
            i += 8;
        if (i == n)
            break;
        if (s[i] < 0x80) {
            ++i;
        } else if (pilcrowPairAt(s, n, i)) {
            i += 2;
        } else {
            char32_t cp = 0;
            const int len = utf8Character(s, n, i, cp);
            if (len == 0)
                return LineKind::Cp1252;
            character = true;
            i += static_cast<size_t>(len);
        }
    }
    return character ? LineKind::Utf8 : LineKind::Cp1252;
}

// A backslash at s[i] of a line of n bytes, appended to out as document text; returns
// the bytes it took. A "\U+XXXX" of a letter Windows-1252 lacks is that letter, and
// "\U+005C" a backslash: the form this program writes them in. Any other backslash is
// the file's own and kept as it stands ("Lit \U+0041 sign" keeps its code).
size_t decodeBackslash(const unsigned char* s, size_t n, size_t i, std::string& out)
{
    const std::string_view line(reinterpret_cast<const char*>(s), n);
    if (const char32_t cp = escapedChar(line, i); cp == '\\' || (cp != 0 && cp1252Byte(cp) == 0 && modelKeeps(cp))) {
        out.append(line, i, EscapeLength);
        return EscapeLength;
    }
    out += backslashNeedsEscape(line.substr(i + 1)) ? EscapedBackslash : std::string_view("\\");
    return 1;
}

// Decodes the line of n bytes at s, appending it to out; adds the "?" made to replaced.
void decodeLine(const unsigned char* s, size_t n, std::string& out, LineKind kind, int& replaced)
{
    for (size_t i = 0; i < n;) {
        const size_t plain = plainRunEnd(s, n, i);
        out.append(reinterpret_cast<const char*>(s + i), plain - i);
        if ((i = plain) == n)
            break;
        unsigned char c = s[i];
        if (c == '\\') {
            i += decodeBackslash(s, n, i, out);
            continue;
        }
        if (kind == LineKind::Utf8 && c >= 0x80 && !pilcrowPairAt(s, n, i)) {
            char32_t cp = 0;
            const int len = utf8Character(s, n, i, cp);
            i += static_cast<size_t>(len);
            c = cp1252Byte(cp);
            if (c == 0 && modelKeeps(cp)) {
                out += modelChar(cp); // a letter Windows-1252 lacks, as "\U+XXXX"
                continue;
            }
        } else if (kind == LineKind::Utf8 && c >= 0x80) {
            out += static_cast<char>(RawPilcrow);
            out += static_cast<char>(RawPilcrow);
            i += 2;
            continue;
        } else {
            ++i;
            if (!definedCp1252(c))
                c = 0;
        }
        if (c == 0) {
            c = '?';
            ++replaced;
        }
        out += static_cast<char>(c);
    }
}

// How the bytes are written: the text kinds the import reads, or what else they are.
enum class Encoding { Bytes, Utf16LE, Utf16BE, Other };

// UTF-16 by its byte-order mark, or by its NUL bytes: text written in UTF-16 without a
// mark has a NUL beside nearly every ASCII character (tabs, digits, "[Name]"), all on
// the same side. Anything else that holds many NUL bytes is no text; `why` says what.
Encoding encodingOf(std::string_view b, std::string& why)
{
    if (b.starts_with(std::string_view("\xFF\xFE\0\0", 4)) || b.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        why = "it is UTF-32 text, which the import does not read: save it as UTF-8, UTF-16 (\"Unicode text\") "
              "or Windows text";
        return Encoding::Other;
    }
    if (b.starts_with("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (b.starts_with("\xFE\xFF"))
        return Encoding::Utf16BE;
    if (b.starts_with("PK\x03\x04")) {
        why = "it is a packed file (a spreadsheet workbook such as .xlsx, or a zip archive), not text: save it "
              "from the spreadsheet as tab-delimited text";
        return Encoding::Other;
    }
    if (b.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        why = "it is a spreadsheet workbook (.xls) or another program's own file, not text: save it from the "
              "spreadsheet as tab-delimited text";
        return Encoding::Other;
    }
    if (b.starts_with("%PDF-")) {
        why = "it is a PDF document, not text";
        return Encoding::Other;
    }
    const size_t sample = std::min<size_t>(b.size(), 1 << 16);
    size_t even = 0, odd = 0;
    for (size_t i = 0; i < sample; ++i)
        if (b[i] == '\0')
            ++((i & 1) ? odd : even);
    // A few bytes tell nothing: a short line with a stray NUL is text.
    constexpr size_t Telling = 32;
    const size_t half = sample / 2;
    if (sample < Telling)
        return Encoding::Bytes;
    if (odd * 4 >= half && even * 10 <= odd)
        return Encoding::Utf16LE;
    if (even * 4 >= half && odd * 10 <= even)
        return Encoding::Utf16BE;
    if ((even + odd) * 10 > sample) {
        why = "it holds binary data (NUL bytes), not text: is it another program's own file?";
        return Encoding::Other;
    }
    return Encoding::Bytes;
}

// The lines of the bytes as ExchangeLines holds them; the lines that grew are placed
// once every line is split.
struct SplitLines {
    struct GrownLine {
        size_t line, start, length;
    };
    std::vector<std::string_view> lines;
    std::string grown;
    std::vector<GrownLine> grownLines;
    std::vector<size_t> replacedLines; // indexes in lines
    int replaced = 0;
    int utf8Lines = 0;
    int cp1252Lines = 0;
    bool lastLineOpen = false;
};

// Splits the bytes from r to end into lines, each decoded in its own place
// while it fits there; the lines that grow go into a text of their own.
void splitLines(char* bytes, size_t r, size_t end, SplitLines& out)
{
    auto* const p = reinterpret_cast<unsigned char*>(bytes);
    std::string line;
    while (r < end) {
        // One pass over the line: eight bytes at a time while none of them matters.
        size_t e = r;
        bool beyondAscii = false;
        bool nul = false;
        bool backslash = false;
        for (;;) {
            while (e + 8 <= end && !special(word(p + e)))
                e += 8;
            if (e == end || p[e] == '\r' || p[e] == '\n')
                break;
            beyondAscii = beyondAscii || p[e] >= 0x80;
            nul = nul || p[e] == 0;
            backslash = backslash || p[e] == '\\';
            ++e;
        }
        const size_t length = e - r;
        if (!beyondAscii && !nul && !backslash) {
            out.lines.emplace_back(bytes + r, length);
        } else {
            const LineKind kind = kindOf(p + r, length);
            const int before = out.replaced;
            line.clear();
            decodeLine(p + r, length, line, kind, out.replaced);
            if (line.size() <= length) {
                std::memcpy(p + r, line.data(), line.size());
                out.lines.emplace_back(bytes + r, line.size());
            } else {
                out.grownLines.push_back({out.lines.size(), out.grown.size(), line.size()});
                out.grown += line;
                out.lines.emplace_back(); // its view is made once grown is whole
            }
            if (out.replaced > before)
                out.replacedLines.push_back(out.lines.size() - 1);
            if (beyondAscii)
                ++(kind == LineKind::Utf8 ? out.utf8Lines : out.cp1252Lines);
        }
        if (e == end) { // the last line, without a line end
            out.lastLineOpen = true;
            break;
        }
        r = e + (p[e] == '\r' && e + 1 < end && p[e + 1] == '\n' ? 2 : 1);
    }
}

// The n bytes at p, which hold no UTF-16, split into lines, each decoded in its own
// place while it fits there; the lines that grow go into a text of their own. One pass
// on the calling thread: threads were measured against it and did not pay for
// themselves.
ExchangeLines linesOf(std::shared_ptr<char> bytes, size_t n)
{
    static constexpr std::string_view Bom = "\xEF\xBB\xBF";
    const size_t from = std::string_view(bytes.get(), n).starts_with(Bom) ? Bom.size() : 0;
    SplitLines s;
    splitLines(bytes.get(), from, n, s);
    ExchangeLines result;
    result.lines = std::move(s.lines);
    result.replacedLines = std::move(s.replacedLines);
    result.replaced = s.replaced;
    result.utf8Lines = s.utf8Lines;
    result.cp1252Lines = s.cp1252Lines;
    result.lastLineOpen = s.lastLineOpen;
    result.bytes = std::move(bytes);
    result.grown = std::make_unique<const std::string>(std::move(s.grown));
    for (const SplitLines::GrownLine& g : s.grownLines)
        result.lines[g.line] = std::string_view(*result.grown).substr(g.start, g.length);
    return result;
}

// Room for n bytes about to be written over, not cleared first. A project's exchange
// file is many megabytes: its room is taken in large pages where the system offers
// them, as taking it page by page costs several times what reading it does.
std::shared_ptr<char> room(size_t n)
{
    constexpr size_t LargePage = 2 << 20;
    if (n >= LargePage) {
        void* const p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            ::madvise(p, n, MADV_HUGEPAGE); // only a wish: small pages serve as well, more slowly
            return std::shared_ptr<char>(static_cast<char*>(p), [n](char* q) { ::munmap(q, n); });
        }
    }
    return std::shared_ptr<char>(new char[n], std::default_delete<char[]>());
}

std::shared_ptr<char> copyOf(std::string_view text)
{
    std::shared_ptr<char> copy = room(text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    return copy;
}

// exchangeLines of the n bytes at bytes.
ExchangeLines linesOfBytes(std::shared_ptr<char> bytes, size_t n)
{
    const std::string_view b(bytes.get(), n);
    std::string why;
    const Encoding encoding = encodingOf(b, why);
    if (encoding == Encoding::Other) {
        ExchangeLines result;
        result.undecodable = why;
        return result;
    }
    if (encoding == Encoding::Bytes)
        return linesOf(std::move(bytes), n);
    const bool big = encoding == Encoding::Utf16BE;
    const std::string utf8 = utf8OfUtf16(b, b.starts_with(big ? "\xFE\xFF" : "\xFF\xFE") ? 2 : 0, big);
    return linesOf(copyOf(utf8), utf8.size());
}

} // namespace

ExchangeLines exchangeLines(std::string_view bytes)
{
    return linesOfBytes(copyOf(bytes), bytes.size());
}

ExchangeLines readExchangeLines(const std::string& path)
{
    std::error_code ec;
    const std::string fsPath = path;
    if (path.empty() || std::filesystem::is_directory(fsPath, ec))
        raiseError(ErrFileNotFound, path);
    std::ifstream in(fsPath, std::ios::binary | std::ios::ate);
    if (!in)
        raiseError(ErrFileNotFound, path);
    const auto size = static_cast<size_t>(in.tellg());
    std::shared_ptr<char> bytes = room(size);
    in.seekg(0);
    if (!in.read(bytes.get(), static_cast<std::streamsize>(size)))
        raiseError(ErrFileNotFound, path);
    return linesOfBytes(std::move(bytes), size);
}

} // namespace corvalis::gis
