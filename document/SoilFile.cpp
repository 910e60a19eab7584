#include "document/SoilFile.h"

#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "base/Ui.h"

namespace corvalis {

namespace {

// The sample parameters to show: numbers separated by commas, or nothing.
bool isNumberList(std::string_view line)
{
    for (;;) {
        const size_t comma = line.find(',');
        const std::string_view item = line.substr(0, comma);
        if (!Trim(item).empty() && !holdsNumber(item))
            return false;
        if (comma == std::string_view::npos)
            return true;
        line.remove_prefix(comma + 1);
    }
}

} // namespace

bool readSoil(LineReader& in, SectionDocuments& d, ui::UserInterface& user)
{
    d.SoilInfo.fill({});
    d.SoilNotes.fill({});
    d.SoilLabels.fill({});
    try {
        if (!in.isOpen())
            raiseError(ErrFileNotFound, "file not found");
        const bool binary = in.looksBinary();
        for (int i = 1; i <= 9 && !binary; ++i)
            d.SoilInfo[static_cast<size_t>(i)] = in.next();
        // No version line: a text file whose second line lists parameter numbers.
        if (binary || !isNumberList(d.SoilInfo[2])) {
            d.SoilInfo.fill({});
            user.message("This soil table file has an invalid format.");
            return false;
        }
        for (int i = 1; i <= 10; ++i)
            d.SoilNotes[static_cast<size_t>(i)] = in.next();
        std::string line;
        if (in.readLine(line))
            d.SoilInfo[10] = line;
        for (int i = 1; i <= 5 && in.readLine(line); ++i)
            d.SoilLabels[static_cast<size_t>(i)] = line;
    } catch (const CorvalisError& e) {
        user.message(readFailureMessage(e, "OpenSoilFile"));
        return false;
    }
    return true;
}

bool writeSoil(LineWriter& out, const SectionDocuments& d, ui::UserInterface& user)
{
    try {
        if (!out.isOpen())
            raiseError(ErrPathAccess, "cannot create the file");
        for (int i = 1; i <= 9; ++i)
            out.line(RTrim(d.SoilInfo[static_cast<size_t>(i)]));
        for (int i = 1; i <= 10; ++i)
            out.line(d.SoilNotes[static_cast<size_t>(i)]);
        out.line(RTrim(d.SoilInfo[10]));
        for (int i = 1; i <= 5; ++i)
            out.line(RTrim(d.SoilLabels[static_cast<size_t>(i)]));
        if (!out.commit())
            raiseError(ErrPathAccess, "cannot replace the file");
    } catch (const CorvalisError& e) {
        user.message(errorMessage(e.number(), "SaveSoilFile"));
        return false;
    }
    return true;
}

bool OpenSoilFile()
{
    LineReader in(docstate().DataFilePath);
    return readSoil(in, sectiondocs(), ui::ui());
}

bool SaveSoilFile()
{
    LineWriter out(docstate().DataFilePath);
    return writeSoil(out, sectiondocs(), ui::ui());
}

} // namespace corvalis
