/*
 * Reads one boring block of an exchange file into BoringTables. readBoringBlock makes a fresh
 * BlockReader, which walks lines begin..end. A "[" line sets the current section and resets the
 * per-section counters, and every other line goes to that section's handler, which writes into the
 * tables. Row counters stop at each table's limit through nextRow, which appends one LimitMet to
 * the shared limits vector per counter and section occurrence. Remark lines past their table raise
 * an error instead. After the loop, read settles the layer count and clears boring-information
 * rows the file did not give.
 */
#include "gis/document/BoringBlock.h"

#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "document/BoringTables.h"
#include "gis/document/ExchangeFile.h"

#include <algorithm>

namespace corvalis::gis {
namespace {

// The value as stripquotes leaves it: one double quote at the end, then one at the
// start, removed.
std::string_view unquotedView(std::string_view value)
{
    // The trailing quote is tested first. A lone `"` is removed by that test, and the leading
    // check then sees an empty view: `"abc"` gives abc, `"` gives empty.
    if (!value.empty() && value.back() == '"')
        value.remove_suffix(1);
    if (!value.empty() && value.front() == '"')
        value.remove_prefix(1);
    return value;
}

std::string unquoted(std::string_view value)
{
    return std::string(unquotedView(value));
}

// A field takes a value unquoted (in the room it has).
void assignUnquoted(std::string& field, std::string_view value)
{
    field.assign(unquotedView(value));
}

// The text after the first tab; empty when there is none.
std::string_view afterTab(std::string_view line, size_t tab)
{
    // A tab that is the last character gives substr(size), which is an empty view rather than an
    // error.
    return tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
}

// Reads the sections of one block into the tables, line by line.
class BlockReader {
public:
    // Both references are held, so tables and limits must outlive the reader; readBoringBlock uses
    // it only as a temporary.
    BlockReader(BoringTables& tables, std::vector<LimitMet>& limits) : b_(tables), limits_(limits) {}

    void read(const std::vector<std::string_view>& lines, size_t begin, size_t end)
    {
        // line_ is a member so that nextRow can record line indices in LimitMet while a handler
        // runs.
        for (line_ = begin; line_ < end; ++line_)
            handle(lines[line_]);
        if (layers_.n > 0) {
            // A last row that ends where it starts is the boring's bottom row itself,
            // with its description and style (the export writes it so); otherwise the
            // row below the last layer marks the bottom.
            std::string& below = b_.LithLayers[static_cast<size_t>(layers_.n + 1)][LithField::Top];
            // layer() copies each row's End into the next row's Top, so row n+1 holds the last
            // End. For rows 0-5 and 5-9, n is 2, row 3's Top is 9 and the count becomes 3. For
            // rows 0-5, 5-9 and 9-9, row 4's Top of 9 equals row 3's, so it is cleared and the
            // count stays 3. This applies only when no layer limit was met.
            const bool bottomRow = layers_.limit < 0 && below == b_.LithLayers[static_cast<size_t>(layers_.n)][LithField::Top];
            if (bottomRow)
                below.clear();
            b_.LithLayerCount = static_cast<int16_t>(bottomRow ? layers_.n : layers_.n + 1);
        }
        // Template prompts past the rows the file gave would label nothing of this boring.
        for (int r = infoRows_ + 1; r <= BoringTables::BoringInfoRows; ++r)
            b_.BoringInfoTable[r] = {};
    }

private:
    void handle(std::string_view line)
    {
        // Headers are tested before the empty-line rule, so a header line always switches
        // sections.
        if (!line.empty() && line[0] == '[') {
            header(line);
            return;
        }
        // Empty lines are dropped in every section except Well Information, where they can stand
        // for empty rows.
        if (line.empty() && section_ != ExchangeSection::WellInformation)
            return;
        switch (section_) {
        case ExchangeSection::Client: client(line); break;
        case ExchangeSection::BoringInfo: boringInfo(line); break;
        case ExchangeSection::Layers: layer(line); break;
        case ExchangeSection::Samples: sample(line); break;
        case ExchangeSection::GeneralParameters: genPar(line); break;
        case ExchangeSection::WellDiagram: wellDiagram(line); break;
        case ExchangeSection::WellInformation: wellInformation(line); break;
        case ExchangeSection::WaterLevels: waterLevels(line); break;
        case ExchangeSection::Formations: formation(line); break;
        case ExchangeSection::SieveAnalysis: sieve(line); break;
        case ExchangeSection::Remarks: remark(line); break;
        default: break;
        }
    }

