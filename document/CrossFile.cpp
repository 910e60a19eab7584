#include "document/CrossFile.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/WellCasing.h"
#include "document/CompanionFiles.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "base/ScriptedUi.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace corvalis {

namespace {

// Fields of a boring that hold a depth or an elevation.
bool isDepthField(int field)
{
    // These fields are read through readDepth rather than plain next(): WaterDepth, and every
    // field from SurfaceElevation through BoreholeBottom inclusive.
    return field == CrossField::WaterDepth || (field >= CrossField::SurfaceElevation && field <= CrossField::BoreholeBottom);
}

// Notes joined into one sentence.
std::string joinedNotes(const std::vector<std::string>& notes)
{
    // Notes are joined with "; ". For example {"a", "b"} gives "a; b", and an empty list gives "".
    std::string out;
    for (size_t i = 0; i < notes.size(); ++i)
        out += (i == 0 ? "" : "; ") + notes[i];
    return out;
}

// Every read starts from empty section tables and empty client lines. Without this, rows of the
// previously open file would stay behind in rows the new file leaves unwritten.
void clearCrossTables(SectionDocuments& d, BoringTables& b)
{
    for (auto& row : d.CrossBorTable)
        row.fill({});
    d.CrossLayerCounts.fill(0);
    for (auto& row : d.CrossLayerTable)
        row.fill({});
    d.CrossScales.fill({});
    d.CrossTitles.fill({});
    d.CrossOptions.fill({});
    for (auto& row : d.LegendTable)
        row.fill({});
    b.ClientLines.fill({});
    // The rows are gone, so no count may point at them.
    d.CrossBorCount = 0;
}

// Reads the current layout. Borings beyond the table's 50 and layers beyond a boring's
// 100 are passed over, each noted in `overflow` for the one message after reading.
void readCurrentLayout(LineReader& in, SectionDocuments& d, BoringTables& b, std::vector<std::string>& overflow)
{
    constexpr int Borings = SectionDocuments::CrossBoringCapacity;
    constexpr int Layers = SectionDocuments::CrossLayerCapacity;
    // The count is allowed up to the 16-bit maximum instead of the capacity. Borings beyond 50 are
    // then read past and noted, rather than refusing the file.
    const int16_t count = readCount(in, std::numeric_limits<int16_t>::max());
    if (count > Borings)
        overflow.push_back("it lists " + IntText(count) + " borings, and a cross section holds at most " + IntText(Borings) +
                           "; the borings after the " + IntText(Borings) + "th are left out");
    d.CrossBorCount = 0;
    for (int i = 1; i <= count; ++i) {
        if (i > Borings) {
            // A boring past the table has 18 field lines, then a layer count, then that many layer
            // lines. They are skipped so that the scales, titles and options after them are still
            // read from the right lines. A count of -1 skips no layer lines.
            skipLines(in, 18);
            skipLines(in, std::max<int>(readCount(in, std::numeric_limits<int16_t>::max(), -1), 0));
            continue;
        }
        // Rows are indexed from 1, and row 0 stays empty.
        auto& row = d.CrossBorTable[static_cast<size_t>(i)];
        for (int f = 1; f <= 18; ++f)
            row[static_cast<size_t>(f)] = isDepthField(f) ? readDepth(in) : in.next();
        // -1: a boring without lithology rows, no layer entries.
        const int16_t layers = readCount(in, std::numeric_limits<int16_t>::max(), -1);
        // Layers beyond 100 are still read below so the reader stays aligned. Only the message
        // records that they were dropped.
        if (layers > Layers)
            overflow.push_back("boring " + IntText(i) + " lists " + IntText(layers) +
                               " layers, and a cross section holds at most " + IntText(Layers) +
                               " layers for each boring; its layers after the " + IntText(Layers) + "th are left out");
        // A count of -1 is stored as -1 (a boring with no lithology rows). Any other count starts
        // at 0 and rises with each layer kept. For example, 120 listed layers end at 100.
        auto& layerCount = d.CrossLayerCounts[static_cast<size_t>(i)];
        layerCount = std::min<int16_t>(layers, 0);
        for (int k = 1; k <= layers; ++k) {
            if (k > Layers) {
                readDepth(in);
                continue;
            }
            // The layer's bottom depth, ", " and its fill.
            d.CrossLayerTable[static_cast<size_t>(i)][static_cast<size_t>(k)] = readDepth(in);
            layerCount = static_cast<int16_t>(k);
        }
        // The count moves forward only after a boring is complete. If a read error is thrown
        // midway, the count covers only rows that were fully read.
        d.CrossBorCount = static_cast<int16_t>(i);
    }
    // Eight scale lines follow. Scales 5 and 6 are elevations and are read with readDepth.
    for (int i = 1; i <= 8; ++i)
        d.CrossScales[static_cast<size_t>(i)] = i == 5 || i == 6 ? readDepth(in) : in.next();  // 5, 6 elevations
    for (int i = 1; i <= 15; ++i)
        d.CrossTitles[static_cast<size_t>(i)] = in.next();
    for (int i = 1; i <= 10; ++i)
        d.CrossOptions[static_cast<size_t>(i)] = in.next();
    readLegendAndClient(in, d, b);
}

// In the 2001 layout the first line is the boring count. A negative count is refused, and more
// than 50 raises ErrSubscript. Each boring has 6 field lines plus one line that holds three
// fields.
void read2001Borings(LineReader& in, const std::string& firstLine, SectionDocuments& d)
{
    const int16_t count = ValInt(firstLine);
    if (count < 0)
        throw FileValueError(ErrSubscript, "Line 1 of the file holds the number of borings " + IntText(count)
                                               + ", which cannot be below 0.  The file was not read past it.");
    if (count > SectionDocuments::CrossBoringCapacity)
        raiseError(ErrSubscript, "more than 50 borings");
    d.CrossBorCount = 0;
    for (int i = 1; i <= count; ++i) {
        auto& row = d.CrossBorTable[static_cast<size_t>(i)];
        for (int f = 1; f <= 6; ++f)
            row[static_cast<size_t>(f)] = isDepthField(f) ? readDepth(in) : in.next();
        // Second label, azimuth and incline share one line, split at "|".
        const std::string line = in.next();
        // Example: "B2|45|10" gives SecondLabel "B2", Azimuth "45" and Incline "10". "B2|45" has
        // no second bar, so it sets only SecondLabel. "B2" sets SecondLabel only.
        const size_t bar1 = line.find('|');
        row[CrossField::SecondLabel] = line.substr(0, bar1);
        if (bar1 != std::string::npos) {
            const size_t bar2 = line.find('|', bar1 + 1);
            if (bar2 != std::string::npos) {
                row[CrossField::Azimuth] = line.substr(bar1 + 1, bar2 - bar1 - 1);
                row[CrossField::Incline] = line.substr(bar2 + 1);
            }
        }
        d.CrossBorCount = static_cast<int16_t>(i);
    }
}

// False when a boring line does not begin with a distance: no 5.0 cross section.
bool read50Borings(LineReader& in, SectionDocuments& d)
{
    // The count is the last row that names a boring file, so that a boring without a
    // water depth does not hide the borings after it.
    int16_t last = 0;
    // The 5.0 layout always has 15 boring lines, each split into at most 4 comma fields. A first
    // field that is neither blank nor a number means the file is not a 5.0 cross section.
    for (int i = 1; i <= 15; ++i) {
        const auto fields = splitFields(in.next(), ',', 4);
        if (!Trim(fields[0]).empty() && !holdsNumber(fields[0]))
            return false;
        auto& row = d.CrossBorTable[static_cast<size_t>(i)];
        for (int f = 1; f <= 4; ++f)
            row[static_cast<size_t>(f)] = fields[static_cast<size_t>(f - 1)];
        if (!Trim(row[CrossField::BoringFile]).empty())
            last = static_cast<int16_t>(i);
    }
    // If rows 3 and 7 name boring files and row 5 is blank, the count is 7.
    d.CrossBorCount = last;
    return true;
}

// The part that the 2001 and 5.0 layouts share, from the first ignored line on.
void readOldTail(LineReader& in, SectionDocuments& d)
{
    // Skips one line, then reads the eight scales.
    in.next();
    for (int i = 1; i <= 8; ++i)
        d.CrossScales[static_cast<size_t>(i)] = i == 5 || i == 6 ? readDepth(in) : in.next();  // 5, 6 elevations
    // The stored unit becomes the axis label. For example "FEET" becomes "DISTANCE (FEET)".
    d.CrossScales[4] = "DISTANCE (" + d.CrossScales[4] + ")";
    d.CrossScales[8] = "ELEVATION (" + d.CrossScales[8] + ")";

    // After one ignored line come five title lines, stored into titles 1 and 4-7. Titles 2, 3 and
    // 10 are built here instead.
    in.next();
    d.CrossTitles[1] = in.next();
    d.CrossTitles[4] = in.next();
    d.CrossTitles[5] = in.next();
    d.CrossTitles[6] = in.next();
    d.CrossTitles[7] = in.next();
    d.CrossTitles[2] = "GEOLOGIC CROSS SECTION";
    // For example titles 6 "A" and 7 "A'" give "Section A - A'".
    d.CrossTitles[3] = "Section " + d.CrossTitles[6] + " - " + d.CrossTitles[7];
    d.CrossTitles[10] = "LEGEND";

    // Option 1 is followed by legend rows 1-8.
    d.CrossOptions[1] = in.next();
    for (int r = 1; r <= 8; ++r)
        setLegendFromOldLine(d, r, in.next());

    // Optional lines, read while the file lasts.
    std::string line;
    if (in.readLine(line))
        d.CrossOptions[2] = line;
    // A missing or empty option 2 becomes "L".
    if (d.CrossOptions[2].empty())
        d.CrossOptions[2] = "L";
    if (in.readLine(line))
        d.CrossOptions[3] = line;
    // Options 4-7 come from one comma-separated line, and options 8 and 9 from the next. Any lines
    // left fill legend rows from 9 up to LegendRows.
    if (in.readLine(line)) {
        const auto f = splitFields(line, ',', 4);
        for (int i = 0; i < 4; ++i)
            d.CrossOptions[static_cast<size_t>(4 + i)] = f[static_cast<size_t>(i)];
    }
    if (in.readLine(line)) {
        const auto f = splitFields(line, ',', 2);
        d.CrossOptions[8] = f[0];
        d.CrossOptions[9] = f[1];
    }
    for (int r = 9; r <= SectionDocuments::LegendRows && in.readLine(line); ++r)
        setLegendFromOldLine(d, r, line);
}

// The borings an old layout names, read from their boring files where they are found
// (beside the cross section, then in the last folder): the old layouts keep no names,
// elevations or layers of their own. The message naming those that must be browsed
// for, and why ("" when every boring was read).
std::string readOldBorings(const std::string& crossPath, SectionDocuments& d, BoringTables& client)
{
    // The folder is the part up to and including the last '/'. Without a slash it is "", and
    // companionFileBeside then skips it and looks only in the last-used folder.
    const size_t slash = crossPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : crossPath.substr(0, slash + 1);
    std::vector<std::string> browse;
    // One set of scratch tables serves every boring. It is reset at 906 to a freshly cleared copy,
    // so no table of one boring carries into the next.
    const std::unique_ptr<BoringTables> boring = scratchBoringTables();
    for (int i = 1; i <= std::clamp<int>(d.CrossBorCount, 0, SectionDocuments::CrossBoringCapacity); ++i) {
        const std::string& name = d.CrossBorTable[static_cast<size_t>(i)][CrossField::BoringFile];
        if (Trim(name).empty())
            continue;
        // ".bor" is added to a name without a point before it is looked for.
        const std::string path = companionFileBeside(folder, Trim(name).find('.') == std::string::npos ? Trim(name) + ".bor"
                                                                                                      : Trim(name));
        const std::string said = "boring " + IntText(i) + ", " + name + ": ";
        if (!fileexists(path)) {
            browse.push_back(said + "not found (looked for as " + path + ")");
            continue;
        }
        *boring = *scratchBoringTables();
        LineReader in(path, FileKind::BoringFile);
        // Messages from the reader are collected instead of shown. Their last line becomes the
        // reason given in the single combined message.
        ui::ScriptedUi quiet;  // the reader's own words go into the one message
        if (!readBoring(in, *boring, quiet, nullptr, DescriptionWrap::Skip)) {
            // A file-level reason such as no access comes first. The reader's own words are used
            // only when the file itself could be opened.
            std::string why = whyNotReadable(path);
            if (why.empty() && !quiet.messages.empty()) {
                why = quiet.messages.front();
                why = why.substr(why.rfind('\n') == std::string::npos ? 0 : why.rfind('\n') + 1);
            }
            browse.push_back(said + (why.empty() ? std::string("it could not be read") : why));
            continue;
        }
        // The row gets the boring's values, and the section takes its client block only if it has
        // none yet.
        crossRowFromBoring(*boring, d, i);
        takeClientBlock(*boring, client);
    }
    if (browse.empty())
        return {};
    std::string text = "The old cross section keeps no boring names, elevations or layers; they were read from the "
                       "boring files it names, except for these, which are not drawn until they are chosen again with "
                       "\"Browse for Boring File\" in Cross Section Boring Info:";
    for (const std::string& b : browse)
        text += "\n" + b;
    return text;
}

// Plain decimal text of a single-precision value: no leading blank.
std::string plainSingle(float value)
{
    // Comparing with zero turns -0.0f into 0.0f, so a casing top at depth 0 prints "0" instead of
    // "-0". Trim removes the leading blank that StrSingle gives a value that is not negative.
    return Trim(StrSingle(value == 0.0f ? 0.0f : value));
}

} // namespace

