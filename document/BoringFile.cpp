#include "document/BoringFile.h"

#include "document/BoringCheck.h"
#include "document/BoringFileV5.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "base/Ui.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>

namespace corvalis {

namespace {

constexpr std::string_view DefaultPageLayout = "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,0,";

// A description keeps its line breaks in the file as two pilcrows each (CR LF, a lone
// CR and a lone LF each being one break); blanks at its ends are dropped.
std::string encodeDescription(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::string out;
    out.reserve(text.size());
    // The next CR and the next LF, each searched for again only once passed.
    size_t from = 0;
    size_t cr = text.find('\r');
    size_t lf = text.find('\n');
    for (;;) {
        const size_t at = std::min(cr, lf);
        out.append(text, from, std::min(at, text.size()) - from);
        if (at == std::string_view::npos)
            return out;
        out += Pilcrow;
        out += Pilcrow;
        from = at + (at == cr && lf == at + 1 ? 2 : 1);
        if (cr < from)
            cr = text.find('\r', from);
        if (lf < from)
            lf = text.find('\n', from);
    }
}

// Into out, which keeps its storage from the last description it held.
void decodeDescription(std::string_view line, std::string& out)
{
    out.clear();
    size_t from = 0;
    for (size_t at = line.find(Pilcrow); at != std::string_view::npos; at = line.find(Pilcrow, at)) {
        if (at + 1 < line.size() && line[at + 1] == Pilcrow) {
            out.append(line, from, at - from);
            out += CrLf;
            from = at += 2;
        } else {
            ++at;
        }
    }
    out.append(line, from);
}

// A value other than a description is one line by construction; a stray line break
// would shift every later value of the file, so it is written as a blank. Trimmed
// (form T), the blanks such a break becomes at either end go as well.
bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

void appendOneLine(std::string& line, std::string_view text, bool trimmed)
{
    if (trimmed) {
        size_t first = 0;
        size_t last = text.size();
        while (first < last && (text[first] == ' ' || isBreak(text[first])))
            ++first;
        while (last > first && (text[last - 1] == ' ' || isBreak(text[last - 1])))
            --last;
        text = text.substr(first, last - first);
    }
    const size_t at = line.size();
    line.append(text);
    for (size_t i = at; i < line.size(); ++i)
        if (isBreak(line[i]))
            line[i] = ' ';
}

// Appends the lines of a boring file to its text, each followed by CR LF.
class BorWriter {
public:
    explicit BorWriter(std::string& text) : text_(text) {}
    void T(std::string_view text) { value(text, true); }
    void A(std::string_view text) { value(text, false); }
    void C(int count) { line(FormC(count)); }
    void N(int count) { line(FormN(count)); }
    void I(int value) { line(FormI(value)); }
    void line(std::string_view text)
    {
        text_ += text;
        text_ += CrLf;
    }

    // Rows 1..count of a table, fields first..last, each in form T or A.
    template <typename Table>
    void rows(const Table& table, int count, int first, int last, bool trimmed)
    {
        checkCount(count, static_cast<int>(table.size()) - 1);
        for (int i = 1; i <= count; ++i)
            fields(table[static_cast<size_t>(i)], first, last, trimmed);
    }
    template <typename Row>
    void fields(const Row& row, int first, int last, bool trimmed)
    {
        for (int f = first; f <= last; ++f)
            trimmed ? T(row[static_cast<size_t>(f)]) : A(row[static_cast<size_t>(f)]);
    }
    static void checkCount(int count, int capacity)
    {
        if (count > capacity)
            raiseError(ErrSubscript, "count above the table's capacity");
    }

private:
    void value(std::string_view text, bool trimmed)
    {
        appendOneLine(text_, text, trimmed);
        text_ += CrLf;
    }

