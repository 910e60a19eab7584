// A file another program makes in the output folder while the clash question is open,
// after the import has looked at the folder and before it writes that name: it keeps its
// bytes and its mode under every answer (Replace and keep both write the boring beside
// it under a new name and list both, Cancel writes nothing).
#include "gis/document/BoringImport.h"
#include "tests/gis/exchange_fixture.h"

#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;
using gis::importExchangeFiles;

// The scripted answers, with a step run when the clash question is asked: the moment
// between the import's look at the folder and its writes.
class AtTheQuestion : public ui::ScriptedUi {
public:
    std::function<void()> meanwhile;
    ui::Answer message(const std::string& text, ui::Buttons buttons, ui::Icon icon, const std::string& title) override
    {
        if (meanwhile && text.find("would replace") != std::string::npos)
            meanwhile();
        return ScriptedUi::message(text, buttons, icon, title);
    }
};

class ExchangeMeanwhileTest : public ExchangeTest {
protected:
    void TearDown() override
    {
        ui::setUi(&*ui);
        ExchangeTest::TearDown();
    }
};

TEST_F(ExchangeMeanwhileTest, AFileMadeMeanwhileSurvivesEveryAnswerAndIsListed)
{
    // B-1 is in the folder before the run (so the question is asked); B-2 and B-2 (2)
    // are made by another program while the question is open.
    std::string text;
    for (const char* name : {"B-1", "B-2", "B-3"})
        text += std::string("[Name]\r\n") + name + "\r\n\r\n[Layers]\r\nStart\tEnd\tLith\r\n0\t4.5\tCL\r\n\r\n";
    const std::string theirs = "a survey program's file of the same name";
    struct Case {
        ui::Answer answer;
        std::vector<std::pair<std::string, std::string>> files; // name, its boring ("" for theirs)
        std::vector<std::string> summary;                       // details
    };
    const std::vector<Case> cases = {
        {ui::Answer::Yes,
         {{"B-1.bor", "B-1"}, {"B-2.bor", ""}, {"B-2 (2).bor", ""}, {"B-2 (3).bor", "B-2 (3)"}, {"B-3.bor", "B-3"}},
         {"Replaced:", "    B-1.bor, a file already in the folder.", "Kept both, under a new name:",
          "    B-2 (in.txt, line 8) was imported as B-2 (3), in B-2 (3).bor: B-2.bor and B-2 (2).bor were made in "
          "the folder during the import."}},
        {ui::Answer::No,
         {{"B-1.bor", ""}, {"B-1 (2).bor", "B-1 (2)"}, {"B-2.bor", ""}, {"B-2 (2).bor", ""}, {"B-2 (3).bor", "B-2 (3)"},
          {"B-3.bor", "B-3"}},
         {"Kept both, under a new name:", "    B-1 (in.txt, line 1) was imported as B-1 (2), in B-1 (2).bor.",
          "    B-2 (in.txt, line 8) was imported as B-2 (3), in B-2 (3).bor: B-2.bor and B-2 (2).bor were made in "
          "the folder during the import."}},
        {ui::Answer::Cancel, {{"B-1.bor", ""}, {"B-2.bor", ""}, {"B-2 (2).bor", ""}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.answer)));
        const std::string out = folder + "out/";
        fs::remove_all(out);
        fs::create_directories(out);
        writeFileBytes(out + "B-1.bor", theirs);
        writeFileBytes(folder + "in.txt", text);
        AtTheQuestion scripted;
        scripted.answers = {c.answer};
        // Another program writes them: a process of its own, done before the answer.
        scripted.meanwhile = [&] {
            QProcess other;
            other.start(QStringLiteral("/bin/sh"),
                        {QStringLiteral("-c"),
                         QStringLiteral("umask 037 && for f in \"$1\" \"$2\"; do printf %s \"$0\" > \"$f\"; done"),
                         QString::fromStdString(theirs), QString::fromStdString(out + "B-2.bor"),
                         QString::fromStdString(out + "B-2 (2).bor")});
            ASSERT_TRUE(other.waitForFinished(-1));
            ASSERT_EQ(other.exitCode(), 0);
        };
        ui::setUi(&scripted);
        importExchangeFiles("", out, {folder + "in.txt"});
        ui::setUi(&*ui);

        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(out))
            if (e.path().extension() == ".bor")
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> want;
        for (const auto& [name, boring] : c.files)
            want.push_back(name);
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want);
        for (const auto& [name, boring] : c.files) {
            if (boring.empty()) {
                EXPECT_EQ(readFileBytes(out + name), theirs) << name;
            } else {
                const auto tables = readTables(out + name);
                EXPECT_EQ(tables->BoringName, boring) << name;
                EXPECT_EQ(tables->LithLayerCount, 2) << name;
            }
        }
        EXPECT_EQ(fs::status(out + "B-2.bor").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        if (c.summary.empty()) {
            ASSERT_EQ(scripted.messages.size(), 1u); // the question alone
            continue;
        }
        ASSERT_EQ(scripted.messages.size(), 2u);
        const std::vector<std::string> lines = linesOf(scripted.messages.back());
        for (const std::string& line : c.summary)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << scripted.messages.back();
        // The log keeps the same words.
        const std::string log = readFileBytes(out + LogName);
        for (const std::string& line : c.summary)
            EXPECT_NE(log.find(line + "\r\n"), std::string::npos) << line;
    }
}

