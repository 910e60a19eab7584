#include "gis/document/BoringExport.h"

#include "base/WriteDoor.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "gis/document/ExchangeFile.h"
#include "gis/document/ExchangeMessages.h"
#include "gis/document/ImportedBoring.h"
#include "gis/document/NotCarried.h"
#include "base/ScriptedUi.h"
#include "base/Ui.h"
#include "base/LineReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <iterator>

namespace corvalis::gis {
namespace {

std::string withoutFolder(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name of a path without folder and extension.
std::string withoutExtension(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Tabs and line breaks inside a value would cut it into fields or lines: blanks.
char flatChar(char c)
{
    return c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
}

// flatChar over n bytes at text: the three are rare, so each is looked for in turn.
void flatten(char* text, size_t n)
{
    for (const char c : {'\t', '\r', '\n'})
        for (char* p = text; (p = static_cast<char*>(std::memchr(p, c, n - static_cast<size_t>(p - text))));)
            *p++ = ' ';
}

// A value shorter than this is copied flat in one pass, which costs less than the
// searches that a long one (a description) takes.
constexpr size_t ShortValue = 64;

// Appends value to line flat, unless it holds a backslash: false then, nothing appended.
bool appendFlat(std::string& line, std::string_view value)
{
    const size_t at = line.size();
    if (value.size() < ShortValue) {
        // Copied whole, then each byte looked up once: most hold none of the four.
        static constexpr std::array<bool, 256> Special = [] {
            std::array<bool, 256> is{};
            for (const unsigned char c : {'\t', '\r', '\n', '\\'})
                is[c] = true;
            return is;
        }();
        line += value;
        char* const text = line.data() + at;
        for (size_t i = 0; i < value.size(); ++i) {
            if (!Special[static_cast<unsigned char>(text[i])])
                continue;
            if (text[i] == '\\') {
                line.resize(at);
                return false;
            }
            text[i] = ' ';
        }
        return true;
    }
    if (value.find('\\') != std::string_view::npos)
        return false;
    line += value;
    flatten(line.data() + at, value.size());
    return true;
}

void appendFlatText(std::string& line, std::string_view value)
{
    // The import reads a "\U+XXXX" only in the form this program writes (an older
    // file's code of a letter Windows-1252 has, "\U+0041", would read back as typed).
    if (appendFlat(line, value))
        return;
    const size_t at = line.size();
    line += canonicalModelText(value);
    flatten(line.data() + at, line.size() - at);
}

// Where a field stands on its line: the reader trims blanks at the ends of a line and
// takes a line beginning with "[" for a section header.
enum Place { Inner = 0, First = 1, Last = 2, Only = 3 };

// True when value, flat, begins with word (upper-case ASCII) in any case.
bool beginsWith(std::string_view value, std::string_view word)
{
    if (value.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = flatChar(value[i]);
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != word[i])
            return false;
    }
    return true;
}

// A value the reader passes through stripquotes, written (flat) onto line so that it
// reads back whole: wrapped in quotes when the reader would otherwise strip its own
// quotes or blanks, or take its line for a header or a caption row (caption: the
// section's caption word, upper-cased, that the line must not begin with).
void appendGuarded(std::string& line, std::string_view value, int place, std::string_view caption = {})
{
    const char front = value.empty() ? '\0' : flatChar(value.front());
    const char back = value.empty() ? '\0' : flatChar(value.back());
    bool wrap = front == '"' || back == '"';
    if (place & First)
        wrap = wrap || front == '[' || front == ' ' || (!caption.empty() && beginsWith(value, caption));
    if (place & Last)
        wrap = wrap || back == ' ';
    if (wrap)
        line += '"';
    appendFlatText(line, value);
    if (wrap)
        line += '"';
}

// The block's text, row by row, each line ended by CR LF as the file holds it.
class Block {
public:
    explicit Block(std::string& text) : text_(text) {}

    void line(std::string_view text)
    {
        text_ += text;
        text_ += CrLf;
    }
    // A row whose fields the caller appends to text(); endRow keeps it and ends it.
    std::string& beginRow()
    {
        row_ = text_.size();
        return text_;
    }
    // A row the reader would take for an empty line (and skip) starts with an empty
    // quoted field instead, so it keeps its place. (Cleaned, a line is empty when all
    // that stands before its trailing tabs is blanks.)
    void endRow()
    {
        const std::string_view row = std::string_view(text_).substr(row_);
        const size_t lastNotTab = row.find_last_not_of('\t');
        if (lastNotTab == std::string_view::npos || row.find_first_not_of(' ') > lastNotTab)
            text_.insert(row_, "\"\"");
        text_ += CrLf;
    }
    // Fields guarded and joined by tabs, the row kept.
    template <typename Iterator>
    void row(Iterator first, Iterator last, std::string_view caption)
    {
        std::string& line = beginRow();
        for (Iterator i = first; i != last; ++i) {
            const int place = (i == first ? First : Inner) | (std::next(i) == last ? Last : Inner);
            if (i != first)
                line += '\t';
            appendGuarded(line, *i, place, caption);
        }
        endRow();
    }
    void row(std::initializer_list<std::string_view> values, std::string_view caption = {})
    {
        row(values.begin(), values.end(), caption);
    }

private:
    std::string& text_;
    size_t row_ = 0;
};

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void removeSuffix(std::string& text, std::string_view suffix)
{
    if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        text.erase(text.size() - suffix.size());
}

std::string flat(std::string_view value)
{
    std::string out(value);
    flatten(out.data(), out.size());
    return out;
}

void writeClient(Block& out, const BoringTables& b)
{
    if (b.ClientLines[1].empty())
        return;
    out.line("[Client]");
    // The reader closes up empty lines: one with a line after it is written as an
    // empty quoted value so that the lines keep their places.
    int last = 5;
    while (last > 0 && cleanExchangeLine(flat(b.ClientLines[last])).empty())
        --last;
    for (int i = 1; i <= 5; ++i) {
        if (i > last && b.ClientLines[i].empty())
            out.line("");
        else
            out.row({b.ClientLines[i]});
    }
    out.line("");
}

void writeBoringInfo(Block& out, const BoringTables& b)
{
    auto rowBlank = [&](int r) {
        return isBlank(b.BoringInfoTable[r][BoringInfoField::Prompt]) && isBlank(b.BoringInfoTable[r][BoringInfoField::Text]);
    };
    int last = 0;
    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r)
        if (!rowBlank(r))
            last = r;
    if (last == 0)
        return;
    out.line("[General Information]");
    for (int r = 1; r <= last; ++r) {
        if (rowBlank(r))
            out.line("\"\""); // keeps the rows after it in place
        else
            out.row({b.BoringInfoTable[r][BoringInfoField::Prompt], b.BoringInfoTable[r][BoringInfoField::Text]});
    }
    out.line("");
}

void writeLayers(Block& out, const BoringTables& b)
{
    // A description's line breaks as pilcrow pairs; most have none and are not copied.
    std::string encoded;
    auto description = [&](const std::string& text) -> std::string_view {
        if (text.find(CrLf) == std::string::npos)
            return text;
        encoded = replaceAll(text, CrLf, PilcrowPair);
        return encoded;
    };
    if (b.LithLayerCount <= 0)
        return;
    out.line("[Layers]");
    out.line("Start\tEnd\tLith\tLabel\tColor\tLineT\tContT\tDescription");
    const int last = std::min<int>(b.LithLayerCount, BoringTables::LithCapacity);
    // The bottom row closes the layers with its own depth as its end, so that its
    // description and style come back with it.
    const int rows = bottomRowCarried(b) ? last : last - 1;
    for (int r = 1; r <= rows; ++r) {
        const auto& layer = b.LithLayers[r];
        const std::string& end = r < last ? b.LithLayers[r + 1][LithField::Top] : layer[LithField::Top];
        out.row({layer[LithField::Top], end, layer[LithField::Fill], layer[LithField::FillLabel],
                 layer[LithField::FillColor], layer[LithField::LineType], layer[LithField::ContactType],
                 description(layer[LithField::Description])},
                "START");
    }
    out.line("");
}

// The highest definition number 1..count whose name is not blank; 0 when none.
template <typename Table>
int lastNamed(const Table& setup, int count)
{
    int last = 0;
    for (int i = 1; i <= count; ++i)
        if (!isBlank(setup[i][ParDefField::Name]))
            last = i;
    return last;
}

// The caption row of a parameter section: the fixed captions, then the names of the
// parameters 1..count of setup, each guarded (the last as the line's end).
template <typename Setup>
void captionRow(Block& out, std::string_view fixed, const Setup& setup, int count)
{
    std::string& line = out.beginRow();
    line += fixed;
    for (int i = 1; i <= count; ++i) {
        line += '\t';
        appendGuarded(line, setup[i][ParDefField::Name], i == count ? Last : Inner);
    }
    line += CrLf;
}

void writeSamples(Block& out, const BoringTables& b)
{
    if (b.SampleCount <= 0)
        return;
    const int p = lastNamed(b.SampleParSetup, BoringTables::SampleParCount);
    out.line("[Sample Parameters]");
    captionRow(out, "Start\tEnd\tType\tBlows\tLab#", b.SampleParSetup, p);
    const int count = std::min<int>(b.SampleCount, BoringTables::SampleCapacity);
    std::vector<std::string_view> fields;
    for (int r = 1; r <= count; ++r) {
        fields.assign(b.SampleTable[r].begin() + 1, b.SampleTable[r].end());
        for (int i = 1; i <= p; ++i)
            fields.push_back(b.SampleParValues[r][i]);
        out.row(fields.cbegin(), fields.cend(), "START");
    }
    out.line("");
}

void writeGenPars(Block& out, const BoringTables& b)
{
    if (b.GenParCount <= 0)
        return;
    const int g = lastNamed(b.GenParSetup, BoringTables::GenParNumber);
    out.line("[General Parameters]");
    captionRow(out, "Depth", b.GenParSetup, g);
    const int count = std::min<int>(b.GenParCount, BoringTables::GenParCapacity);
    for (int r = 1; r <= count; ++r)
        out.row(b.GenParTable[r].begin() + 1, b.GenParTable[r].begin() + 2 + g, "DEPTH");
    out.line("");
}

void writeWell(Block& out, const BoringTables& b)
{
    out.line("[Well Diagram]");
    out.line("Start\tEnd\tType\tText");
    for (int r = 1; r <= std::min<int>(b.WellOuterLayerCount, BoringTables::WellLayerCapacity); ++r)
        out.row({b.WellOuterLayers[r][1], b.WellOuterLayers[r][2], "outer", b.WellOuterLayers[r][3]}, "START");
    for (int r = 1; r <= std::min<int>(b.WellInnerLayerCount, BoringTables::WellLayerCapacity); ++r)
        out.row({b.WellInnerLayers[r][1], b.WellInnerLayers[r][2], "inner", b.WellInnerLayers[r][3]}, "START");
    out.line("");

    out.line("[Well Information]");
    for (int n = 1; n <= 4; ++n)
        if (!b.WellInfo[n].empty()) {
            std::string& line = out.beginRow();
            line += "Well Name ";
            line += static_cast<char>('0' + n);
            line += '\t';
            appendGuarded(line, b.WellInfo[n], Last);
            line += CrLf;
        }
    auto flatLine = [&](std::string_view caption, const std::string& value) {
        std::string& line = out.beginRow();
        line += caption;
        line += '\t';
        line += value;
        flatten(line.data() + line.size() - value.size(), value.size());
        line += CrLf;
    };
    if (!b.WellInfo[5].empty())
        flatLine("TOC Elevation 5", b.WellInfo[5]);
    for (int n = 1; n <= 3; ++n)
        if (!b.WellInfo[5 + n].empty())
            flatLine(std::string("Surface Casing ") + static_cast<char>('0' + n), b.WellInfo[5 + n]);
    // A prompt that begins like one of the lines above is quoted (caption below).
    for (int r = 1; r <= std::min<int>(b.WellConItemCount, BoringTables::WellConItemCapacity); ++r) {
        const std::string& prompt = b.WellConItems[r][WellConField::Prompt];
        auto opens = [&](std::string_view w) { // as the prompt stands, in any case
            return std::equal(w.begin(), w.end(), prompt.begin(), prompt.begin() + std::min(prompt.size(), w.size()),
                              [](char a, char c) { return a == (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c); });
        };
        std::string_view word;
        for (std::string_view w : {"WELL NAME ", "TOC ELEV", "SURFACE CASING ", "NOTES"})
            if (opens(w))
                word = w;
        std::string& line = out.beginRow();
        appendGuarded(line, prompt, First, word);
        line += '\t';
        appendGuarded(line, b.WellConItems[r][WellConField::Text], Last);
        out.endRow();
    }
    out.line("");
}

void writeWater(Block& out, const BoringTables& b)
{
    out.line("[Water Levels]");
    out.line("Water1\tWater2\tOther");
    std::string& line = out.beginRow();
    for (int n = 12; n <= 14; ++n) {
        if (n > 12)
            line += '\t';
        line += b.WellInfo[n];
        flatten(line.data() + line.size() - b.WellInfo[n].size(), b.WellInfo[n].size());
    }
    line += CrLf;
    out.line("");
}

void writeFormations(Block& out, const BoringTables& b)
{
    out.line("[Formations]");
    out.line("Depth\tText");
    for (int r = 1; r <= std::min<int>(b.FormationCount, BoringTables::FormationCapacity); ++r)
        out.row({b.FormationTable[r][FormationField::Depth], b.FormationTable[r][FormationField::Name]}, "DEPTH");
    out.line("");
}

void writeSieve(Block& out, const BoringTables& b)
{
    out.line("[Sieve Analysis]");
    out.line("Depth\t%Fine\t%Med\t%Coarse");
    for (int r = 1; r <= std::min<int>(b.CuttingsCount, BoringTables::CuttingsCapacity); ++r)
        out.row({b.CuttingsTable[r][1], b.CuttingsTable[r][2], b.CuttingsTable[r][3], b.CuttingsTable[r][4]}, "DEPTH");
    out.line("");
}

// A remark block's text onto line: each paragraph passes the reader's stripquotes by
// itself.
void appendParagraphs(std::string& line, std::string_view text, bool startsLine)
{
    size_t start = 0;
    for (;;) {
        const size_t pair = text.find(PilcrowPair, start);
        const bool lastPiece = pair == std::string_view::npos;
        const int place = (start == 0 && startsLine ? First : Inner) | (lastPiece ? Last : Inner);
        appendGuarded(line, text.substr(start, lastPiece ? std::string_view::npos : pair - start), place);
        if (lastPiece)
            return;
        line += PilcrowPair;
        start = pair + PilcrowPair.size();
    }
}

// One row per remark block: the marker's depth, a tab and the block's lines joined,
// a paragraph end marked by two pilcrows.
void writeRemarks(Block& out, const BoringTables& b)
{
    if (b.RemarkLineCount <= 0)
        return;
    out.line("[Remarks]");
    out.line("Depth\tText");
    const std::string single(1, Pilcrow);
    std::string prefix;
    std::string text;
    auto remarkRow = [&] {
        removeSuffix(text, PilcrowPair);
        std::string& line = out.beginRow();
        line += prefix;
        appendParagraphs(line, text, prefix.empty());
        line += CrLf;
    };
    for (int i = 1; i <= std::min<int>(b.RemarkLineCount, BoringTables::RemarkCapacity); ++i) {
        std::string_view line = b.RemarkLines[i];
        if (!line.empty() && line[0] == '-') {
            if (!text.empty())
                remarkRow();
            line.remove_prefix(1);
            if (line.ends_with(single))
                line.remove_suffix(1);
            prefix = flat(line) + '\t';
            text.clear();
        } else {
            text += line;
            if (!line.empty() && line.back() == Pilcrow)
                text += Pilcrow;
        }
    }
    if (!text.empty() && !prefix.empty())
        remarkRow();
    out.line("");
}

} // namespace

ExportChecks checksFromFlags(const std::string& flags)
{
    const std::string stored = flags.empty() ? std::string(ExportBoxCount, '1') : flags;
    ExportChecks checks{};
    for (int i = 0; i < ExportBoxCount; ++i)
        checks[i] = i < static_cast<int>(stored.size()) && stored[i] == '1' ? 1 : 0;
    return checks;
}

std::string flagsAfterExport(std::string flags, const ExportChecks& checks)
{
    if (flags.size() < ExportBoxCount)
        flags.append(ExportBoxCount - flags.size(), '1');
    for (int j = 0; j < ExportBoxCount; ++j)
        flags[j] = checks[j] == 1 ? '1' : '0';
    return flags;
}

void writeBoringBlock(LineWriter& out, const ExportChecks& checks) { writeBoringBlock(out, bor(), checks); }

void writeBoringBlock(LineWriter& out, const BoringTables& b, const ExportChecks& checks)
{
    std::string text;
    appendBoringBlock(text, b, checks);
    out.raw(text);
}

void appendBoringBlock(std::string& text, const BoringTables& b, const ExportChecks& checks)
{
    Block out(text);
    out.line("[Name]");
    out.line(b.BoringName);
    out.line(ExportedMark);
    out.line("");
    auto ticked = [&](int box) { return checks[box] == 1; };
    if (ticked(0)) writeClient(out, b);
    if (ticked(1)) writeBoringInfo(out, b);
    if (ticked(2)) writeLayers(out, b);
    if (ticked(3)) writeSamples(out, b);
    if (ticked(4)) writeGenPars(out, b);
    if (ticked(5)) writeWell(out, b);
    if (ticked(6)) writeWater(out, b);
    if (ticked(7)) writeFormations(out, b);
    if (ticked(8)) writeSieve(out, b);
    if (ticked(9)) writeRemarks(out, b);
    out.line(EndOfBoring);
    out.line("");
}

namespace {

constexpr const char* NotWrittenHeadline = "The export file was not written.";

// The reason alone of a reader's message ("<headline>\n<path>: <reason>."): the list
// of files left out names each file once.
std::string reasonOf(const std::string& message, const std::string& path)
{
    std::string_view reason = message;
    if (const size_t cut = reason.rfind('\n'); cut != std::string_view::npos)
        reason.remove_prefix(cut + 1);
    const std::string named = path + ": ";
    if (reason.substr(0, named.size()) == named)
        reason.remove_prefix(named.size());
    if (!reason.empty() && reason.back() == '.')
        reason.remove_suffix(1);
    return std::string(reason);
}

} // namespace

bool exportBoringFiles(const std::string& fileText, const std::vector<std::string>& files, const ExportChecks& checks)
{
    const std::string target = Trim(fileText);
    if (target.empty() || target.back() == '\\' || target.back() == '/') {
        ui::msgbox("Please enter a filename for the export file.");
        return false;
    }
    if (files.empty()) {
        ui::msgbox("Please select one or more .BOR files to begin.");
        return false;
    }
    const std::string planned = resolvePath(target); // a bare name lies in the program folder
    // The name in the box is no file the user chose in a dialog: one already there is
    // asked about, naming it, and kept unless the answer was to replace it.
    WriteDoor door(Writer::ExportFile);
    std::optional<WritePass> pass = door.clear(planned);
    if (!pass)
        return false;
    ExportSummary summary;
    for (;;) {
        const std::string path = pass->path();
        summary = ExportSummary{};
        summary.path = path;
        std::vector<std::string>& leftOut = summary.leftOut; // each file not exported, and why
        try {
            LineWriter out(*pass);
            if (!out.isOpen()) {
                ui::msgbox(fileMessage(NotWrittenHeadline, path, writeReason(ErrPathAccess, out)));
                return false;
            }
            // Each file is read into tables of its own: the open document stays as it is.
            const std::unique_ptr<BoringTables> scratch = scratchBoringTables();
            ui::ScriptedUi quiet; // the reader's own words go into the one message below
            // The blocks of several borings, written out in one piece once it is large: the
            // file's writer then takes it as it is, with no copy into a buffer of its own.
            constexpr size_t WriteInPieces = 1u << 18;
            std::string blocks;
            for (const std::string& file : files) {
                clearExchangedData(*scratch); // cleared in full as it was made
                clearBeforeReading(*scratch);
                // The exchange file holds descriptions whole: their wrapped lines are not
                // needed. The parts after the exchanged ones are read to say what the file
                // does not carry; a file damaged there is still exported.
                std::string why;
                for (const BoringParts parts : {BoringParts::Exported, BoringParts::Exchanged}) {
                    LineReader in(file, FileKind::BoringFile);
                    quiet.messages.clear();
                    if (readBoring(in, *scratch, quiet, nullptr, DescriptionWrap::Skip, parts)) {
                        why.clear();
                        break;
                    }
                    if (why.empty()) {
                        why = whyNotReadable(file);
                        if (why.empty())
                            why = quiet.messages.empty() ? std::string("it could not be read")
                                                         : reasonOf(quiet.messages.front(), file);
                    }
                    clearExchangedData(*scratch);
                    clearBeforeReading(*scratch);
                }
                if (!why.empty()) {
                    leftOut.push_back(fileMessage("", file, why));
                    continue;
                }
                // A block without a name would end the reading of the file there.
                if (isBlank(scratch->BoringName))
                    scratch->BoringName = withoutExtension(file);
                appendBoringBlock(blocks, *scratch, checks);
                if (blocks.size() >= WriteInPieces) {
                    out.raw(blocks);
                    blocks.clear();
                }
                ++summary.written;
                if (std::vector<UncarriedItem> items = notCarried(*scratch, checks); !items.empty())
                    summary.uncarried.push_back({withoutFolder(file), std::move(items)});
            }
            if (leftOut.size() == files.size()) {
                const SummaryText none = gis::leftOut("No .BOR file could be read: no export file was created.", leftOut);
                ui::ui().report(none.headline, none.details);
                return false;
            }
            out.raw(blocks);
            if (!out.commit()) {
                // Changed on the disk after the question named it: asked again.
                if (out.changed() && (pass = door.clear(path, true)))
                    continue;
                if (!out.changed())
                    ui::msgbox(fileMessage(NotWrittenHeadline, path, writeReason(ErrPathAccess, out)));
                return false;
            }
        } catch (const CorvalisError& e) {
            ui::msgbox(failureMessage(e, "Begin Export"));
            return false;
        } catch (const std::exception&) {
            ui::msgbox(errorMessage(ErrInvalidCall, "Begin Export"));
            return false;
        }
        break;
    }
    SummaryText done = exportSummary(summary);
    if (!pass->note().empty())
        done.headline += "\n" + pass->note();
    if (done.details.empty())
        ui::msgbox(done.headline);
    else
        ui::ui().report(done.headline, done.details);
    settings().ExportFlags = flagsAfterExport(settings().ExportFlags, checks);
    SaveDevice();
    return true;
}

} // namespace corvalis::gis
