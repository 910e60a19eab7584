// The real program under a file-size limit (ulimit -f), started as a user starts it: a
// write beyond the limit is an ordinary failure that names the file, the old file
// stays whole and nothing of the write is left; the program is not ended by the signal
// the system sends with such a write.
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

constexpr rlim_t Limit = 4096;

TEST(FileSizeLimit, TheRealProgramSaysWhichFileAndKeepsTheOldOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString() + "/";
    const std::string config = root + "config/corvalis/";
    // Settings the start-up writes back changed (the last-used folder is gone) and
    // longer than the limit allows.
    std::vector<std::string> lines(20);
    lines[0] = root + "gone/";
    lines[1] = "0,0";
    lines[15] = std::string(6000, '9');
    const std::string settings = joinFileLines(lines);
    writeFileBytes(config + "DEVICE.CFG", settings);
    const std::string document = root + "site/_bor1.bor";
    writeFileBytes(document, readFileBytes(std::string(CORVALIS_PROGRAM_DIR) + "/_bor1.bor"));

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QString::fromStdString(root + "home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(root + "config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), QString::fromStdString(root + "cache"));
    env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(root + "tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CORVALIS_SCREENSHOT"), QString::fromStdString(root + "page.png"));
    fs::create_directories(root + "home");
    fs::create_directories(root + "tmp");
    run.setProcessEnvironment(env);
    // The limit as ulimit -f sets it, with the signal's own action (the test program
    // may ignore it).
    run.setChildProcessModifier([] {
        const rlimit limit{Limit, Limit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    run.start(QStringLiteral(CORVALIS_PROGRAM_DIR "/corvalis"), {QString::fromStdString(document)});
    ASSERT_TRUE(run.waitForFinished(-1)) << "the program did not end";
    const std::string err = run.readAllStandardError().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << err;
    EXPECT_EQ(run.exitCode(), 0) << err;
    EXPECT_NE(err.find("corvalis: message box: The settings could not be saved: the next start will not have them.\n" + config
                       + "DEVICE.CFG: the file is too large.\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(readFileBytes(config + "DEVICE.CFG"), settings);
    for (const auto& e : fs::directory_iterator(config))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

} // namespace
} // namespace corvalis::test