    std::string& text_;
};

class BorReader {
public:
    explicit BorReader(LineReader& r) : r_(r) {}
    std::string line() { return r_.next(); }
    void into(std::string& target) { r_.nextInto(target); }
    // The next line where only a look at it is needed: valid while the file is read.
    std::string_view look()
    {
        std::string_view line;
        if (!r_.readLine(line))
            raiseError(ErrPastEnd, "input past end of file");
        return line;
    }
    // Lines passed over without a copy, each still checked for its length (error 62
    // past the end).
    void skip(long lines = 1) { skipLines(r_, lines); }
    // A field kept where keep holds, else passed over.
    void into(std::string& target, bool keep) { keep ? into(target) : skip(); }
    // Fields 1..last of row, or only the first where all does not hold.
    template <typename Row>
    void fields(Row& row, int last, bool all)
    {
        into(row[1]);
        if (all)
            for (int f = 2; f <= last; ++f)
                into(row[static_cast<size_t>(f)]);
        else
            skip(last - 1);
    }
    bool ended() const { return r_.atEnd(); }
    // The line after which a file ended that goes on into the custom header's sections
    // but not to their end (0: it did not): cut short there, or saved by a version that
    // wrote only some of them. What it lacks is left empty.
    long endedEarly = 0;
    // Optional trailing part: an element not read keeps its value.
    void optional(std::string& target)
    {
        ++optionalTried;
        if (!r_.atEnd()) {
            r_.nextInto(target);
            ++optionalRead;
        }
    }
    // Reads of the optional part tried, and made (fewer once the file has ended).
    long optionalTried = 0;
    long optionalRead = 0;

    // A value that holds a depth or an elevation.
    void depth(std::string& target) { readDepth(r_, target); }
    template <typename Row>
    void depths(Row& row, int first, int last)
    {
        for (int f = first; f <= last; ++f)
            depth(row[static_cast<size_t>(f)]);
    }

    // A count line: a negative count, or text, is no count of rows.
    int count() { return readCount(r_, INT16_MAX); }

    // Reads `n` rows with readRow(i); `stored` counts only the rows read whole, so a
    // failed read never leaves a count above the rows actually in the table.
    // Rows beyond the table's capacity (each `lines` lines) are passed over and noted
    // in `overflow` by `what` (the rows in the plural), for one message once the file
    // is read: the file opens with the rows that fit.
    // In an optional part (untilEnd) nothing is read once the file has ended.
    template <typename ReadRow>
    void rows(int16_t& stored, int n, int capacity, int lines, const char* what, ReadRow readRow,
              bool untilEnd = false)
    {
        stored = 0;
        for (int i = 1; i <= n; ++i) {
            if (untilEnd && r_.atEnd())
                return;
            if (i > capacity) {
                overflow.push_back(boringOverflowNote(n, capacity, what));
                for (; i <= n && !(untilEnd && r_.atEnd()); ++i)
                    for (int line = 0; line < lines && !(untilEnd && r_.atEnd()); ++line)
                        skip();
                return;
            }
            if (!readRow(static_cast<size_t>(i)))
                return;
            stored = static_cast<int16_t>(i);
        }
    }

    // Rows of fields first..last; fields first..lastDepth of each row hold depths.
    template <typename Table>
    void table(Table& t, int16_t& stored, int first, int last, const char* what, int lastDepth = 0)
    {
        const int n = count();
        rows(stored, n, static_cast<int>(t.size()) - 1, last - first + 1, what, [&](size_t i) {
            for (int f = first; f <= last; ++f)
                f <= lastDepth ? depth(t[i][static_cast<size_t>(f)]) : into(t[i][static_cast<size_t>(f)]);
            return true;
        });
    }

    // An optional counted table of the custom header.
    template <typename Table>
    void optionalTable(Table& t, int16_t& stored, int fields, const char* what)
    {
        ++optionalTried;
        if (r_.atEnd())
            return;
        const int n = count();
        ++optionalRead;
        rows(stored, n, static_cast<int>(t.size()) - 1, fields, what, [&](size_t i) {
            for (int f = 1; f <= fields; ++f) {
                if (r_.atEnd())
                    return false;
                into(t[i][static_cast<size_t>(f)]);
            }
            return true;
        }, true);
        // Rows the count names that the file ended before.
        if (stored < std::min(n, static_cast<int>(t.size()) - 1))
            ++optionalTried;
    }

    // A counted table passed over: its count checked as table() checks it, its rows
    // (fields lines each) unread.
    void skipTable(int fields) { skip(static_cast<long>(count()) * fields); }
    // An optional counted table passed over (optionalTable()): nothing once the file
    // has ended, and rows only as far as the file goes.
    void skipOptionalTable(int fields)
    {
        if (r_.atEnd())
            return;
        r_.skipLines(static_cast<long>(count()) * fields);
    }
    // Optional lines passed over: n, or as many as the file still holds.
    void skipOptional(long n = 1) { r_.skipLines(n); }

