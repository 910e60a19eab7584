// A program folder the user cannot write: start-up, drawing and the settings leave
// it as it was, and what the program writes lands in the user's own folders. Also
// the real install rules: the installed program starts from a read-only prefix,
// draws its sample page without a message, and registers its document kinds.
#include "tests/app/AppFixture.h"

#include "document/SettingsFile.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/Dump.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/app/ProposalTaker.h"
#include "tests/support/TestUserProcess.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>

#include <map>
#include <sstream>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

// Every entry below a folder: kind, size, modification time and permissions.
using TreeEntry = std::tuple<int, std::uintmax_t, long long, unsigned>;
std::map<std::string, TreeEntry> snapshot(const std::string& folder)
{
    std::map<std::string, TreeEntry> tree;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const fs::file_status st = e.symlink_status();
        const bool file = fs::is_regular_file(st);
        tree[fs::relative(e.path(), folder).string()] = {
            static_cast<int>(st.type()), file ? e.file_size() : 0,
            static_cast<long long>(e.last_write_time().time_since_epoch().count()),
            static_cast<unsigned>(st.permissions())};
    }
    return tree;
}

std::string treeDifference(const std::map<std::string, TreeEntry>& before,
                           const std::map<std::string, TreeEntry>& after)
{
    std::ostringstream out;
    for (const auto& [name, entry] : after) {
        const auto it = before.find(name);
        if (it == before.end())
            out << "new: " << name << "\n";
        else if (it->second != entry)
            out << "changed: " << name << "\n";
    }
    for (const auto& [name, entry] : before)
        if (!after.count(name))
            out << "removed: " << name << "\n";
    return out.str();
}

// chmod -R on a tree (folders keep their x bits).
void setWritable(const std::string& folder, bool writable)
{
    const auto w = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const auto apply = [&](const fs::path& p) {
        std::error_code ec;
        fs::permissions(p, writable ? fs::perms::owner_write : w,
                        writable ? fs::perm_options::add : fs::perm_options::remove, ec);
    };
    apply(folder);
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (!e.is_symlink())
            apply(e.path());
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    return names;
}

bool anyEndsWith(const std::vector<std::string>& names, const std::string& tail)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return n.size() >= tail.size() && n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
    });
}

class ReadOnlyProgramFolderTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDocumentKinds();  // the real readers and drivers
    }
    void TearDown() override
    {
        setWritable(program_, true);
        AppTest::TearDown();
    }
};

TEST_F(ReadOnlyProgramFolderTest, StartUpDrawsAndKeepsItsFilesInTheUserFolders)
{
    const std::string sample = std::string(CORVALIS_PROGRAM_DIR) + "/_bor1.bor";
    ASSERT_TRUE(fs::exists(sample));
    fs::copy_file(sample, program_ + "_bor1.bor");
    // A pattern that came without its screen copy: the copy is made in the user's cache.
    ASSERT_TRUE(fs::remove(program_ + "fills/SW_sc.bmp"));
    setWritable(program_, false);
    const auto before = snapshot(program_);

    app::DrawArea& w = window();
    w.startupStep();
    // A coloured fill and a pattern chosen the way the palette and chooser do it.
    FPF("SW");
    std::string fill = fillstate().CurrentFill;
    long colour = 255;
    createcoloredFPtemp(fill, colour);
    EXPECT_TRUE(w.shutdown());

    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
    EXPECT_GT(mainCanvas().count(), 10);
    EXPECT_GT(paletteCanvas().count(), 30);
    EXPECT_EQ(treeDifference(before, snapshot(program_)), "");

    EXPECT_EQ(readFileBytes(config_ + "first.txt").substr(0, 3), "yes");
    EXPECT_EQ(readFileLines(config_ + "DEVICE.CFG").at(0), program_);
    const std::string made = madeFillsFolder();
    EXPECT_EQ(made.rfind(cache_, 0), 0u) << made;
    EXPECT_TRUE(fs::exists(made + "Temp.bmp"));
    EXPECT_TRUE(fs::exists(made + "SW_sc.bmp"));
    EXPECT_EQ(fillFile("SW_sc.bmp"), made + "SW_sc.bmp");
    // The chooser's list holds the copies made in the cache beside the patterns.
    const std::vector<std::string> listed = fillFolderBitmaps();
    EXPECT_TRUE(std::count(listed.begin(), listed.end(), "SW_sc.bmp") == 1);
    EXPECT_TRUE(std::count(listed.begin(), listed.end(), "SW.bmp") == 1);
}

