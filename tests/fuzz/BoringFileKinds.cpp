// A boring file as the other readers of .BOR files meet it: the sections (the boring
// list's Browse and the fence drawing), the GIS table's scan, the soil table, the
// exchange export; and a boring file as the import's template. Each reads it into the
// fixed documents of a real-shaped site (seeds/site, copied into the program folder),
// draws or writes what follows from it and checks that what was written reads back.
#include "tests/fuzz/FuzzHarness.h"

#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/DocumentState.h"
#include "document/FenceFile.h"
#include "document/SectionDocuments.h"
#include "document/SoilFile.h"
#include "gis/document/BoringExport.h"
#include "gis/document/BoringImport.h"
#include "gis/document/GisDocument.h"
#include "gis/document/GisExports.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "sections/SoilTable.h"
#include "tests/support/MemoryGisGrids.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace corvalis::fuzz {
namespace {

namespace fs = std::filesystem;

// The fuzzed boring's file name, as the documents name it.
constexpr const char* Fuzzed = "fuzz-boring.bor";
// The site's documents and the boring that stands beside the fuzzed one in the exchange file.
constexpr const char* SiteCross = "northgate.cro";
constexpr const char* SiteFence = "northgate.fen";
constexpr const char* SiteGis = "northgate.gis";
constexpr const char* SiteSoil = "northgate.soi";
constexpr const char* SiteBoring = "BH01.bor";
constexpr const char* SiteExchange = "northgate-exchange.txt";

// A fault of the program, not of the input: the run stops with what went wrong.
void fault(const std::string& what)
{
    std::fprintf(stderr, "FAULT: %s\n", what.c_str());
    std::abort();
}

// A fixed document of the site that must read, or the harness tests nothing.
void require(bool read, const char* name)
{
    if (!read)
        fault(std::string("the site document ") + name + " could not be read: is seeds/site in the program folder?");
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder of the program folder, emptied.
std::string freshFolder(const std::string& name)
{
    const std::string folder = programFolder() + name + "/";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    return folder;
}

// Every .BOR file the import wrote must open again: a file the user cannot open is lost work.
void importedFilesRead(const std::string& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (UCase(entry.path().extension().string()) != ".BOR")
            continue; // the run's own log stands beside the borings
        LineReader in(entry.path().string(), FileKind::BoringFile);
        BoringTables b;
        ui::ScriptedUi quiet;
        if (!readBoring(in, b, quiet))
            fault("the import wrote " + entry.path().filename().string() + ", which does not read back: " +
                  (quiet.messages.empty() ? std::string("(no message)") : quiet.messages.front()));
    }
}

// The boring list's Browse: the fuzzed boring read into the third row of the site's
// cross section, which is then drawn (its parameter boxes read the boring again) and
// saved; the saved file must give back what was read.
void browsedIntoSection(const std::string& path)
{
    constexpr int Row = 3;
    docstate().DataFilePath = programFolder() + SiteCross;
    require(OpenCrossFile(), SiteCross);
    sectiondocs().CrossBorTable[Row][CrossField::BoringFile] = Fuzzed;
    // As in a section not given a client block yet: the boring's becomes the section's.
    bor().ClientLines.fill({});
    try {
        if (!getcrossborfile(path, Row))
            return;
    } catch (const CorvalisError&) {
        return; // the dialog reports it and keeps the section as it was
    }
    tsectstart();
    paintMainCanvas();
    docstate().DataFilePath = programFolder() + "written.cro";
    if (!SaveCrossFile())
        return;
    const SectionDocuments held = sectiondocs();
    LineReader in(docstate().DataFilePath, FileKind::BoringFile);
    const auto back = std::make_unique<SectionDocuments>();
    BoringTables client;
    ui::ScriptedUi quiet;
    if (!readCross(in, *back, client, quiet))
        fault("the cross section saved after Browse does not read back: " +
              (quiet.messages.empty() ? std::string("(no message)") : quiet.messages.front()));
    for (int f = CrossField::BoringName; f <= CrossField::Screen3; ++f)
        if (back->CrossBorTable[Row][f] != Trim(held.CrossBorTable[Row][f]))
            fault("cross-section field " + std::to_string(f) + " of the browsed boring changed on saving");
    const int layers = std::max<int>(held.CrossLayerCounts[Row], 0);
    if (std::max<int>(back->CrossLayerCounts[Row], 0) != layers)
        fault("the browsed boring's layer count changed on saving");
    for (int k = 1; k <= layers; ++k)
        if (back->CrossLayerTable[Row][k] != Trim(held.CrossLayerTable[Row][k]))
            fault("layer entry " + std::to_string(k) + " of the browsed boring changed on saving");
}

// The site's fence with the fuzzed boring as its second boring, drawn: the fence
// drawing reads each boring with getcrossborfile.
void drawnInFence()
{
    docstate().DataFilePath = programFolder() + SiteFence;
    require(OpenFenceFile(), SiteFence);
    sectiondocs().FenceBorTable[2][FenceField::BoringFile] = Fuzzed;
    tpanelstart();
    paintMainCanvas();
}

void crossBoring(const std::string& bytes)
{
    const std::string path = place(Fuzzed, bytes);
    browsedIntoSection(path);
    resetState(true);
    drawnInFence();
}

// The GIS editor: the site's table in its grids, View Data and Add to GIS on the
// fuzzed boring, coordinates typed, saved, read back and exported.
void gisBoring(const std::string& bytes)
{
    place(Fuzzed, bytes);
    gis::resetGisDocument();
    require(gis::OpenGISFile(programFolder() + SiteGis), SiteGis);
    test::MemoryGrids grids;
    gis::FillGISForm(grids);
    gis::OpenBoringGIS(programFolder() + Fuzzed); // View Data
    const int c = gis::addBoringColumn(grids, programFolder(), Fuzzed);
    grids.setInfoCell(c, gis::GisX, "476612.40");
    grids.setInfoCell(c, gis::GisY, "228377.15");
    if (!gis::SaveGISFile(grids, programFolder() + "written.gis"))
        return;
    gis::ExportGIS2ArcView(grids, programFolder() + "written.arc");
    gis::ExportGIS2EVS(grids, programFolder() + "written.evs");
    const auto back = std::make_unique<gis::GisDocument>();
    LineReader in(programFolder() + "written.gis", FileKind::GisTable);
    ui::ScriptedUi quiet;
    if (!gis::readGIS(in, *back, quiet))
        fault("the GIS table saved after Add to GIS does not read back");
    for (int r = 1; r <= 5 + back->GISLayerCount; ++r) {
        const std::string& read = r <= 5 ? back->GISBorTable[c][r] : back->GISBorLayers[c][r - 5];
        if (read != grids.infoCell(c, r))
            fault("row " + std::to_string(r) + " of the added boring changed on saving");
    }
}

// The site's soil table naming the fuzzed boring, drawn.
void soilBoring(const std::string& bytes)
{
    place(Fuzzed, bytes);
    docstate().DataFilePath = programFolder() + SiteSoil;
    require(OpenSoilFile(), SiteSoil);
    sectiondocs().SoilInfo[1] = Fuzzed;
    tloamstart();
    paintMainCanvas();
}

constexpr gis::ExportChecks EveryBox = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// The exchange file of the fuzzed boring followed by the site's BH01, imported into
// folder; the summary's answer to a clash of names replaces (BH01 is the later one).
bool exportAndImport(const std::vector<std::string>& files, const std::string& folder)
{
    const std::string exchange = programFolder() + "written-exchange.txt";
    if (!gis::exportBoringFiles(exchange, files, EveryBox))
        return false;
    scriptedUi().answers.push_back(ui::Answer::Yes);
    gis::importExchangeFiles("", folder, {exchange});
    return true;
}

// BH01 as the import writes it after an export of BH01 alone.
const std::string& siteBoringImported()
{
    static const std::string bytes = [] {
        const std::string folder = freshFolder("reference");
        if (!exportAndImport({programFolder() + SiteBoring}, folder))
            fault("the site's boring BH01 could not be exported");
        std::string read = fileBytes(folder + SiteBoring);
        if (read.empty())
            fault("the site's boring BH01 could not be imported");
        resetState(true);
        return read;
    }();
    return bytes;
}

// Export of the fuzzed boring with BH01 after it, then the import of that file: the
// block written for the fuzzed boring must end where it should, so that BH01 comes
// back as it comes back alone, and every file written must open.
void exportBoring(const std::string& bytes)
{
    const std::string& reference = siteBoringImported();
    const std::string path = place("fuzz-export.bor", bytes);
    const std::string folder = freshFolder("imported");
    if (!exportAndImport({path, programFolder() + SiteBoring}, folder))
        return;
    importedFilesRead(folder);
    if (fileBytes(folder + SiteBoring) != reference)
        fault("BH01, exported after the fuzzed boring, did not import as it does alone");
}

// The import of the site's exchange file with the fuzzed boring as its template; every
// file written must open.
void importWithTemplate(const std::string& bytes)
{
    const std::string templ = place("fuzz-template.bor", bytes);
    const std::string folder = freshFolder("imported");
    scriptedUi().answers.push_back(ui::Answer::Yes);
    gis::importExchangeFiles(templ, folder, {programFolder() + SiteExchange});
    importedFilesRead(folder);
}

} // namespace

void addBoringFileKinds(std::vector<Kind>& kinds)
{
    kinds.push_back({"crossbor", ".BOR browsed into a cross section (drawn, saved) and drawn in a fence", crossBoring, true});
    kinds.push_back({"gisbor", ".BOR scanned and added to a GIS table, saved and exported", gisBoring});
    kinds.push_back({"soilbor", ".BOR named by a soil table, drawn", soilBoring, true});
    kinds.push_back({"export", ".BOR exported to an exchange file beside a real boring, imported back", exportBoring});
    kinds.push_back({"import", ".BOR as the template of an exchange import", importWithTemplate});
}

} // namespace corvalis::fuzz
