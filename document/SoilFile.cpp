#include "document/SoilFile.h"

#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "base/Ui.h"

namespace corvalis {

bool OpenSoilFile()
{
    SectionDocuments& d = sectiondocs();
    d.SoilInfo.fill({});
    d.SoilNotes.fill({});
    d.SoilLabels.fill({});
    try {
        LineReader in(docstate().DataFilePath);
        if (!in.isOpen())
            raiseError(ErrFileNotFound, docstate().DataFilePath);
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
        ui::msgbox(errorMessage(e.number(), "OpenSoilFile"));
        return false;
    }
    return true;
}

bool SaveSoilFile()
{
    const SectionDocuments& d = sectiondocs();
    try {
        LineWriter out(docstate().DataFilePath);
        if (!out.isOpen())
            raiseError(ErrPathAccess, docstate().DataFilePath);
        for (int i = 1; i <= 9; ++i)
            out.line(RTrim(d.SoilInfo[static_cast<size_t>(i)]));
        for (int i = 1; i <= 10; ++i)
            out.line(d.SoilNotes[static_cast<size_t>(i)]);
        out.line(RTrim(d.SoilInfo[10]));
        for (int i = 1; i <= 5; ++i)
            out.line(RTrim(d.SoilLabels[static_cast<size_t>(i)]));
        if (!out.commit())
            raiseError(ErrPathAccess, docstate().DataFilePath);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "SaveSoilFile"));
        return false;
    }
    return true;
}

} // namespace corvalis