    void header(std::string_view line)
    {
        // Every counter but layers_, and infoRows_, restarts here. A repeated section therefore
        // writes again from row 1 and can add its own LimitMet, while layers continue numbering
        // across Layers sections.
        row_ = {};
        outer_ = {};
        inner_ = {};
        inNotes_ = false;
        blankRows_ = 0;
        section_ = sectionOfHeader(line);
    }

    // Rows counted in a section occurrence (or, for layers, in the boring).
    struct Counter {
        // The row number last handed out; held at the limit once the limit is passed.
        int n = 0;
        size_t lastLine = 0; // the line of the last row counted
        int limit = -1;      // its LimitMet in limits_, once the limit is passed
    };

    // The next row of counter, held at limit: the rows past it go into the last row,
    // and one LimitMet says which line that row keeps.
    int nextRow(Counter& counter, int limit, const char* words)
    {
        // With limit 5, a sixth row sets n back to 5 and pushes {words, 5, line of row 5, this
        // line, 0}, then sets kept to this line and lost to 1. A seventh row moves kept and makes
        // lost 2. Each call returns 5, so the caller overwrites row 5.
        ++counter.n;
        if (counter.n > limit) {
            counter.n = limit;
            if (counter.limit < 0) {
                counter.limit = static_cast<int>(limits_.size());
                limits_.push_back({words, limit, counter.lastLine, line_, 0});
            }
            LimitMet& met = limits_[static_cast<size_t>(counter.limit)];
            met.kept = line_;
            ++met.lost;
        }
        counter.lastLine = line_;
        return counter.n;
    }

    static bool captionRow(std::string_view line, std::string_view caption)
    {
        // Only the first five characters are upper-cased and compared, so a line shorter than five
        // never matches a five-letter caption.
        return UCase(std::string_view(line).substr(0, 5)) == caption;
    }

    void client(std::string_view line)
    {
        const int n = nextRow(row_, 5, " has more than 5 Client Items");
        assignUnquoted(b_.ClientLines[n], line);
    }

    void boringInfo(std::string_view line)
    {
        const int n = nextRow(row_, BoringTables::BoringInfoRows, " has more than 30 General Information Items");
        // The highest row over all occurrences, which read uses to keep rows 1..infoRows_.
        infoRows_ = std::max(infoRows_, n);
        auto& row = b_.BoringInfoTable[n];
        const size_t tab = line.find('\t');
        // Without a tab only the prompt is set; the row's text keeps whatever it held.
        if (tab == std::string::npos) {
            row[BoringInfoField::Prompt] = unquoted(line);
            return;
        }
        // The file's prompt labels its value; a template's prompt only fills a blank one.
        const std::string prompt = unquoted(line.substr(0, tab));
        if (!isBlank(prompt) || isBlank(row[BoringInfoField::Prompt]))
            row[BoringInfoField::Prompt] = prompt;
        assignUnquoted(row[BoringInfoField::Text], afterTab(line, tab));
    }

    void layer(std::string_view line)
    {
        // The caption row is skipped and not counted.
        if (captionRow(line, "START"))
            return;
        const int n = nextRow(layers_, 100, " has more than 100 Layers");
        auto& row = b_.LithLayers[n];
        const auto& columns = columns_.cut(line, 8, Columns::Join);
        for (size_t k = 0; k < columns.size(); ++k)
            assignUnquoted(row[k + 1], columns[k]);
        // The End column becomes the next row's top before fields 3..7 move down over it.
        b_.LithLayers[n + 1][LithField::Top] = row[2];
        for (int f = 2; f <= 6; ++f)
            row[f] = row[f + 1];
        row[LithField::LineOffset].clear();
    }

