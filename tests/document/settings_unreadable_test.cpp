// A settings file that start-up cannot read (a folder in its place) or finds damaged
// (bytes that are not text, cut short in the middle of a line) is told once, naming it
// and why; none of its lines is taken, the program runs on its defaults, and the file
// keeps its bytes through every routine write (the start's, the quit's, after a document
// of another folder) until a setting the user chooses changes. A whole file is read and
// written as before, and one that already holds the lines to write is not touched.
#include "document/SettingsFile.h"

#include "base/Runtime.h"
#include "settings_testenv.h"

#include <filesystem>

using namespace corvalis;
using namespace corvalis::test;
namespace fs = std::filesystem;

namespace {

class SettingsUnreadableTest : public SettingsEnv {
protected:
    // A user's own settings: a project folder, margins, a font, lists of their own.
    std::vector<std::string> usersLines() const
    {
        return {folder, "0.25,-0.1", "Liberation Serif", "", folder + "fills/", folder + "symbols/",
                folder + "central/", "", folder + "site.des", folder + "site.col", "prompt.txt", "SW", "3",
                " 1200 ", " 900 ", "", " 2 ", "1011111111", "1", "0"};
    }
};

TEST_F(SettingsUnreadableTest, AFileThatCannotBeReadIsToldOnceAndKeptUntilASettingChanges)
{
    const std::string whole = crlf(usersLines());
    const std::string cut = whole.substr(0, whole.find("site.des") + 4); // in the middle of line 9
    std::string nul = whole;
    nul[nul.find("Liberation") + 3] = '\0';
    const std::string random = randomBytes(3000, 72);
    struct Case {
        std::string what;
        std::string bytes; // the file's; empty for a folder in its place
        std::string headline;
        std::string reason;
    };
    const std::string unreadable = "The settings file could not be read.";
    const std::string damaged = "The settings file is damaged: none of its settings were taken.";
    const std::vector<Case> cases = {
        {"a folder in its place", "", unreadable, "it is a folder"},
        {"3,000 random bytes", random, damaged,
         "it holds bytes that are not text, the first at byte " + std::to_string(firstControlByte(random))},
        {"cut short in line 9", cut, damaged, "it is cut short in the middle of line 9"},
        {"a NUL in line 3", nul, damaged,
         "it holds bytes that are not text, the first at byte " + std::to_string(firstControlByte(nul))},
        {"a boring file copied over it", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor"),
         damaged, "it is a boring, not a settings file"},
    };
    ship("defcolor.col");
    const std::string file = path("DEVICE.CFG");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        if (c.bytes.empty()) {
            fs::create_directory(file);
            writeFileBytes(file + "/kept.txt", "kept");
        } else {
            writeFileBytes(file, c.bytes);
        }
        auto unchanged = [&] {
            if (c.bytes.empty())
                return fs::is_directory(file) && readFileBytes(file + "/kept.txt") == "kept";
            return readFileBytes(file) == c.bytes;
        };
        resetSettings();
        ui->messages.clear();
        EXPECT_FALSE(initializesystem());
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_EQ(ui->messages[0], c.headline + "\n" + file + ": " + c.reason +
                                       ".\nThe program runs on its own settings meanwhile; the file is left as it "
                                       "is until a setting is changed.");
        // None of its lines: the defaults.
        const Settings& s = settings();
        EXPECT_EQ(s.LastFolder, folder);
        EXPECT_EQ(s.MarginOffsetText, "0,0");
        EXPECT_EQ(s.DefaultFont, "Arial");
        EXPECT_EQ(s.ColorFile, "");
        EXPECT_TRUE(unchanged());

        // Routine writes: the quit's, and one after documents of another folder.
        EXPECT_TRUE(SaveDevice());
        EXPECT_TRUE(unchanged());
        fs::create_directories(folder + "project/");
        settings().LastFolder = folder + "project/";
        settings().DataFileKind = 2;
        settings().ExportFlags = "1111111111"; // the ticks an empty setting gives
        EXPECT_TRUE(SaveDevice());
        EXPECT_TRUE(unchanged());
        EXPECT_EQ(ui->messages.size(), 1u);

        // A setting the user chooses: written, the last folder too.
        settings().MarginOffsetText = "0.5,0.5";
        if (c.bytes.empty()) {
            EXPECT_FALSE(SaveDevice());
            EXPECT_EQ(ui->messages.back(),
                      "The settings could not be saved: the next start will not have them.\n" + file + ": it is a folder.");
            EXPECT_TRUE(unchanged());
            continue;
        }
        EXPECT_TRUE(SaveDevice());
        const std::vector<std::string> lines = splitCrlf(read("DEVICE.CFG"));
        ASSERT_EQ(lines.size(), 20u);
        EXPECT_EQ(lines[0], folder + "project/");
        EXPECT_EQ(lines[1], "0.5,0.5");
        EXPECT_EQ(ui->messages.size(), 1u);
    }
}