TEST_F(ReadOnlyProgramFolderTest, TheUsersSettingsWinOverTheProgramFoldersDefaults)
{
    const auto settingsWithKind = [](const char* kind) {
        std::string cfg;
        for (int n = 1; n <= 20; ++n)
            cfg += std::string(n == 17 ? kind : "") + "\r\n";
        return cfg;
    };
    // First start: the program folder's settings are the defaults the user starts from.
    writeFileBytes(program_ + "DEVICE.CFG", settingsWithKind("3"));
    window();
    EXPECT_EQ(settings().DataFileKind, 3);
    EXPECT_EQ(readFileLines(config_ + "DEVICE.CFG").at(16), " 3 ");

    // Later starts read the user's own.
    writeFileBytes(config_ + "DEVICE.CFG", settingsWithKind("4"));
    resetSettings();
    window();
    EXPECT_EQ(settings().DataFileKind, 4);
    EXPECT_EQ(readFileBytes(program_ + "DEVICE.CFG"), settingsWithKind("3"));
}

TEST_F(ReadOnlyProgramFolderTest, FillAndSymbolFoldersThatAreGoneBecomeTheProgramsOwn)
{
    // Settings written by a program that was installed elsewhere since.
    const std::string mine = data_ + "myfills/";
    std::filesystem::create_directories(mine);
    struct Case {
        std::string fills, symbols, wantFills, wantSymbols;
    };
    const Case cases[] = {
        {"/gone/corvalis/fills/", "/gone/corvalis/symbols/", program_ + "fills/", program_ + "symbols/"},
        {mine, "", mine, program_ + "symbols/"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines(20);
        lines[4] = c.fills;
        lines[5] = c.symbols;
        writeFileBytes(config_ + "DEVICE.CFG", joinFileLines(lines));
        resetSettings();
        window();
        EXPECT_EQ(settings().FillFolder, c.wantFills);
        EXPECT_EQ(settings().SymbolFolder, c.wantSymbols);
        EXPECT_EQ(readFileLines(config_ + "DEVICE.CFG").at(4), c.wantFills);
    }
}

TEST_F(ReadOnlyProgramFolderTest, AScreenCopyOlderThanItsPatternIsMadeAgain)
{
    // The copy made in the cache for a pattern that came without one.
    ASSERT_TRUE(fs::remove(program_ + "fills/SW_sc.bmp"));
    window();
    const std::string copy = fillFile(screenCopyName("SW"));
    ASSERT_FALSE(copy.empty());
    const std::string pattern = fillFile("SW.bmp");
    writeFileBytes(copy, "stale");
    fs::last_write_time(copy, fs::last_write_time(pattern) - std::chrono::hours(1));
    EXPECT_EQ(screenCopyName("SW"), "SW_sc.bmp");
    EXPECT_FALSE(QImage(QString::fromStdString(copy)).isNull());
}

// Dark ink on the page and red swatches in the palette strip of a screenshot, which is
// kept as `name` for a person to look at.
struct PageInk {
    int dark = 0;
    int red = 0;
};
PageInk pageInk(const std::string& shot, const std::string& name)
{
    const QImage image(QString::fromStdString(shot));
    PageInk ink;
    if (image.isNull())
        return ink;
    image.save(QString::fromStdString(testOutputFolder() + "/" + name));
    const int w = image.width(), h = image.height();
    for (int y = h / 6; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (x > w / 5 && x < w * 9 / 10 && qGray(c.rgb()) < 90)
                ++ink.dark;
            if (x < w / 12 && c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++ink.red;
        }
    return ink;
}

// A folder and what it holds, writable by everybody (the test's other user).
void setOwnedByNobody(const std::string& folder)
{
    fs::permissions(folder, fs::perms::all);
    for (const auto& e : fs::recursive_directory_iterator(folder))
        fs::permissions(e.path(), fs::perms::all);
}

// The desktop entry opens the five document kinds, which the shared MIME database
// of the prefix maps from their extensions; the icon renders.
void expectDesktopRegistration(const std::string& prefix)
{
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"application/x-corvalis-boring", "*.bor"},
        {"application/x-corvalis-cross-section", "*.cro"},
        {"application/x-corvalis-fence", "*.fen"},
        {"application/x-corvalis-soil-table", "*.soi"},
        {"application/x-corvalis-intro-page", "*.int"}};
    const std::vector<std::string> entry = readFileLines(prefix + "share/applications/corvalis.desktop");
    const auto line = [&](const std::string& key) {
        for (const std::string& l : entry)
            if (l.rfind(key + "=", 0) == 0)
                return l.substr(key.size() + 1);
        return std::string();
    };
    EXPECT_EQ(line("Exec"), "corvalis %f");
    EXPECT_EQ(line("Icon"), "corvalis");
    for (const auto& [type, glob] : kinds)
        EXPECT_NE(line("MimeType").find(type + ";"), std::string::npos) << type;

    // The database the install built (update-mime-database), else the package file.
    const std::string globs = readFileBytes(prefix + "share/mime/globs2");
    const std::string package = readFileBytes(prefix + "share/mime/packages/corvalis.xml");
    for (const auto& [type, glob] : kinds) {
        if (!globs.empty())
            EXPECT_NE(globs.find(type + ":" + glob), std::string::npos) << type;
        const size_t at = package.find("<mime-type type=\"" + type + "\">");
        ASSERT_NE(at, std::string::npos) << type;
        EXPECT_LT(package.find("<glob pattern=\"" + glob + "\"/>", at), package.find("</mime-type>", at)) << type;
    }

    QSvgRenderer icon(QString::fromStdString(prefix + "share/icons/hicolor/scalable/apps/corvalis.svg"));
    ASSERT_TRUE(icon.isValid());
    QImage picture(128, 128, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    icon.render(&p);
    p.end();
    picture.save(QString::fromStdString(testOutputFolder() + "/installed_program_icon.png"));
}

// The real install rules into a temporary prefix.
class InstalledProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (!prefix_.empty() && fs::exists(prefix_))
            setWritable(prefix_, true);
    }

    static QProcessEnvironment userEnvironment(const std::string& home, const std::string& tmp)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "CORVALIS_TEST_OUTPUT"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), QString::fromStdString(home));
        env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(tmp));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    std::string prefix_;
};

