// A document named at start that cannot be opened (missing, unreadable, of no kind the
// program opens) is the user's file, not a fault of the program: one plain message names
// it and says why, with no line asking to contact anyone, and the start-up document
// opens as it does without a name.
#include "tests/app/AppFixture.h"

#include "platform/canvas/Drawing.h"

#include <QImage>
#include <QProcess>

#include <sys/stat.h>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

class StartupNamedDocumentTest : public RealKindsTest {
protected:
    void SetUp() override
    {
        RealKindsTest::SetUp();
        fs::copy_file(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/_bor1.bor", program_ + "_bor1.bor");
    }
};

TEST_F(StartupNamedDocumentTest, OneMessageNamesTheFileAndWhyThenTheStartupDocumentOpens)
{
    const std::string f = data_ + "Elm Street/";
    fs::create_directories(f + "folder.fen");
    fs::create_symlink("/dev/zero", f + "zero.int");
    writeFileBytes(f + "plan.vdf", "CORVALIS-VDF 1\r\n");
    ASSERT_EQ(::mkfifo((f + "pipe.soi").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string message;  // % stands for the path
    };
    const std::vector<Case> cases = {
        {"missing.bor", "The boring file could not be opened.\n%: no such file."},
        {"missing.cro", "The cross section file could not be opened.\n%: no such file."},
        {"gone/missing.fen", "The fence diagram file could not be opened.\n%: no such file."},
        {"missing.soi", "The soil table file could not be opened.\n%: no such file."},
        {"missing.int", "The introduction page file could not be opened.\n%: no such file."},
        {"folder.fen", "The fence diagram file could not be opened.\n%: it is a folder."},
        {"pipe.soi", "The soil table file could not be opened.\n%: not a regular file."},
        {"zero.int", "The introduction page file could not be opened.\n%: not a regular file."},
        {"plan.vdf", "Only .bor, .cro, .fen, .soi and .int documents can be opened: %"},
        {"missing.vdf", "Only .bor, .cro, .fen, .soi and .int documents can be opened: %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = f + c.name;
        std::string expected = c.message;
        expected.replace(expected.find('%'), 1, path);
        ui->messages.clear();
        log.clear();
        resetAppState();
        app::DrawArea& w = window(path);
        const std::string lastFolder = settings().LastFolder;
        w.startupStep();
        EXPECT_EQ(ui->messages, std::vector<std::string>{expected});
        EXPECT_EQ(ui->messages.front().find("contact"), std::string::npos);
        // The start-up document, drawn; the last-used folder is not the missing file's.
        EXPECT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
        EXPECT_EQ(caption(), "TarnBore 2002 - " + program_ + "_bor1.bor");
        EXPECT_GT(mainCanvas().count(), 100);
        EXPECT_EQ(settings().LastFolder, lastFolder);
        EXPECT_FALSE(logged("about"));
    }
}

// The program itself, started as a user starts it from a shell.
TEST_F(StartupNamedDocumentTest, TheProgramStartedOnAMissingDocumentSaysSoOnceAndShowsTheStartupPage)
{
    const std::string home = home_;
    const std::string work = home + "Elm Street/";
    fs::create_directories(work);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), QString::fromStdString(home));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const std::string shot = home + "page.png";
    env.insert(QStringLiteral("CORVALIS_SCREENSHOT"), QString::fromStdString(shot));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(QString::fromStdString(work));
    run.start(QStringLiteral(CORVALIS_PROGRAM_DIR "/corvalis"), {QStringLiteral("missing.bor")});
    ASSERT_TRUE(run.waitForFinished(-1));
    const std::string err = run.readAllStandardError().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << err;
    // The welcome picture of a first start is a window of its own, not a message.
    std::vector<std::string> boxes;
    for (size_t at = err.find("corvalis: message box: "); at != std::string::npos;
         at = err.find("corvalis: message box: ", at + 1))
        boxes.push_back(err.substr(at, err.find('\n', at) - at));
    EXPECT_EQ(boxes, std::vector<std::string>{"corvalis: message box: The boring file could not be opened."}) << err;
    EXPECT_NE(err.find(work + "missing.bor: no such file."), std::string::npos) << err;
    EXPECT_EQ(err.find("contact"), std::string::npos) << err;
    // The start-up page: the program's sample log, drawn.
    const QImage page(QString::fromStdString(shot));
    ASSERT_FALSE(page.isNull()) << err;
    page.save(QString::fromStdString(testOutputFolder() + "/startup_missing_document.png"));
    int dark = 0;
    for (int y = page.height() / 6; y < page.height(); ++y)
        for (int x = page.width() / 5; x < page.width() * 9 / 10; ++x)
            dark += qGray(page.pixel(x, y)) < 90;
    EXPECT_GT(dark, 3000);
}

} // namespace
} // namespace corvalis::test
