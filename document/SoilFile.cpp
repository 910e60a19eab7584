/*
 * Reads and writes the soil-table document line by line. readSoil clears the three arrays, rejects
 * a file that is not of the soil kind, then takes nine report lines, ten note lines, an optional
 * tenth report line and up to five column labels. writeSoil writes the same lines in the same
 * order and commits them. OpenSoilFile reads into a separate document through readApart and
 * records the path only on success. SaveSoilFile writes the open document to DataFilePath. Each
 * step that fails is reported through the user interface and returns false.
 */
#include "document/SoilFile.h"

#include "base/FileMessages.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "base/Ui.h"

namespace corvalis {

bool readSoil(LineReader& in, SectionDocuments& d, ui::UserInterface& user)
{
    // Cleared first so that a refused or short file leaves no lines of the earlier document in the
    // arrays being filled.
    d.SoilInfo.fill({});
    d.SoilNotes.fill({});
    d.SoilLabels.fill({});
    const ReaderKind& kind = readerKind(4);
    try {
        if (const std::string refused = refusalBeforeReading(in, kind); !refused.empty()) {
            user.message(refused);
            return false;
        }
        // No version line: a text file that is no other kind's document, nine lines of
        // report information of which the second lists parameter numbers.
        for (int i = 1; i <= 9 && !in.atEnd(); ++i)
            d.SoilInfo[static_cast<size_t>(i)] = in.next();
        std::string why = notOfKind(kind, d.SoilInfo[1], in.looksBinary());
        // The second report line must be a list of numbers; otherwise the general "not of this
        // kind" reason is given.
        if (why.empty() && !isNumberList(d.SoilInfo[2]))
            why = notOfKind(kind);
        if (!why.empty()) {
            d.SoilInfo.fill({});
            user.message(invalidFileMessage(kind, in.path(), why));
            return false;
        }
        // Fewer than nine lines were read, for example a five-line file that passed the kind
        // check: this raises the past-end error, which the catch below reports.
        if (in.lineNumber() < 9)
            raiseError(ErrPastEnd, "input past end of file");
        // The ten note lines complete the nineteen required lines. From here on readLine is used,
        // so the lines that follow may be missing.
        for (int i = 1; i <= 10; ++i)
            d.SoilNotes[static_cast<size_t>(i)] = in.next();
        std::string line;
        if (in.readLine(line))
            d.SoilInfo[10] = line;
        // Labels that are missing stay empty, as cleared above.
        for (int i = 1; i <= 5 && in.readLine(line); ++i)
            d.SoilLabels[static_cast<size_t>(i)] = line;
        noLinesAfter(in, "the last column label of the soil table");
    } catch (const CorvalisError& e) {
        user.message(readFailureMessage(e, kind.procedure, in));
        return false;
    }
    return true;
}

bool writeSoil(LineWriter& out, const SectionDocuments& d, ui::UserInterface& user)
{
    try {
        if (!out.isOpen())
            raiseError(ErrPathAccess, "cannot create the file");
        // The tenth report line is written after the notes, as readSoil expects it. The notes keep
        // their trailing spaces; the other lines are right-trimmed.
        for (int i = 1; i <= 9; ++i)
            out.line(RTrim(d.SoilInfo[static_cast<size_t>(i)]));
        for (int i = 1; i <= 10; ++i)
            out.line(d.SoilNotes[static_cast<size_t>(i)]);
        out.line(RTrim(d.SoilInfo[10]));
        for (int i = 1; i <= 5; ++i)
            out.line(RTrim(d.SoilLabels[static_cast<size_t>(i)]));
        // Nothing replaces the file unless commit succeeds.
        if (!out.commit())
            raiseError(ErrPathAccess, "cannot replace the file");
    } catch (const CorvalisError& e) {
        user.message(writeFailure(e.number(), "SaveSoilFile", out));
        return false;
    }
    return true;
}

bool OpenSoilFile(const std::string& path)
{
    LineReader in(path, FileKind::SoilTable);
    if (!readApart([&](SectionDocuments& d, BoringTables&) { return readSoil(in, d, ui::ui()); }))
        return false;
    // DataFilePath changes only after a read that succeeded.
    docstate().DataFilePath = path;
    return true;
}

bool OpenSoilFile()
{
    return OpenSoilFile(docstate().DataFilePath);
}

bool SaveSoilFile()
{
    LineWriter out(WritePass::of(Writer::Document, docstate().DataFilePath));
    return writeSoil(out, sectiondocs(), ui::ui());
}

} // namespace corvalis