TEST_F(InstalledProgramTest, StartsFromAReadOnlyPrefixDrawsTheSamplePageAndOpensItsDocumentKinds)
{
    QTemporaryDir dir(QString::fromStdString(testUserTemporaryFolder() + "/corvalis-installed-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString() + "/";
    prefix_ = root + "prefix/";

    QProcess install;
    install.start(QStringLiteral(CORVALIS_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(CORVALIS_BINARY_DIR), QStringLiteral("--prefix"),
                   QString::fromStdString(prefix_)});
    ASSERT_TRUE(install.waitForFinished(-1));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    for (const char* f : {"bin/corvalis", "libexec/corvalis/kvDXF", "share/corvalis/_bor1.bor",
                          "share/corvalis/fills/F0.bmp", "share/corvalis/symbols/monitoring_well.bmp",
                          "share/corvalis/help", "share/applications/corvalis.desktop",
                          "share/mime/packages/corvalis.xml", "share/icons/hicolor/scalable/apps/corvalis.svg"})
        EXPECT_TRUE(fs::exists(prefix_ + f)) << f;
    const std::vector<std::string> fills = namesIn(prefix_ + "share/corvalis/fills");
    EXPECT_FALSE(anyEndsWith(fills, "_sc.bmp") || anyEndsWith(fills, "Temp.bmp"));
    for (const char* f : {"DEVICE.CFG", "first.txt"})
        EXPECT_FALSE(fs::exists(prefix_ + "share/corvalis/" + f)) << f;
    expectDesktopRegistration(prefix_);

    // The user: a home of their own, another user than root when the test runs as
    // root (root writes into read-only folders, a user cannot).
    const std::string home = root + "home/";
    const std::string tmp = root + "tmp/";
    const std::string work = root + "work/";
    for (const std::string& f : {home, tmp, work})
        fs::create_directories(f);
    const bool asNobody = switchesToTestUser();
    if (asNobody) {
        for (const std::string& f : {home, tmp, work})
            fs::permissions(f, fs::perms::all);
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    const auto start = [&](QProcess& p, const std::string& folder, const std::string& program,
                           const QStringList& args) {
        p.setWorkingDirectory(QString::fromStdString(folder));
        startAsTestUser(p, program, args, root);
    };
    setWritable(prefix_, false);
    const auto before = snapshot(prefix_);

    const std::string shot = home + "page.png";
    QProcessEnvironment env = userEnvironment(home, tmp);
    env.insert(QStringLiteral("CORVALIS_SCREENSHOT"), QString::fromStdString(shot));
    QProcess run;
    run.setProcessEnvironment(env);
    start(run, work, prefix_ + "bin/corvalis", {});
    ASSERT_TRUE(run.waitForFinished(-1)) << "the program did not end";
    const std::string err = run.readAllStandardError().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << err;
    EXPECT_EQ(err.find("corvalis: message box:"), std::string::npos) << err;

    EXPECT_TRUE(namesIn(work).empty());  // nothing written where it was started

    // The DXF converter, started as the program starts it (in the user's temporary
    // folder), finds the installed patterns: a pattern fill becomes a pattern hatch.
    const std::string commands = tmp + "dxf/";
    fs::create_directories(commands);
    if (asNobody)
        fs::permissions(commands, fs::perms::all);
    writeFileBytes(commands + "tempdxf.txt", "Z\t 1\t 1\t\r\nFPF\tSW\t\r\nPR\t 1\t\r\nPU\t 1\t\r\nPL\t 1\t\r\nPF\t\r\n");
    QProcess converter;
    converter.setProcessEnvironment(userEnvironment(home, tmp));
    start(converter, commands, prefix_ + "libexec/corvalis/kvDXF", {QString::fromStdString(commands + "out.dxf")});
    ASSERT_TRUE(converter.waitForFinished(-1));
    EXPECT_EQ(converter.exitCode(), 0) << converter.readAllStandardError().toStdString();
    std::string dxf = readFileBytes(commands + "out.dxf");
    std::erase(dxf, '\r');
    const size_t hatch = dxf.find("\nHATCH\n");
    EXPECT_NE(hatch, std::string::npos);
    EXPECT_NE(dxf.find("\n  2\nSW\n", hatch), std::string::npos);

    // Nothing new and nothing changed in the prefix.
    EXPECT_EQ(treeDifference(before, snapshot(prefix_)), "");
    // Its settings and made files are the user's. The read-only program folder is no
    // folder to save in: the last-used folder is the home folder.
    EXPECT_TRUE(fs::exists(home + ".config/corvalis/DEVICE.CFG"));
    EXPECT_EQ(readFileLines(home + ".config/corvalis/DEVICE.CFG").at(0), home);
    EXPECT_TRUE(fs::exists(home + ".config/corvalis/first.txt"));
    bool temp = false;
    for (const std::string& f : namesIn(home + ".cache/corvalis"))
        temp = temp || fs::exists(home + ".cache/corvalis/" + f + "/Temp.bmp");
    EXPECT_TRUE(temp);

    // The page: the sample log drawn (dark lines and text on the page) and the palette
    // strip at the left with its colour swatches.
    const PageInk first = pageInk(shot, "installed_program_page.png");
    EXPECT_GT(first.dark, 3000) << err;
    EXPECT_GT(first.red, 20);

    // The second start: the settings of the first, the sample again.
    QProcess second;
    second.setProcessEnvironment(env);
    start(second, work, prefix_ + "bin/corvalis", {});
    ASSERT_TRUE(second.waitForFinished(-1)) << "the program did not end";
    const std::string secondErr = second.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << secondErr;
    EXPECT_EQ(secondErr.find("corvalis: message box:"), std::string::npos) << secondErr;
    EXPECT_GT(pageInk(shot, "installed_program_second_start.png").dark, 3000) << secondErr;

    // A double-click on a cross section copied with its borings into a folder of its
    // own: every boring and its parameter boxes drawn, no "Boring File Not Found".
    const std::string section = work + "section/";
    fs::create_directories(section);
    for (const char* name : {"_cross1.cro", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"})
        fs::copy_file(prefix_ + "share/corvalis/" + name, section + name);
    if (asNobody)
        setOwnedByNobody(section);
    QProcess sectionRun;
    sectionRun.setProcessEnvironment(env);
    start(sectionRun, work, prefix_ + "bin/corvalis", {QString::fromStdString(section + "_cross1.cro")});
    ASSERT_TRUE(sectionRun.waitForFinished(-1)) << "the program did not end";
    const std::string sectionErr = sectionRun.readAllStandardError().toStdString();
    EXPECT_EQ(sectionRun.exitCode(), 0) << sectionErr;
    EXPECT_EQ(sectionErr.find("corvalis: message box:"), std::string::npos) << sectionErr;
    EXPECT_GT(pageInk(shot, "installed_program_cross_section.png").dark, 3000) << sectionErr;

    // The same user edits and saves through the real commands: what the permission bits
    // allow is saved, what they forbid is refused, naming the file and why.
    fs::create_directories(work + "readonly");
    writeFileBytes(work + "readonly/site.bor", readFileBytes(prefix_ + "share/corvalis/_bor1.bor"));
    // A folder everyone may write (no sticky bit), holding a file of another user (root)
    // that the user may read but not write.
    fs::create_directories(work + "shared");
    writeFileBytes(work + "shared/others.bor", readFileBytes(prefix_ + "share/corvalis/_bor1.bor"));
    fs::permissions(work + "shared", fs::perms::all);
    fs::permissions(work + "shared/others.bor",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    writeFileBytes(work + "locked.bor", readFileBytes(prefix_ + "share/corvalis/_bor1.bor"));
    fs::permissions(work + "readonly/site.bor", fs::perms::all);
    if (asNobody) {
        fs::permissions(work + "locked.bor", fs::perms::owner_read | fs::perms::owner_write);
    } else {
        fs::permissions(work + "locked.bor", fs::perms::none);
        fs::permissions(work + "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    }
    QProcessEnvironment userEnv = userEnvironment(home, tmp);
    userEnv.insert(QStringLiteral("CORVALIS_UNPRIVILEGED_PREFIX"), QString::fromStdString(prefix_));
    userEnv.insert(QStringLiteral("CORVALIS_UNPRIVILEGED_WORK"), QString::fromStdString(work));
    userEnv.insert(QStringLiteral("CORVALIS_TEST_OUTPUT"), QString::fromStdString(testOutputFolder()));
    QProcess user;
    user.setProcessEnvironment(userEnv);
    user.setProcessChannelMode(QProcess::MergedChannels);
    start(user, work, fs::read_symlink("/proc/self/exe").string(),
          {QStringLiteral("--gtest_filter=UnprivilegedUser.*")});
    ASSERT_TRUE(user.waitForFinished(-1));
    const std::string userOut = user.readAll().toStdString();
    EXPECT_EQ(user.exitCode(), 0) << userOut;
    EXPECT_NE(userOut.find("[  PASSED  ] 1 test"), std::string::npos) << userOut;
    EXPECT_EQ(userOut.find("SKIPPED"), std::string::npos) << userOut;
    fs::permissions(work + "readonly", fs::perms::owner_all, fs::perm_options::add);

    EXPECT_EQ(treeDifference(before, snapshot(prefix_)), "");
}

// Run by the installed-program test as a user who is not root (or as the user running
// the tests when that is not root), over the installed prefix: skipped otherwise.
TEST(UnprivilegedUser, OpensASectionFromItsOwnFolderAndSavesWhatThePermissionsAllow)
{
    const std::string prefix = qEnvironmentVariable("CORVALIS_UNPRIVILEGED_PREFIX").toStdString();
    const std::string work = qEnvironmentVariable("CORVALIS_UNPRIVILEGED_WORK").toStdString();
    if (prefix.empty() || work.empty())
        GTEST_SKIP() << "run by the installed-program test";
    ASSERT_NE(::geteuid(), 0u);
    const std::string program = prefix + "share/corvalis/";
    appPaths().setProgramFolder(program);
    ASSERT_TRUE(appPaths().setUserFolders(userFoldersFromEnvironment()));
    ui::ScopedScriptedUi ui;
    resetAppState();

    const std::string section = work + "section/";
    app::DrawArea w(section + "_cross1.cro");
    w.showAbout = [] {};
    w.showWelcome = [] {};
    w.loadStep();
    w.startupStep();
    EXPECT_EQ(ui->messages, std::vector<std::string>{});
    EXPECT_EQ(settings().LastFolder, section);
    const std::string drawn = canvas::dumpObjects(mainCanvas());
    for (const char* boring : {"\"B-1", "\"B-2", "\"B-3", "\"B-4"})
        EXPECT_NE(drawn.find(boring), std::string::npos) << boring;

    // An edited section saved in its own folder.
    sectiondocs().CrossTitles[1] = "Edited Section A-A'";
    docstate().FileChanged = 1;
    EXPECT_TRUE(w.mnuSaveFile_Click());
    EXPECT_NE(readFileBytes(section + "_cross1.cro").find("\r\nEdited Section A-A'\r\n"), std::string::npos);
    EXPECT_EQ(ui->messages, std::vector<std::string>{});

    struct Case {
        std::string doc;
        std::string message;  // of the open (when refused) or of the save
    };
    const std::string save75 = "The file was not saved.\n";
    struct stat others {};
    ASSERT_EQ(::stat((work + "shared/others.bor").c_str(), &others), 0);
    const bool othersFile = others.st_uid != ::geteuid();  // run as another user than its owner
    // The installed sample is the user's to copy: Save asks for a new name in the
    // user's own folder and leaves the program's file as it was.
    {
        const std::string sample = readFileBytes(program + "_bor1.bor");
        ui->messages.clear();
        ui->openAnswers.push_back({program + "_bor1.bor"});
        w.mnuOpenFile_Click();
        docstate().FileChanged = 1;
        ui->fileRequests.clear();
        EXPECT_FALSE(w.mnuSaveFile_Click());
        ASSERT_EQ(ui->fileRequests.size(), 1u);
        EXPECT_EQ(ui->fileRequests[0].folder, homeFolder());
        EXPECT_TRUE(ui->messages.empty());
        EXPECT_EQ(readFileBytes(program + "_bor1.bor"), sample);
        docstate().FileChanged = 0;
    }
    std::vector<Case> cases = {
        // A file the user may write, in a folder they may not.
        {work + "readonly/site.bor",
         save75 + work + "readonly/site.bor: its folder is read-only: use Save As to save it elsewhere."},
        // A file the user may not read.
        {work + "locked.bor",
         "The boring file could not be opened.\n" + work + "locked.bor: permission denied."},
    };
    // Another user's file in a folder everyone may write: the rename would replace it
    // (and make it the user's), so it is refused.
    if (othersFile)
        cases.push_back({work + "shared/others.bor", save75 + work
                                                        + "shared/others.bor: it belongs to another user, who has not "
                                                          "allowed you to change it."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        const std::string old = readFileBytes(c.doc);
        ui->messages.clear();
        ui->openAnswers.push_back({c.doc});
        w.mnuOpenFile_Click();
        if (ui->messages.empty()) {
            docstate().FileChanged = 1;
            EXPECT_FALSE(w.mnuSaveFile_Click());
        }
        EXPECT_EQ(ui->messages, std::vector<std::string>{c.message});
        EXPECT_EQ(readFileBytes(c.doc), old);
        docstate().FileChanged = 0;  // given up: the next Open asks nothing
    }
    struct stat after {};
    ASSERT_EQ(::stat((work + "shared/others.bor").c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, others.st_uid);
    // The user's own file in the shared folder saves.
    ui->saveAnswers.push_back(work + "shared/mine.bor");
    ui->openAnswers.push_back({work + "shared/others.bor"});
    w.mnuOpenFile_Click();
    EXPECT_TRUE(w.mnuSaveAsFile_Click());
    docstate().FileChanged = 1;
    EXPECT_TRUE(w.mnuSaveFile_Click());
    EXPECT_EQ(readFileBytes(work + "shared/mine.bor").substr(0, 14), "v2002 TarnBore");
    // Save As puts the sample where the user may write: the real dialog opens in the
    // home folder, not in the read-only program folder the sample came from, with the
    // sample's name proposed; taken as it stands, it saves there.
    ui->openAnswers.push_back({program + "_bor1.bor"});
    w.mnuOpenFile_Click();
    EXPECT_EQ(settings().LastFolder, program);
    {
        ui::QtUi qt;
        ui::setUi(&qt);
        ProposalTaker user;
        EXPECT_TRUE(w.mnuSaveAsFile_Click());
        ui::setUi(&*ui);
        EXPECT_EQ(user.folderShown.toStdString() + "/", homeFolder());
        EXPECT_EQ(user.nameProposed, QStringLiteral("_bor1.bor"));
        EXPECT_EQ(user.messages, QStringList{});
    }
    EXPECT_EQ(docstate().DataFilePath, homeFolder() + "_bor1.bor");
    EXPECT_EQ(readFileBytes(homeFolder() + "_bor1.bor"), readFileBytes(program + "_bor1.bor"));
    appPaths().setProgramFolder("./");
    appPaths().setUserFolders({});
}

} // namespace
} // namespace corvalis::test
