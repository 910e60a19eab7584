#include "gis/document/BoringExport.h"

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

#include <algorithm>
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

bool blank(std::string_view text)
{
    return LTrim(text).empty();
}

// Tabs and line breaks inside a value would cut it into fields or lines: blanks.
char flatChar(char c)
{
    return c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
}

// flatChar over n bytes at text: the three are rare, so each is looked for in turn.
void flatten(char* text, size_t n)
{
    if (n < 64) { // a short value: one pass costs less than three searches
        for (size_t i = 0; i < n; ++i)
            text[i] = flatChar(text[i]);
        return;
    }
    for (const char c : {'\t', '\r', '\n'})
        for (char* p = text; (p = static_cast<char*>(std::memchr(p, c, n - static_cast<size_t>(p - text))));)
            *p++ = ' ';
}

std::string flat(std::string_view value)
{
    std::string out(value);
    flatten(out.data(), out.size());
    return out;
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
    const size_t at = line.size();
    // The import reads a "\U+XXXX" only in the form this program writes (an older
    // file's code of a letter Windows-1252 has, "\U+0041", would read back as typed).
    if (value.find('\\') == std::string_view::npos)
        line += value;
    else
        line += canonicalModelText(value);
    flatten(line.data() + at, line.size() - at);
    if (wrap)
        line += '"';
}

std::string guarded(std::string_view value, int place, std::string_view caption = {})
{
    std::string out;
    appendGuarded(out, value, place, caption);
    return out;
}

// A row the reader would take for an empty line (and skip) starts with an empty
// quoted field instead, so it keeps its place. (Cleaned, a line is empty when all
// that stands before its trailing tabs is blanks.)
std::string kept(std::string line)
{
    const size_t lastNotTab = line.find_last_not_of('\t');
    const bool empty = lastNotTab == std::string::npos ||
                       line.find_first_not_of(' ') > lastNotTab;
    return empty ? "\"\"" + line : line;
}

// Fields guarded and joined by tabs, the row kept.
template <typename Iterator>
std::string rowOf(Iterator first, Iterator last, std::string_view caption)
{
    std::string line;
    for (Iterator i = first; i != last; ++i) {
        const int place = (i == first ? First : Inner) | (std::next(i) == last ? Last : Inner);
        if (i != first)
            line += '\t';
        appendGuarded(line, *i, place, caption);
    }
    return kept(std::move(line));
}

std::string row(std::initializer_list<std::string_view> values, std::string_view caption = {})
{
    return rowOf(values.begin(), values.end(), caption);
}

std::string row(const std::vector<std::string>& values, std::string_view caption = {})
{
    return rowOf(values.begin(), values.end(), caption);
}

std::string joined(const std::vector<std::string>& fields)
{
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += fields[i];
    }
    return line;
}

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

void writeClient(LineWriter& out, const BoringTables& b)
{
    if (b.ClientLines[1].empty())
        return;
    out.line("[Client]");
    // The reader closes up empty lines: one with a line after it is written as an
    // empty quoted value so that the lines keep their places.
    int last = 5;
    while (last > 0 && cleanExchangeLine(flat(b.ClientLines[last])).empty())
        --last;
    for (int i = 1; i <= 5; ++i)
        out.line(i > last && b.ClientLines[i].empty() ? std::string() : row({b.ClientLines[i]}));
    out.line("");
}

void writeBoringInfo(LineWriter& out, const BoringTables& b)
{
    auto rowBlank = [&](int r) {
        return blank(b.BoringInfoTable[r][BoringInfoField::Prompt]) && blank(b.BoringInfoTable[r][BoringInfoField::Text]);
    };
    int last = 0;
    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r)
        if (!rowBlank(r))
            last = r;
    if (last == 0)
        return;
    out.line("[General Information]");
    for (int r = 1; r <= last; ++r)
        out.line(rowBlank(r) ? std::string("\"\"") // keeps the rows after it in place
                             : row({b.BoringInfoTable[r][BoringInfoField::Prompt], b.BoringInfoTable[r][BoringInfoField::Text]}));
    out.line("");
}

void writeLayers(LineWriter& out, const BoringTables& b)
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
        out.line(row({layer[LithField::Top], end, layer[LithField::Fill], layer[LithField::FillLabel],
                      layer[LithField::FillColor], layer[LithField::LineType], layer[LithField::ContactType],
                      description(layer[LithField::Description])},
                     "START"));
    }
    out.line("");
}

// The highest definition number 1..count whose name is not blank; 0 when none.
template <typename Table>
int lastNamed(const Table& setup, int count)
{
    int last = 0;
    for (int i = 1; i <= count; ++i)
        if (!blank(setup[i][ParDefField::Name]))
            last = i;
    return last;
}

