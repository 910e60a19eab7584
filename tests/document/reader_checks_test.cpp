// The readers refuse what no document of their kind holds (binary files, another
// kind's first line, negative counts, depths beyond any boring) with a message naming
// the line, and keep reading every shipped sample and fixture.
#include "document/BoringFile.h"
#include "document/CrossFile.h"
#include "document/FenceFile.h"
#include "document/IntroFile.h"
#include "document/SoilFile.h"
#include "base/Runtime.h"
#include "tests/document/FullDocument.h"

#include "settings_testenv.h"

#include <filesystem>
#include <functional>
#include <memory>

using namespace corvalis;
using namespace corvalis::test;
namespace fs = std::filesystem;

namespace {

// Picks the reader from the lower-cased extension, so ".BOR" and ".bor" go the same way. Any
// extension that is not ".bor", ".cro", ".fen" or ".soi", including ".int" and none at all, goes
// to the introduction page reader. The Open functions take no path, so the file to read goes in
// through DataFilePath, which must be set before the call.
bool openByExtension(const std::string& file)
{
    docstate().DataFilePath = file;
    const std::string ext = LCase(fs::path(file).extension().string());
    if (ext == ".bor") {
        // Only borings are cleared before reading. Clear then open is also the order the
        // open-document path uses in the scratch-boring tests.
        ClearBoringArrays();
        return OpenBoringFile2();
    }
    if (ext == ".cro")
        return OpenCrossFile();
    if (ext == ".fen")
        return OpenFenceFile();
    if (ext == ".soi")
        return OpenSoilFile();
    return OpenIntroFile();
}

// Builds the line prefix the readers put in their messages. Numbers count from 1, so a fixture
// line at index 20 is named by lineOf(21).
std::string lineOf(int n)
{
    return "Line " + std::to_string(n) + " of the file";
}

// Adds helpers that write a test's files into the environment's scratch folder and return their
// full paths.
class ReaderChecks : public SettingsEnv {
protected:
    // A fixture with line `index` (from 0) replaced, written under `name`.
    std::string changed(const std::string& fixtureName, size_t index, const std::string& text, const std::string& name)
    {
        // at() throws if the fixture has fewer lines than index, so a case that names a line past
        // the end fails loudly instead of writing a shorter file.
        std::vector<std::string> lines = splitCrlf(readFileBytes(fixture(fixtureName)));
        lines.at(index) = text;
        write(name, lines);
        return path(name);
    }
    std::string bytes(const std::string& name, const std::string& content)
    {
        // The content is written as raw bytes, with no CRLF splitting, so binary pictures and
        // empty files arrive exactly as given.
        writeFileBytes(path(name), content);
        return path(name);
    }
};

TEST_F(ReaderChecks, EveryShippedSampleAndFixtureReads)
{
    std::vector<fs::path> files;
    // Searches each folder recursively and keeps only document extensions. Other files in those
    // folders are not opened.
    for (const char* dir : {"/resources/files", "/tests/fixtures/crossdoc", "/tests/fixtures/fencedoc",
                            "/tests/fixtures/soilintro", "/tests/fixtures/sections", "/tests/fixtures/metric",
                            "/tests/fixtures/v5"})
        for (const auto& e : fs::recursive_directory_iterator(std::string(CORVALIS_SOURCE_DIR) + dir)) {
            const std::string ext = LCase(e.path().extension().string());
            if (ext == ".bor" || ext == ".cro" || ext == ".fen" || ext == ".soi" || ext == ".int")
                files.push_back(e.path());
        }
    // Stops the test if the walk found little. A wrong source folder would otherwise give an empty
    // loop that passes without reading anything.
    ASSERT_GT(files.size(), 20u);
    for (const auto& f : files) {
        // Messages are cleared for each file, so every check sees only the notices of that file.
        ui->messages.clear();
        EXPECT_TRUE(openByExtension(f.string())) << f;
        // Only the notices of old layouts, which are read and converted, and of the
        // boring files an old cross section names that do not lie beside it.
        for (const auto& m : ui->messages)
            EXPECT_TRUE(m.find("format.  When saved, it will be converted") != std::string::npos ||
                        m.starts_with("The old cross section keeps no boring names"))
                << f << ": " << m;
    }
}

TEST_F(ReaderChecks, RefusedFilesAreReportedByLine)
{
    const std::string cro = "crossdoc/current.cro";
    // This text is written into the file and expected back word for word in the refusal.
    const std::string depthText = "1e30, F3";
    struct Case {
        std::string file;
        std::string message;
    };
    // The reader's headline, then the file and why.
    const auto invalid = [](const std::string& headline, const std::string& file, const std::string& why) {
        return headline + "\n" + file + ": " + why + ".";
    };
    const std::string croBad = "This cross section file has an invalid format.";
    const std::string fenBad = "This fence diagram file has an invalid format.";
    const std::string soiBad = "This soil table file has an invalid format.";
    const std::string borBad = "This boring file has an invalid format.";
    // A refusal of a value inside the file: no headline, only the path, a colon and the reader's
    // sentence.
    const auto refused = [](const std::string& file, const std::string& message) { return file + ": " + message; };
    std::vector<Case> cases;
    const auto add = [&](const std::string& file, const std::string& message) { cases.push_back({file, message}); };
    // Not a document of the kind at all.
    std::string f = bytes("picture.cro", pictureBytes());
    add(f, invalid(croBad, f, "not a cross section file"));
    f = bytes("versioned.cro", "v2002 TarnSect\r\n" + pictureBytes());
    add(f, invalid(croBad, f, "not a cross section file"));
    f = bytes("words.cro", "Cross section of the site\r\n 2 \r\n");
    add(f, invalid(croBad, f, "not a cross section file"));
    f = bytes("picture.fen", pictureBytes());
    add(f, invalid(fenBad, f, "not a fence diagram file"));
    f = bytes("picture.soi", pictureBytes());
    add(f, invalid(soiBad, f, "not a soil table file"));
    // A real boring saved under a soil table name. The soil reader must recognise it as a boring
    // and say so, not merely call it invalid.
    f = bytes("boring.soi", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor"));
    add(f, invalid(soiBad, f, "it is a boring, not a soil table file"));
    f = bytes("picture.int", pictureBytes());
    add(f, invalid("Invalid Intro Page File:", f, "not an introduction page file"));
    f = bytes("picture.bor", "v2002 TarnBore\r\n" + pictureBytes());
    add(f, invalid(borBad, f, "not a boring file"));
    // Another kind's document under this kind's name.
    f = bytes("section.fen", readFileBytes(fixture(cro)));
    add(f, invalid(fenBad, f, "it is a cross section, not a fence diagram file"));
    f = bytes("fence.cro", readFileBytes(fixture("fencedoc/current.fen")));
    add(f, invalid(croBad, f, "it is a fence diagram, not a cross section file"));
    f = bytes("intro.bor", readFileBytes(fixture("soilintro/current.int")));
    add(f, invalid(borBad, f, "it is an introduction page, not a boring file"));
    f = bytes("section.bor", readFileBytes(fixture(cro)));
    add(f, invalid(borBad, f, "it is a cross section, not a boring file"));
    f = bytes("fence.soi", readFileBytes(fixture("fencedoc/current.fen")));
    add(f, invalid(soiBad, f, "it is a fence diagram, not a soil table file"));
    // Empty files; and a blank first line (the 5.0 layout) followed by what no
    // 5.0 cross section holds, which is not announced as one.
    for (const char* name : {"empty.bor", "empty.cro", "empty.fen", "empty.soi"}) {
        f = bytes(name, "");
        const std::string ext = fs::path(name).extension().string();
        add(f, invalid(ext == ".bor" ? borBad : ext == ".cro" ? croBad : ext == ".fen" ? fenBad : soiBad, f, "empty file"));
    }
    f = bytes("empty.int", "");
    add(f, invalid("Invalid Intro Page File:", f, "empty file"));
    f = bytes("blank.cro", "\r\nSite notes from the driller\r\n");
    add(f, invalid(croBad, f, "not a cross section file"));
    // Negative counts and text where a count belongs.
    f = changed(cro, 1, " -2 ", "borings.cro");
    add(f, refused(f, lineOf(2) + " holds the number of rows -2, which cannot be below 0.  The file was not read past it."));
    f = changed(cro, 20, " -2 ", "layers.cro");
    add(f, refused(f, lineOf(21) + " holds the number of rows -2, which cannot be below -1.  The file was not read past it."));
    f = changed(cro, 20, "three", "layerword.cro");
    add(f, refused(f, lineOf(21) + " should hold a number of rows but holds \"three\".  The file was not read past it."));
    f = changed("crossdoc/old2001.cro", 0, "-3", "old.cro");
    add(f, refused(f, "Line 1 of the file holds the number of borings -3, which cannot be below 0.  The file was not read past it."));
    f = changed("fencedoc/current.fen", 1, " -1 ", "borings.fen");
    add(f, refused(f, lineOf(2) + " holds the number of rows -1, which cannot be below 0.  The file was not read past it."));
    f = changed("soilintro/current.int", 5, "-4", "items.int");
    add(f, refused(f, lineOf(6) + " holds the number of rows -4, which cannot be below 0.  The file was not read past it."));
    // Depths beyond any boring.
    f = changed(cro, 21, depthText, "deep.cro");
    add(f, refused(f, lineOf(22) + " holds the depth " + depthText + ", beyond any boring (at most 100000).  The file was not read past it."));
    f = changed(cro, 4, "-250000", "water.cro");
    add(f, refused(f, lineOf(5) + " holds the depth -250000, beyond any boring (at most 100000).  The file was not read past it."));
    // What the file system refuses, before a byte is read.
    const std::string missing = path("missing.soi");
    add(missing, "The soil table file could not be opened.\n" + missing + ": no such file.");
    fs::create_directory(path("folder.int"));
    add(path("folder.int"), "The introduction page file could not be opened.\n" + path("folder.int") + ": it is a folder.");
    // A symbolic link to a device, so the name exists and is not a folder but is still not a
    // regular file.
    fs::create_symlink("/dev/zero", path("zero.fen"));
    add(path("zero.fen"), "The fence diagram file could not be opened.\n" + path("zero.fen") + ": not a regular file.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ui->messages.clear();
        EXPECT_FALSE(openByExtension(c.file));
        // Each case must give exactly one message, equal to the expected text. An extra notice or
        // a second message fails the case.
        EXPECT_EQ(ui->messages, std::vector<std::string>{c.message});
        // Nothing of a foreign file is kept, and no count points past the rows read.
        const SectionDocuments& d = sectiondocs();
        EXPECT_LE(d.CrossBorCount, 1);
        EXPECT_EQ(d.FenceBorCount, 0);
        EXPECT_EQ(bor().WellConItemCount, 0);
        EXPECT_TRUE(d.SoilInfo[1].empty());
    }
}

// Setting the count at index 20 to -1 and erasing the three entries that followed it makes the
// file read without any message. The reader must then record -1 as the layer count of the second
// boring.
TEST_F(ReaderChecks, LayerCountOfABoringWithoutLithologyReads)
{
    // -1 is what a boring without lithology rows gives; its layer entries follow as none.
    std::vector<std::string> lines = splitCrlf(readFileBytes(fixture("crossdoc/current.cro")));
    lines.at(20) = " -1 ";
    lines.erase(lines.begin() + 21, lines.begin() + 24);
    write("nolayers.cro", lines);
    ASSERT_TRUE(openByExtension(path("nolayers.cro")));
    EXPECT_EQ(sectiondocs().CrossLayerCounts[1], -1);
    EXPECT_EQ(sectiondocs().CrossBorCount, 2);
    EXPECT_TRUE(ui->messages.empty());
}

// The full document gets ascending layer tops and sample depths, and scale values of "10". This
// way, only the one value each case changes can be the depth that is refused.
TEST_F(ReaderChecks, BoringDepthBeyondAnyBoringStopsAtItsRow)
{
    fillFullDocument();
    BoringTables& b = bor();
    for (int i = 1; i <= b.LithLayerCount; ++i)
        b.LithLayers[static_cast<size_t>(i)][LithField::Top] = std::to_string(i * 5);
    for (int i = 1; i <= b.SampleCount; ++i) {
        b.SampleTable[static_cast<size_t>(i)][SampleField::Top] = std::to_string(i);
        b.SampleTable[static_cast<size_t>(i)][SampleField::Bottom] = std::to_string(i) + ".5";
    }
    for (size_t i : {0, 1, 4, 8, 9})
        b.ScaleSettings[i] = "10";
    const std::string file = path("deep.bor");
    struct Case {
        std::function<void(BoringTables&)> change;
        std::string value;
        // The number of rows of one table that readBoring kept before it stopped. Sample 5's bad
        // bottom leaves 4 sample rows, and a bad scale value leaves none, so the stop there comes
        // before any sample row is read.
        std::function<int16_t(const BoringTables&)> rowsRead;  // of what the reader got
        int expectedRows;
    };
    const std::vector<Case> cases{
        {[](BoringTables& t) { t.LithLayers[3][LithField::Top] = "1e30"; }, "1e30",
         [](const BoringTables& t) { return t.LithLayerCount; }, 2},
        {[](BoringTables& t) { t.SampleTable[5][SampleField::Bottom] = "100000.5"; }, "100000.5",
         [](const BoringTables& t) { return t.SampleCount; }, 4},
        {[](BoringTables& t) { t.ScaleSettings[1] = "-1E+30"; }, "-1E+30",
         [](const BoringTables& t) { return t.SampleCount; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The change is made only for the save. The tables are restored right after, so every case
        // starts from the same document.
        BoringTables saved = b;
        c.change(b);
        docstate().DataFilePath = file;
        ASSERT_TRUE(SaveBoringFile());
        b = saved;
        const std::vector<std::string> lines = splitCrlf(read("deep.bor"));
        // Finds the saved line that is exactly the changed value. Its index plus one is the line
        // number the message must name. The assert fails if the writer did not put the value on a
        // line by itself.
        const auto at = std::find(lines.begin(), lines.end(), c.value);
        ASSERT_NE(at, lines.end());
        ui->messages.clear();
        EXPECT_FALSE(openByExtension(file));
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], file + ": " + lineOf(static_cast<int>(at - lines.begin()) + 1) + " holds the depth " + c.value
                                       + ", beyond any boring (at most 100000).  The file was not read past it.");
        const auto read = scratchBoringTables();
        // A second read of the same file into scratch tables, reporting to its own quiet UI. This
        // repeats the refusal without adding to ui->messages, and counts how many rows were read
        // before the stop.
        LineReader in(file, FileKind::BoringFile);
        ui::ScriptedUi quiet;
        EXPECT_FALSE(readBoring(in, *read, quiet));
        EXPECT_EQ(c.rowsRead(*read), c.expectedRows);
        // The failed open left the shared tables partly read, so the full document and the saved
        // copy are restored for the next case.
        fillFullDocument();
        b = saved;
    }
}

} // namespace