    // Parameter names of a caption row; a blank name keeps the template's.
    template <typename Setup>
    void namesFromCaption(std::string_view line, int first, int count, Setup& setup)
    {
        // Column k names parameter k-first+1. For samples, first is 5, so the column after Lab#
        // names parameter 1; a blank name leaves the template's.
        const auto& columns = columns_.cut(line, first + count);
        for (int k = first; k < static_cast<int>(columns.size()) && k - first + 1 <= count; ++k) {
            const std::string name = unquoted(columns[static_cast<size_t>(k)]);
            if (!isBlank(name))
                setup[k - first + 1][ParDefField::Name] = name;
        }
    }

    void sample(std::string_view line)
    {
        if (captionRow(line, "START")) {
            namesFromCaption(line, 5, BoringTables::SampleParCount, b_.SampleParSetup);
            return;
        }
        const int n = nextRow(row_, BoringTables::SampleCapacity, " has more than 80 Sample Parameters");
        const auto& columns = columns_.cut(line, 5 + BoringTables::SampleParCount);
        // Columns 0..4 fill SampleTable fields 1..5, and column 5 onward fills parameter values 1,
        // 2, and so on (k-4).
        for (size_t k = 0; k < columns.size(); ++k) {
            if (k < 5)
                assignUnquoted(b_.SampleTable[n][k + 1], columns[k]);
            else
                assignUnquoted(b_.SampleParValues[n][k - 4], columns[k]);
        }
        // The count follows the last row written, so a clamped section stays at the limit.
        b_.SampleCount = static_cast<int16_t>(n);
    }

    void genPar(std::string_view line)
    {
        if (captionRow(line, "DEPTH")) {
            namesFromCaption(line, 1, BoringTables::GenParNumber, b_.GenParSetup);
            return;
        }
        const int n = nextRow(row_, 100, " has more than 100 General Parameters");
        const auto& columns = columns_.cut(line, 21);
        for (size_t k = 0; k < columns.size(); ++k)
            assignUnquoted(b_.GenParTable[n][k + 1], columns[k]);
        b_.GenParCount = static_cast<int16_t>(n);
    }

    void wellDiagram(std::string_view line)
    {
        if (captionRow(line, "START"))
            return;
        const auto& columns = columns_.cut(line, 4);
        // Rows with fewer than three columns, or with a kind other than outer or inner (in any
        // case), are not counted.
        if (columns.size() < 3)
            return; // no kind: dropped
        const std::string kind = UCase(unquoted(columns[2]));
        const bool outer = kind == "OUTER";
        if (!outer && kind != "INNER")
            return;
        // Outer and inner rows have separate counters, so each has its own limit and its own
        // LimitMet.
        const int n = outer ? nextRow(outer_, BoringTables::WellLayerCapacity, " has more than 30 Outer Well Components")
                            : nextRow(inner_, BoringTables::WellLayerCapacity, " has more than 30 Inner Well Components");
        auto& row = outer ? b_.WellOuterLayers[n] : b_.WellInnerLayers[n];
        row[1] = unquoted(columns[0]);
        row[2] = unquoted(columns[1]);
        // The text column is optional; a missing one gives an empty field.
        row[3] = columns.size() > 3 ? unquoted(columns[3]) : std::string();
        (outer ? b_.WellOuterLayerCount : b_.WellInnerLayerCount) = static_cast<int16_t>(n);
    }

    static int digitAt(std::string_view line, size_t index)
    {
        // A non-digit or a position past the end gives 0. "Well Name 3" writes WellInfo[3], while
        // "Well Name x" writes WellInfo[0].
        return index < line.size() && line[index] >= '0' && line[index] <= '9' ? line[index] - '0' : 0;
    }

