// Damaged support files and a cache folder the program cannot write: each is told once,
// naming the file or folder and why; the program goes on with what it had (a list opened
// in its dialog changes the remembered file and the caption only once it was read; a
// remembered file that cannot be read is forgotten, so the next start is quiet) and the
// page and the palette are drawn as usual.
#include "tests/app/AppFixture.h"

#include "dataentry/DesItemsDialog.h"
#include "canvasedit/EditingState.h"
#include "canvasedit/EditingWindow.h"
#include "canvasedit/PaletteStrip.h"
#include "document/SettingsFile.h"
#include "platform/canvas/Dump.h"
#include "platform/canvas/ImageExport.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ColorTableDialog.h"
#include "tests/support/OtherUser.h"
#include "tests/support/WriteLimit.h"

#include <QAction>
#include <QImage>
#include <QPlainTextEdit>

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

std::string resource(const std::string& name)
{
    return readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name);
}

// Dark pixels of a drawing rendered as a person sees it.
int inkOf(const canvas::Drawing& d, int width, int height)
{
    const QImage img = canvas::renderImage(d, width, height).convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    return dark;
}

// Records, with each message, what the dialog it came from showed at that moment.
struct WatchingUi : ui::ScriptedUi {
    std::function<std::string()> watch;
    std::vector<std::string> seen;
    ui::Answer message(const std::string& text, ui::Buttons buttons, ui::Icon icon, const std::string& title) override
    {
        seen.push_back(watch ? watch() : std::string());
        return ScriptedUi::message(text, buttons, icon, title);
    }
};

void trigger(QWidget& dialog, const char* action)
{
    auto* a = dialog.findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

class DamagedSupportFilesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDocumentKinds();
        writeFileBytes(data_ + "_bor1.bor", resource("_bor1.bor"));
        ui::setUi(&watching_);
    }
    void TearDown() override
    {
        ui::setUi(&*ui);
        AppTest::TearDown();
    }

    // DEVICE.CFG with the last-used folder (which holds the sample log) and the lines given.
    void settingsFile(const std::map<int, std::string>& lines)
    {
        std::vector<std::string> cfg(20);
        cfg[0] = data_;
        cfg[16] = " 1 ";
        for (const auto& [line, text] : lines)
            cfg[static_cast<size_t>(line - 1)] = text;
        writeFileBytes(config_ + "DEVICE.CFG", joinFileLines(cfg));
    }
    std::string settingsLine(int line) { return readFileLines(config_ + "DEVICE.CFG").at(static_cast<size_t>(line - 1)); }

    // A start as the user's: the load step, the start-up step, the sample log drawn.
    app::DrawArea& start()
    {
        resetAppState();
        app::resetDocumentKinds();
        watching_.messages.clear();
        watching_.seen.clear();
        watching_.watch = nullptr;
        return window();
    }
    app::DrawArea& started()
    {
        app::DrawArea& w = start();
        w.startupStep();
        return w;
    }
    int pageInk() const { return inkOf(mainCanvas(), 850, 1100); }
    // The palette's current-fill and fill swatches that show a picture.
    static int paletteSwatchesShown()
    {
        int shown = 0;
        for (int id = PaletteCurrentFill; id <= PaletteFillSwatchBase + 10; ++id)
            if (const canvas::Object* o = paletteCanvas().find(id); o && !o->fillPicture.empty())
                ++shown;
        return shown;
    }

    // A line of the closing table: what, remembered file, caption, page ink, messages.
    void row(const std::string& what, const std::string& remembered, const std::string& caption, int ink,
             size_t messages)
    {
        table_ << what << " | " << (remembered.empty() ? "(none)" : remembered) << " | " << caption << " | " << ink
               << " | " << messages << "\n";
    }
    void writeTable(const std::string& name)
    {
        std::ofstream(testOutputFolder() + "/" + name) << table_.str();
    }

    WatchingUi watching_;
    std::ostringstream table_;
};