    // What was passed over for want of room (rows()).
    std::vector<std::string> overflow;

private:
    LineReader& r_;
};

// A part of a boring file's text made from some of its tables, formatted again only
// when one of them changed since the last time: the set-up that every boring of an
// import takes from its template.
template <typename... Tables>
class CachedPart {
public:
    template <typename Format>
    void append(std::string& text, const Format& format, const Tables&... tables)
    {
        if (!made_ || !(std::tie(tables...) == tables_)) {
            piece_.clear();
            format(piece_);
            tables_ = std::make_tuple(tables...);
            made_ = true;
        }
        text += piece_;
    }

private:
    std::tuple<Tables...> tables_;
    std::string piece_;
    bool made_ = false;
};

} // namespace

// The set-up parts of a boring file as they were last formatted.
struct BoringTexts::SetUp {
    CachedPart<BorTable<BoringTables::ReportPartCapacity, 4>, int16_t, std::string> layout; // 5, 6
    CachedPart<BorTable<BoringTables::SampleParCount, 13>, BorTable<BoringTables::GenParNumber, 12>> definitions; // 10, 11
    CachedPart<BorList<6>, BorList<11>> cuttingsHeadings;                                   // 19, 20
    CachedPart<int16_t, BorList<10>, BorList<10>, BorList<10>, BorList<5>, BorTable<2, 6>, BorTable<5, 3>, BorList<9>>
        labels; // 25-32
    CachedPart<std::array<std::string, BoringTables::HeaderTabs>,
               std::array<std::array<std::array<std::string, 11>, 6>, BoringTables::HeaderTabs>,
               std::array<std::array<std::array<std::string, 11>, 6>, BoringTables::HeaderTabs>, BorList<2>,
               BorTable<BoringTables::HeaderLineCapacity, 5>, int16_t,
               BorTable<BoringTables::HeaderConstTextCapacity, 7>, int16_t,
               BorTable<BoringTables::HeaderVarTextCapacity, 7>, int16_t,
               BorTable<BoringTables::HeaderBitmapCapacity, 5>, int16_t, int16_t>
        header; // 34-42
};

namespace {

// Appends the text of the boring file of b to text; with parts, its set-up parts are
// copied from the last text where their tables are the same.
void writeDocument(std::string& text, BoringTables& b, BoringTexts::SetUp* parts)
{
    BorWriter w(text);
    // A part formatted by format, or copied through the cache.
    auto part = [&](auto member, const auto& format, const auto&... tables) {
        if (parts) {
            (parts->*member).append(text, format, tables...);
        } else {
            format(text);
        }
    };
    w.line(readerKind(1).version);
    w.T(b.BoringName);                                       // 1
    w.T(b.MapFile);                                          // 2
    w.rows(b.BoringInfoTable, BoringTables::BoringInfoRows, 1, 2, true); // 3
    for (const auto& s : b.ScaleSettings)                    // 4
        w.T(s);

    // Trailing report parts with a blank keyword are dropped from the document. A
    // negative count (a page that could not be prepared) searches the whole table,
    // so no row in memory is lost.
    int reportParts = b.ReportPartCount < 0 ? BoringTables::ReportPartCapacity : b.ReportPartCount;
    BorWriter::checkCount(reportParts, BoringTables::ReportPartCapacity);
    while (reportParts > 0 && LTrim(b.ReportParts[static_cast<size_t>(reportParts)][ReportPartField::Keyword]).empty())
        --reportParts;
    b.ReportPartCount = static_cast<int16_t>(reportParts);
    part(&BoringTexts::SetUp::layout, [&](std::string& t) {
        BorWriter p(t);
        p.C(b.ReportPartCount);                              // 5
        p.rows(b.ReportParts, b.ReportPartCount, 1, 4, true);
        p.A(b.PageLayout);                                   // 6
    }, b.ReportParts, b.ReportPartCount, b.PageLayout);

    w.C(b.SampleCount);                                      // 7
    BorWriter::checkCount(b.SampleCount, BoringTables::SampleCapacity);
    for (int i = 1; i <= b.SampleCount; ++i) {
        w.fields(b.SampleTable[static_cast<size_t>(i)], 1, 5, true);
        w.fields(b.SampleParValues[static_cast<size_t>(i)], 1, BoringTables::SampleParCount, true);
    }

    w.C(b.LithLayerCount);                                   // 8
    BorWriter::checkCount(b.LithLayerCount, BoringTables::LithCapacity);
    for (int i = 1; i <= b.LithLayerCount; ++i) {
        const auto& row = b.LithLayers[static_cast<size_t>(i)];
        w.fields(row, 1, 7, true);
        w.line(encodeDescription(row[LithField::Description]));
    }

    w.C(b.GenParCount);                                      // 9
    w.rows(b.GenParTable, b.GenParCount, 1, 21, true);
    part(&BoringTexts::SetUp::definitions, [&](std::string& t) {
        BorWriter p(t);
        p.rows(b.SampleParSetup, BoringTables::SampleParCount, 1, 13, true); // 10
        p.rows(b.GenParSetup, BoringTables::GenParNumber, 1, 12, true);      // 11
    }, b.SampleParSetup, b.GenParSetup);
    w.C(b.WellConItemCount);                                 // 12
    w.rows(b.WellConItems, b.WellConItemCount, 1, 2, false);
    w.C(b.WellConNoteCount);                                 // 13
    BorWriter::checkCount(b.WellConNoteCount, BoringTables::WellConNoteCapacity);
    for (int i = 1; i <= b.WellConNoteCount; ++i)
        w.A(b.WellConNotes[static_cast<size_t>(i)]);
    w.fields(b.WellInfo, 1, 20, true);                       // 14
    w.C(b.WellOuterLayerCount);                              // 15
    w.rows(b.WellOuterLayers, b.WellOuterLayerCount, 1, 6, true);
    w.C(b.WellInnerLayerCount);                              // 16
    w.rows(b.WellInnerLayers, b.WellInnerLayerCount, 1, 6, true);
    w.C(b.RemarkLineCount);                                  // 17
    BorWriter::checkCount(b.RemarkLineCount, BoringTables::RemarkCapacity);
    for (int i = 1; i <= b.RemarkLineCount; ++i)
        w.A(b.RemarkLines[static_cast<size_t>(i)]);
    w.C(b.CuttingsCount);                                    // 18
    w.rows(b.CuttingsTable, b.CuttingsCount, 1, 4, true);
    part(&BoringTexts::SetUp::cuttingsHeadings, [&](std::string& t) {
        BorWriter p(t);
        p.fields(b.CuttingsHeadings, 1, 6, true);            // 19
        p.fields(b.CuttingsGraphHeadings, 1, 11, true);      // 20
    }, b.CuttingsHeadings, b.CuttingsGraphHeadings);
    w.C(b.ReservedPairCount);                                // 21
    w.rows(b.ReservedPairs, b.ReservedPairCount, 1, 2, true);
    w.C(b.FormationCount);                                   // 22
    w.rows(b.FormationTable, b.FormationCount, 1, 2, true);
    w.fields(b.GenNotes, 1, 10, false);                      // 23
    w.fields(b.ClientLines, 1, 5, false);                    // 24
    part(&BoringTexts::SetUp::labels, [&](std::string& t) {
        BorWriter p(t);
        p.I(b.ClientStyle);                                  // 25
        p.fields(b.GenLabels, 1, 10, false);                 // 26
        p.fields(b.WellLabels, 1, 10, false);                // 27
        p.fields(b.SampleBoxLegend, 1, 10, false);           // 28
        p.fields(b.WaterLevelLegend, 1, 5, false);           // 29
        p.rows(b.TextLegends, 2, 1, 6, false);               // 30
        p.rows(b.ReservedGrid, 5, 1, 3, false);              // 31
        p.fields(b.GrainSizeHeadings, 1, 9, false);          // 32
    }, b.ClientStyle, b.GenLabels, b.WellLabels, b.SampleBoxLegend, b.WaterLevelLegend, b.TextLegends, b.ReservedGrid,
       b.GrainSizeHeadings);
    w.N(b.GrainSizeCount);                                   // 33
    w.rows(b.GrainSizeTable, b.GrainSizeCount, 1, 12, false);
    part(&BoringTexts::SetUp::header, [&](std::string& t) {
        BorWriter p(t);
        p.fields(b.HeaderTabTitles, 0, 4, false);            // 34
        for (const auto& tab : b.HeaderPrompts)              // 35
            for (const auto& column : tab)
                p.fields(column, 0, 10, false);
        for (const auto& tab : b.HeaderData)                 // 36
            for (int c = 1; c <= 5; ++c)
                p.fields(tab[static_cast<size_t>(c)], 1, 10, false);
        p.fields(b.HeaderHeights, 1, 2, false);              // 37
        p.N(b.HeaderLineCount);                              // 38
        p.rows(b.HeaderLines, b.HeaderLineCount, 1, 5, false);
        p.N(b.HeaderConstTextCount);                         // 39
        p.rows(b.HeaderConstText, b.HeaderConstTextCount, 1, 7, false);
        p.N(b.HeaderVarTextCount);                           // 40
        p.rows(b.HeaderVarText, b.HeaderVarTextCount, 1, 7, false);
        p.N(b.HeaderBitmapCount);                            // 41
        p.rows(b.HeaderBitmaps, b.HeaderBitmapCount, 1, 5, false);
        p.I(b.GrainGraphStyle);                              // 42
    }, b.HeaderTabTitles, b.HeaderPrompts, b.HeaderData, b.HeaderHeights, b.HeaderLines, b.HeaderLineCount,
       b.HeaderConstText, b.HeaderConstTextCount, b.HeaderVarText, b.HeaderVarTextCount, b.HeaderBitmaps,
       b.HeaderBitmapCount, b.GrainGraphStyle);
}

// The parts after the client lines as the export reads them: only the grain-size rows
// and the custom header's data are kept, which it tells it does not carry. The rest is
// passed over, checked as a whole read checks it, so that a file the whole read refuses
// is refused here too.
void readUntold(BorReader& r, BoringTables& b)
{
    (void)ValInt(r.look());                                  // 25
    r.skip(10 + 10 + 10 + 5 + 2 * 6 + 5 * 3 + 9);            // 26-32
    r.table(b.GrainSizeTable, b.GrainSizeCount, 1, 12, "grain size layers", GrainSizeField::End); // 33
    r.skipOptional(static_cast<long>(b.HeaderTabTitles.size())); // 34
    r.skipOptional(static_cast<long>(b.HeaderPrompts.size() * b.HeaderPrompts[0].size() * b.HeaderPrompts[0][0].size())); // 35
    for (auto& tab : b.HeaderData)                           // 36
        for (int c = 1; c <= 5; ++c)
            for (int row = 1; row <= 10; ++row)
                r.optional(tab[static_cast<size_t>(c)][static_cast<size_t>(row)]);
    r.skipOptional(2);                                       // 37
    r.skipOptionalTable(5);                                  // 38
    r.skipOptionalTable(7);                                  // 39
    r.skipOptionalTable(7);                                  // 40
    r.skipOptionalTable(5);                                  // 41
    if (!r.ended())                                          // 42
        (void)ValInt(r.look());
}

void readTables(BorReader& r, LineReader& in, BoringTables& b, ui::UserInterface& user, DescriptionWrap wrap,
                BoringParts parts)
{
    // The export keeps what it writes and what it tells it does not carry; the rest it
    // passes over unread.
    const bool all = parts == BoringParts::All;
    r.into(b.BoringName);                                    // 1
    r.into(b.MapFile, all);                                  // 2
    for (int i = 1; i <= BoringTables::BoringInfoRows; ++i)  // 3
        for (int f = 1; f <= 2; ++f)
            r.into(b.BoringInfoTable[static_cast<size_t>(i)][static_cast<size_t>(f)]);
    for (size_t i = 0; i < b.ScaleSettings.size(); ++i) {    // 4
        // Start and end depth, page break and the two elevations are depths.
        if (i <= 1 || i == 4 || i == 8 || i == 9)
            r.depth(b.ScaleSettings[i]);
        else
            r.into(b.ScaleSettings[i]);
    }
    if (all)                                                 // 5
        r.table(b.ReportParts, b.ReportPartCount, 1, 4, "report parts");
    else
        r.skipTable(4);

    r.into(b.PageLayout);                                    // 6
    if (b.PageLayout.empty())
        b.PageLayout = DefaultPageLayout;
    const size_t comma = b.PageLayout.find(',');
    if (comma == std::string::npos)
        raiseError(ErrInvalidCall, "page layout without a comma");
    b.PageSizeCode = b.PageLayout.substr(0, comma);

    {                                                        // 7
        const int n = r.count();
        r.rows(b.SampleCount, n, BoringTables::SampleCapacity, 5 + BoringTables::SampleParCount, "samples",
               [&](size_t i) {
            r.depths(b.SampleTable[i], SampleField::Top, SampleField::Bottom);
            for (int f = SampleField::Type; f <= 5; ++f)
                r.into(b.SampleTable[i][static_cast<size_t>(f)]);
            for (int f = 1; f <= BoringTables::SampleParCount; ++f)
                r.into(b.SampleParValues[i][static_cast<size_t>(f)]);
            return true;
        });
        if (n > BoringTables::SampleCapacity && b.SampleCount == BoringTables::SampleCapacity && !r.overflow.empty())
            r.overflow.back() += ", so the samples now end at " +
                                 Trim(b.SampleTable[BoringTables::SampleCapacity][SampleField::Bottom]) +
                                 ", the bottom of the last sample read";
    }
    {                                                        // 8
        const int n = r.count();
        r.rows(b.LithLayerCount, n, BoringTables::LithCapacity, 8, "lithology rows", [&](size_t i) {
            r.depth(b.LithLayers[i][LithField::Top]);
            for (int f = LithField::Fill; f <= 7; ++f)
                r.into(b.LithLayers[i][static_cast<size_t>(f)]);
            decodeDescription(r.look(), b.LithLayers[i][LithField::Description]);
            return true;
        });
        // The last row read marks the bottom: what follows from the rows left out.
        if (n > BoringTables::LithCapacity && b.LithLayerCount == BoringTables::LithCapacity && !r.overflow.empty())
            r.overflow.back() += ", so the boring now ends at " +
                                 Trim(b.LithLayers[BoringTables::LithCapacity][LithField::Top]) +
                                 ", the top of the last row read";
    }
    if (wrap == DescriptionWrap::Rebuild)
        con2desc(b, user);

    r.table(b.GenParTable, b.GenParCount, 1, 21, "rows of general parameter data", GenParRowField::Depth); // 9
    // Of the parameters' definitions the export writes only the names (their first
    // fields).
    static_assert(ParDefField::Name == 1);
    for (int i = 1; i <= BoringTables::SampleParCount; ++i)  // 10
        r.fields(b.SampleParSetup[static_cast<size_t>(i)], 13, all);
    for (int i = 1; i <= BoringTables::GenParNumber; ++i)    // 11
        r.fields(b.GenParSetup[static_cast<size_t>(i)], 12, all);
    r.table(b.WellConItems, b.WellConItemCount, 1, 2, "well construction items");       // 12
    {                                                        // 13
        const int n = r.count();
        r.rows(b.WellConNoteCount, n, BoringTables::WellConNoteCapacity, 1, "lines of well construction notes",
               [&](size_t i) {
            r.into(b.WellConNotes[i]);
            return true;
        });
    }
    for (int i = 1; i <= 20; ++i) {                          // 14
        // The casing elevation, surface casing and water depths.
        if ((i >= 5 && i <= 8) || (i >= 12 && i <= 14))
            r.depth(b.WellInfo[static_cast<size_t>(i)]);
        else
            r.into(b.WellInfo[static_cast<size_t>(i)]);
    }
    r.table(b.WellOuterLayers, b.WellOuterLayerCount, 1, 6, "outer well layers", WellOuterField::End); // 15
    r.table(b.WellInnerLayers, b.WellInnerLayerCount, 1, 6, "inner well layers", WellInnerField::End); // 16
    {                                                        // 17
        const int n = r.count();
        r.rows(b.RemarkLineCount, n, BoringTables::RemarkCapacity, 1, "lines of remarks", [&](size_t i) {
            r.into(b.RemarkLines[i]);
            // "-" and a depth places the remarks that follow.
            if (!b.RemarkLines[i].empty() && b.RemarkLines[i][0] == '-')
                checkDepth(in, b.RemarkLines[i].substr(1));
            return true;
        });
    }
    r.table(b.CuttingsTable, b.CuttingsCount, 1, 4, "rows of cuttings", CuttingsField::Depth); // 18
    for (int i = 1; i <= 6; ++i)                             // 19
        r.into(b.CuttingsHeadings[static_cast<size_t>(i)], all);
    for (int i = 1; i <= 11; ++i)                            // 20
        r.into(b.CuttingsGraphHeadings[static_cast<size_t>(i)], all);
    r.table(b.ReservedPairs, b.ReservedPairCount, 1, 2, "reserved pairs");     // 21
    r.table(b.FormationTable, b.FormationCount, 1, 2, "formations", FormationField::Depth); // 22
    for (int i = 1; i <= 10; ++i)                            // 23
        r.into(b.GenNotes[static_cast<size_t>(i)]);
    for (int i = 1; i <= 5; ++i)                             // 24
        r.into(b.ClientLines[static_cast<size_t>(i)]);
    if (parts == BoringParts::Exchanged)
        return;
    if (parts == BoringParts::Exported) {
        readUntold(r, b);
        return;
    }
    b.ClientStyle = ValInt(r.line());                        // 25
    for (int i = 1; i <= 10; ++i)                            // 26
        r.into(b.GenLabels[static_cast<size_t>(i)]);
    for (int i = 1; i <= 10; ++i)                            // 27
        r.into(b.WellLabels[static_cast<size_t>(i)]);
    for (int i = 1; i <= 10; ++i)                            // 28
        r.into(b.SampleBoxLegend[static_cast<size_t>(i)]);
    for (int i = 1; i <= 5; ++i)                             // 29
        r.into(b.WaterLevelLegend[static_cast<size_t>(i)]);
    for (int l = 1; l <= 2; ++l)                             // 30
        for (int i = 1; i <= 6; ++i)
            r.into(b.TextLegends[static_cast<size_t>(l)][static_cast<size_t>(i)]);
    for (int i = 1; i <= 5; ++i)                             // 31
        for (int f = 1; f <= 3; ++f)
            r.into(b.ReservedGrid[static_cast<size_t>(i)][static_cast<size_t>(f)]);
    for (int i = 1; i <= 9; ++i)                             // 32
        r.into(b.GrainSizeHeadings[static_cast<size_t>(i)]);
    r.table(b.GrainSizeTable, b.GrainSizeCount, 1, 12, "grain size layers", GrainSizeField::End); // 33

    // Sections 34 to 42 may be missing from older files, which end after section 33, or
    // after 41. A file that ends anywhere else in them is cut short there (or comes from
    // a version that wrote only some of them): what it lacks is said.
    const auto section = [&](auto&& read) {
        const long tried = r.optionalTried, made = r.optionalRead;
        read();
        return r.optionalRead - made == r.optionalTried - tried ? 'w' : r.optionalRead == made ? 'n' : 'p';
    };
    std::string sections;                                    // whole, none or part of each
    sections += section([&] {                                // 34
        for (auto& t : b.HeaderTabTitles)
            r.optional(t);
    });
    sections += section([&] {                                // 35
        for (auto& tab : b.HeaderPrompts)
            for (auto& column : tab)
                for (auto& cell : column)
                    r.optional(cell);
    });
    sections += section([&] {                                // 36
        for (auto& tab : b.HeaderData)
            for (int c = 1; c <= 5; ++c)
                for (int row = 1; row <= 10; ++row)
                    r.optional(tab[static_cast<size_t>(c)][static_cast<size_t>(row)]);
    });
    sections += section([&] {                                // 37
        r.optional(b.HeaderHeights[1]);
        r.optional(b.HeaderHeights[2]);
    });
    sections += section([&] { r.optionalTable(b.HeaderLines, b.HeaderLineCount, 5, "custom header lines"); }); // 38
    sections += section([&] { r.optionalTable(b.HeaderConstText, b.HeaderConstTextCount, 7, "custom header texts"); }); // 39
    sections += section([&] { r.optionalTable(b.HeaderVarText, b.HeaderVarTextCount, 7, "custom header page numbers"); }); // 40
    sections += section([&] { r.optionalTable(b.HeaderBitmaps, b.HeaderBitmapCount, 5, "custom header bitmaps"); }); // 41
    if (!r.ended())                                          // 42
        b.GrainGraphStyle = ValInt(r.line());
    else if (sections != "nnnnnnnn" && sections != "wwwwwwww")
        r.endedEarly = in.lineNumber();
    noLinesAfter(in, "the last section of the boring");
}

// Reads the file's tables; rows beyond a table's capacity are said once the whole file
// was read (the file opens with the rows that fit).
void readDocument(LineReader& in, BoringTables& b, ui::UserInterface& user, DescriptionWrap wrap, BoringParts parts)
{
    BorReader r(in);
    readTables(r, in, b, user, wrap, parts);
    b.NotRead = r.overflow;
    b.NotReadFrom = r.overflow.empty() ? std::string() : in.path();
    tellBoringOverflow(user, in.path(), r.overflow);
    if (r.endedEarly > 0)
        user.message(fileMessage("This boring file may be cut short.", in.path(),
                                 "it ends after line " + std::to_string(r.endedEarly) +
                                     ", inside the sections of its custom header, which a whole file holds to their "
                                     "end; what it lacks there is left empty"));
}

} // namespace

BoringTexts::BoringTexts() : setUp_(std::make_unique<SetUp>()) {}
BoringTexts::~BoringTexts() = default;

bool writeBoring(LineWriter& out, BoringTables& tables, ui::UserInterface& user, BoringTexts* texts)
{
    try {
        if (!out.isOpen())
            raiseError(ErrPathAccess, "cannot create the file");
        std::string own;
        std::string& text = texts ? texts->text_ : own;
        text.clear();
        writeDocument(text, tables, texts ? texts->setUp_.get() : nullptr);
        out.raw(text);
        if (!out.commit())
            raiseError(ErrPathAccess, "cannot replace the file");
        return true;
    } catch (const CorvalisError& e) {
        user.message(writeFailure(e.number(), "SaveBoringFile", out));
        return false;
    }
}

bool readBoring(LineReader& in, BoringTables& tables, ui::UserInterface& user, bool* convertedFromV5,
                DescriptionWrap wrap, BoringParts parts)
{
    const ReaderKind& kind = readerKind(1);
    try {
        if (const std::string refused = refusalBeforeReading(in, kind); !refused.empty()) {
            user.message(refused);
            return false;
        }
        const std::string first = in.next();
        if (const std::string why = notOfKind(kind, first, in.looksBinary()); !why.empty()) {
            user.message(invalidFileMessage(kind, in.path(), why));
            return false;
        }
        if (first.rfind("5.0", 0) == 0) {
            if (convertedFromV5)
                *convertedFromV5 = true;
            return readBoringV5(in, first, tables, user);
        }
        readDocument(in, tables, user, wrap, parts);
        return true;
    } catch (const CorvalisError& e) {
        user.message(readFailureMessage(e, kind.procedure, in));
        return false;
    }
}

bool SaveBoringFile()
{
    BoringTables& b = bor();
    const std::string& path = docstate().DataFilePath;
    if (!mayWriteOverUnread(path, b.NotReadFrom, b.NotRead))
        return false;
    LineWriter out(WritePass::of(Writer::Document, path));
    if (!writeBoring(out, b, ui::ui()))
        return false;
    // The file now holds the boring as it stands.
    if (sameFile(path, b.NotReadFrom)) {
        b.NotRead.clear();
        b.NotReadFrom.clear();
    }
    return true;
}

bool OpenBoringFile2(const std::string& path)
{
    DocumentState& doc = docstate();
    LineReader in(path, FileKind::BoringFile);
    // Read beside the open document, which a file that fails part way leaves as it was.
    bool converted = false;
    if (!readBoring(in, tablesForNextFile(), ui::ui(), &converted))
        return false;
    openNextFile();
    doc.DataFilePath = path;
    if (!converted)
        return true;
    // A converted file is saved under a new name.
    doc.FileChanged = 1;
    doc.DataFilePath.clear();
    ui::msgbox("This boring file has version 5.0/2001 format.  When saved, it will be converted to "
               "2002 format.  If you wish to preserve the old file, save under a new filename.");
    return true;
}

bool OpenBoringFile2()
{
    return OpenBoringFile2(docstate().DataFilePath);
}

} // namespace corvalis
