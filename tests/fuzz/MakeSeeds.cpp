// corvalis_fuzz_seeds <seed folder>: writes the real-shaped seeds of the fuzz harnesses
// from the generators the tests use, into
//   site/   a site of boreholes and trial pits (metres, national-grid coordinates, thin
//           layers, SPT N and moisture) with the documents that name its borings: a
//           cross section with parameter boxes, one filled from the GIS table, a fence,
//           the GIS table, a soil table, and an exchange file of a database project;
//   metre/  the borings of that exchange file imported as .BOR files on the shipped
//           sample's set-up: metre depths, thin layers, long accented descriptions.
// The harnesses read site/ from their program folder. Run it again (and commit the
// files) when a file format changes; tests/fuzz/make_dxf_seeds.py writes the DXF seeds.
#include "base/AppPaths.h"
#include "base/ScriptedUi.h"
#include "base/Ui.h"
#include "document/BoringFile.h"
#include "document/BoringTables.h"
#include "document/CrossFile.h"
#include "document/DocumentState.h"
#include "document/FenceFile.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "document/SoilFile.h"
#include "gis/document/BoringImport.h"
#include "gis/document/GisDocument.h"
#include "tests/sections/real_site.h"
#include "tests/support/ExchangeProject.h"
#include "tests/support/MemoryGisGrids.h"

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace corvalis;
namespace fs = std::filesystem;

// Borings of the exchange project kept: four give two deep and two shallow borings,
// a name given twice and accented descriptions, in about 25 KB.
constexpr int ExchangeBorings = 4;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "corvalis_fuzz_seeds: %s\n", what.c_str());
    std::exit(1);
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out)
        fail("cannot write " + path);
}

void site(const std::string& folder)
{
    test::SiteOptions o;
    o.borings = 8;
    o.params = true;
    const std::vector<test::SiteBoring> borings = test::siteBorings(o);
    if (!test::writeSiteBorings(folder, borings))
        fail("cannot write the site's borings");

    // The GIS table of the site's layers, each boring added as Add to GIS adds it.
    gis::resetGisDocument();
    test::MemoryGrids grids;
    const char* layers[] = {"PT", "SM", "ML", "CL", "SP", "SW", "GW", "CH"};
    for (int i = 0; i < 8; ++i)
        grids.setLayerCell(1, i + 1, layers[i]);
    grids.setLayerCell(2, 3, "160 160 96");
    gis::GisDocument& g = gis::gisdoc();
    g.GISLayerCount = 8;
    for (int i = 1; i <= 8; ++i)
        g.GISLayerNames[static_cast<size_t>(i)] = layers[i - 1];
    for (const test::SiteBoring& s : borings) {
        const int c = gis::addBoringColumn(grids, folder, s.file);
        grids.setInfoCell(c, gis::GisX, test::fixed(s.east));
        grids.setInfoCell(c, gis::GisY, test::fixed(s.north));
    }
    if (!gis::SaveGISFile(grids, folder + "northgate.gis"))
        fail("cannot write the GIS table");

    if (!test::fillSiteCross(folder, o, borings))
        fail("cannot read the site's borings into the cross section");
    docstate().DataFilePath = folder + "northgate.cro";
    if (!SaveCrossFile())
        fail("cannot write the cross section");
    sectiondocs().CrossOptions[3] = "northgate.gis";
    sectiondocs().CrossTitles[1] = "Section A-A' (layers from the GIS table)";
    docstate().DataFilePath = folder + "northgate-gis.cro";
    if (!SaveCrossFile())
        fail("cannot write the cross section");

    test::fillSiteFence(o, borings, "N");
    docstate().DataFilePath = folder + "northgate.fen";
    if (!SaveFenceFile())
        fail("cannot write the fence");

    resetSectionDocuments();
    SectionDocuments& d = sectiondocs();
    d.SoilInfo = {"", "BH01.bor", "1,2", "Limit", "", "Y", "Summary of Laboratory Results",
                  "Northgate Business Park", "Phase 2 Ground Investigation", "Borehole BH01", "Figure 12"};
    d.SoilNotes[1] = "Moisture contents to BS 1377-2.\xB6";
    d.SoilNotes[2] = "SPT N values uncorrected.";
    d.SoilLabels = {"", "Borehole", "Sample", "Lab No.", "Strata", "Code"};
    docstate().DataFilePath = folder + "northgate.soi";
    if (!SaveSoilFile())
        fail("cannot write the soil table");
}

// The exchange file of a database project, cut to its first borings.
std::string exchangeFile(const std::string& folder)
{
    const test::ExchangeProject project = test::generateExchangeProject(10, 30);
    std::string text = project.text;
    size_t at = 0;
    for (int line = 1; line < project.nameLines[ExchangeBorings]; ++line)
        at = text.find('\n', at) + 1;
    text.resize(at);
    const std::string path = folder + "northgate-exchange.txt";
    writeText(path, text);
    return path;
}

void metre(const std::string& exchange, const std::string& folder)
{
    const std::string templ = appPaths().file("_bor1.bor");
    BoringTables work;
    if (gis::importExchangeFiles(work, templ, folder, {exchange}) <= 0)
        fail("cannot import the exchange file");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: corvalis_fuzz_seeds <seed folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ui::ScriptedUi user;
    ui::setUi(&user);

    const std::string seeds = fs::absolute(argv[1]).string() + "/";
    const std::string program = fs::temp_directory_path().string() + "/corvalis-fuzz-seeds-" + std::to_string(::getpid()) + "/";
    fs::remove_all(program);
    fs::create_directories(program);
    fs::copy(std::string(CORVALIS_SOURCE_DIR) + "/resources/files", program, fs::copy_options::recursive);
    appPaths().setProgramFolder(program);
    settings().LastFolder = program;

    for (const char* sub : {"site", "metre"}) {
        fs::remove_all(seeds + sub);
        fs::create_directories(seeds + sub);
    }
    site(seeds + "site/");
    metre(exchangeFile(seeds + "site/"), seeds + "metre/");
    fs::remove_all(program);
    for (const std::string& message : user.messages)
        std::printf("said: %s\n", message.c_str());
    return 0;
}