// A text-box adjustment file of random bytes that the settings name is told and
// forgotten, as one that cannot be read is; the adjustments stay as they were.
TEST_F(SettingsUnreadableTest, ADamagedAdjustmentFileIsToldAndForgotten)
{
    ship("defcolor.col");
    const std::string noise = randomBytes(3000, 7);
    writeFileBytes(path("noise.txb"), noise);
    write("DEVICE.CFG", {folder, "0,0", "Arial", "noise.txb"});
    settings().TextAdjust = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(initializesystem());
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0].substr(0, ui->messages[0].find('\n')), "The text-box adjustment file could not be read.");
    EXPECT_NE(ui->messages[0].find(path("noise.txb") + ": it holds bytes that are not text, the first at byte " +
                                   std::to_string(firstControlByte(noise)) + "."),
              std::string::npos)
        << ui->messages[0];
    EXPECT_EQ(settings().TextAdjust, (std::array<int, 7>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(settings().TextAdjustFile, "");
    EXPECT_EQ(readFileBytes(path("noise.txb")), noise);
}

TEST_F(SettingsUnreadableTest, AWholeFileIsTakenAndOneThatHoldsItsLinesIsNotTouched)
{
    ship("defcolor.col");
    fs::create_directories(folder + "fills/");
    fs::create_directories(folder + "symbols/");
    std::string text = crlf(usersLines());
    // Edited by hand in an editor that ends the last line without a line end: all 20
    // lines are there.
    text.resize(text.size() - 2);
    writeFileBytes(path("DEVICE.CFG"), text);
    initializesystem();
    EXPECT_EQ(settings().MarginOffsetText, "0.25,-0.1");
    EXPECT_EQ(settings().DefaultFont, "Liberation Serif");
    EXPECT_EQ(settings().ThickDashed, "0");
    const std::vector<std::string> written = splitCrlf(read("DEVICE.CFG"));
    ASSERT_EQ(written.size(), 20u);
    EXPECT_EQ(written[2], "Liberation Serif");
    for (const std::string& m : ui->messages)
        EXPECT_EQ(m.find("initializesystem"), std::string::npos) << m;

    // Nothing to change: the file keeps its time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(path("DEVICE.CFG"), old);
    EXPECT_TRUE(SaveDevice());
    EXPECT_EQ(fs::last_write_time(path("DEVICE.CFG")), old);
    settings().DefaultFont = "Liberation Sans";
    EXPECT_TRUE(SaveDevice());
    EXPECT_EQ(splitCrlf(read("DEVICE.CFG"))[2], "Liberation Sans");
}

// A settings file cut at a line end (or an older version's, which holds fewer lines)
// gives its lines and is said once; the next start, which finds the file written whole,
// says nothing. Lines after the twenty settings (a newer version's) are kept when the
// file is written back. A folder in place of the colour or text-box adjustment file a
// setting names is said, naming it.
TEST_F(SettingsUnreadableTest, AShortFileIsSaidOnceALongOneKeepsItsLinesAFolderInPlaceOfAListIsSaid)
{
    ship("defcolor.col");
    std::vector<std::string> lines = usersLines();
    lines[8] = lines[9] = "";
    writeShort("DEVICE.CFG", std::vector<std::string>(lines.begin(), lines.begin() + 12));
    EXPECT_TRUE(initializesystem());
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0], "The settings file holds fewer lines than the program writes.\n" + path("DEVICE.CFG") +
                                   ": it holds 12 of its 20 lines (it may be cut short, or come from an older version): "
                                   "the settings of lines 13 to 20 are the program's own.");
    EXPECT_EQ(settings().ZoomAfterOpen, "SW");
    ui->messages.clear();
    resetSettings();
    EXPECT_TRUE(initializesystem());
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();

    std::vector<std::string> longer = lines;
    longer.insert(longer.end(), {"newer setting 21", "newer setting 22"});
    writeShort("DEVICE.CFG", longer);
    resetSettings();
    EXPECT_TRUE(initializesystem());
    settings().ZoomAfterOpen = "";
    ASSERT_TRUE(SaveDevice());
    const std::vector<std::string> written = splitCrlf(read("DEVICE.CFG"));
    ASSERT_EQ(written.size(), 22u);
    EXPECT_EQ(written[20], "newer setting 21");
    EXPECT_EQ(written[21], "newer setting 22");

    for (const int line : {4, 10}) {
        SCOPED_TRACE(line);
        std::vector<std::string> named = lines;
        named[static_cast<size_t>(line - 1)] = path(line == 4 ? "adjust.txb" : "site.col");
        fs::create_directory(named[static_cast<size_t>(line - 1)]);
        write("DEVICE.CFG", named);
        resetSettings();
        ui->messages.clear();
        EXPECT_FALSE(initializesystem());
        ASSERT_EQ(ui->messages.size(), 1u);
        EXPECT_NE(ui->messages[0].find(named[static_cast<size_t>(line - 1)] + ": it is a folder."), std::string::npos)
            << ui->messages[0];
    }
}

} // namespace