// A list cut short (a copy broken off part way) in each of its ways in: remembered from
// the last run, or opened in its own dialog.
TEST_F(DamagedSupportFilesTest, AListThatCannotBeReadIsToldOnceAndLeavesTheProgramAsItWas)
{
    const std::string good = config_ + "site.col", cut = data_ + "cut.col";
    writeFileBytes(good, " 3 \r\nRed\r\n255 0 0\r\nGreen\r\n0 128 0\r\nBlue\r\n0 0 255\r\n");
    writeFileBytes(cut, " 5 \r\nPink\r\n255 192 203\r\nGreen\r\n");
    const std::string goodDes = config_ + "site.des", cutDes = data_ + "cut.des";
    writeFileBytes(goodDes, " 2\r\nsilty\r\nsandy\r\n 1\r\nwet\r\n 0\r\n 0\r\n");
    writeFileBytes(cutDes, " 3\r\ngravelly\r\n");
    const std::string badTxb = data_ + "bad.txb";
    writeFileBytes(badTxb, "Arial\r\n5\r\n70000\r\n");

    // The colour file remembered from the last run, cut short since.
    settingsFile({{10, cut}});
    app::DrawArea* w = &started();
    ASSERT_EQ(watching_.messages.size(), 1u);
    EXPECT_EQ(watching_.messages[0].substr(0, watching_.messages[0].find('\n')),
              "The colour file could not be read.");
    EXPECT_NE(watching_.messages[0].find(cut + ": the file ends too early, after line 4."), std::string::npos);
    EXPECT_EQ(settings().ColorFile, "");
    EXPECT_EQ(settingsLine(10), "");
    EXPECT_EQ(settings().ColorTable[1][1], "Black");  // the program's own colours
    EXPECT_EQ(w->windowTitle().toStdString(), "TarnBore 2002 - " + data_ + "_bor1.bor");
    EXPECT_GT(pageInk(), 3000);
    row("colour file cut short, remembered: first start", settings().ColorFile, w->windowTitle().toStdString(),
        pageInk(), watching_.messages.size());
    w = &started();
    EXPECT_EQ(watching_.messages, std::vector<std::string>{});
    row("colour file cut short, remembered: next start", settings().ColorFile, w->windowTitle().toStdString(),
        pageInk(), watching_.messages.size());

    // A colour file cut short, opened in Define Colors: the grid keeps its rows while the
    // message is up, and the remembered file and the caption stay.
    settingsFile({{10, good}});
    w = &started();
    const std::string page = canvas::dumpObjects(mainCanvas());
    {
        setup::frmColor colors;
        watching_.watch = [&] { return colors.grid()->cellText(1, 1) + "|" + colors.windowTitle().toStdString(); };
        watching_.openAnswers.push_back({cut});
        trigger(colors, "mnuOpenColorFile");
        ASSERT_EQ(watching_.messages.size(), 1u);
        EXPECT_EQ(watching_.messages[0], "The colour file could not be read whole.\n" + cut
                                             + ": the file ends too early, after line 4.");
        EXPECT_EQ(watching_.seen, std::vector<std::string>{"Red|Define Colors - " + good});
        EXPECT_EQ(settings().ColorFile, good);
        EXPECT_EQ(colors.windowTitle().toStdString(), "Define Colors - " + good);
        EXPECT_EQ(colors.grid()->usedRowCount(), 3);
        EXPECT_EQ(settings().ColorCount, 3);
        row("colour file cut short, opened in Define Colors", settings().ColorFile,
            colors.windowTitle().toStdString(), pageInk(), watching_.messages.size());
        // Saved, the table goes to the file it came from; the file refused is untouched.
        trigger(colors, "mnuSaveColorFile");
        EXPECT_EQ(readFileBytes(cut), " 5 \r\nPink\r\n255 192 203\r\nGreen\r\n");
    }
    EXPECT_EQ(canvas::dumpObjects(mainCanvas()), page);
    w->close();
    w = &started();
    EXPECT_EQ(watching_.messages, std::vector<std::string>{});
    EXPECT_EQ(settings().ColorFile, good);

    // The item file remembered from the last run, cut short since: told when the lists
    // are first read, then forgotten.
    settingsFile({{9, cutDes}});
    w = &started();
    EXPECT_EQ(watching_.messages, std::vector<std::string>{});  // the lists are read when asked for
    {
        dataentry::frmDesItems items;
        ASSERT_EQ(watching_.messages.size(), 1u);
        EXPECT_NE(watching_.messages[0].find("The description item file could not be read.\n" + cutDes
                                             + ": the file ends too early, after line 2."),
                  std::string::npos);
        EXPECT_EQ(settings().DesItemFile, "");
        EXPECT_EQ(items.windowTitle().toStdString(), "Description Item Editor");
        EXPECT_TRUE(items.box(1)->toPlainText().startsWith(QStringLiteral("black\n")));  // the program's own
        row("item file cut short, remembered: first read", settings().DesItemFile,
            items.windowTitle().toStdString(), pageInk(), watching_.messages.size());
    }
    watching_.messages.clear();
    {
        dataentry::frmDesItems again;
        EXPECT_EQ(watching_.messages, std::vector<std::string>{});
    }
    SaveDevice();
    EXPECT_EQ(settingsLine(9), "");

    // An item file cut short, opened in the editor: the boxes, the remembered file and
    // the caption stay, and Save writes the lists to the file they came from.
    settingsFile({{9, goodDes}});
    w = &started();
    {
        dataentry::frmDesItems items;
        watching_.watch = [&] { return items.box(1)->toPlainText().toStdString() + "|" + items.windowTitle().toStdString(); };
        watching_.openAnswers.push_back({cutDes});
        trigger(items, "mnuOpenDesItem");
        EXPECT_EQ(watching_.messages, std::vector<std::string>{"The description item file could not be read whole.\n"
                                                               + cutDes + ": the file ends too early, after line 2."});
        EXPECT_EQ(watching_.seen, std::vector<std::string>{"silty\nsandy\n|Description Item Editor - " + goodDes});
        EXPECT_EQ(settings().DesItemFile, goodDes);
        EXPECT_EQ(items.windowTitle().toStdString(), "Description Item Editor - " + goodDes);
        row("item file cut short, opened in the editor", settings().DesItemFile, items.windowTitle().toStdString(),
            pageInk(), watching_.messages.size());
        trigger(items, "mnuSaveDesItem");
        EXPECT_EQ(readFileBytes(cutDes), " 3\r\ngravelly\r\n");
        EXPECT_EQ(readFileBytes(goodDes), " 2\r\nsilty\r\nsandy\r\n 1\r\nwet\r\n 0\r\n 0\r\n");
    }

    // The text-box adjustment file remembered, with a value no adjustment can hold.
    settingsFile({{4, badTxb}});
    w = &started();
    ASSERT_EQ(watching_.messages.size(), 1u);
    EXPECT_NE(watching_.messages[0].find(badTxb + ": line 3 holds a number too large for it."), std::string::npos);
    EXPECT_EQ(settings().TextAdjustFile, "");
    EXPECT_EQ(settingsLine(4), "");
    EXPECT_GT(pageInk(), 3000);
    row("text-box adjustment file damaged, remembered: first start", settings().TextAdjustFile,
        w->windowTitle().toStdString(), pageInk(), watching_.messages.size());
    w = &started();
    EXPECT_EQ(watching_.messages, std::vector<std::string>{});
    row("text-box adjustment file damaged, remembered: next start", settings().TextAdjustFile,
        w->windowTitle().toStdString(), pageInk(), watching_.messages.size());
    writeTable("damaged_support_files.txt");
}