void writeSamples(LineWriter& out, const BoringTables& b)
{
    if (b.SampleCount <= 0)
        return;
    const int p = lastNamed(b.SampleParSetup, BoringTables::SampleParCount);
    std::vector<std::string> caption{"Start", "End", "Type", "Blows", "Lab#"};
    for (int i = 1; i <= p; ++i)
        caption.push_back(b.SampleParSetup[i][ParDefField::Name]);
    out.line("[Sample Parameters]");
    for (size_t i = 5; i < caption.size(); ++i)
        caption[i] = guarded(caption[i], i + 1 == caption.size() ? Last : Inner);
    out.line(joined(caption));
    const int count = std::min<int>(b.SampleCount, BoringTables::SampleCapacity);
    std::vector<std::string_view> fields;
    for (int r = 1; r <= count; ++r) {
        fields.assign(b.SampleTable[r].begin() + 1, b.SampleTable[r].end());
        for (int i = 1; i <= p; ++i)
            fields.push_back(b.SampleParValues[r][i]);
        out.line(rowOf(fields.cbegin(), fields.cend(), "START"));
    }
    out.line("");
}

void writeGenPars(LineWriter& out, const BoringTables& b)
{
    if (b.GenParCount <= 0)
        return;
    const int g = lastNamed(b.GenParSetup, BoringTables::GenParNumber);
    std::vector<std::string> caption{"Depth"};
    for (int i = 1; i <= g; ++i)
        caption.push_back(b.GenParSetup[i][ParDefField::Name]);
    out.line("[General Parameters]");
    for (size_t i = 1; i < caption.size(); ++i)
        caption[i] = guarded(caption[i], i + 1 == caption.size() ? Last : Inner);
    out.line(joined(caption));
    const int count = std::min<int>(b.GenParCount, BoringTables::GenParCapacity);
    for (int r = 1; r <= count; ++r)
        out.line(row(std::vector<std::string>(b.GenParTable[r].begin() + 1, b.GenParTable[r].begin() + 2 + g), "DEPTH"));
    out.line("");
}

void writeWell(LineWriter& out, const BoringTables& b)
{
    out.line("[Well Diagram]");
    out.line("Start\tEnd\tType\tText");
    for (int r = 1; r <= std::min<int>(b.WellOuterLayerCount, BoringTables::WellLayerCapacity); ++r)
        out.line(row({b.WellOuterLayers[r][1], b.WellOuterLayers[r][2], "outer", b.WellOuterLayers[r][3]}, "START"));
    for (int r = 1; r <= std::min<int>(b.WellInnerLayerCount, BoringTables::WellLayerCapacity); ++r)
        out.line(row({b.WellInnerLayers[r][1], b.WellInnerLayers[r][2], "inner", b.WellInnerLayers[r][3]}, "START"));
    out.line("");

    out.line("[Well Information]");
    for (int n = 1; n <= 4; ++n)
        if (!b.WellInfo[n].empty())
            out.line("Well Name " + std::to_string(n) + '\t' + guarded(b.WellInfo[n], Last));
    if (!b.WellInfo[5].empty())
        out.line("TOC Elevation 5\t" + flat(b.WellInfo[5]));
    for (int n = 1; n <= 3; ++n)
        if (!b.WellInfo[5 + n].empty())
            out.line("Surface Casing " + std::to_string(n) + '\t' + flat(b.WellInfo[5 + n]));
    // A prompt that begins like one of the lines above is quoted (caption below).
    for (int r = 1; r <= std::min<int>(b.WellConItemCount, BoringTables::WellConItemCapacity); ++r) {
        const std::string& prompt = b.WellConItems[r][WellConField::Prompt];
        const std::string upper = UCase(prompt);
        std::string word;
        for (std::string_view w : {"WELL NAME ", "TOC ELEV", "SURFACE CASING ", "NOTES"})
            if (upper.compare(0, w.size(), w) == 0)
                word = w;
        out.line(kept(guarded(prompt, First, word) + '\t' + guarded(b.WellConItems[r][WellConField::Text], Last)));
    }
    out.line("");
}

void writeWater(LineWriter& out, const BoringTables& b)
{
    out.line("[Water Levels]");
    out.line("Water1\tWater2\tOther");
    out.line(joined({flat(b.WellInfo[12]), flat(b.WellInfo[13]), flat(b.WellInfo[14])}));
    out.line("");
}

