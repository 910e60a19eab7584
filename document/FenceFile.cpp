#include "document/FenceFile.h"

#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/Runtime.h"
#include "document/SectionDocuments.h"
#include "base/Ui.h"

#include <algorithm>

namespace corvalis {

namespace {

constexpr const char* FenceVersion = "v2002 TarnPanel";

void clearFenceTables()
{
    SectionDocuments& d = sectiondocs();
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

void readCurrentLayout(LineReader& in)
{
    SectionDocuments& d = sectiondocs();
    const int16_t count = readCount(in, SectionDocuments::FenceBoringCapacity);
    d.FenceBorCount = std::min<int16_t>(count, 0);
    for (int i = 1; i <= count; ++i) {
        for (int f = 1; f <= 8; ++f)
            d.FenceBorTable[static_cast<size_t>(i)][static_cast<size_t>(f)] = in.next();
        d.FenceBorCount = static_cast<int16_t>(i);
    }
    in.next();  // [Sections]
    for (int i = 1; i <= 20; ++i)
        d.FenceSections[static_cast<size_t>(i)] = in.next();
    in.next();  // [Scale]
    for (int i = 1; i <= 9; ++i)
        d.FenceScales[static_cast<size_t>(i)] = in.next();
    in.next();  // [Report Information]
    for (int i = 1; i <= 10; ++i)
        d.CrossTitles[static_cast<size_t>(i)] = in.next();
    in.next();  // [Legend]
    readLegendAndClient(in);
}

void readOldLayout(LineReader& in)
{
    SectionDocuments& d = sectiondocs();
    d.FenceBorCount = 0;
    for (int i = 1; i <= 15; ++i) {
        const auto fields = splitFields(in.next(), ',', 6);
        for (int f = 1; f <= 6; ++f)
            d.FenceBorTable[static_cast<size_t>(i)][static_cast<size_t>(f)] = fields[static_cast<size_t>(f - 1)];
        d.FenceBorCount = static_cast<int16_t>(i);
    }
    in.next();
    for (int i = 1; i <= 20; ++i)
        d.FenceSections[static_cast<size_t>(i)] = in.next();
    in.next();
    for (int i = 1; i <= 9; ++i)
        d.FenceScales[static_cast<size_t>(i)] = in.next();
    d.FenceScales[4] = "DISTANCE (" + d.FenceScales[4] + ")";
    d.FenceScales[9] = "ELEVATION (" + d.FenceScales[9] + ")";
    in.next();
    d.CrossTitles[1] = in.next();
    d.CrossTitles[2] = "Geologic Fence Diagram";
    for (int i = 3; i <= 7; ++i)
        d.CrossTitles[static_cast<size_t>(i)] = in.next();
    for (int r = 1; r <= 8; ++r)
        setLegendFromOldLine(r, in.next());
    std::string line;
    if (in.readLine(line))
        d.CrossTitles[8] = line;
    if (in.readLine(line))
        d.CrossTitles[9] = line;
    d.CrossTitles[10] = "LEGEND";
    for (int r = 9; r <= SectionDocuments::LegendRows && in.readLine(line); ++r)
        setLegendFromOldLine(r, line);
}

} // namespace

bool OpenFenceFile()
{
    clearFenceTables();
    try {
        LineReader in(docstate().DataFilePath);
        if (!in.isOpen())
            raiseError(ErrFileNotFound, docstate().DataFilePath);
        const std::string first = in.next();
        if (first.compare(0, 5, "v2002") == 0) {
            readCurrentLayout(in);
        } else {
            ui::msgbox("This cross section file has version 5.0/2001 format.  When saved, it will be converted to "
                       "2002 format.  If you wish to preserve the old file, save under a new filename.");
            docstate().DataFilePath.clear();
            readOldLayout(in);
        }
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "OpenFenceFile"));
        return false;
    }
    return true;
}

bool SaveFenceFile()
{
    const SectionDocuments& d = sectiondocs();
    const BoringTables& b = bor();
    try {
        if (d.FenceBorCount > SectionDocuments::FenceBoringCapacity)
            raiseError(ErrSubscript);
        LineWriter out(docstate().DataFilePath);
        if (!out.isOpen())
            raiseError(ErrPathAccess, docstate().DataFilePath);
        out.line(FenceVersion);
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
        writeLegendAndClientLines(out, false);
        out.line(FormI(b.ClientStyle));
        if (!out.commit())
            raiseError(ErrPathAccess, docstate().DataFilePath);
    } catch (const CorvalisError& e) {
        ui::msgbox(errorMessage(e.number(), "SaveFenceFile"));
        return false;
    }
    return true;
}

} // namespace corvalis
