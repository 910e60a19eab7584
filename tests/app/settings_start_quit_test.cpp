// The real program, started and quit by a user of its own home (the user nobody when
// the test runs as root, since root reads any file): a settings file the user cannot
// read (mode 0200, or another user's, root's, of mode 0600), or a damaged one (3,000
// random bytes, a copy cut short in the middle of a line) is told in one message naming
// the file and why, at each start, and keeps its bytes, mode and owner through start and
// quit; nothing of the program's is left beside it.
#include "tests/support/TestUserProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

struct Case {
    std::string what;
    std::string bytes;
    mode_t mode;
    bool rootsFile; // owned by root, not by the user
    std::string reason;
};

struct FileState {
    std::string bytes;
    mode_t mode = 0;
    uid_t owner = 0;
    bool operator==(const FileState&) const = default;
};

FileState stateOf(const std::string& path)
{
    FileState f;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return f;
    f.mode = st.st_mode & 07777;
    f.owner = st.st_uid;
    // Read as root may read it; the test user may not.
    f.bytes = readFileBytes(path);
    return f;
}

size_t count(const std::string& text, const std::string& word)
{
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

TEST(SettingsStartQuit, AnUnreadableOrDamagedSettingsFileIsSaidOnceAndKeepsItsBytes)
{
    const bool asNobody = switchesToTestUser();
    QTemporaryDir dir(QString::fromStdString(testUserTemporaryFolder() + "/corvalis-start-quit-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString() + "/";

    std::vector<std::string> lines = {root, "0.25,-0.1", "Liberation Serif", "", "", "", root + "central/", "",
                                      root + "site.des", root + "site.col", "prompt.txt", "SW", "3", " 1200 ",
                                      " 900 ", "", " 2 ", "1011111111", "1", "0"};
    const std::string users = joinFileLines(lines);
    const std::string cut = users.substr(0, users.find("site.des") + 4);
    std::vector<Case> cases = {
        {"mode 0200", users, 0200, false, "permission denied"},
        {"3,000 random bytes", randomBytes(3000, 72), 0644, false, "it holds bytes that are not text"},
        {"cut short in line 9", cut, 0644, false, "it is cut short in the middle of line 9"},
    };
    if (asNobody)
        cases.push_back({"root's, mode 0600", users, 0600, true, "permission denied"});

    struct Run {
        const Case* c;
        std::string home, file;
        FileState before;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Run> runs;
    for (const Case& c : cases) {
        Run r{&c, root + "home-" + std::to_string(runs.size()) + "/", {}, {}, nullptr};
        const std::string config = r.home + ".config/corvalis/";
        r.file = config + "DEVICE.CFG";
        fs::create_directories(config);
        fs::create_directories(r.home + "tmp");
        writeFileBytes(r.file, c.bytes);
        giveToTestUser(r.home);
        if (c.rootsFile)
            ASSERT_EQ(::chown(r.file.c_str(), 0, 0), 0);
        fs::permissions(r.file, static_cast<fs::perms>(c.mode));
        openTheWayTo(r.home);
        r.before = stateOf(r.file);
        runs.push_back(std::move(r));
    }

    // Each start runs to the end of its start-up and quits as the user's close box does.
    for (int start = 1; start <= 2; ++start) {
        for (Run& r : runs) {
            r.process = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "CORVALIS_TEST_OUTPUT"})
                env.remove(QString::fromLatin1(name));
            env.insert(QStringLiteral("HOME"), QString::fromStdString(r.home));
            env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(r.home + "tmp"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            env.insert(QStringLiteral("CORVALIS_QUIT_WHEN_STARTED"), QStringLiteral("1"));
            r.process->setProcessEnvironment(env);
            r.process->setWorkingDirectory(QString::fromStdString(r.home));
            startAsTestUser(*r.process, CORVALIS_PROGRAM_DIR "/corvalis", {}, root);
        }
        for (Run& r : runs) {
            SCOPED_TRACE(r.c->what + ", start " + std::to_string(start));
            ASSERT_TRUE(r.process->waitForFinished(-1)) << "the program did not end";
            const std::string err = r.process->readAllStandardError().toStdString();
            EXPECT_EQ(r.process->exitStatus(), QProcess::NormalExit) << err;
            EXPECT_EQ(r.process->exitCode(), 0) << err;
            EXPECT_EQ(count(err, "corvalis: message box:"), 1u) << err;
            // Said plainly: the user's own file, no fault to report to anyone.
            EXPECT_NE(err.find("corvalis: message box: The settings file "), std::string::npos) << err;
            EXPECT_NE(err.find(".\n" + r.file + ": " + r.c->reason), std::string::npos) << err;
            EXPECT_EQ(err.find("contact"), std::string::npos) << err;
            EXPECT_NE(err.find("The program runs on its own settings meanwhile; the file is left as it is until a "
                               "setting is changed."),
                      std::string::npos)
                << err;
            EXPECT_TRUE(stateOf(r.file) == r.before);
            for (const auto& e : fs::directory_iterator(fs::path(r.file).parent_path()))
                EXPECT_EQ(e.path().filename().string().find(".corvalis-"), std::string::npos) << e.path();
        }
    }
}

} // namespace
} // namespace corvalis::test
