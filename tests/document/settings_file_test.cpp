// The settings file and support lists: defaults on first start, repair of bad values, whole-or-nothing saves.
#include "document/SettingsFile.h"

#include "base/Runtime.h"
#include "settings_testenv.h"

#include <filesystem>

using namespace corvalis;
using namespace corvalis::test;
namespace fs = std::filesystem;

namespace {

// SettingsEnv gives each test its own empty temporary program folder, reset settings and a
// scripted UI whose messages the tests read; this fixture adds nothing to it.
class SettingsFileTest : public SettingsEnv {};

TEST_F(SettingsFileTest, FirstStartWritesTheTwentyDefaultLines)
{
    ship("defcolor.col");
    EXPECT_TRUE(initializesystem());
    // With no DEVICE.CFG present, start-up writes all twenty lines from the defaults: numbers are
    // padded with a space on each side, as in " 0 " and " 1 ", and the lists not named stay empty.
    EXPECT_EQ(read("DEVICE.CFG"), crlf({folder, "0,0", "Arial", "", folder + "fills/", folder + "symbols/", "", "", "",
                                        "", "prompt.txt", "", "", " 0 ", " 0 ", "", " 1 ", "", "", ""}));
    // The start-up file names are built on the last-used folder: entry 1 is the boring file and
    // entry 5 the introduction file. A count above zero shows that defcolor.col was loaded.
    const Settings& s = settings();
    EXPECT_EQ(s.DataFileKind, 1);
    EXPECT_EQ(s.StartupFiles[1], folder + "_bor1.bor");
    EXPECT_EQ(s.StartupFiles[5], folder + "_intro1.int");
    EXPECT_GT(s.ColorCount, 0);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(SettingsFileTest, TwoLineFileIsCompletedAndUnwritableFolderReplaced)
{
    // write pads these two lines to twenty empty-ended lines; the first names a folder that does
    // not exist, so the program folder takes its place.
    write("DEVICE.CFG", {"/no/such/folder/", "3,-5"});
    ship("defcolor.col");
    EXPECT_TRUE(initializesystem());
    const Settings& s = settings();
    EXPECT_EQ(s.LastFolder, folder);
    // Offsets are held within plus or minus 2, so "3,-5" gives 2 and -2, while the text itself is
    // kept and written back as read.
    EXPECT_FLOAT_EQ(s.MarginX, 2.0f);
    EXPECT_FLOAT_EQ(s.MarginY, -2.0f);
    EXPECT_EQ(s.StartupFiles[2], folder + "_cross1.cro");
    const auto lines = splitCrlf(read("DEVICE.CFG"));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[0], folder);
    EXPECT_EQ(lines[1], "3,-5");  // written back unchanged
    EXPECT_EQ(lines[2], "Arial");
    EXPECT_EQ(lines[4], folder + "fills/");
    EXPECT_EQ(lines[16], " 1 ");
}

TEST_F(SettingsFileTest, WritableLastFolderAndBackslashFoldersAreKept)
{
    fs::create_directories(folder + "data");
    // The stored folder exists but uses backslashes and no trailing slash; reading turns it into
    // the slash form with one trailing slash added.
    std::string stored = folder + "data";
    std::replace(stored.begin(), stored.end(), '/', '\\');
    write("DEVICE.CFG", {stored, "1.5", "Courier", "", "", "", "", "", "", "", "", "SW", "", "640", "480", "", "3"});
    ship("defcolor.col");
    initializesystem();
    const Settings& s = settings();
    EXPECT_EQ(s.LastFolder, folder + "data/");
    EXPECT_EQ(s.MarginX, 0.0f);  // no comma: both offsets 0
    EXPECT_EQ(s.MarginY, 0.0f);
    EXPECT_EQ(s.DefaultFont, "Courier");
    EXPECT_EQ(s.ZoomAfterOpen, "SW");
    EXPECT_EQ(s.BitmapWidth, 640);
    EXPECT_EQ(s.BitmapHeight, 480);
    EXPECT_EQ(s.DataFileKind, 3);
    EXPECT_EQ(s.StartupFiles[3], folder + "data/_fence1.fen");
}

// The last-used folder is kept as the system names it, whatever its letters, and
// written back byte for byte; one that is gone gives way to the program folder.
TEST_F(SettingsFileTest, TheLastUsedFolderKeepsItsName)
{
    ship("defcolor.col");
    const std::string names[] = {"\xC5\x81\xC3\xB3" "d\xC5\xBA Wiercenia", "\xE7\x8E\xB0\xE5\x9C\xBA",
                                 "caf\xE9 old", "site\\2024"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string used = folder + name + "/";
        fs::create_directories(used);
        write("DEVICE.CFG", {used, "0,0", "Arial"});
        initializesystem();
        EXPECT_EQ(settings().LastFolder, used);
        EXPECT_EQ(settings().StartupFiles[1], used + "_bor1.bor");
        EXPECT_EQ(splitCrlf(read("DEVICE.CFG"))[0], used);
    }
    // A last folder that no longer exists falls back to the program folder.
    write("DEVICE.CFG", {folder + "gone/", "0,0", "Arial"});
    initializesystem();
    EXPECT_EQ(settings().LastFolder, appPaths().programFolder());
}

TEST_F(SettingsFileTest, BadOrMissingValuesTakeTheirDefaults)
{
    struct Case {
        std::vector<std::string> lines;
        int width, kind;
    };
    // The empty case writes a zero-byte file because write pads only lines that are there. In the
    // second case an out-of-range width of 99999 becomes 0 and a non-numeric kind becomes 1. In
    // the third case width 12 is kept and kind 9, which is outside the kinds used, becomes 1.
    const std::vector<Case> cases = {
        {{}, 0, 1},                                                                   // empty file
        {{"", "", "", "", "", "", "", "", "", "", "", "", "", "99999", "x", "", "abc"}, 0, 1},
        {{"", "", "", "", "", "", "", "", "", "", "", "", "", "12", "", "", "9"}, 12, 1},
    };
    ship("defcolor.col");
    for (const auto& c : cases) {
        // Settings are reset before each case so that a value kept from the previous case cannot
        // hide a default.
        resetSettings();
        write("DEVICE.CFG", c.lines);
        EXPECT_TRUE(initializesystem());
        EXPECT_EQ(settings().LastFolder, folder);
        EXPECT_EQ(settings().BitmapWidth, c.width);
        EXPECT_EQ(settings().DataFileKind, c.kind);
        EXPECT_EQ(splitCrlf(read("DEVICE.CFG")).size(), 20u);
    }
    // Repairing these values is silent.
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(SettingsFileTest, ReaderAndWriterShareOneFileWhateverItsCase)
{
    write("device.cfg", {folder, "0,0", "Times"});
    ship("defcolor.col");
    initializesystem();
    EXPECT_EQ(settings().DefaultFont, "Times");
    settings().DefaultFont = "Verdana";
    EXPECT_TRUE(SaveDevice());
    int configs = 0;
    // The count ignores letter case, so it shows that saving rewrote the lower-case file and did
    // not add a second DEVICE.CFG beside it.
    for (const auto& e : fs::directory_iterator(folder))
        configs += UCase(e.path().filename().string()) == "DEVICE.CFG";
    EXPECT_EQ(configs, 1);
    EXPECT_EQ(splitCrlf(read("device.cfg"))[2], "Verdana");
}

TEST_F(SettingsFileTest, SaveDeviceClearsTextAdjustChangedAndFailsWhole)
{
    settings().TextAdjustChanged = 1;
    EXPECT_TRUE(SaveDevice());
    EXPECT_EQ(settings().TextAdjustChanged, 0);
    // Pointing the program folder at a missing directory makes the write fail; the flag is cleared
    // only when the save succeeds, and one message names the file.
    appPaths().setProgramFolder(folder + "missing/");
    settings().TextAdjustChanged = 1;
    EXPECT_FALSE(SaveDevice());
    EXPECT_EQ(settings().TextAdjustChanged, 1);
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The settings could not be saved: the next start will not have them.\n" + folder +
                                   "missing/DEVICE.CFG: its folder does not exist.");
}

TEST_F(SettingsFileTest, TextAdjustmentFile)
{
    write("a.txb", {"Arial", "10", "20", "12.5"});
    readTextAdjustFile("a.txb");
    const auto& t = settings().TextAdjust;
    EXPECT_EQ(t[1], 10);
    EXPECT_EQ(t[2], 20);
    EXPECT_EQ(t[3], 12);  // halves to even
    EXPECT_EQ(t[4], 12);  // missing lines repeat the last one read
    EXPECT_EQ(t[6], 12);
    write("b.txb", {"Arial", "0", "0", "13.5"});
    // A full path works too; 13.5 rounds to the even 14.
    readTextAdjustFile(path("b.txb"));
    EXPECT_EQ(t[3], 14);

    settings().DefaultFont = "Arial";
    settings().TextAdjust = {0, -5, 0, 7, 100, -32768, 1};
    writeTextAdjustFile("c.txb");
    // Entry 0 is not written. Each number is followed by a space, and a number that is not
    // negative also gets a leading space.
    EXPECT_EQ(read("c.txb"), crlf({"Arial", "-5 ", " 0 ", " 7 ", " 100 ", "-32768 ", " 1 "}));
    settings().TextAdjust = {};
    readTextAdjustFile("c.txb");
    EXPECT_EQ(settings().TextAdjust, (std::array<int, 7>{0, -5, 0, 7, 100, -32768, 1}));

    // At start-up the file named by line 4 is read; a bad value is reported once, the
    // file is forgotten and start-up goes on; the next start says nothing.
    write("DEVICE.CFG", {folder, "0,0", "Arial", "bad.txb"});
    write("bad.txb", {"Arial", "5", "70000"});
    ship("defcolor.col");
    EXPECT_FALSE(initializesystem());
    EXPECT_EQ(settings().TextAdjust[1], -5);  // a file not read whole changes none of them
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The text-box adjustment file could not be read.\n" + path("bad.txb") +
                                   ": line 3 holds a number too large for it.\nIt is no longer used: text boxes are not adjusted until another adjustment file "
                                     "is opened in Graphics/System Setup.");
    EXPECT_EQ(splitCrlf(read("DEVICE.CFG"))[3], "");
    ui->messages.clear();
    EXPECT_TRUE(initializesystem());
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(SettingsFileTest, ColourTableKeepsNoCountAboveRowsRead)
{
    struct Case {
        std::vector<std::string> lines;
        int count;
        std::string first;  // the name of colour 1 after reading
        std::string message;
    };
    std::vector<std::string> many{"200"};
    for (int i = 1; i <= 160; ++i) {
        many.push_back("c" + std::to_string(i));
        many.push_back("1 2 3");
    }
    const std::vector<Case> cases = {
        {{"3", "Red", "255 0 0", "Green", "0 128 0", "Blue", "0 0 255"}, 3, "Red", ""},
        // A file that ends early leaves the table as the file before gave it.
        {{"5", "Pink", "255 192 203", "Green"}, 3, "Red",
         "The colour file could not be read.\n" + path("my.col") + ": the file ends too early, after line 4."
             "\nIt is no longer used: the program's own colours (defcolor.col) stand in its place until another "
               "colour file is opened in Define Colors."},
        // One that lists more than the table holds gives the colours that fit.
        {many, 150, "c1",
         fileError(9, "loadcolors", path("my.col"), "it holds more rows than the program can keep (read to line 301)")},
        {{"-2"}, 0, "c1", ""},
    };
    for (const auto& c : cases) {
        ui->messages.clear();
        write("my.col", c.lines);
        settings().ColorFile = path("my.col");
        // loadcolors returns true exactly in the cases that expect no message.
        EXPECT_EQ(loadcolors(), c.message.empty());
        EXPECT_EQ(settings().ColorCount, c.count);
        EXPECT_EQ(settings().ColorTable[1][1], c.first);
        if (c.message.empty())
            EXPECT_TRUE(ui->messages.empty());
        else
            EXPECT_EQ(ui->messages, std::vector<std::string>{c.message});
    }
    // Row 150 from the long file survives the last case, because that case read no rows.
    EXPECT_EQ(settings().ColorTable[150][1], "c150");
}

TEST_F(SettingsFileTest, ColourFileFallsBackToDefcolorThenReports)
{
    settings().ColorFile = "missing.col";
    settings().ColorCount = 7;
    // With neither the named file nor defcolor.col present, the count set above stays at 7.
    EXPECT_FALSE(loadcolors());
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Color File not Found: missing.col"});
    EXPECT_EQ(settings().ColorCount, 7);
    ship("defcolor.col");
    // Once defcolor.col is shipped, the same missing name falls back to it; column 1 holds the
    // name and column 2 the RGB text.
    EXPECT_TRUE(loadcolors());
    EXPECT_EQ(settings().ColorTable[1][1], "Black");
    EXPECT_EQ(settings().ColorTable[1][2], "0 0 0");
}

TEST_F(SettingsFileTest, DescriptionItemLists)
{
    ship("desitem.des");
    EXPECT_TRUE(loaddeslists());  // DesItemFile empty: desitem.des
    for (int k = 1; k <= 4; ++k)
        EXPECT_GT(settings().DesItemCounts[static_cast<size_t>(k)], 0);

    std::vector<std::string> lines{"1", "red", "60"};
    for (int i = 1; i <= 60; ++i)
        lines.push_back("item" + std::to_string(i));
    write("big.des", lines);
    settings().DesItemFile = "big.des";
    EXPECT_FALSE(loaddeslists());
    EXPECT_EQ(settings().DesItemCounts[1], 1);
    EXPECT_EQ(settings().DesItemCounts[2], 50);
    EXPECT_EQ(settings().DesItems[2][50], "item50");
    EXPECT_EQ(ui->messages, std::vector<std::string>{fileError(9, "loaddeslists", path("big.des"),
                                                               "it holds more rows than the program can keep (read to line 53)")});

    // Neither file: nothing read, nothing said.
    fs::remove(path("desitem.des"));
    settings().DesItemFile = "none.des";
    ui->messages.clear();
    // With neither file present, the call succeeds silently and keeps the lists already loaded.
    EXPECT_TRUE(loaddeslists());
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(settings().DesItemCounts[2], 50);
}

TEST_F(SettingsFileTest, WelcomeIsDueOnlyWhileFirstTxtIsMissing)
{
    // The first call finds no mark and writes it; from then on, while the file exists, the welcome
    // is not due.
    EXPECT_TRUE(checkiffirst());
    EXPECT_EQ(read("first.txt"), "yes\r\n");
    EXPECT_FALSE(checkiffirst());
    fs::remove(path("first.txt"));
    EXPECT_TRUE(checkiffirst());
    EXPECT_TRUE(ui->messages.empty());

    // A mark that cannot be written is said plainly, with what follows from it.
    fs::remove(path("first.txt"));
    // A non-empty folder at the mark's path cannot be replaced, so the mark is not written and
    // this is reported.
    fs::create_directories(path("first.txt") + "/inside");
    EXPECT_FALSE(checkiffirst());
    EXPECT_EQ(ui->messages, std::vector<std::string>{"The mark of the first start could not be written: the welcome "
                                                     "window shows again at the next start.\n" +
                                                     path("first.txt") + ": it is a folder."});
}

TEST_F(SettingsFileTest, MarginOffsets)
{
    const std::vector<std::tuple<std::string, float, float>> cases = {
        {"3,-5", 2, -2}, {"1.5", 0, 0}, {"1.5,-3", 1.5f, -2}, {".25, .5", .25f, .5f}, {"x,y", 0, 0}, {"", 0, 0},
        {"1e999,-1e999", 2, -2}};
    for (const auto& [text, x, y] : cases) {
        settings().MarginOffsetText = text;
        parseMarginOffsets();
        EXPECT_FLOAT_EQ(settings().MarginX, x) << text;
        EXPECT_FLOAT_EQ(settings().MarginY, y) << text;
    }
}

} // namespace
