// The old number and text rules: lenient numbers, 16-bit rounding, number texts, patterns, code page, line reading and writing.
#include "base/Runtime.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "tests/support/TestSupport.h"

using namespace corvalis;
namespace fs = std::filesystem;

namespace {

int errorOf(auto&& f)
{
    try {
        f();
    } catch (const CorvalisError& e) {
        return e.number();
    }
    return 0;
}

fs::path freshFolder(const std::string& name)
{
    fs::path p = fs::temp_directory_path() / ("corvalis-runtime-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

} // namespace

TEST(Runtime, ValReadsLeniently)
{
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {"  12  ", 12}, {"1 2 3", 123}, {"\t-\t4.5", -4.5},
        {"+7", 7}, {"3.5.1", 3.5}, {".5", 0.5}, {"-.25x", -0.25}, {"12abc", 12},
        {"1E3", 1000}, {"1e-2", 0.01}, {"2D2", 200}, {"1E", 1}, {"1E+", 1}, {"1\n5", 15},
        {"&H1F", 31}, {"&hff", 255}, {"&O17", 15}, {"&O9", 0}, {"&", 0}, {"-", 0}, {".", 0},
        {"5,6", 5}, {"1.5\r", 1.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(errorOf([] { Val("1E400"); }), ErrOverflow);
}

// A plain decimal reads to the very double that the full conversion gives (the
// nearest to its decimal value), the sign of a negative zero included: near the 53 bits
// a double holds whole, at many places after the point, and as digits come.
TEST(Runtime, ValReadsPlainDecimalsToTheNearestDouble)
{
    auto same = [](const std::string& text, const std::string& plain) {
        const double got = Val(text);
        const double expected = std::strtod(plain.c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << '"' << text << "\" " << got << " against " << expected;
    };
    const char* cases[] = {"0.1", "0.3", "-0.7", "2.675", "123456.789", "5130013.44", "0.000001", "-0",
                           "9007199254740991", "9007199254740992", "9007199254740993", "900719925474099.3",
                           "1.7976931348623157", "0.0000000000000000000001", "0.00000000000000000000001",
                           "12345678901234567890", "1.00000000000000011102230246251565", ".30000000000000004"};
    for (const char* c : cases)
        same(c, c);
    same(" 1 2.5 ", "12.5");
    same("-\t.5", "-.5");
    // Digits as they come, at every number of places.
    uint64_t state = 88172645463325252u;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        const std::string digits = std::to_string(state % 100000000000000000u).substr(0, 1 + state % 18);
        const size_t point = (state >> 20) % (digits.size() + 1);
        same(digits.substr(0, point) + "." + digits.substr(point), digits.substr(0, point) + "." + digits.substr(point));
    }
}

TEST(Runtime, CIntRoundsHalvesToEvenAndStaysIn16Bits)
{
    struct Case { double in; int out; };
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
        {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
    for (double bad : {32767.5, 32768.0, -32769.0, 1e10})
        EXPECT_EQ(errorOf([=] { CInt(bad); }), ErrOverflow) << bad;
    EXPECT_EQ(ValInt(" 81 "), 81);
    EXPECT_EQ(errorOf([] { ValInt("40000"); }), ErrOverflow);
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-2.1), -3);
    EXPECT_EQ(Int(-2), -2);
}

TEST(Runtime, StrGivesThePlainNumberText)
{
    struct Case { double in; const char* dbl; const char* sgl; };
    const Case cases[] = {
        {0, " 0", " 0"},
        {5, " 5", " 5"},
        {-5, "-5", "-5"},
        {0.5, " .5", " .5"},
        {-0.25, "-.25", "-.25"},
        {1.5, " 1.5", " 1.5"},
        {0.0001, " .0001", " .0001"},
        {0.00001, " 1E-05", " 1E-05"},
        {0.1, " .1", " .1"},
        {123456789012345.0, " 123456789012345", " 1.234568E+14"},
        {1e15, " 1E+15", " 1E+15"},
        {1234567, " 1234567", " 1234567"},
        {12345678, " 12345678", " 1.234568E+07"},
        {1.0 / 3.0, " .333333333333333", " .3333333"},
        {-1234.5678, "-1234.5678", "-1234.568"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str(c.in), c.dbl) << c.in;
        EXPECT_EQ(StrSingle(c.in), c.sgl) << c.in;
    }
    EXPECT_EQ(IntText(12), "12");
    EXPECT_EQ(IntText(-3), "-3");
}

TEST(Runtime, FormatFollowsFixedPatterns)
{
    struct Case { double in; const char* pattern; const char* out; };
    const Case cases[] = {
        {5, "#####.##", "5."},
        {0, "#####.##", "."},
        {0.01, "#####.##", ".01"},
        {0.003, "#####.##", "."},
        {1.5, "#####.##", "1.5"},
        {3.048, "#####.##", "3.05"},
        {2.675, "#####.##", "2.68"},
        {9.999, "#####.##", "10."},
        {-1.234, "#####.##", "-1.23"},
        {1.5, "0.00", "1.50"},
        {0.5, "0.00", "0.50"},
        {0.25, "#0.0", "0.3"},
        {12.04, "#0.0", "12.0"},
        {7, "0", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.in, c.pattern), c.out) << c.in << ' ' << c.pattern;
}

TEST(Runtime, WriteFormsAndCase)
{
    EXPECT_EQ(FormT("  a b \t "), "a b \t");
    EXPECT_EQ(FormN(0), " 0 ");
    EXPECT_EQ(FormN(5), " 5 ");
    EXPECT_EQ(FormN(-5), "-5 ");
    EXPECT_EQ(FormN(0.5), " .5 ");
    EXPECT_EQ(FormC(0), "0");
    EXPECT_EQ(FormC(-1), "-1");
    EXPECT_EQ(FormI(42), "42");
    EXPECT_EQ(UCase("abc\xE9\xFF\x9A\xDF\xF7"), "ABC\xC9\x9F\x8A\xDF\xF7");
    EXPECT_EQ(LCase("ABC\xC9\x9F\x8A\xD7"), "abc\xE9\xFF\x9A\xD7");
    EXPECT_EQ(Trim(" \tx "), "\tx");
    EXPECT_EQ(LTrim("  x "), "x ");
    EXPECT_EQ(RTrim("  x "), "  x");
    // Blank as LTrim sees it: blanks only, so a tab or a long text of blanks decides alike.
    for (const std::string& text : std::vector<std::string>{"", " ", std::string(40, ' '), std::string(40, ' ') + "x", "\t", " \xA0"})
        EXPECT_EQ(isBlank(text), LTrim(text).empty()) << '"' << text << '"';
}

TEST(Runtime, ErrorMessageNamesNumberAndProcedure)
{
    EXPECT_EQ(errorMessage(62, "OpenBoringFile2"), "Error 62 in OpenBoringFile2.  Please contact Varnel");
    EXPECT_EQ(errorOf([] { raiseError(9); }), 9);
}

TEST(Runtime, Cp1252RoundTripsEveryByte)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUtf8("\xE9\xB0\xB6\x80"), "\xC3\xA9\xC2\xB0\xC2\xB6\xE2\x82\xAC");
    EXPECT_EQ(utf8ToCp1252("\xE2\x82\xAC\xE4\xB8\xAD"), "\x80?");  // a CJK letter has no byte
    EXPECT_EQ(utf8ToCp1252("a\xFF" "b"), "a?b");
    // A caller may keep what has no byte in a form of its own; a malformed byte stays '?'.
    const auto named = [](char32_t cp) { return "<" + std::to_string(static_cast<unsigned>(cp)) + ">"; };
    EXPECT_EQ(utf8ToCp1252("\xE2\x89\xA5 \xC2\xB0 \xFF", named), "<8805> \xB0 ?");
    EXPECT_EQ(cp1252Char(0x20AC), "\x80");
    EXPECT_EQ(cp1252Char(0x2265), "");
}

