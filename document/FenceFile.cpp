/*
 * Reads and writes the fence-diagram document in the current "v2002" layout, and converts the
 * 5.0/2001 layout while reading it. readFence first empties the fence tables, then rejects the
 * file or reads it in the layout named by its first line. Any CorvalisError raised along the way
 * becomes one message to the user. writeFence always writes the current layout, section by
 * section, and then commits. OpenFenceFile and SaveFenceFile connect these to the open document
 * and its DataFilePath.
 */
#include "document/FenceFile.h"

#include "base/FileMessages.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "base/Ui.h"

#include <algorithm>
#include <limits>

namespace corvalis {

namespace {

// Empties every fence table, so a refused or failed read never leaves rows from the previous
// document behind.
void clearFenceTables(SectionDocuments& d)
{
    for (auto& row : d.FenceBorTable)
        row.fill({});
    d.FenceSections.fill({});
    d.FenceScales.fill({});
    d.CrossTitles.fill({});
    for (auto& row : d.LegendTable)
        row.fill({});
    // The rows are gone, so no count may point at them.
    d.FenceBorCount = 0;
}

// Reads the current layout. Rows beyond the table's 50 are passed over and noted in
// `overflow` for the message after reading.
void readCurrentLayout(LineReader& in, SectionDocuments& d, BoringTables& b, std::string& overflow)
{
    // The file's count may exceed the table. For example, a count of 53 reads rows 1 to 50, then
    // skips 3 × 8 = 24 lines and records the overflow.
    constexpr int Rows = SectionDocuments::FenceBoringCapacity;
    const int16_t count = readCount(in, std::numeric_limits<int16_t>::max());
    if (count > Rows)
        overflow = "it lists " + IntText(count) + " borings, and a fence diagram holds at most " + IntText(Rows) +
                   "; the borings after the " + IntText(Rows) + "th are left out";
    // The count rises only after all eight fields of a row are read, so an error partway through a
    // row leaves it at the last complete row.
    d.FenceBorCount = 0;
    for (int i = 1; i <= count; ++i) {
        if (i > Rows) {
            skipLines(in, 8);
            continue;
        }
        for (int f = 1; f <= 8; ++f)
            d.FenceBorTable[static_cast<size_t>(i)][static_cast<size_t>(f)] =
                f == FenceField::WaterDepth ? readDepth(in) : in.next();
        d.FenceBorCount = static_cast<int16_t>(i);
    }
    // Section header lines are consumed without checking their text.
    in.next();  // [Sections]
    for (int i = 1; i <= 20; ++i)
        d.FenceSections[static_cast<size_t>(i)] = in.next();
    in.next();  // [Scale]
    for (int i = 1; i <= 9; ++i)
        d.FenceScales[static_cast<size_t>(i)] = i == 6 || i == 7 ? readDepth(in) : in.next();  // vertical start, end
    in.next();  // [Report Information]
    for (int i = 1; i <= 10; ++i)
        d.CrossTitles[static_cast<size_t>(i)] = in.next();
    in.next();  // [Legend]
    readLegendAndClient(in, d, b);
}

// The older layout has exactly 15 boring lines of six comma-separated fields each. Fields 7 and 8
// stay empty because the tables were cleared first.
void readOldLayout(LineReader& in, SectionDocuments& d)
{
    d.FenceBorCount = 0;
    for (int i = 1; i <= 15; ++i) {
        const auto fields = splitFields(in.next(), ',', 6);
        checkDepth(in, fields[FenceField::WaterDepth - 1]);
        for (int f = 1; f <= 6; ++f)
            d.FenceBorTable[static_cast<size_t>(i)][static_cast<size_t>(f)] = fields[static_cast<size_t>(f - 1)];
        d.FenceBorCount = static_cast<int16_t>(i);
    }
    in.next();
    for (int i = 1; i <= 20; ++i)
        d.FenceSections[static_cast<size_t>(i)] = in.next();
    in.next();
    for (int i = 1; i <= 9; ++i)
        d.FenceScales[static_cast<size_t>(i)] = i == 6 || i == 7 ? readDepth(in) : in.next();  // vertical start, end
    // Older files hold only the unit, which is wrapped into the axis label, so "ft" becomes
    // "DISTANCE (ft)".
    d.FenceScales[4] = "DISTANCE (" + d.FenceScales[4] + ")";
    d.FenceScales[9] = "ELEVATION (" + d.FenceScales[9] + ")";
    in.next();
    // Title 2 is fixed in this layout; titles 1 and 3 to 7 come from the file.
    d.CrossTitles[1] = in.next();
    d.CrossTitles[2] = "Geologic Fence Diagram";
    for (int i = 3; i <= 7; ++i)
        d.CrossTitles[static_cast<size_t>(i)] = in.next();
    for (int r = 1; r <= 8; ++r)
        setLegendFromOldLine(d, r, in.next());
    // From here every line is optional: readLine fails at end of file, and the titles and legend
    // rows not reached stay empty.
    std::string line;
    if (in.readLine(line))
        d.CrossTitles[8] = line;
    if (in.readLine(line))
        d.CrossTitles[9] = line;
    d.CrossTitles[10] = "LEGEND";
    for (int r = 9; r <= SectionDocuments::LegendRows && in.readLine(line); ++r)
        setLegendFromOldLine(d, r, line);
}

} // namespace

bool readFence(LineReader& in, SectionDocuments& d, BoringTables& b, ui::UserInterface& user, bool* fromOld)
{
    // Clearing comes before the refusal and kind checks, so every false return leaves no old rows
    // in the tables.
    clearFenceTables(d);
    const ReaderKind& kind = readerKind(3);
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
        // Only a first line that begins with "v2002" selects the current layout. Any other line
        // that passed the kind check is read as the older layout.
        if (first.compare(0, 5, "v2002") == 0) {
            std::string overflow;
            readCurrentLayout(in, d, b, overflow);
            noLinesAfter(in, "the last line of the fence diagram");
            // The capacity note is shown only after the whole file has been read, so a failing
            // file produces only the read-failure message.
            if (!overflow.empty())
                user.message(capacityMessage(in.path(), overflow));
        } else {
            // Announced as an older file only once it has been read as one.
            readOldLayout(in, d);
            user.message("This cross section file has version 5.0/2001 format.  When saved, it will be converted to "
                         "2002 format.  If you wish to preserve the old file, save under a new filename.");
            if (fromOld)
                *fromOld = true;
        }
    } catch (const CorvalisError& e) {
        // The tables keep the rows read before the error, and FenceBorCount covers only complete
        // rows.
        user.message(readFailureMessage(e, kind.procedure, in));
        return false;
    }
    return true;
}