    void wellInformation(std::string_view line)
    {
        BoringTables& b = b_;
        const std::string upper = UCase(line);
        const size_t tab = line.find('\t');
        if (upper.compare(0, 10, "WELL NAME ") == 0) {
            if (tab != std::string::npos)
                b.WellInfo[digitAt(line, 10)] = unquoted(afterTab(line, tab));
            return;
        }
        if (upper.compare(0, 8, "TOC ELEV") == 0) {
            // TOC and surface-casing values are stored as they stand, without unquoting. "Surface
            // Casing 2" goes to WellInfo[7], and a missing digit writes WellInfo[5], the TOC slot.
            if (tab != std::string::npos)
                b.WellInfo[5] = afterTab(line, tab);
            return;
        }
        if (upper.compare(0, 15, "SURFACE CASING ") == 0) {
            if (tab != std::string::npos)
                b.WellInfo[5 + digitAt(line, 15)] = afterTab(line, tab);
            return;
        }
        if (upper.compare(0, 5, "NOTES") == 0) {
            // Notes number from 1 again, and empty lines still pending before NOTES are dropped.
            inNotes_ = true;
            row_ = {};
            blankRows_ = 0;
            return;
        }
        // Empty lines are rows only between rows: the empty line that closes the
        // section is no row of its own.
        if (line.empty()) {
            // Pending empty lines become rows only when a non-empty line follows. The sequence
            // item, empty, empty, item gives rows 1, 2 (cleared), 3 (cleared) and 4.
            ++blankRows_;
            return;
        }
        for (; blankRows_ > 0; --blankRows_) {
            if (inNotes_) {
                const int n = nextRow(row_, BoringTables::WellConNoteCapacity, " has more than 60 Well Information Notes");
                b.WellConNotes[n].clear();
                // The count takes the maximum, so a later, shorter occurrence does not lower it.
                b.WellConNoteCount = std::max<int16_t>(b.WellConNoteCount, static_cast<int16_t>(n));
            } else {
                const int n = nextRow(row_, BoringTables::WellConItemCapacity,
                                      " has more than 30 Well Information Text Lines");
                b.WellConItems[n][WellConField::Prompt].clear();
                b.WellConItemCount = std::max<int16_t>(b.WellConItemCount, static_cast<int16_t>(n));
            }
        }
        if (inNotes_) {
            const int n = nextRow(row_, BoringTables::WellConNoteCapacity, " has more than 60 Well Information Notes");
            b.WellConNotes[n] = unquoted(line);
            b.WellConNoteCount = std::max<int16_t>(b.WellConNoteCount, static_cast<int16_t>(n));
            return;
        }
        const int n = nextRow(row_, BoringTables::WellConItemCapacity, " has more than 30 Well Information Text Lines");
        auto& row = b.WellConItems[n];
        if (tab == std::string::npos) {
            row[WellConField::Prompt] = unquoted(line);
        } else {
            row[WellConField::Prompt] = unquoted(line.substr(0, tab));
            const std::string_view text = afterTab(line, tab);
            // A blank text keeps the row's existing text.
            if (!isBlank(text))
                row[WellConField::Text] = unquoted(text);
        }
        b.WellConItemCount = std::max<int16_t>(b.WellConItemCount, static_cast<int16_t>(n));
    }

    void waterLevels(std::string_view line)
    {
        if (captionRow(line, "WATER"))
            return;
        BoringTables& b = b_;
        const size_t first = line.find('\t');
        // The first two tabs split the line into WellInfo 12, 13 and 14, without unquoting. Each
        // data line overwrites the same slots, so the last line wins, and a line with no tab sets
        // only 12.
        b.WellInfo[12] = line.substr(0, first);
        if (first == std::string::npos)
            return;
        const size_t second = line.find('\t', first + 1);
        b.WellInfo[13] = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos)
            b.WellInfo[14] = line.substr(second + 1);
    }