// A message names files in the system's bytes among document text in Windows-1252:
// each is shown as a person reads it.
TEST(Runtime, ShownTextReadsUtf8NamesAndWindows1252TextTogether)
{
    struct Case {
        const char* bytes;
        const char* shown;  // UTF-8
    };
    const Case cases[] = {
        {"plain.bor", "plain.bor"},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA.bor", "\xC5\x81\xC3\xB3" "d\xC5\xBA.bor"},  // a UTF-8 name stays
        {"caf\xE9.bor", "caf\xC3\xA9.bor"},                                // a Windows-1252 (Latin-1) name
        {"\x80 5 \xB0" "C", "\xE2\x82\xAC 5 \xC2\xB0" "C"},                // document text
        // A message: a UTF-8 folder, then document text with a degree sign.
        {"/\xE7\x8E\xB0\xE5\x9C\xBA/a.bor: 5\xB0", "/\xE7\x8E\xB0\xE5\x9C\xBA/a.bor: 5\xC2\xB0"},
        {"\xC3", "\xC3\x83"},                           // a lead byte at the end is a letter
        {"\xE0\x80\x80", "\xC3\xA0\xE2\x82\xAC\xE2\x82\xAC"},  // an overlong form is no UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},        // nor is a surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownText(c.bytes), c.shown) << c.bytes;
}

// A line longer than any value of such a file stops the reading where it stands (a
// damaged file of hundreds of megabytes on one line is refused, not drawn).
TEST(Runtime, LineReaderStopsAtALineLongerThanItsLimit)
{
    const fs::path dir = freshFolder("long");
    const std::string path = (dir / "long.txt").string();
    test::writeFileBytes(path, "short\r\n" + std::string(10, 'x') + "\r\n" + std::string(11, 'y') + "\r\nlast\r\n");
    LineReader limited(path, FileKind::BoringFile, 10);
    EXPECT_EQ(limited.next(), "short");
    EXPECT_EQ(limited.next(), std::string(10, 'x'));
    EXPECT_EQ(errorOf([&] { limited.next(); }), ErrStringSpace);
    EXPECT_EQ(limited.lineNumber(), 3);
    LineReader any(path, FileKind::BoringFile, 0);
    for (const std::string expected : {std::string("short"), std::string(10, 'x'), std::string(11, 'y'), std::string("last")})
        EXPECT_EQ(any.next(), expected);
}

TEST(Runtime, LineReaderEndsLinesAtCrCrLfAndLf)
{
    const fs::path dir = freshFolder("reader");
    const std::string path = (dir / "lines.txt").string();
    test::writeFileBytes(path, "a\r\nb\rc\nd\r\n\r\n\xB6\xB6 e");
    LineReader r(path, FileKind::BoringFile);
    ASSERT_TRUE(r.isOpen());
    const char* expected[] = {"a", "b", "c", "d", "", "\xB6\xB6 e"};
    for (const char* e : expected)
        EXPECT_EQ(r.next(), e);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.nextOr("x"), "x");
    EXPECT_EQ(errorOf([&] { r.next(); }), ErrPastEnd);

    // Long lines (searched for their end differently): each end mark, a CR long before
    // the LF, a last line without an end.
    const std::string l40(40, 'x'), l100(100, 'y'), l33(33, 'z');
    test::writeFileBytes(path, l40 + "\r" + l100 + "\r\n" + l33 + "\n" + l33 + "\r" + l100 + "\n" + l100);
    LineReader longLines(path, FileKind::BoringFile);
    std::string line = "kept storage";
    for (const std::string& e : {l40, l100, l33, l33, l100, l100}) {
        longLines.nextInto(line);
        EXPECT_EQ(line, e);
    }
    EXPECT_TRUE(longLines.atEnd());
    EXPECT_EQ(errorOf([&] { longLines.nextInto(line); }), ErrPastEnd);

    LineReader missing((dir / "none.txt").string(), FileKind::BoringFile);
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.atEnd());

    test::writeFileBytes(path, "");
    LineReader empty(path, FileKind::BoringFile);
    EXPECT_TRUE(empty.isOpen());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.atEnd());
    fs::remove_all(dir);
}