// Returns true after a 2002 file or an old layout has been read. Refusals, wrong kinds and thrown
// CorvalisError each become one message and return false. fromOldLayout is set only on the
// old-layout path, so the caller's initial value stands for a 2002 file.
bool readCross(LineReader& in, SectionDocuments& d, BoringTables& b, ui::UserInterface& user, bool* fromOldLayout)
{
    clearCrossTables(d, b);
    const ReaderKind& kind = readerKind(2);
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
        // The current layout is recognized by its first five characters being "v2002".
        if (first.compare(0, 5, "v2002") == 0) {
            std::vector<std::string> overflow;
            readCurrentLayout(in, d, b, overflow);
            noLinesAfter(in, "the last line of the cross section");
            if (!overflow.empty())
                user.message(capacityMessage(in.path(), joinedNotes(overflow)));
            return true;
        }
        // Any other first line begins the 2001 layout, an empty one the 5.0 layout; the
        // file is announced as one only once it has been read as one.
        const bool from2001 = !first.empty();
        if (from2001) {
            read2001Borings(in, first, d);
        } else if (!read50Borings(in, d)) {
            // read50Borings may already have filled rows before it met a line that is not a
            // distance, so the tables are emptied again.
            clearCrossTables(d, b);
            user.message(invalidFileMessage(kind, in.path(), notOfKind(kind)));
            return false;
        }
        readOldTail(in, d);
        // Both old layouts are saved in the current one, never over the old file
        // unasked.
        user.message(std::string("This cross section file has version ") + (from2001 ? "2001" : "5.0") +
                     " format.  When saved, it will be converted to 2002 format.  If you wish to preserve the old "
                     "file, save under a new filename.");
        // Boring files are read only after the conversion message, and their client blocks go into
        // b.
        if (const std::string browse = readOldBorings(in.path(), d, b); !browse.empty())
            user.message(browse);
        if (fromOldLayout)
            *fromOldLayout = true;
    } catch (const CorvalisError& e) {
        user.message(readFailureMessage(e, kind.procedure, in));
        return false;
    }
    return true;
}

