/*
 * Converts a version 5.0 boring file into the current tables as it reads it. convert reads the
 * sections in the file's fixed order, and each section reader takes its own count line and rows.
 * Rows beyond a table's room are skipped line by line so the sections after them stay aligned, and
 * each overflow is collected as a note that is told once at the end. Headings and labels that 5.0
 * did not store come from the heading file, which is loaded into the file-level HeadingState at
 * the start of each conversion and read through heading().
 */
#include "document/BoringFileV5.h"

#include <cerrno>

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "document/ConvertLayoutFile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace corvalis {

namespace {

// Notes of the rows a file lists beyond a table's room, told once it is read.
using Overflow = std::vector<std::string>;

// Shared by every conversion in the run: when no heading file exists, readHeadingFile leaves the
// headings of the previous conversion in place.
HeadingState headings;

bool startsWith(std::string_view text, std::string_view prefix)
{
    // string_view::substr clamps the count to the text's length, so a text shorter than the prefix
    // compares unequal rather than throwing.
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    // The size check comes first so that text.size() - suffix.size() cannot wrap around.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Splits at the first sep; without one the whole text is `before` and `after` is
// the fallback.
void splitFirst(const std::string& text, char sep, std::string& before, std::string& after,
                const std::string& fallback = {})
{
    // For example, "12,90" with sep ',' gives "12" and "90", and "12" gives "12" and the fallback.
    const size_t at = text.find(sep);
    if (at == std::string::npos) {
        before = text;
        after = fallback;
    } else {
        before = text.substr(0, at);
        after = text.substr(at + 1);
    }
}

// A trailing Pilcrow marks the end of a paragraph in description lines (see readDescriptions).
// Only the last character is dropped.
std::string withoutFinalPilcrow(std::string text)
{
    if (!text.empty() && text.back() == Pilcrow)
        text.pop_back();
    return text;
}

// n is not range-checked: callers use headings 1..61 of the 85 slots.
const std::string& heading(int n)
{
    return headings.HeadingTexts[static_cast<size_t>(n)];
}

void readHeadingFile(ui::UserInterface& user)
{
    const std::string& setting = settings().HeadingFile;
    // An empty HeadingFile setting falls back to us.hdg.
    const std::string path = resolvePath(setting.empty() ? std::string("us.hdg") : setting);
    // Only a file that does not exist, or whose path runs through something that is not a
    // directory, is passed over silently. Any other unreadable file falls through to the message
    // below.
    if (!fileexists(path) && (whyNotReadable(path) == fileReason(ENOENT) || whyNotReadable(path) == fileReason(ENOTDIR)))
        return;  // the headings of the last file read stay
    LineReader in(path, FileKind::Headings);
    // The first line must be exactly "5.0". Headings 1..61 then follow one per line.
    if (in.isOpen() && in.nextOr("") == "5.0") {
        // A short file leaves the missing headings empty.
        for (int i = 1; i <= 61; ++i)
            headings.HeadingTexts[static_cast<size_t>(i)] = in.nextOr("");
        return;
    }
    // The reason says "not a heading file" when the file opened and had content, and otherwise it
    // comes from the reader's state.
    user.message(fileMessage("To convert 5.0 files, the program uses the current heading file "
                             "found under 'Graphics/System Setup.'  This current heading file "
                             "has an invalid format.  All headings will be left blank.",
                             path, in.isOpen() && !in.isEmpty() ? std::string("not a heading file") : readReason(ErrPastEnd, in)));
    // After the message the headings are blanked rather than keeping the previous file's.
    headings.HeadingTexts.fill({});
}

// Reads seven lines into s[1..7] (s[0] is unused) and spreads them over ScaleSettings 0..10. Two
// of the lines hold comma pairs that are split, and the fourth line's unit is given a
// heading-based label.
void readScale(LineReader& in, BoringTables& b)
{
    auto& ss = b.ScaleSettings;
    std::array<std::string, 8> s{};
    // The end depth and the two elevations (s1, s5, s6) are depths.
    for (int i = 1; i <= 7; ++i)
        s[static_cast<size_t>(i)] = i == 1 || i == 5 || i == 6 ? readDepth(in) : in.next();
    ss[0] = "0";
    ss[1] = s[1];
    // When there is no comma, ss[3] defaults to "0" while ss[5] below is left empty.
    splitFirst(s[2], ',', ss[2], ss[3], "0");
    splitFirst(s[3], ',', ss[4], ss[5]);

    std::string label = "Depth in ";
    if (!heading(3).empty()) {
        // For example, a heading 3 of "Depth, in" gives "Depth in ", which is the same as the
        // default label.
        label = heading(3) + " ";
        const size_t comma = label.find(',');
        if (comma != std::string::npos)
            label = label.substr(0, comma) + " " + LTrim(label.substr(comma + 1));
    }
    ss[7] = "0";
    const size_t comma = s[4].find(',');
    if (comma == std::string::npos) {
        ss[6] = label + s[4];
    } else {
        ss[6] = label + s[4].substr(0, comma);
        // For example, s4 "feet,90" gives ss[6] "Depth in feet" and ss[7] "1". Any other value
        // after the comma leaves ss[7] at "0".
        if (Val(s[4].substr(comma + 1)) == 90)
            ss[7] = "1";
    }
    ss[8] = s[5];
    // With no second elevation, ss[9] takes the first one with Int applied to its value.
    ss[9] = s[6].empty() ? Str(Int(Val(s[5]))) : s[6];
    ss[10] = s[7];
}

void convertReportPart(std::array<std::string, 5>& part)
{
    std::string& keyword = part[ReportPartField::Keyword];
    const std::string k = UCase(keyword);
    auto set = [&](const std::string& h1, const std::string& h2) {
        part[ReportPartField::Heading1] = h1;
        part[ReportPartField::Heading2] = h2;
    };
    if (k == "BLOW COUNT") {
        part[ReportPartField::Width] = ".2";
        set(heading(7), "-");
    } else if (startsWith(k, "BLOW COUNT GRAPH")) {
        set(heading(7), heading(8));
    } else if (k == "CUTTINGS" || k == "CUTTINGS GRAPH") {
        set("SIEVE ANALYSIS...", "(see cuttings)");
    } else if (startsWith(k, "DES")) {
        set(heading(12), "(see column legend)");
    } else if (startsWith(k, "DEP")) {
        set("(see scale)", "-");
    } else if (startsWith(k, "ELEV")) {
        set(heading(4), heading(5));
    } else if (startsWith(k, "FORM")) {
        set(heading(26), "-");
    } else if (k == "GRAPHIC") {
        set(heading(10), "-");
    } else if (startsWith(k, "LAB")) {
        // Only BLOW COUNT and LAB parts get a new width. Every other part keeps the width read
        // from the file.
        part[ReportPartField::Width] = ".6";
        set(heading(9), "(not rotated)");
    } else if (startsWith(k, "REM")) {
        set(heading(17), "-");
    } else if (startsWith(k, "SAM")) {
        set(heading(6), "-");
    } else if (startsWith(k, "USCS")) {
        set(heading(11), "-");
    } else if (startsWith(k, "WAT")) {
        set(heading(28), "-");
    } else if (startsWith(k, "WELL CON")) {
        set(heading(14), heading(15));
    } else if (startsWith(k, "WELL")) {
        set("(see well diagram)", "-");
    } else if (startsWith(k, "P")) {
        set("(see soil samp. pars.)", "-");
        // For example, "P3G" becomes "PG3". The test uses the original case, so a lower-case "p3g"
        // keeps its spelling.
        if (keyword.size() == 3 && keyword[0] == 'P' && keyword[2] == 'G' && keyword[1] >= '1' && keyword[1] <= '4')
            keyword = std::string("PG") + keyword[1];
    } else if (startsWith(k, "GP") || startsWith(k, "MPG")) {
        set("(see general pars.)", "-");
    }
}

// Layers beyond the table's rows (less the bottom row the conversion adds) are
// passed over and noted.
void readLithology(LineReader& in, BoringTables& b, Overflow& overflow)
{
    // The count is capped one below LithCapacity so there is room for the extra bottom row added
    // at the end. Each layer takes four lines, which is what the skip counts.
    const int16_t listed = readCount(in, INT16_MAX);
    const int16_t n = std::min<int16_t>(listed, BoringTables::LithCapacity - 1);
    b.LithLayerCount = 0;
    for (int k = 1; k <= listed; ++k) {
        if (k > n) {
            overflow.push_back(boringOverflowNote(listed, n, "lithology layers"));
            skipLines(in, 4L * (listed - n));
            break;
        }
        auto& row = b.LithLayers[static_cast<size_t>(k)];
        row[LithField::Top] = readDepth(in);
        const std::string fill = in.next();
        const size_t comma = fill.find(',');
        // For example, "F3,Sand" gives fill "F3" and label "Sand". A fill without a comma becomes
        // its own label unless it starts with F.
        if (comma != std::string::npos) {
            row[LithField::Fill] = fill.substr(0, comma);
            row[LithField::FillLabel] = fill.substr(comma + 1);
        } else {
            row[LithField::Fill] = fill;
            if (!startsWith(fill, "F"))
                row[LithField::FillLabel] = fill;
        }
        std::string line = in.next();
        if (!line.empty() && (line[0] == 'D' || line[0] == 'd'))
            line = "dashed";
        row[LithField::LineType] = line;
        std::string color = in.next();
        if (!color.empty() && color[0] == ',')
            color.erase(0, 1);
        row[LithField::FillColor] = color;
        // The count is raised only after a whole row is read, so a read error leaves it at the
        // complete rows.
        b.LithLayerCount = static_cast<int16_t>(k);
    }
    // A file with no layers gets no bottom row, so the count stays 0.
    if (n <= 0)
        return;
    // Bottom depths become top depths: each row keeps its fill, the last marks the bottom.
    for (int h = n + 1; h >= 2; --h) {
        // 5.0 stores each layer's bottom. Depths and line types shift down one row, so rows read
        // as (5,F1),(12,F2) become (0,F1),(5,F2),(12,row 3's fill), and the count becomes 3.
        b.LithLayers[static_cast<size_t>(h)][LithField::Top] = b.LithLayers[static_cast<size_t>(h - 1)][LithField::Top];
        b.LithLayers[static_cast<size_t>(h)][LithField::LineType] =
            b.LithLayers[static_cast<size_t>(h - 1)][LithField::LineType];
    }
    b.LithLayers[1][LithField::Top] = "0";
    b.LithLayers[1][LithField::LineType].clear();
    b.LithLayerCount = static_cast<int16_t>(n + 1);
}

// Descriptions of layers beyond the table's, and lines beyond a layer's, are passed
// over and noted.
void readDescriptions(LineReader& in, BoringTables& b, Overflow& overflow)
{
    // The raw lines go into the shared text buffer first, 1-based with an empty slot 0, and are
    // then split over the layers.
    SharedTextLines& shared = sharedText();
    const int16_t count = readCount(in, INT16_MAX);
    shared.TextLines.assign(1, std::string{});
    shared.TextLineCount = 0;
    for (int k = 1; k <= count; ++k) {
        std::string line = in.next();
        if (startsWith(line, "<<")) {
            // Bold markup is rewritten: "<<SAND>>" followed by Pilcrow becomes ".b.SAND" followed
            // by Pilcrow, so the closing marks are dropped and the Pilcrow is kept.
            line = ".b." + line.substr(2);
            if (endsWith(line, std::string(">>") + Pilcrow))
                line = line.substr(0, line.size() - 3) + Pilcrow;
        }
        shared.TextLines.push_back(std::move(line));
        shared.TextLineCount = static_cast<int16_t>(k);
    }

    // Distribute the lines over the layers: "@" or ".L=" starts the next layer.
    const int lines = shared.TextLineCount;
    int layer = 0;
    bool droppedLayers = false;
    int notedLayer = -1;
    std::string built;
    // The extra pass with last set flushes the final layer's text. Lines before the first marker
    // belong to layer 0 and are dropped.
    for (int k = 1; k <= lines + 1; ++k) {
        const bool last = k == lines + 1;
        const std::string line = last ? std::string() : shared.TextLines[static_cast<size_t>(k)];
        const std::string upper = UCase(line);
        if (last || startsWith(line, "@") || startsWith(upper, ".L=")) {
            // Each marker stores the finished text of the layer it closes, then starts the next.
            // The first marker starts layer 1, which is lithology row 1 after the shift above.
            if (layer > 0 && layer <= BoringTables::LithCapacity)
                b.LithLayers[static_cast<size_t>(layer)][LithField::Description] = built;
            ++layer;
            built.clear();
            if (!last && startsWith(upper, ".L=")) {
                const size_t u = upper.find('U');
                if (u != std::string::npos && layer <= BoringTables::LithCapacity) {
                    // For example, ".L=U2" stores "U2" as the new layer's LineOffset, and a ".L="
                    // line without a U stores nothing.
                    b.LithLayers[static_cast<size_t>(layer)][LithField::LineOffset] =
                        withoutFinalPilcrow(upper.substr(u));
                }
            }
            continue;
        }
        if (startsWith(upper, ".LT="))
            continue;
        std::string t = line;
        // ".D=" lines keep their text behind a leading "-". ".LT=" lines above are dropped.
        if (startsWith(upper, ".D="))
            t = "-" + line.substr(3);
        if (layer > BoringTables::LithCapacity) {
            // The layer overflow is noted once. notedLayer below notes each too-long layer once.
            if (!droppedLayers)
                overflow.push_back("it describes more than " + IntText(BoringTables::LithCapacity) +
                                   " layers, and a boring holds at most that many: the descriptions after layer " +
                                   IntText(BoringTables::LithCapacity) + " were not read");
            droppedLayers = true;
            continue;
        }
        auto& lineCount = b.DescLineCounts[static_cast<size_t>(layer)];
        // DescLineCounts is only raised here, so it relies on the caller's cleared tables.
        if (lineCount >= BoringTables::DescLineMax) {
            if (notedLayer != layer)
                overflow.push_back("the description of layer " + IntText(layer) + " has more than " +
                                   IntText(BoringTables::DescLineMax) + " lines, and a layer holds at most that "
                                   "many: its lines after line " + IntText(BoringTables::DescLineMax) +
                                   " were not read");
            notedLayer = layer;
            continue;
        }
        ++lineCount;
        b.DescLines[static_cast<size_t>(layer)][static_cast<size_t>(lineCount)] = withoutFinalPilcrow(t);
        // A line ending in Pilcrow ends a paragraph and is joined to the next with CrLf, while
        // other lines run straight into the next one.
        if (!t.empty() && t.back() == Pilcrow)
            built += withoutFinalPilcrow(t) + std::string(CrLf);
        else
            built += t;
    }
}

// count line, then `fields` lines per row into fields 1..fields of table; fields
// 1..depthFields hold depths.
template <typename Table>
void readCountedTable(LineReader& in, int capacity, int16_t& count, Table& table, int fields, Overflow& overflow,
                      const char* what, int depthFields = 0)
{
    // The count line is followed by fields lines per row, filling fields 1..fields, with field 0
    // untouched. count rises only after a whole row, so a read error never leaves a half-read row
    // counted. On overflow the remaining rows' lines are skipped so the next section starts on its
    // own count line.
    const int16_t n = readCount(in, INT16_MAX);
    count = 0;
    for (int i = 1; i <= n; ++i) {
        if (i > capacity) {
            overflow.push_back(boringOverflowNote(n, capacity, what));
            skipLines(in, static_cast<long>(n - capacity) * fields);
            return;
        }
        for (int f = 1; f <= fields; ++f)
            table[static_cast<size_t>(i)][static_cast<size_t>(f)] = f <= depthFields ? readDepth(in) : in.next();
        count = static_cast<int16_t>(i);
    }
}

template <typename List>
void readCountedLines(LineReader& in, int capacity, int16_t& count, List& list, Overflow& overflow, const char* what)
{
    // The same as readCountedTable with one line per item.
    const int16_t n = readCount(in, INT16_MAX);
    count = 0;
    for (int i = 1; i <= n; ++i) {
        if (i > capacity) {
            overflow.push_back(boringOverflowNote(n, capacity, what));
            skipLines(in, n - capacity);
            return;
        }
        list[static_cast<size_t>(i)] = in.next();
        count = static_cast<int16_t>(i);
    }
}

void readParameterDefinitions(LineReader& in, BoringTables& b)
{
    // 5.0 stores only these fields of each definition, in this order, with no count line. The
    // other fields keep what the tables held.
    static constexpr int sampleFields[] = {1, 2, 3, 5, 6, 7, 11, 12, 13};
    static constexpr int genFields[] = {1, 2, 3, 5, 6, 7, 11, 12};
    for (int r = 1; r <= BoringTables::SampleParCount; ++r)
        for (int f : sampleFields)
            b.SampleParSetup[static_cast<size_t>(r)][static_cast<size_t>(f)] = in.next();
    for (int r = 1; r <= BoringTables::GenParNumber; ++r)
        for (int f : genFields)
            b.GenParSetup[static_cast<size_t>(r)][static_cast<size_t>(f)] = in.next();
    for (int r = 1; r <= BoringTables::SampleParCount; ++r) {
        auto& def = b.SampleParSetup[static_cast<size_t>(r)];
        std::string& name = def[ParDefField::Name];
        // A name ending in "/L", in any case, turns on Lines and loses the suffix, so "Moisture/L"
        // becomes "Moisture" with Lines "Y".
        if (endsWith(UCase(name), "/L")) {
            def[ParDefField::Lines] = "Y";
            name.resize(name.size() - 2);
        }
        // A first heading longer than seven characters, as modelCharCount counts them, is marked
        // to be rotated.
        if (modelCharCount(def[ParDefField::Heading1]) > 7)
            def[ParDefField::RotateHeading] = "Y";
    }
    for (int r = 1; r <= BoringTables::GenParNumber; ++r) {
        auto& def = b.GenParSetup[static_cast<size_t>(r)];
        if (modelCharCount(def[ParDefField::Heading1]) > 7)
            def[ParDefField::RotateHeading] = "Y";
    }
}

void readWell(LineReader& in, BoringTables& b, Overflow& overflow)
{
    auto& w = b.WellInfo;
    // The file order differs from the index order. After w[5] one line is read and discarded, and
    // w[11] is read after w[12] and w[13].
    for (int i = 1; i <= 4; ++i)
        w[static_cast<size_t>(i)] = in.next();
    w[5] = readDepth(in);
    in.next();
    for (int i = 6; i <= 8; ++i)
        w[static_cast<size_t>(i)] = readDepth(in);
    splitFirst(in.next(), ',', w[9], w[10]);
    w[12] = readDepth(in);
    w[13] = readDepth(in);
    w[11] = in.next();
    w[14] = readDepth(in);

    const int16_t outer = readCount(in, INT16_MAX);
    b.WellOuterLayerCount = 0;
    // Each outer layer takes five lines: depths up to WellOuterField::End, text fields after them,
    // then a fill,colour pair split into its two fields.
    for (int i = 1; i <= outer; ++i) {
        if (i > BoringTables::WellLayerCapacity) {
            overflow.push_back(boringOverflowNote(outer, BoringTables::WellLayerCapacity, "outer well layers"));
            skipLines(in, 5L * (outer - BoringTables::WellLayerCapacity));
            break;
        }
        auto& row = b.WellOuterLayers[static_cast<size_t>(i)];
        for (int f = 1; f <= 4; ++f)
            row[static_cast<size_t>(f)] = f <= WellOuterField::End ? readDepth(in) : in.next();
        splitFirst(in.next(), ',', row[WellOuterField::Fill], row[WellOuterField::Color]);
        b.WellOuterLayerCount = static_cast<int16_t>(i);
    }
    readCountedTable(in, BoringTables::WellLayerCapacity, b.WellInnerLayerCount, b.WellInnerLayers, 5, overflow,
                     "inner well layers", WellInnerField::End);
}

// Converts the rest of a 5.0 file whose version line was read.
void convert(LineReader& in, const std::string& version, BoringTables& b, ui::UserInterface& user)
{
    // Sections must be read in exactly this order, since nothing in the file marks where one ends.
    // The heading file is read first because the scale, report parts, cuttings headings, labels
    // and legends below all use it.
    Overflow overflow;
    readHeadingFile(user);
    const double versionNumber = Val(version.size() > 4 ? std::string_view(version).substr(4) : std::string_view{});
    b.BoringName = in.next();
    b.MapFile = in.next();
    for (int r = 1; r <= BoringTables::BoringInfoRows; ++r)
        for (int f = 1; f <= 2; ++f)
            b.BoringInfoTable[static_cast<size_t>(r)][static_cast<size_t>(f)] = in.next();

    readScale(in, b);

    const int16_t parts = readCount(in, INT16_MAX);
    b.ReportPartCount = 0;
    for (int i = 1; i <= parts; ++i) {
        if (i > BoringTables::ReportPartCapacity) {
            overflow.push_back(boringOverflowNote(parts, BoringTables::ReportPartCapacity, "report parts"));
            // Each report part takes two lines: its keyword and its width.
            skipLines(in, 2L * (parts - BoringTables::ReportPartCapacity));
            break;
        }
        auto& row = b.ReportParts[static_cast<size_t>(i)];
        row[ReportPartField::Keyword] = in.next();
        row[ReportPartField::Width] = in.next();
        convertReportPart(row);
        b.ReportPartCount = static_cast<int16_t>(i);
    }

    b.PageLayout = in.next();
    // convertlayoutfile may rewrite PageLayout, so PageSizeCode is taken afterwards as the text
    // before the first comma, or all of it when there is no comma.
    convertlayoutfile(b, user);
    b.PageSizeCode = b.PageLayout.substr(0, b.PageLayout.find(','));

    const int16_t samples = readCount(in, INT16_MAX);
    b.SampleCount = 0;
    for (int i = 1; i <= samples; ++i) {
        if (i > BoringTables::SampleCapacity) {
            overflow.push_back(boringOverflowNote(samples, BoringTables::SampleCapacity, "samples"));
            // Each sample takes five fields followed by SampleParCount parameter values.
            skipLines(in, (5L + BoringTables::SampleParCount) * (samples - BoringTables::SampleCapacity));
            break;
        }
        for (int f = 1; f <= 5; ++f)
            b.SampleTable[static_cast<size_t>(i)][static_cast<size_t>(f)] =
                f <= SampleField::Bottom ? readDepth(in) : in.next();
        for (int f = 1; f <= BoringTables::SampleParCount; ++f)
            b.SampleParValues[static_cast<size_t>(i)][static_cast<size_t>(f)] = in.next();
        b.SampleCount = static_cast<int16_t>(i);
    }

    // Lithology comes before descriptions in the file, and description layer k lands in converted
    // row k.
    readLithology(in, b, overflow);
    readDescriptions(in, b, overflow);

    // A version line of exactly "5.0" has 9 fields per general parameter row, and any other has
    // 21. Field 1 is a depth.
    readCountedTable(in, BoringTables::GenParCapacity, b.GenParCount, b.GenParTable, version == "5.0" ? 9 : 21,
                     overflow, "rows of general parameter data", 1);
    readParameterDefinitions(in, b);

    readCountedTable(in, BoringTables::WellConItemCapacity, b.WellConItemCount, b.WellConItems, 2, overflow,
                     "well construction items");
    readCountedLines(in, BoringTables::WellConNoteCapacity, b.WellConNoteCount, b.WellConNotes, overflow,
                     "lines of well construction notes");
    readWell(in, b, overflow);
    readCountedLines(in, BoringTables::RemarkCapacity, b.RemarkLineCount, b.RemarkLines, overflow, "lines of remarks");
    readCountedTable(in, BoringTables::CuttingsCapacity, b.CuttingsCount, b.CuttingsTable, 4, overflow,
                     "rows of cuttings", 1);
    readCountedTable(in, BoringTables::ReservedPairCapacity, b.ReservedPairCount, b.ReservedPairs, 2, overflow,
                     "reserved pairs");
    readCountedTable(in, BoringTables::FormationCapacity, b.FormationCount, b.FormationTable, 2, overflow,
                     "formations", 1);
    // Ten general notes always follow, with no count line.
    for (int i = 1; i <= 10; ++i)
        b.GenNotes[static_cast<size_t>(i)] = in.next();

    for (int i = 1; i <= 6; ++i) {
        // Cuttings headings come from headings 20..25. The graph headings copy them and add fixed
        // names in slots 7..11.
        b.CuttingsHeadings[static_cast<size_t>(i)] = heading(19 + i);
        b.CuttingsGraphHeadings[static_cast<size_t>(i)] = heading(19 + i);
    }
    b.CuttingsGraphHeadings[7] = "cutt_fine";
    b.CuttingsGraphHeadings[8] = "cutt_med";
    b.CuttingsGraphHeadings[9] = "cutt_coarse";
    b.CuttingsGraphHeadings[10] = "1";
    b.CuttingsGraphHeadings[11].clear();

    if (versionNumber >= 12) {
        for (int i = 1; i <= 5; ++i)
            b.ClientLines[static_cast<size_t>(i)] = in.next();
        b.ClientStyle = ValInt(in.next());
    }
    std::string line;
    // The label line is optional. At the end of the file, readLine fails and GenLabels[1] keeps
    // what the tables held.
    if (in.readLine(line))
        b.GenLabels[1] = line;

    b.GenLabels[2] = "Check Print";
    b.GenLabels[3] = heading(1).empty() ? std::string("LOG OF BORING") : heading(1);
    if (heading(2).empty()) {
        b.GenLabels[4] = "Page";
        b.GenLabels[5] = "of";
    } else {
        // For example, a heading 2 of "Page, of" gives "Page" and "of".
        splitFirst(heading(2), ',', b.GenLabels[4], b.GenLabels[5]);
        b.GenLabels[5] = LTrim(b.GenLabels[5]);
    }
    b.GenLabels[6] = "1";
    static constexpr const char* wellLabels[] = {"Well", "Elev.", "Surface", "Casing", "Cover"};
    for (int i = 1; i <= 5; ++i)
        b.WellLabels[static_cast<size_t>(i)] = wellLabels[i - 1];

    b.SampleBoxLegend[1] = heading(40);
    // Headings 41..44 are each split at a comma into legend slots 2..5 and 6..9.
    for (int j = 1; j <= 4; ++j)
        splitFirst(heading(40 + j), ',', b.SampleBoxLegend[static_cast<size_t>(j + 1)],
                   b.SampleBoxLegend[static_cast<size_t>(j + 5)]);
    b.SampleBoxLegend[10] = heading(45);
    b.WaterLevelLegend[1] = heading(46);
    // Heading 47 is split at '|' into water-level legend slots 2 and 4.
    splitFirst(heading(47), '|', b.WaterLevelLegend[2], b.WaterLevelLegend[4]);
    b.WaterLevelLegend[3] = heading(48);
    b.WaterLevelLegend[5] = heading(49);
    for (int i = 1; i <= 6; ++i) {
        // Headings 50..55 and 56..61 fill the two text legends.
        b.TextLegends[1][static_cast<size_t>(i)] = heading(49 + i);
        b.TextLegends[2][static_cast<size_t>(i)] = heading(55 + i);
    }
    // The overflow is told only after a conversion that reached the end. A read error thrown
    // earlier skips it.
    tellBoringOverflow(user, in.path(), overflow);
}

} // namespace

HeadingState& headingstate() { return headings; }
void resetHeadingState() { headings = HeadingState{}; }

// Any CorvalisError thrown while converting is caught here and reported to the given user. The
// tables keep what was converted before the error.
bool readBoringV5(LineReader& in, const std::string& version, BoringTables& tables, ui::UserInterface& user)
{
    try {
        convert(in, version, tables, user);
    } catch (const CorvalisError& e) {
        user.message(readFailureMessage(e, "OpenKR5", in));
        return false;
    }
    return true;
}

// FileChanged is set before reading, so it stays set even when the open or the conversion fails.
bool OpenKR5(const std::string& path)
{
    docstate().FileChanged = 1;
    LineReader in(resolvePath(path), FileKind::BoringFile);
    try {
        // A file that did not open raises its error number, so it is reported through the same
        // catch as read errors.
        if (!in.isOpen())
            raiseError(openErrorNumber(in), path);
        const std::string version = in.next();
        // The conversion writes straight into the open document, and its heading-file and overflow
        // messages go to the program's own user interface.
        convert(in, version, bor(), ui::ui());
    } catch (const CorvalisError& e) {
        ui::msgbox(readFailureMessage(e, "OpenKR5", in));
        return false;
    }
    return true;
}

void OpenKR5()
{
    // The result of the conversion is dropped, so a caller cannot tell a failed conversion from a
    // successful one.
    OpenKR5(docstate().DataFilePath);
}

} // namespace corvalis