bool writeFence(LineWriter& out, const SectionDocuments& d, const BoringTables& b, ui::UserInterface& user)
{
    try {
        // A count beyond the table's capacity stops the write before any line is written.
        if (d.FenceBorCount > SectionDocuments::FenceBoringCapacity)
            raiseError(ErrSubscript);
        if (!out.isOpen())
            raiseError(ErrPathAccess, "cannot create the file");
        out.line(readerKind(3).version);
        // Only rows 1 to FenceBorCount are written, each field with its trailing spaces trimmed.
        out.line(FormN(d.FenceBorCount));
        for (int i = 1; i <= d.FenceBorCount; ++i)
            for (int f = 1; f <= 8; ++f)
                out.line(RTrim(d.FenceBorTable[static_cast<size_t>(i)][static_cast<size_t>(f)]));
        out.line("[Sections]");
        for (int i = 1; i <= 20; ++i)
            out.line(d.FenceSections[static_cast<size_t>(i)]);
        out.line("[Scale]");
        for (int i = 1; i <= 9; ++i)
            out.line(FormT(d.FenceScales[static_cast<size_t>(i)]));
        out.line("[Report Information]");
        for (int i = 1; i <= 10; ++i)
            out.line(d.CrossTitles[static_cast<size_t>(i)]);
        out.line("[Legend]");
        writeLegendAndClientLines(out, d, b, false);
        out.line(FormI(b.ClientStyle));
        // A failed commit is raised so that it is reported the same way as the other write errors.
        if (!out.commit())
            raiseError(ErrPathAccess, "cannot replace the file");
    } catch (const CorvalisError& e) {
        user.message(writeFailure(e.number(), "SaveFenceFile", out));
        return false;
    }
    return true;
}

bool OpenFenceFile(const std::string& path)
{
    LineReader in(path, FileKind::FenceDiagram);
    // readFence sets this only for an older-layout file, and only after reading it.
    bool fromOld = false;
    if (!readApart([&](SectionDocuments& d, BoringTables& b) { return readFence(in, d, b, ui::ui(), &fromOld); }))
        return false;
    // An older file clears DataFilePath, so the next save asks for a new name.
    docstate().DataFilePath = fromOld ? std::string() : path;  // an older file is saved under a new name
    return true;
}

// Rereads the file at the current DataFilePath.
bool OpenFenceFile()
{
    return OpenFenceFile(docstate().DataFilePath);
}

bool SaveFenceFile()
{
    LineWriter out(WritePass::of(Writer::Document, docstate().DataFilePath));
    return writeFence(out, sectiondocs(), bor(), ui::ui());
}

} // namespace corvalis