// Lines are written in the order readCurrentLayout reads them. First the version and count, then
// per boring 18 fields, a layer count and its layer lines, then 8 scales, 15 titles, 10 options,
// the legend and client lines, and the client style.
bool writeCross(LineWriter& out, const SectionDocuments& d, const BoringTables& b, ui::UserInterface& user)
{
    try {
        // Counts above capacity raise ErrSubscript before any line is written.
        if (d.CrossBorCount > SectionDocuments::CrossBoringCapacity)
            raiseError(ErrSubscript);
        if (!out.isOpen())
            raiseError(ErrPathAccess, "cannot create the file");
        out.line(readerKind(2).version);
        out.line(FormN(d.CrossBorCount));
        for (int i = 1; i <= d.CrossBorCount; ++i) {
            const auto& row = d.CrossBorTable[static_cast<size_t>(i)];
            for (int f = 1; f <= 18; ++f)
                out.line(FormT(row[static_cast<size_t>(f)]));
            const int layers = d.CrossLayerCounts[static_cast<size_t>(i)];
            if (layers > SectionDocuments::CrossLayerCapacity)
                raiseError(ErrSubscript);
            // A layer count of -1 is written as -1 with no layer lines, which the reader takes as
            // a boring without lithology rows.
            out.line(FormN(layers));
            for (int k = 1; k <= layers; ++k)
                out.line(FormT(d.CrossLayerTable[static_cast<size_t>(i)][static_cast<size_t>(k)]));
        }
        for (int i = 1; i <= 8; ++i)
            out.line(FormT(d.CrossScales[static_cast<size_t>(i)]));
        for (int i = 1; i <= 15; ++i)
            out.line(FormT(d.CrossTitles[static_cast<size_t>(i)]));
        for (int i = 1; i <= 10; ++i)
            out.line(FormT(d.CrossOptions[static_cast<size_t>(i)]));
        writeLegendAndClientLines(out, d, b, true);
        out.line(FormI(b.ClientStyle));
        // Until commit succeeds the old file is not replaced. A failed commit is reported like any
        // other write error.
        if (!out.commit())
            raiseError(ErrPathAccess, "cannot replace the file");
    } catch (const CorvalisError& e) {
        user.message(writeFailure(e.number(), "SaveCrossFile", out));
        return false;
    }
    return true;
}

