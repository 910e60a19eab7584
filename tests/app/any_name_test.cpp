// Documents in folders and under names of any letters (Polish, Cyrillic, Chinese), of
// the Latin-1 bytes an old archive unpacks to, or holding a backslash: each opens by
// path and through File > Open, draws the borings it names beside it, and saves under
// the very name typed. Borings an older document names with Windows paths are found
// beside it, whatever the case of their folders.
#include "tests/app/AppFixture.h"

#include "base/WriteDoor.h"

#include "base/AppPaths.h"
#include "platform/canvas/Dump.h"

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

std::string resource(const std::string& name)
{
    return readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name);
}

std::string replacedAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

struct Name {
    const char* what;
    std::string folder;  // the system's bytes
    std::string file;    // without extension
};

const Name Names[] = {
    {"Polish", "\xC5\x81\xC3\xB3" "d\xC5\xBA Wiercenia", "\xC5\x81\xC3\xB3" "d\xC5\xBA wiercenie"},
    {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82", "\xD0\xA1\xD0\xBA\xD0\xB2 1"},
    {"Chinese", "\xE7\x8E\xB0\xE5\x9C\xBA", "\xE9\x92\xBB\xE5\xAD\x94"},
    {"cafe in UTF-8", "caf\xC3\xA9", "caf\xC3\xA9 B"},
    {"cafe in Latin-1 bytes", "caf\xE9 old", "caf\xE9 B"},
    {"a backslash", "site\\2024", "log\\1"},
};

void PrintTo(const Name& n, std::ostream* os) { *os << n.what; }

class AnyNameTest : public AppTest, public ::testing::WithParamInterface<Name> {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The last-used folder holds none of the site's files.
        std::vector<std::string> cfg(20);
        cfg[0] = data_ + "elsewhere/";
        fs::create_directories(cfg[0]);
        writeFileBytes(config_ + "DEVICE.CFG", joinFileLines(cfg));
    }

    // The sample log, fence and soil table in a folder of the name, under the name; the
    // fence and the soil table name their borings <name>-1.bor to <name>-4.bor, as a
    // document stores a name chosen in a dialog.
    std::string site(const Name& n)
    {
        const std::string folder = data_ + n.folder + "/";
        writeFileBytes(folder + n.file + ".bor", resource("_bor1.bor"));
        std::string fence = resource("_fence1.fen");
        std::string soil = resource("_soil1.soi");
        for (int k = 1; k <= 4; ++k) {
            const std::string boring = n.file + "-" + std::to_string(k);
            const std::string sample = "_crossb" + std::to_string(k);
            writeFileBytes(folder + boring + ".bor", resource(sample + ".bor"));
            fence = replacedAll(fence, sample, storedPath(boring));
            soil = replacedAll(soil, sample, storedPath(boring));
        }
        writeFileBytes(folder + n.file + ".fen", fence);
        writeFileBytes(folder + n.file + ".soi", soil);
        return folder;
    }
};