// A byte-order mark is read as the kind of file says: document text in Windows-1252
// (a letter it lacks kept as "\U+XXXX"), the settings' paths in UTF-8, a picture's bytes
// as they are; a file far larger than any of its kind is refused before it is read.
TEST(LineReaderTest, MarksAreReadAsTheirKindSaysAndAFarLargerFileIsRefusedUnread)
{
    const fs::path dir = fs::temp_directory_path() / ("corvalis-marks-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "f.txt").string();
    const std::string utf8 = "Caf\xC3\xA9\r\n\xC5\x81\xC3\xB3" "d\xC5\xBA\r\n";
    const auto utf16 = [&](bool big) {
        std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t c : std::u16string(u"Caf\u00E9\r\n\u0141\u00F3d\u017A\r\n")) {
            const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
            out += big ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    struct Case {
        std::string what;
        std::string bytes;
        FileKind kind;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"UTF-8 mark, document text", "\xEF\xBB\xBF" + utf8, FileKind::GisTable, {"Caf\xE9", "\\U+0141\xF3" "d\\U+017A"}},
        {"UTF-16 LE, document text", utf16(false), FileKind::BoringFile, {"Caf\xE9", "\\U+0141\xF3" "d\\U+017A"}},
        {"UTF-16 BE, document text", utf16(true), FileKind::ColorList, {"Caf\xE9", "\\U+0141\xF3" "d\\U+017A"}},
        {"UTF-8 mark, settings", "\xEF\xBB\xBF" + utf8, FileKind::Settings, {"Caf\xC3\xA9", "\xC5\x81\xC3\xB3" "d\xC5\xBA"}},
        {"no mark", "Caf\xE9\r\n", FileKind::BoringFile, {"Caf\xE9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFileBytes(path, c.bytes);
        LineReader in(path, c.kind);
        ASSERT_TRUE(in.isOpen());
        EXPECT_EQ(in.wasMarked(), c.what != "no mark");
        std::vector<std::string> lines;
        std::string line;
        while (in.readLine(line))
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
    }
    // A sparse file one byte larger than any boring file: refused, unread.
    {
        std::ofstream grow(path, std::ios::binary | std::ios::trunc);
    }
    fs::resize_file(path, fileKind(FileKind::BoringFile).largest + 1);
    LineReader big(path, FileKind::BoringFile);
    EXPECT_FALSE(big.isOpen());
    EXPECT_EQ(big.problem(), "it holds 16 MB, far more than any boring file (at most 16 MB are read)");
    fs::resize_file(path, 3ULL << 30);
    EXPECT_EQ(LineReader(path, FileKind::BoringFile).problem(),
              "it holds 3.0 GB, far more than any boring file (at most 16 MB are read)");
    // Every kind is listed once, in the order of its enum.
    for (size_t i = 0; i < fileKinds().size(); ++i)
        EXPECT_EQ(static_cast<size_t>(fileKinds()[i].kind), i);
    fs::remove_all(dir);
}

// A line passed over, or looked at without a copy, ends where a line read ends: in
// every kind of line end, long lines (searched for their end differently) and a last
// line without an end; a line too long is refused however it is taken.
TEST(Runtime, LineReaderSkipsAndLooksAtLinesWhereItReadsThem)
{
    const fs::path dir = freshFolder("skip");
    const std::string path = (dir / "lines.txt").string();
    const std::string l40(40, 'x'), l100(100, 'y');
    struct Case {
        const char* ends;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "a\r\n\r\n" + l100 + "\r\nb\r\n", {"a", "", l100, "b"}},
        {"LF", "a\n\n" + l100 + "\nb\n", {"a", "", l100, "b"}},
        {"CR", "a\r\r" + l100 + "\rb\r", {"a", "", l100, "b"}},
        {"mixed, no last end", "a\r\n\n" + l40 + "\r" + l100 + "\n\r\n" + l40 + "\rb", {"a", "", l40, l100, "", l40, "b"}},
        {"runs of empty lines", "a\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\r\n\r\n\r\n\r\nb",
         {"a", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "b"}},
    };
    for (const Case& c : cases) {
        test::writeFileBytes(path, c.bytes);
        // Every line read, looked at or passed over; and every other line passed over
        // between lines read or looked at, from the first or the second.
        enum Take { Copy, Look, Skip };
        const std::vector<Take> ways[] = {{Copy}, {Look}, {Skip}, {Skip, Look}, {Copy, Skip}};
        for (const std::vector<Take>& way : ways) {
            SCOPED_TRACE(std::string(c.ends) + ", taking " + std::to_string(way[0]) + std::to_string(way.back()));
            LineReader r(path, FileKind::BoringFile);
            std::string copy = "kept storage";
            std::string_view look;
            for (size_t i = 0; i < c.lines.size(); ++i) {
                const Take take = way[i % way.size()];
                if (take == Skip) {
                    EXPECT_TRUE(r.skipLine());
                } else if (take == Look) {
                    ASSERT_TRUE(r.readLine(look));
                    EXPECT_EQ(look, c.lines[i]);
                } else {
                    ASSERT_TRUE(r.readLine(copy));
                    EXPECT_EQ(copy, c.lines[i]);
                }
                EXPECT_EQ(r.lineNumber(), static_cast<long>(i + 1));
            }
            EXPECT_TRUE(r.atEnd());
            EXPECT_FALSE(r.skipLine());
            EXPECT_FALSE(r.readLine(look));
        }
        // Many lines passed over in one go land where as many lines read land; past the
        // end only the lines there are passed.
        for (size_t k = 0; k <= c.lines.size(); ++k) {
            SCOPED_TRACE(std::string(c.ends) + ", passing " + std::to_string(k));
            LineReader r(path, FileKind::BoringFile);
            EXPECT_EQ(r.skipLines(static_cast<long>(k)), static_cast<long>(k));
            EXPECT_EQ(r.lineNumber(), static_cast<long>(k));
            std::string next;
            EXPECT_EQ(r.readLine(next), k < c.lines.size());
            if (k < c.lines.size())
                EXPECT_EQ(next, c.lines[k]);
        }
        LineReader all(path, FileKind::BoringFile);
        EXPECT_EQ(all.skipLines(static_cast<long>(c.lines.size()) + 3), static_cast<long>(c.lines.size()));
        EXPECT_TRUE(all.atEnd());
    }
    test::writeFileBytes(path, "short\r\n" + std::string(11, 'y') + "\r\n");
    const std::function<void(LineReader&)> ways[] = {
        [](LineReader& r) { r.next(); },
        [](LineReader& r) { std::string_view v; r.readLine(v); },
        [](LineReader& r) { r.skipLine(); },
    };
    for (const auto& take : ways) {
        LineReader limited(path, FileKind::BoringFile, 10);
        limited.skipLine();
        EXPECT_EQ(errorOf([&] { take(limited); }), ErrStringSpace);
        EXPECT_EQ(limited.lineNumber(), 2);
    }
    fs::remove_all(dir);
}

TEST(Runtime, LineReaderReadsOnlyRegularFilesAndSaysWhyNot)
{
    // A pipe would wait for a writer and a device never ends: neither is read.
    const fs::path dir = freshFolder("reader-kinds");
    const std::string fifo = (dir / "pipe.bor").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.bor");
    fs::create_directory(dir / "folder.bor");
    const std::pair<std::string, std::string> cases[] = {
        {fifo, "not a regular file"},
        {(dir / "zero.bor").string(), "not a regular file"},
        {(dir / "folder.bor").string(), "it is a folder"},
        {(dir / "none.bor").string(), "no such file"},
        {"", "no file name"},
    };
    for (const auto& [path, why] : cases) {
        LineReader r(path, FileKind::BoringFile);
        EXPECT_FALSE(r.isOpen()) << path;
        EXPECT_FALSE(r.isEmpty()) << path;
        EXPECT_EQ(r.problem(), why) << path;
        EXPECT_EQ(r.path(), path);
    }
    fs::remove_all(dir);
}

TEST(Runtime, LineWriterReplacesTheTargetOnlyOnCommit)
{
    const fs::path dir = freshFolder("writer");
    const std::string path = (dir / "out.txt").string();
    test::writeFileBytes(path, "old");
    {
        LineWriter w(test::namedFile(path));
        ASSERT_TRUE(w.isOpen());
        w.line("half");
        // dropped without commit
    }
    EXPECT_EQ(test::readFileBytes(path), "old");
    {
        LineWriter w(test::namedFile(path));
        w.line("one");
        w.line("");
        w.raw("x");
        EXPECT_TRUE(w.commit());
    }
    EXPECT_EQ(test::readFileBytes(path), "one\r\n\r\nx");
    // Only the target is left in the folder: no temporary file remains.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1);

    // The same bytes again leave the file in place with a new time; other bytes of the
    // same length replace it.
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const timespec old{1000000000, 0};
    const timespec times[2] = {old, old};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const auto writeLines = [&](const char* first) {
        LineWriter w(test::namedFile(path));
        w.line(first);
        w.line("");
        w.raw("x");
        return w.commit();
    };
    EXPECT_TRUE(writeLines("one"));
    struct stat same {};
    ASSERT_EQ(::stat(path.c_str(), &same), 0);
    EXPECT_EQ(same.st_ino, before.st_ino);
    EXPECT_GT(same.st_mtim.tv_sec, old.tv_sec);
    EXPECT_TRUE(writeLines("two"));
    EXPECT_EQ(test::readFileBytes(path), "two\r\n\r\nx");
    entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++entries;
    EXPECT_EQ(entries, 1);

    LineWriter bad(test::namedFile((dir / "no-such-folder" / "f.txt").string()));
    EXPECT_FALSE(bad.isOpen());
    bad.line("x");
    EXPECT_FALSE(bad.commit());
    fs::remove_all(dir);
}