bool OpenCrossFile(const std::string& path)
{
    LineReader in(path, FileKind::CrossSection);
    bool fromOldLayout = false;
    // An old-layout file leaves DataFilePath empty, so the next save asks for a new name and the
    // old file is not overwritten.
    if (!readApart([&](SectionDocuments& d, BoringTables& b) { return readCross(in, d, b, ui::ui(), &fromOldLayout); }))
        return false;
    docstate().DataFilePath = fromOldLayout ? std::string() : path;  // an old file is saved under a new name
    return true;
}

bool OpenCrossFile()
{
    return OpenCrossFile(docstate().DataFilePath);
}

bool SaveCrossFile()
{
    LineWriter out(WritePass::of(Writer::Document, docstate().DataFilePath));
    return writeCross(out, sectiondocs(), bor(), ui::ui());
}

void takeClientBlock(const BoringTables& boring, BoringTables& client)
{
    if (!client.ClientLines[1].empty() || !client.ClientLines[2].empty() || !client.ClientLines[3].empty())
        return;
    client.ClientLines = boring.ClientLines;
    client.ClientLines[0].clear();
    client.ClientStyle = boring.ClientStyle;
}

// Rows outside 1-50 raise ErrSubscript before anything is written.
void crossRowFromBoring(const BoringTables& b, SectionDocuments& d, int row)
{
    if (row < 1 || row > SectionDocuments::CrossBoringCapacity)
        raiseError(ErrSubscript, "cross-section row");
    auto& r = d.CrossBorTable[static_cast<size_t>(row)];
    r[CrossField::BoringName] = b.BoringName;
    r[CrossField::SurfaceElevation] = b.ScaleSettings[8];

    // Each layer's bottom (the top of the layer below) and its fill; the top of the
    // last lithology row is the bottom of the borehole.
    const int n = std::clamp<int>(b.LithLayerCount, 0, BoringTables::LithCapacity);
    r[CrossField::BoreholeBottom] = n >= 1 ? b.LithLayers[static_cast<size_t>(n)][LithField::Top] : std::string();
    d.CrossLayerCounts[static_cast<size_t>(row)] = static_cast<int16_t>(n - 1);
    for (int k = 1; k <= n - 1; ++k)
        d.CrossLayerTable[static_cast<size_t>(row)][static_cast<size_t>(k)] =
            b.LithLayers[static_cast<size_t>(k + 1)][LithField::Top] + ", " +
            b.LithLayers[static_cast<size_t>(k)][LithField::Fill];

    r[CrossField::WellName] = b.WellInfo[1];
    // Stick-up, casing bottom and screens from the inner well layers. Screens of a
    // boring read into this row before must not stay behind.
    for (int f = CrossField::Screen1; f <= CrossField::Screen3; ++f)
        r[static_cast<size_t>(f)].clear();
    // The casing bottom is the largest inner-layer End, seeded by the first layer even if that End
    // is negative. It stays 0 when there are no inner layers.
    float bottom = 0.0f;
    int screens = 0;
    for (int i = 1; i <= std::clamp<int>(b.WellInnerLayerCount, 0, BoringTables::WellLayerCapacity); ++i) {
        const auto& layer = b.WellInnerLayers[static_cast<size_t>(i)];
        const float e = static_cast<float>(Val(layer[WellInnerField::End]));
        if (i == 1 || e > bottom)
            bottom = e;
        if (UCase(layer[WellInnerField::Text]).find("SCREEN") != std::string::npos) {
            // There are at most three screen slots. A fourth or later layer containing "SCREEN"
            // overwrites Screen3 again, so Screen3 holds the last one.
            screens = std::min(screens + 1, 3);
            r[static_cast<size_t>(CrossField::Screen1 + screens - 1)] =
                layer[WellInnerField::Start] + ", " + layer[WellInnerField::End];
        }
    }
    // The section's water depths are typed below the top of the casing, as the log's.
    r[CrossField::StickUp] = plainSingle(-casingTopDepth(b));
    r[CrossField::CasingBottom] = plainSingle(bottom);
    // Only when the boring gives no surface elevation is one derived. For example WellInfo[5]
    // "102.5" minus stick-up "2.5" gives "100".
    if (r[CrossField::SurfaceElevation].empty())
        r[CrossField::SurfaceElevation] = Trim(Str(Val(b.WellInfo[5]) - Val(r[CrossField::StickUp])));
}