// The cache folder the fill patterns' screen copies and coloured copies are made in
// cannot take them: another user's (one run as administrator made it), read-only, or
// beyond a file-size limit. They are made in memory; one message names the folder, why,
// and (for a folder that will stay so) what to do; the page and the palette are drawn as
// with a cache.
TEST_F(DamagedSupportFilesTest, AnUnwritableCacheFolderIsToldOnceAndThePageAndPaletteAreDrawn)
{
    settingsFile({});
    // The page and palette with a cache that takes the copies, to compare with.
    started();
    ASSERT_EQ(watching_.messages, std::vector<std::string>{});
    const int inkWithCache = pageInk();
    const std::string pageWithCache = canvas::dumpObjects(mainCanvas());
    ASSERT_EQ(paletteSwatchesShown(), 11);

    const std::string atStart = "The fill patterns' copies cannot be kept: they are made in memory at every start.";
    struct Case {
        const char* what;
        bool otherUsers;      // the cache folder is root's, the program runs as another user
        bool readOnly;        // the cache folder is the user's, without write permission
        rlim_t writeLimit;    // 0: none
        std::string headline;
        std::string reason;
        std::string todo;     // the command the message proposes ("" for none)
    };
    const std::string inMemory = "The fill patterns are coloured and scaled in memory for this run, because their "
                                 "cache folder cannot take them; pages, prints and the palette show them as usual.";
    const Case cases[] = {
        {"another user's cache folder", true, false, 0, atStart, "it belongs to root, who has not allowed you to change it",
         "sudo chown -R nobody: '"},
        {"read-only cache folder", false, true, 0, atStart, "it is read-only", "chmod u+w '"},
        {"file-size limit", false, false, 1024, inMemory,
         "the file-size limit set for this session (ulimit -f) lets no file of theirs be written", ""},
    };
    openTheWayTo(program_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.otherUsers || c.readOnly) && !anotherUsersFolderPossible())
            continue;  // only the superuser can make a folder of another user, and a user named nobody
        const std::string cache = dir_.path().toStdString() + "/cache-" + std::to_string(&c - cases) + "/";
        fs::create_directories(cache);
        for (const std::string& f : {config_, temp_, data_})
            giveToTestUser(f);
        if (!c.otherUsers)
            giveToTestUser(cache);
        if (c.readOnly)
            fs::permissions(cache, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read
                                       | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        int ink = 0, swatches = 0;
        std::string page;
        std::vector<std::string> messages;
        {
            UnprivilegedScope user;
            std::optional<WriteLimit> limit;
            if (c.writeLimit)
                limit.emplace(c.writeLimit);
            ASSERT_TRUE(appPaths().setUserFolders({config_, cache, temp_}) || c.otherUsers || c.readOnly);
            started();
            ink = pageInk();
            page = canvas::dumpObjects(mainCanvas());
            swatches = paletteSwatchesShown();
            messages = watching_.messages;
        }
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        EXPECT_EQ(messages[0].substr(0, messages[0].find('\n')), c.headline);
        EXPECT_NE(messages[0].find("\n" + cache), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(": " + c.reason + "."), std::string::npos) << messages[0];
        if (!c.todo.empty())
            EXPECT_NE(messages[0].find(c.todo + cache.substr(0, cache.size() - 1) + "'"), std::string::npos)
                << messages[0];
        EXPECT_EQ(page, pageWithCache);
        EXPECT_EQ(ink, inkWithCache);
        EXPECT_EQ(swatches, 11);
        row(std::string("fill cache: ") + c.what, cache, messages[0].substr(messages[0].find('\n') + 1), ink,
            messages.size());
        fs::permissions(cache, fs::perms::owner_all, fs::perm_options::add);
    }
    appPaths().setUserFolders({config_, cache_, temp_});
    writeTable("unwritable_fill_cache.txt");
}