// Links in the output folder named after borings, each with the question's way out
// (Escape: Cancel) and with Yes: a link to a file in the folder is named in the question
// by the file it leads to and replaced only through Yes; a link out of the folder, or to
// no file, is refused whatever the answer, its file (or its absence) left as it was.
TEST_F(ExchangeMeanwhileTest, LinksAreNamedByTheirFileAndNoneLeadsOutOfTheFolder)
{
    std::string text;
    for (const char* name : {"B-1", "B-2", "B-3", "B-4"})
        text += std::string("[Name]\r\n") + name + "\r\n\r\n[Layers]\r\nStart\tEnd\tLith\r\n0\t4.5\tCL\r\n\r\n";
    const std::string mine = "the user's own file";
    for (const ui::Answer answer : {ui::Answer::Cancel, ui::Answer::Yes}) {
        SCOPED_TRACE(answer == ui::Answer::Yes ? "Yes" : "Cancel");
        const std::string out = folder + "out/";
        const std::string elsewhere = folder + "elsewhere/";
        fs::remove_all(out);
        fs::remove_all(elsewhere);
        fs::create_directories(out + "kept");
        fs::create_directories(elsewhere);
        writeFileBytes(out + "kept/B-1 old.bor", mine);
        writeFileBytes(elsewhere + "B-2.bor", mine);
        fs::create_symlink("kept/B-1 old.bor", out + "B-1.bor");      // inside the folder
        fs::create_symlink(elsewhere + "B-2.bor", out + "B-2.bor");   // out of it
        fs::create_symlink(elsewhere + "B-3.bor", out + "B-3.bor");   // to no file
        writeFileBytes(folder + "in.txt", text);
        ui::ScriptedUi scripted;
        scripted.answers = {answer};
        ui::setUi(&scripted);
        importExchangeFiles("", out, {folder + "in.txt"});
        ui::setUi(&*ui);

        ASSERT_FALSE(scripted.messages.empty());
        const std::string& question = scripted.messages.front();
        EXPECT_NE(question.find("B-1.bor, a link to " + out + "kept/B-1 old.bor"), std::string::npos) << question;
        EXPECT_EQ(question.find("B-2.bor"), std::string::npos) << question;
        EXPECT_EQ(question.find("B-3.bor"), std::string::npos) << question;
        EXPECT_EQ(readFileBytes(elsewhere + "B-2.bor"), mine);
        EXPECT_FALSE(fs::exists(elsewhere + "B-3.bor"));
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);
        EXPECT_TRUE(fs::is_symlink(out + "B-1.bor"));
        if (answer == ui::Answer::Cancel) {
            EXPECT_EQ(scripted.messages.size(), 1u);
            EXPECT_EQ(readFileBytes(out + "kept/B-1 old.bor"), mine);
            EXPECT_FALSE(fs::exists(out + "B-4.bor"));
            continue;
        }
        EXPECT_EQ(readTables(out + "kept/B-1 old.bor")->BoringName, "B-1");
        EXPECT_EQ(readTables(out + "B-4.bor")->BoringName, "B-4");
        const std::vector<std::string> lines = linesOf(scripted.messages.back());
        for (const std::string& line :
             {"    B-2 (in.txt, line 8): " + out + "B-2.bor: it is a link to " + elsewhere + "B-2.bor, outside the "
                                                                                          "folder chosen.",
              "    B-3 (in.txt, line 15): " + out + "B-3.bor: it is a link to " + elsewhere + "B-3.bor, which does "
                                                                                           "not exist."})
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n"
                                                                                << scripted.messages.back();
    }
}

// A file the question named, rewritten by another program while the question is open:
// answered Yes, it is asked about again by name, and its new bytes stay under Escape.
TEST_F(ExchangeMeanwhileTest, AFileChangedWhileTheQuestionWasOpenIsAskedAboutAgain)
{
    const std::string out = folder + "out/";
    fs::create_directories(out);
    writeFileBytes(out + "B-1.bor", "old bytes");
    writeFileBytes(folder + "in.txt", "[Name]\r\nB-1\r\n\r\n[Layers]\r\nStart\tEnd\tLith\r\n0\t4.5\tCL\r\n");
    AtTheQuestion scripted;
    scripted.answers = {ui::Answer::Yes};
    scripted.choices = {2}; // Escape
    scripted.meanwhile = [&] { writeFileBytes(out + "B-1.bor", "rewritten by another program"); };
    ui::setUi(&scripted);
    importExchangeFiles("", out, {folder + "in.txt"});
    ui::setUi(&*ui);
    EXPECT_EQ(readFileBytes(out + "B-1.bor"), "rewritten by another program");
    ASSERT_GE(scripted.messages.size(), 2u);
    EXPECT_NE(scripted.messages[1].find(out + "B-1.bor was changed on the disk after you were asked about it."),
              std::string::npos)
        << scripted.messages[1];
    ASSERT_EQ(scripted.choiceButtons.size(), 1u);
    EXPECT_EQ(scripted.choiceButtons[0], (std::vector<std::string>{"Keep Both", "Replace", "Cancel"}));
}

} // namespace
} // namespace corvalis::test
