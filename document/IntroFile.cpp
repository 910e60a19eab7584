/*
 * Reads and writes the introduction page as a fixed sequence of lines: a version line, the layout
 * number, the title, the map file and map title, a counted list of well-construction prompt/text
 * pairs, a counted list of notes, and the legend title, followed by the legend and client lines.
 * readIntro fills the tables it is given, and OpenIntroFile passes it the tables through
 * readApart. SaveIntroFile writes the open document back to DataFilePath.
 */
#include "document/IntroFile.h"

#include "base/FileMessages.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "base/Ui.h"

#include <algorithm>

namespace corvalis {

namespace {

// Form S: one leading blank in place of a plus sign, no trailing blank.
std::string formS(int value)
{
    // The leading blank and the absence of a trailing blank come from Str itself; formS only names
    // that form.
    return Str(value);
}
} // namespace

bool readIntro(LineReader& in, const std::string& name, SectionDocuments& d, BoringTables& b,
               ui::UserInterface& user)
{
    // These tables are cleared before any check, so they are left blank even when the file is
    // refused or fails to read.
    b.ClientLines.fill({});
    for (auto& row : d.LegendTable)
        row.fill({});
    b.WellConNotes.fill({});
    for (auto& row : b.WellConItems)
        row.fill({});
    // The rows are gone, so no count may point at them.
    b.WellConItemCount = 0;
    b.WellConNoteCount = 0;
    // Kind 5 supplies the procedure name used in read-failure messages, and writeIntro writes this
    // same kind's version as its first line, so reader and writer agree.
    const ReaderKind& kind = readerKind(5);
    try {
        if (const std::string refused = refusalBeforeReading(in, kind); !refused.empty()) {
            user.message(refused);
            return false;
        }
        if (const std::string why = notOfKind(kind, in.next(), in.looksBinary()); !why.empty()) {
            user.message(invalidFileMessage(kind, name, why));
            return false;
        }
        d.IntroLayout = ValInt(in.next());
        d.IntroTitle = in.next();
        d.IntroMapFile = in.next();
        d.IntroMapTitle = in.next();

        // The rows are 1-based and index 0 is unused. The count rises after each stored row, so an
        // error part-way leaves it equal to the rows actually read: a count of 3 with the file
        // ending after row 2 leaves 2.
        const int16_t items = readCount(in, BoringTables::WellConItemCapacity);
        b.WellConItemCount = 0;
        for (int i = 1; i <= items; ++i) {
            b.WellConItems[static_cast<size_t>(i)][1] = in.next();
            b.WellConItems[static_cast<size_t>(i)][2] = in.next();
            b.WellConItemCount = static_cast<int16_t>(i);
        }
        const int16_t notes = readCount(in, BoringTables::WellConNoteCapacity);
        b.WellConNoteCount = 0;
        for (int i = 1; i <= notes; ++i) {
            b.WellConNotes[static_cast<size_t>(i)] = in.next();
            b.WellConNoteCount = static_cast<int16_t>(i);
        }

        d.IntroLegendTitle = in.next();
        readLegendAndClient(in, d, b);
        noLinesAfter(in, "the last line of the introduction page");
    } catch (const CorvalisError& e) {
        user.message(readFailureMessage(e, kind.procedure, in));
        return false;
    }
    return true;
}

bool writeIntro(LineWriter& out, const SectionDocuments& d, const BoringTables& b, ui::UserInterface& user)
{
    try {
        // Over-capacity counts are rejected before any line is written.
        if (b.WellConItemCount > BoringTables::WellConItemCapacity
            || b.WellConNoteCount > BoringTables::WellConNoteCapacity)
            raiseError(ErrSubscript);
        if (!out.isOpen())
            raiseError(ErrPathAccess, "cannot create the file");
        // This line order must match the order in which readIntro reads.
        out.line(readerKind(5).version);
        out.line(formS(d.IntroLayout));
        out.line(FormT(d.IntroTitle));
        out.line(FormT(d.IntroMapFile));
        out.line(FormT(d.IntroMapTitle));
        out.line(formS(b.WellConItemCount));
        for (int i = 1; i <= b.WellConItemCount; ++i) {
            out.line(FormT(b.WellConItems[static_cast<size_t>(i)][1]));
            out.line(FormT(b.WellConItems[static_cast<size_t>(i)][2]));
        }
        out.line(formS(b.WellConNoteCount));
        for (int i = 1; i <= b.WellConNoteCount; ++i)
            out.line(FormT(b.WellConNotes[static_cast<size_t>(i)]));
        out.line(d.IntroLegendTitle);
        writeLegendAndClientLines(out, d, b, true);
        out.line(formS(b.ClientStyle));
        // Nothing counts as saved until commit succeeds, and a failed commit is reported like any
        // other write error.
        if (!out.commit())
            raiseError(ErrPathAccess, "cannot replace the file");
    } catch (const CorvalisError& e) {
        user.message(writeFailure(e.number(), "SaveIntroFile", out));
        return false;
    }
    return true;
}

bool OpenIntroFile(const std::string& path)
{
    LineReader in(path, FileKind::IntroPage);
    if (!readApart([&](SectionDocuments& d, BoringTables& b) { return readIntro(in, path, d, b, ui::ui()); }))
        return false;
    // The path is recorded only after a successful read, so a failed open keeps the previous
    // DataFilePath.
    docstate().DataFilePath = path;
    return true;
}

bool OpenIntroFile()
{
    return OpenIntroFile(docstate().DataFilePath);
}

bool SaveIntroFile()
{
    LineWriter out(WritePass::of(Writer::Document, docstate().DataFilePath));
    return writeIntro(out, sectiondocs(), bor(), ui::ui());
}

} // namespace corvalis