TEST_P(AnyNameTest, OpensByPathAndThroughFileOpenDrawsItsBoringsAndSavesUnderItsName)
{
    const Name& n = GetParam();
    const std::string folder = site(n);
    struct Doc {
        const char* extension;
        const char* caption;
        std::vector<std::string> borings;  // drawn from the files it names
    };
    const Doc docs[] = {{".bor", "TarnBore 2002 - ", {"Log of Boring B-1"}},
                        {".fen", "TarnPanel 2002 - ", {"B-1", "B-2", "B-3", "B-4"}},
                        {".soi", "TarnLoam 2002 - ", {"B-1"}}};
    for (const Doc& d : docs) {
        SCOPED_TRACE(d.extension);
        const std::string path = folder + n.file + d.extension;
        // By path, as a file manager starts it.
        resetAppState();
        ui->messages.clear();
        window(path).startupStep();
        EXPECT_EQ(ui->messages, std::vector<std::string>{});
        EXPECT_EQ(docstate().DataFilePath, path);
        EXPECT_EQ(settings().LastFolder, folder);
        EXPECT_EQ(caption(), shownText(d.caption + path));
        const std::string drawn = canvas::dumpObjects(mainCanvas());
        for (const std::string& boring : d.borings)
            EXPECT_NE(drawn.find("\"" + boring), std::string::npos) << boring;

        // Through File > Open, in a program started without a document.
        resetAppState();
        app::DrawArea& w = window();
        w.startupStep();
        ui->openAnswers.push_back({path});
        w.mnuOpenFile_Click();
        EXPECT_EQ(ui->messages, std::vector<std::string>{});
        EXPECT_EQ(docstate().DataFilePath, path);
        EXPECT_EQ(canvas::dumpObjects(mainCanvas()), drawn);
    }

    // Save As starts in the document's folder and writes the name typed, byte for byte.
    const std::string log = folder + n.file + ".bor";
    app::DrawArea& w = *window_;
    ui->openAnswers.push_back({log});
    w.mnuOpenFile_Click();
    const std::string copy = folder + "copy " + n.file + ".bor";
    ui->saveAnswers.push_back(copy);
    ASSERT_TRUE(w.mnuSaveAsFile_Click());
    EXPECT_EQ(ui->fileRequests.back().folder, folder);
    // A name Windows cannot take is said as it is written.
    const std::string why = unportableName("copy " + n.file + ".bor");
    EXPECT_EQ(ui->messages, why.empty() ? std::vector<std::string>{}
                                        : std::vector<std::string>{"copy " + n.file +
                                                                   ".bor cannot be opened on every computer: " + why +
                                                                   "."});
    EXPECT_EQ(readFileBytes(copy), readFileBytes(log));
    EXPECT_EQ(docstate().DataFilePath, copy);
    EXPECT_EQ(caption(), shownText("TarnBore v. 2002 - " + copy));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    EXPECT_NE(std::find(names.begin(), names.end(), "copy " + n.file + ".bor"), names.end());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& s) { return s.find('?') != s.npos; }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Names, AnyNameTest, ::testing::ValuesIn(Names));

// An older document's borings named with Windows paths (its folders in another case, a
// drive of another machine, a server) are found beside it; those missing are told in
// one message.
TEST_F(AppTest, BoringsNamedWithWindowsPathsAreFoundBesideTheDocument)
{
    const std::string folder = data_ + "Site 12/";
    std::string fence = resource("_fence1.fen");
    const char* named[] = {"borings\\_crossb1.bor", "C:\\Projects\\Site 12\\_crossb2.bor",
                           "BORINGS\\_CROSSB3.BOR", "\\\\server\\logs\\_crossb4.bor"};
    const char* placed[] = {"Borings/_crossb1.bor", "_crossb2.bor", "Borings/_crossb3.bor", "_crossb4.bor"};
    for (int k = 1; k <= 4; ++k) {
        const std::string sample = "_crossb" + std::to_string(k);
        fence = replacedAll(fence, sample + ".bor", named[k - 1]);
        writeFileBytes(folder + placed[k - 1], resource(sample + ".bor"));
    }
    writeFileBytes(folder + "site.fen", fence);
    resetAppState();
    window(folder + "site.fen").startupStep();
    EXPECT_EQ(ui->messages, std::vector<std::string>{});
    const std::string drawn = canvas::dumpObjects(mainCanvas());
    for (const char* boring : {"\"B-1", "\"B-2", "\"B-3", "\"B-4"})
        EXPECT_NE(drawn.find(boring), std::string::npos) << boring;

    // Sent without its borings: one message names them all.
    for (const char* p : placed)
        fs::remove(folder + p);
    app::kindFor(3)->draw();
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Boring Files Not Found:\n" + folder + "borings/_crossb1.bor\n"
                                                     "C:\\Projects\\Site 12\\_crossb2.bor\n" + folder
                                                     + "BORINGS/_CROSSB3.BOR\n\\\\server\\logs\\_crossb4.bor"});
}

} // namespace
} // namespace corvalis::test
