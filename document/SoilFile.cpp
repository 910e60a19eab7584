#include "document/SoilFile.h"

#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "base/Ui.h"

namespace corvalis {

bool readSoil(LineReader& in, SectionDocuments& d, ui::UserInterface& user)
{
    d.SoilInfo.fill({});
    d.SoilNotes.fill({});
    d.SoilLabels.fill({});
    try {
        if (!in.isOpen())
            raiseError(ErrFileNotFound, "file not found");
        for (int i = 1; i <= 9; ++i)
            d.SoilInfo[static_cast<size_t>(i)] = in.next();
        for (int i = 1; i <= 10; ++i)
            d.SoilNotes[static_cast<size_t>(i)] = in.next();
        std::string line;
        if (in.readLine(line))
            d.SoilInfo[10] = line;
        for (int i = 1; i <= 5 && in.readLine(line); ++i)
            d.SoilLabels[static_cast<size_t>(i)] = line;
    } catch (const CorvalisError& e) {
        user.message(errorMessage(e.number(), "OpenSoilFile"));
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