void writeFormations(LineWriter& out, const BoringTables& b)
{
    out.line("[Formations]");
    out.line("Depth\tText");
    for (int r = 1; r <= std::min<int>(b.FormationCount, BoringTables::FormationCapacity); ++r)
        out.line(row({b.FormationTable[r][FormationField::Depth], b.FormationTable[r][FormationField::Name]}, "DEPTH"));
    out.line("");
}

void writeSieve(LineWriter& out, const BoringTables& b)
{
    out.line("[Sieve Analysis]");
    out.line("Depth\t%Fine\t%Med\t%Coarse");
    for (int r = 1; r <= std::min<int>(b.CuttingsCount, BoringTables::CuttingsCapacity); ++r)
        out.line(row({b.CuttingsTable[r][1], b.CuttingsTable[r][2], b.CuttingsTable[r][3], b.CuttingsTable[r][4]}, "DEPTH"));
    out.line("");
}

// A remark block's text: each paragraph passes the reader's stripquotes by itself.
std::string guardedParagraphs(const std::string& text, bool startsLine)
{
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t pair = text.find(PilcrowPair, start);
        const bool lastPiece = pair == std::string::npos;
        const int place = (start == 0 && startsLine ? First : Inner) | (lastPiece ? Last : Inner);
        out += guarded(text.substr(start, lastPiece ? std::string::npos : pair - start), place);
        if (lastPiece)
            return out;
        out += PilcrowPair;
        start = pair + PilcrowPair.size();
    }
}

// One row per remark block: the marker's depth, a tab and the block's lines joined,
// a paragraph end marked by two pilcrows.
void writeRemarks(LineWriter& out, const BoringTables& b)
{
    if (b.RemarkLineCount <= 0)
        return;
    out.line("[Remarks]");
    out.line("Depth\tText");
    const std::string single(1, Pilcrow);
    std::string prefix;
    std::string text;
    for (int i = 1; i <= std::min<int>(b.RemarkLineCount, BoringTables::RemarkCapacity); ++i) {
        std::string line = b.RemarkLines[i];
        if (!line.empty() && line[0] == '-') {
            if (!text.empty()) {
                removeSuffix(text, PilcrowPair);
                out.line(prefix + guardedParagraphs(text, prefix.empty()));
            }
            removeSuffix(line, single);
            prefix = flat(line.substr(1)) + '\t';
            text.clear();
        } else {
            if (!line.empty() && line.back() == Pilcrow)
                line += Pilcrow;
            text += line;
        }
    }
    if (!text.empty() && !prefix.empty()) {
        removeSuffix(text, PilcrowPair);
        out.line(prefix + guardedParagraphs(text, false));
    }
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
    const std::string path = resolvePath(target); // a bare name lies in the program folder
    ExportSummary summary;
    summary.path = path;
    std::vector<std::string>& leftOut = summary.leftOut; // each file not exported, and why
    try {
        LineWriter out(path);
        if (!out.isOpen()) {
            ui::msgbox(fileMessage(NotWrittenHeadline, path, writeReason(ErrPathAccess, out)));
            return false;
        }
        // Each file is read into tables of its own: the open document stays as it is.
        const std::unique_ptr<BoringTables> scratch = scratchBoringTables();
        for (const std::string& file : files) {
            clearExchangedData(*scratch); // cleared in full as it was made
            clearBeforeReading(*scratch);
            // The exchange file holds descriptions whole: their wrapped lines are not
            // needed. The parts after the exchanged ones are read to say what the file
            // does not carry; a file damaged there is still exported.
            std::string why;
            for (const BoringParts parts : {BoringParts::All, BoringParts::Exchanged}) {
                LineReader in(file);
                ui::ScriptedUi quiet; // the reader's own words go into the one message below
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
            if (blank(scratch->BoringName))
                scratch->BoringName = withoutExtension(file);
            writeBoringBlock(out, *scratch, checks);
            ++summary.written;
            if (std::vector<UncarriedItem> items = notCarried(*scratch, checks); !items.empty())
                summary.uncarried.push_back({withoutFolder(file), std::move(items)});
        }
        if (leftOut.size() == files.size()) {
            const SummaryText none = gis::leftOut("No .BOR file could be read: no export file was created.", leftOut);
            ui::ui().report(none.headline, none.details);
            return false;
        }
        if (!out.commit()) {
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
    const SummaryText done = exportSummary(summary);
    if (done.details.empty())
        ui::msgbox(done.headline);
    else
        ui::ui().report(done.headline, done.details);
    settings().ExportFlags = flagsAfterExport(settings().ExportFlags, checks);
    SaveDevice();
    return true;
}

} // namespace corvalis::gis
