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

} // namespace
} // namespace corvalis::test