bool getcrossborfile(const std::string& path, int row)
{
    // The tables are large, so they are kept on the heap and are fresh for each call.
    const auto scratch = std::make_unique<BoringTables>();
    return getcrossborfile(path, row, *scratch);
}

namespace {

bool readBoringIntoRow(LineReader& in, const std::string& path, int row, BoringTables& b);

} // namespace

bool getcrossborfile(const std::string& path, int row, BoringTables& b)
{
    if (row < 1 || row > SectionDocuments::CrossBoringCapacity)
        raiseError(ErrSubscript, "cross-section row");
    // An open failure throws FileError, and a read failure is raised again through
    // raiseReadFailure. The caller's message then names the file and the reason.
    LineReader in(resolvePath(path), FileKind::BoringFile);
    if (!in.isOpen())
        throw FileError(openErrorNumber(in), in.path(), in.problem());
    try {
        return readBoringIntoRow(in, path, row, b);
    } catch (const CorvalisError& e) {
        raiseReadFailure(e, in);  // the caller's message names the file and why
    }
}

namespace {

bool readBoringIntoRow(LineReader& in, const std::string& path, int row, BoringTables& b)
{
    const std::string first = in.next();
    // Only a 2002 boring file is used. The check looks at the "v2002" prefix, binary content, and
    // the version check against readerKind(1). Anything else gets a message asking that it be
    // opened and saved first, and the function returns false.
    if (first.compare(0, 5, "v2002") != 0 || in.looksBinary() || isOtherKindsVersion(first, readerKind(1).version)) {
        ui::msgbox("Boring File " + path
                   + " is not saved in 2002 Format.  Use 'File < Open' to open and save it before using it in a "
                     "cross section/fence diagram.");
        return false;
    }
    // Only what a section row takes is kept (in b); the rest is read past.
    b.BoringName = in.next();                // 1
    // The map file line, then the boring info table: 30 rows of 2 fields gives 60 lines.
    skipLines(in, 1 + 60);                   // 2, 3
    // Scale elements 0-7 are skipped, element 8 (the surface elevation) is kept, and elements 9
    // and 10 are skipped.
    skipLines(in, 8);                        // 4: elements 0-7
    b.ScaleSettings[8] = readDepth(in);
    skipLines(in, 2);

    b.ReportPartCount = readCount(in, BoringTables::ReportPartCapacity);  // 5
    // Each report part takes 4 lines, then the page layout takes one. Each sample takes 21 lines:
    // 5 sample fields plus 16 parameter values.
    skipLines(in, 4L * std::max<int>(b.ReportPartCount, 0));
    skipLines(in, 1);                                                       // 6
    b.SampleCount = readCount(in, BoringTables::SampleCapacity);           // 7
    skipLines(in, 21L * std::max<int>(b.SampleCount, 0));

    // 8: a lithology table longer than the section tables hold (100 layers, 101 rows)
    // gives its first 100 layers, with a message; the rest of the file is read as ever.
    const int16_t lith = readCount(in, std::numeric_limits<int16_t>::max());
    b.LithLayerCount = 0;
    // Rows 1-101 are kept. For example a count of 130 keeps 101 rows (100 layers), and the message
    // says 129 layers. Each row past capacity is 8 lines.
    for (int i = 1; i <= lith; ++i) {
        if (i > BoringTables::LithCapacity) {
            skipLines(in, 8);
            continue;
        }
        b.LithLayers[static_cast<size_t>(i)][LithField::Top] = readDepth(in);
        // Fill, FillLabel and FillColor are kept. LineType, ContactType, LineOffset and
        // Description are then skipped.
        for (int f = LithField::Fill; f <= 4; ++f)
            b.LithLayers[static_cast<size_t>(i)][static_cast<size_t>(f)] = in.next();
        skipLines(in, 4);
        b.LithLayerCount = static_cast<int16_t>(i);
    }
    if (lith > BoringTables::LithCapacity)
        ui::msgbox(capacityMessage(path, "its lithology table lists " + IntText(lith - 1) +
                                             " layers, and a cross section or fence diagram holds at most " +
                                             IntText(BoringTables::LithCapacity - 1) +
                                             " layers for each boring; the layers below the " +
                                             IntText(BoringTables::LithCapacity - 1) + "th are left out"));

    b.GenParCount = readCount(in, BoringTables::GenParCapacity);           // 9
    // Each general-parameter row takes 21 lines: a depth and 20 values. The set-ups follow: 16
    // sample parameters of 13 fields (208 lines) and 20 general parameters of 12 fields (240
    // lines).
    skipLines(in, 21L * std::max<int>(b.GenParCount, 0));
    skipLines(in, 208 + 240);                                               // 10, 11
    b.WellConItemCount = readCount(in, BoringTables::WellConItemCapacity); // 12
    skipLines(in, 2L * std::max<int>(b.WellConItemCount, 0));
    b.WellConNoteCount = readCount(in, BoringTables::WellConNoteCapacity); // 13
    skipLines(in, std::max<int>(b.WellConNoteCount, 0));

    // The well info lines for elements 1-20 are read: 1 kept, 2-4 skipped, 5 kept as a depth, 6-20
    // skipped.
    b.WellInfo[1] = in.next();                                              // 14
    skipLines(in, 3);
    b.WellInfo[5] = readDepth(in);
    skipLines(in, 15);

    b.WellOuterLayerCount = readCount(in, BoringTables::WellLayerCapacity); // 15
    // Each outer layer takes 6 lines. Each inner layer keeps Start, End and Text, then skips
    // LabelOffset, BoxWidth and Fill.
    skipLines(in, 6L * std::max<int>(b.WellOuterLayerCount, 0));

    b.WellInnerLayerCount = readCount(in, BoringTables::WellLayerCapacity); // 16
    for (int i = 1; i <= b.WellInnerLayerCount; ++i) {
        auto& layer = b.WellInnerLayers[static_cast<size_t>(i)];
        layer[WellInnerField::Start] = readDepth(in);
        layer[WellInnerField::End] = readDepth(in);
        layer[WellInnerField::Text] = in.next();
        skipLines(in, 3);
    }

    b.RemarkLineCount = readCount(in, BoringTables::RemarkCapacity);        // 17
    skipLines(in, std::max<int>(b.RemarkLineCount, 0));
    b.CuttingsCount = readCount(in, BoringTables::CuttingsCapacity);        // 18
    skipLines(in, 4L * std::max<int>(b.CuttingsCount, 0));
    // Cuttings headings 1-6 and cuttings graph headings 1-11 are skipped, so 17 lines.
    skipLines(in, 6 + 11);                                                   // 19, 20
    b.ReservedPairCount = readCount(in, BoringTables::ReservedPairCapacity); // 21
    skipLines(in, 2L * std::max<int>(b.ReservedPairCount, 0));
    b.FormationCount = readCount(in, BoringTables::FormationCapacity);      // 22
    skipLines(in, 2L * std::max<int>(b.FormationCount, 0));
    // The ten general-notes lines come before the client block.
    skipLines(in, 10);                                                       // 23

    // The client block is read only when the section document has none of its own.
    BoringTables& document = bor();
    // When the section document already has client lines, the reader stops before the client
    // block, since nothing after it is used.
    const bool takeClient = document.ClientLines[1].empty() && document.ClientLines[2].empty() &&
                            document.ClientLines[3].empty();
    if (takeClient) {
        for (int i = 1; i <= 5; ++i)
            b.ClientLines[static_cast<size_t>(i)] = in.next();
        b.ClientStyle = ValInt(in.next());
    }
    // The row is filled in the open section document first. Only afterwards is the client block
    // copied into the document, and only when it was read.
    crossRowFromBoring(b, sectiondocs(), row);
    if (takeClient)
        takeClientBlock(b, document);
    return true;
}

} // namespace

} // namespace corvalis
