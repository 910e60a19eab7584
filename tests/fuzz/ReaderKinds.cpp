// Readers of documents and support files; a document read is written back, so the
// writers meet whatever a reader let in.
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TestSupport.h"

#include "base/Runtime.h"
#include "base/Ui.h"
#include "boringlog/ParameterFiles.h"
#include "document/BoringFile.h"
#include "document/BoringFileV5.h"
#include "document/BoringTables.h"
#include "document/ConvertLayoutFile.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "gis/document/BoringImport.h"
#include "gis/document/GisDocument.h"

#include <filesystem>

namespace corvalis::fuzz {
namespace {

void writeBack(BoringTables& b)
{
    LineWriter out(test::namedFile(programFolder() + "written.bor"));
    writeBoring(out, b, ui::ui());
}

// A .BOR of either version, read into scratch tables and written back.
void borRead(const std::string& bytes)
{
    LineReader in(place("fuzz.bor", bytes), FileKind::BoringFile);
    BoringTables b;
    if (readBoring(in, b, ui::ui()))
        writeBack(b);
}

// The version 5.0 reader behind a fixed version line.
void bor5(const std::string& bytes)
{
    LineReader in(place("fuzz5.bor", "5.0\r\n" + bytes), FileKind::BoringFile);
    BoringTables b;
    if (readBoring(in, b, ui::ui()))
        writeBack(b);
}

// The heading file that the version 5.0 conversion reads before the document.
void heading(const std::string& bytes)
{
    place("fuzz.hdg", bytes);
    settings().HeadingFile = "fuzz.hdg";
    LineReader in(place("fuzz5.bor", "5.0\r\nB-1\r\n"), FileKind::BoringFile);
    BoringTables b;
    readBoring(in, b, ui::ui());
}

// An old page-layout file, named by the document's layout line.
void layout(const std::string& bytes)
{
    place("fuzz.lay", bytes);
    BoringTables b;
    b.PageLayout = "fuzz.lay";
    try {
        convertlayoutfile(b, ui::ui());
    } catch (const CorvalisError&) {
        // Its caller (the version 5.0 reader) reports the error.
    }
}

void deviceConfig(const std::string& bytes)
{
    place("DEVICE.CFG", bytes);
    initializesystem();
    loaddeslists();
}

void colorTable(const std::string& bytes)
{
    settings().ColorFile = place("fuzz.col", bytes);
    loadcolors();
}

void desItems(const std::string& bytes)
{
    settings().DesItemFile = place("fuzz.des", bytes);
    loaddeslists();
}

void textAdjust(const std::string& bytes)
{
    try {
        readTextAdjustFile(place("fuzz.txb", bytes));
        writeTextAdjustFile(programFolder() + "written.txb");
    } catch (const CorvalisError&) {
        // Raised for the caller's own message.
    }
}

void gisTable(const std::string& bytes)
{
    LineReader in(place("fuzz.gis", bytes), FileKind::GisTable);
    gis::resetGisDocument();
    gis::GisDocument& g = gis::gisdoc();
    if (!gis::readGIS(in, g, ui::ui()))
        return;
    LineWriter out(test::namedFile(programFolder() + "written.gis"));
    try {
        gis::writeGIS(out, g);
    } catch (const CorvalisError&) {
        // writeGISFile's callers report it.
    }
}

void exchangeImport(const std::string& bytes)
{
    const std::string file = place("fuzz-exchange.txt", bytes);
    std::filesystem::create_directories(programFolder() + "imported");
    BoringTables work;
    gis::importExchangeFiles(work, "", programFolder() + "imported", {file});
    std::filesystem::remove_all(programFolder() + "imported");
}

// A parameter data file: the layout ("field,header lines") is the first line.
void parameterFile(const std::string& bytes)
{
    const size_t end = bytes.find('\n');
    const std::string layout = end == std::string::npos ? bytes : bytes.substr(0, end);
    const std::string data = end == std::string::npos ? std::string() : bytes.substr(end + 1);
    std::vector<ParameterFileLine> lines;
    try {
        readParameterFile(place("fuzz-param.txt", data), layout, -1e30f, 1e30f, lines);
    } catch (const CorvalisError&) {
        // The graph that reads it reports the error.
    }
}

} // namespace

void addReaderKinds(std::vector<Kind>& kinds)
{
    kinds.push_back({"borread", ".BOR reader and writer (both versions)", borRead});
    kinds.push_back({"bor5", "version 5.0 .BOR reader", bor5});
    kinds.push_back({"hdg", "heading file of the 5.0 conversion", heading});
    kinds.push_back({"layout", "old page-layout file", layout});
    kinds.push_back({"cfg", "DEVICE.CFG at start-up", deviceConfig});
    kinds.push_back({"col", "colour table .col", colorTable});
    kinds.push_back({"des", "description items .des", desItems});
    kinds.push_back({"txb", "text-box adjustment file .txb", textAdjust});
    kinds.push_back({"gis", "GIS table .gis, read and written", gisTable});
    kinds.push_back({"exchange", "exchange file import into .BOR files", exchangeImport});
    kinds.push_back({"param", "parameter data file", parameterFile});
}

} // namespace corvalis::fuzz