// The settings folder cannot take files: another user's (left by a run as the
// administrator), or not to be made in a read-only ~/.config. Each start says so once,
// naming the folder, why and what to do, and nothing more (no box for the settings or
// the first-start mark it cannot write); the settings found are used and the page drawn.
TEST_F(DamagedSupportFilesTest, ASettingsFolderOfAnotherUserOrInAReadOnlyFolderIsToldOnceAtEachStart)
{
    if (!anotherUsersFolderPossible())
        GTEST_SKIP() << "only the superuser can make a folder of another user";
    settingsFile({});
    writeFileBytes(config_ + "first.txt", "yes\r\n");
    const std::string home = dir_.path().toStdString() + "/home/";
    fs::create_directories(home + ".config");
    for (const std::string& f : {temp_, data_, cache_, home})
        giveToTestUser(f);
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(home + ".config", readOnly);
    openTheWayTo(program_);
    openTheWayTo(config_ + "DEVICE.CFG");
    struct Case {
        const char* what;
        std::string config;   // the settings folder given
        std::string shown;    // the folder the message names
        std::string reason;
        std::string todo;
    };
    const std::string rootConfig = config_.substr(0, config_.size() - 1);
    const Case cases[] = {
        {"another user's settings folder", config_, config_, "it belongs to root, who has not allowed you to change it",
         "sudo chown -R nobody: '" + rootConfig + "'"},
        {"a read-only ~/.config", home + ".config/corvalis/", home + ".config/", "it is read-only",
         "chmod u+w '" + home + ".config'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> first, second;
        bool drawn = false;
        {
            UnprivilegedScope user;
            appPaths().setUserFolders({c.config, cache_, temp_});
            for (std::vector<std::string>* messages : {&first, &second}) {
                started();
                *messages = watching_.messages;
            }
            drawn = pageInk() > 0;
        }
        const std::string expected = "Settings cannot be kept: the changes made in this run are lost when it ends.\n" +
                                     c.shown + ": " + c.reason + ".\nTo keep them, ";
        ASSERT_EQ(first.size(), 1u) << ::testing::PrintToString(first);
        EXPECT_EQ(first[0].substr(0, expected.size()), expected) << first[0];
        EXPECT_NE(first[0].find("\n    " + c.todo), std::string::npos) << first[0];
        EXPECT_EQ(second, first);
        if (&c == cases)
            EXPECT_TRUE(drawn); // the settings found name the last-used folder and its log
        row(std::string("settings folder: ") + c.what, c.config, first[0], 0, first.size());
    }
    appPaths().setUserFolders({config_, cache_, temp_});
    writeTable("unwritable_settings_folder.txt");
}

// The palette file damaged (bytes that are not text, a copy cut in the middle of a
// line) or a folder in its place: told once at start, naming it and why; the palette
// shows its own fills, and the file keeps its bytes through start and quit until a
// colour of the palette is changed. A colour file of random bytes is refused, and
// forgotten, as one cut short is.
TEST_F(DamagedSupportFilesTest, APaletteFileThatCannotBeReadIsToldAndKeptUntilThePaletteChanges)
{
    settingsFile({});
    const std::string palette = config_ + "fillpalette.txt";
    const std::string random = randomBytes(3000, 72);
    const size_t firstControl = firstControlByte(random);
    std::string cut;
    for (int i = 0; i < 10; ++i)
        cut += "F" + std::to_string(i + 3) + "_sc.bmp\r\n";
    cut += " 255 \r\n 6553";
    struct Case {
        std::string what, bytes, reason; // no bytes: a folder in its place
    };
    const std::vector<Case> cases = {
        {"3,000 random bytes", random,
         "it holds bytes that are not text, the first at byte " + std::to_string(firstControl)},
        {"cut short in line 12", cut, "it is cut short in the middle of line 12"},
        {"a folder in its place", "", "it is a folder"},
    };
    app::DrawArea* w = &started();
    const int shownWhenWhole = paletteSwatchesShown();
    ASSERT_GT(shownWhenWhole, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(palette);
        if (c.bytes.empty())
            std::filesystem::create_directories(palette + "/inside");
        else
            writeFileBytes(palette, c.bytes);
        auto unchanged = [&] {
            return c.bytes.empty() ? std::filesystem::is_directory(palette + "/inside") : readFileBytes(palette) == c.bytes;
        };
        w = &started();
        ASSERT_EQ(watching_.messages.size(), 1u);
        EXPECT_EQ(watching_.messages[0], "The fill palette file could not be read.\n" + palette + ": " +
                                             c.reason +
                                             ".\nThe palette shows its own fills meanwhile; the file is left as it is "
                                             "until a fill or colour of the palette is changed.");
        EXPECT_EQ(paletteSwatchesShown(), shownWhenWhole);
        EXPECT_EQ(fillstate().PaletteFills[3], "F0_sc.bmp");
        EXPECT_TRUE(unchanged());
        EXPECT_TRUE(w->shutdown());
        EXPECT_TRUE(unchanged());
        row("palette file " + c.what, "", w->windowTitle().toStdString(), pageInk(), watching_.messages.size());
        if (c.bytes.empty()) {
            // A colour chosen cannot be saved over the folder: said plainly, and the
            // palette keeps it for the run.
            w = &started();
            watching_.messages.clear();
            editingstate().PaletteSlot = 3;
            ASSERT_NE(editingwindow(), nullptr);
            editingwindow()->controls.chooseColor = [](long) { return 255L; };
            mnuChooseColor_Click();
            EXPECT_EQ(watching_.messages,
                      std::vector<std::string>{"The fill palette could not be saved: it keeps its fills and colours "
                                               "until the program ends.\n" + palette + ": it is a folder."});
            EXPECT_EQ(fillstate().PaletteColors[3], 255);
            EXPECT_TRUE(unchanged());
            continue;
        }
        // A colour of the palette changed: the file takes the whole palette.
        w = &started();
        editingstate().PaletteSlot = 3;
        ASSERT_NE(editingwindow(), nullptr);
        editingwindow()->controls.chooseColor = [](long) { return 255L; }; // the chooser's answer
        mnuChooseColor_Click();
        const std::vector<std::string> lines = readFileLines(palette);
        ASSERT_EQ(lines.size(), 24u);
        EXPECT_EQ(lines[12], " 255 ");
    }

    // A colour file of random bytes, remembered from the last run.
    const std::string noise = data_ + "noise.col";
    writeFileBytes(noise, random);
    std::filesystem::remove_all(palette);
    settingsFile({{10, noise}});
    w = &started();
    ASSERT_EQ(watching_.messages.size(), 1u);
    EXPECT_NE(watching_.messages[0].find("The colour file could not be read.\n" + noise +
                                         ": it holds bytes that are not text, the first at byte " +
                                         std::to_string(firstControl) + "."),
              std::string::npos)
        << watching_.messages[0];
    EXPECT_EQ(settings().ColorFile, "");
    EXPECT_EQ(settings().ColorTable[1][1], "Black"); // the program's own colours
    EXPECT_EQ(readFileBytes(noise), random);
    writeTable("damaged_palette_files.txt");
}

} // namespace
} // namespace corvalis::test