    void formation(std::string_view line)
    {
        if (captionRow(line, "DEPTH"))
            return;
        // The row is counted even without a tab, and then keeps whatever it held.
        const int n = nextRow(row_, BoringTables::FormationCapacity, " has more than 80 Formations");
        b_.FormationCount = static_cast<int16_t>(n);
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            return;
        b_.FormationTable[n][FormationField::Depth] = unquoted(line.substr(0, tab));
        b_.FormationTable[n][FormationField::Name] = unquoted(afterTab(line, tab));
    }

    void sieve(std::string_view line)
    {
        if (captionRow(line, "DEPTH"))
            return;
        const int n = nextRow(row_, BoringTables::CuttingsCapacity, " has more than 100 Sieve Analysis Cuttings");
        const auto& columns = columns_.cut(line, 4);
        for (size_t k = 0; k < columns.size(); ++k)
            assignUnquoted(b_.CuttingsTable[n][k + 1], columns[k]);
        b_.CuttingsCount = static_cast<int16_t>(n);
    }

    // The next remark line; past the table the run ends (error 9).
    int nextRemarkLine()
    {
        // Shares row_ with the depth lines, with no clamping: each text line takes the next slot.
        ++row_.n;
        if (row_.n > BoringTables::RemarkCapacity)
            raiseError(ErrSubscript, "remark lines");
        b_.RemarkLineCount = static_cast<int16_t>(row_.n);
        return row_.n;
    }

    void remark(std::string_view view)
    {
        // A copy, because a dash may be put in front.
        std::string line(view);
        if (captionRow(line, "DEPTH"))
            return;
        BoringTables& b = b_;
        // The leading dash marks a depth line, which writeRemarks uses to tell depth lines from
        // text lines; an empty line becomes "-".
        if (line.empty() || line[0] != '-')
            line = "-" + line;
        // A row's depth line stands no later than line 595.
        const int marker = nextRow(row_, 595, " has more than 600 Remark Text Lines");
        // Set to the depth line, so a row with no tab leaves just that line.
        b.RemarkLineCount = static_cast<int16_t>(marker);
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            return;
        b.RemarkLines[marker] = line.substr(0, tab) + Pilcrow;
        const std::string_view text = afterTab(line, tab);
        size_t start = 0;
        // Each paragraph between pilcrow pairs is unquoted by itself, matching appendParagraphs,
        // and gets one trailing pilcrow. Text "a¶¶b" gives lines "a¶" and "b¶", and empty text
        // still gives one line.
        for (;;) {
            const size_t pair = text.find(PilcrowPair, start);
            const int n = nextRemarkLine();
            b.RemarkLines[n] = unquoted(text.substr(start, pair == std::string::npos ? std::string::npos : pair - start)) + Pilcrow;
            if (pair == std::string::npos)
                break;
            start = pair + PilcrowPair.size();
        }
    }

    BoringTables& b_;               // the boring being built
    std::vector<LimitMet>& limits_; // limits met
    Columns columns_;               // the columns of the row being read
    size_t line_ = 0;               // the line being read
    int infoRows_ = 0;  // boring-information rows the file gave this boring
    int blankRows_ = 0; // empty well-information lines not yet followed by a row
    ExchangeSection section_ = ExchangeSection::BoringStart;
    // The row counter shared by the sections that fill one table, restarted at each header and at
    // NOTES.
    Counter row_;
    Counter outer_;
    Counter inner_;
    Counter layers_; // the boring's, over all its Layers sections
    // True after a NOTES line, until the next header.
    bool inNotes_ = false;
};

} // namespace

void readBoringBlock(const std::vector<std::string_view>& lines, size_t begin, size_t end, BoringTables& tables,
                     std::vector<LimitMet>& limits)
{
    // A fresh reader for each block, so every counter and section state starts at zero.
    BlockReader(tables, limits).read(lines, begin, end);
}

} // namespace corvalis::gis
