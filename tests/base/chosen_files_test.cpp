// The names a command is given: what it cannot take and what lies past its capacity are
// said before it runs, by name under the folder looked in, and the user goes on or goes
// back.
#include "base/ChosenFiles.h"

#include "base/ScriptedUi.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace corvalis::test {
namespace {

class ChosenFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each process gets its own folder under the system temp directory, so two runs of the
        // suite at once never share files.
        dir_ = std::filesystem::temp_directory_path() / ("corvalis-chosen-" + std::to_string(::getpid()));
        // Both folder strings end in a slash so that a file name can be appended directly; the
        // blank in one name and the non-ASCII letter in the other show that the listing prints
        // each folder exactly as it was given.
        project_ = dir_.string() + "/Elm Street/";
        other_ = dir_.string() + "/Łódź 2/";
        for (const std::string& name : {"B-1.bor", "B-2.bor", "B-3.bor", "B 4 é.bor", "X.cro"})
            writeFileBytes(project_ + name, "v2002 TarnBore\r\n");
        writeFileBytes(other_ + "B-9.bor", "v2002 TarnBore\r\n");
        // These three entries, together with the .txt rule in rules(), give the reasons "empty
        // file", "not a document Batch Print prints" and "it is a folder".
        writeFileBytes(project_ + "empty.bor", "");
        writeFileBytes(project_ + "notes.txt", "call the driller\r\n");
        std::filesystem::create_directories(project_ + "old.bor");
    }
    // remove_all deletes the whole tree, so no test leaves files behind for the next one.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // With the default capacity of 0, the first two tests see exactly one message, so no capacity
    // question is asked at that value.
    ChosenFilesRules rules(int capacity = 0) const
    {
        // The strings come back in the messages and buttons, for example "documents named for
        // Batch Print cannot be printed" and "Print the Other 4".
        ChosenFilesRules r{"Batch Print", "document", "documents", "printed", "Print", capacity, {}};
        // An empty string means the name is acceptable; any other text is printed as that file's
        // reason in the listing.
        r.whyNot = [](const std::string& p) {
            return p.ends_with(".txt") ? std::string("not a document Batch Print prints") : std::string();
        };
        return r;
    }

    std::filesystem::path dir_;
    std::string project_;
    std::string other_;
    ui::ScopedScriptedUi ui;
};

// The file names are grouped by folder even though the two folders are interleaved in the given
// list. B-10.bor sits between B-9.bor and empty.bor, yet it is listed only under other_. Within
// each folder, the names keep their given order.
TEST_F(ChosenFilesTest, EveryNameThatCannotBeTakenIsSaidUnderTheFolderLookedInBeforeTheRest)
{
    const std::vector<std::string> given = {project_ + "B-1.bor",   project_ + "B-404.bor", project_ + "B-2.bor",
                                            project_ + "old.bor",   other_ + "B-9.bor",     other_ + "B-10.bor",
                                            project_ + "empty.bor", project_ + "notes.txt", project_ + "B 4 é.bor"};
    // 9 names are given and 5 of them fail, which leaves 4; that count appears both in the
    // headline and on the first button.
    const std::string headline = "5 of the 9 documents named for Batch Print cannot be printed (listed below).  "
                                 "Print the other 4 documents, or go back to the list?";
    const std::string listed = "\nLooked for in " + project_ + ":\n    B-404.bor: no such file\n"
                               "    old.bor: it is a folder\n    empty.bor: empty file\n"
                               "    notes.txt: not a document Batch Print prints\n"
                               "Looked for in " + other_ + ":\n    B-10.bor: no such file";
    struct Case {
        const char* what;
        // An empty script answers as Return does and picks the first button, "Print the Other 4".
        std::deque<int> choice;
        ChosenFilesAnswer answer;
        std::vector<std::string> left;  // the files taken
    };
    // GoOn keeps only the usable names, in their given order. GoBack leaves the vector exactly as
    // it was given, including the names that fail.
    const std::vector<Case> cases = {
        {"Return: the others", {}, ChosenFilesAnswer::GoOn,
         {project_ + "B-1.bor", project_ + "B-2.bor", other_ + "B-9.bor", project_ + "B 4 é.bor"}},
        {"Go Back", {1}, ChosenFilesAnswer::GoBack, given},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripted UI lives in the fixture across the loop, so its records are cleared before
        // each case.
        ui->messages.clear();
        ui->choiceButtons.clear();
        ui->choices = c.choice;
        std::vector<std::string> files = given;
        EXPECT_EQ(checkChosenFiles(files, rules()), c.answer);
        EXPECT_EQ(files, c.left);
        EXPECT_EQ(ui->messages, std::vector<std::string>{headline + listed});
        EXPECT_EQ(ui->choiceButtons, (std::vector<std::vector<std::string>>{{"Print the Other 4", "Go Back"}}));
    }
}

// When no name is usable, the only buttons are Go Back and Cancel, so choice 0 yields GoBack and
// choice 1 yields Cancel. The headline uses singular wording for one file and "None of the 2" for
// two.
TEST_F(ChosenFilesTest, NamesOfWhichNoneCanBeTakenOfferOnlyToGoBack)
{
    struct Case {
        std::vector<std::string> given;
        std::string headline;
    };
    const std::vector<Case> cases = {
        {{project_ + "B-404.bor"}, "The document named for Batch Print cannot be printed:"},
        {{project_ + "B-404.bor", project_ + "notes.txt"}, "None of the 2 documents named for Batch Print can be printed:"},
    };
    for (const Case& c : cases) {
        for (const auto& [choice, answer] : {std::pair{0, ChosenFilesAnswer::GoBack}, std::pair{1, ChosenFilesAnswer::Cancel}}) {
            ui->messages.clear();
            ui->choiceButtons.clear();
            ui->choices = {choice};
            std::vector<std::string> files = c.given;
            EXPECT_EQ(checkChosenFiles(files, rules()), answer);
            ASSERT_EQ(ui->messages.size(), 1u);
            // Only the start of the headline and one listed line are checked here; the full layout
            // is covered by the first test.
            EXPECT_EQ(ui->messages[0].substr(0, c.headline.size()), c.headline);
            EXPECT_NE(ui->messages[0].find("    B-404.bor: no such file"), std::string::npos);
            EXPECT_EQ(ui->choiceButtons.front(), (std::vector<std::string>{"Go Back", "Cancel"}));
        }
    }
}

TEST_F(ChosenFilesTest, MoreThanOneRunTakesIsSaidWithTheNumberAndTheNamesLeftForLater)
{
    const std::vector<std::string> given = {project_ + "B-1.bor", project_ + "notes.txt", project_ + "B-2.bor",
                                            project_ + "B-3.bor", project_ + "X.cro", other_ + "B-9.bor"};
    // Return at both questions: what cannot be printed, then the first three of the rest.
    std::vector<std::string> files = given;
    // The choices are left empty, so Return answers both questions. The first question drops
    // notes.txt; then the 5 that remain exceed the capacity of 3, so only the first 3 are kept.
    EXPECT_EQ(checkChosenFiles(files, rules(3)), ChosenFilesAnswer::GoOn);
    EXPECT_EQ(files, (std::vector<std::string>{project_ + "B-1.bor", project_ + "B-2.bor", project_ + "B-3.bor"}));
    ASSERT_EQ(ui->messages.size(), 2u);
    // "5 were named" counts only the names left after the first question, not all 6 given.
    EXPECT_EQ(ui->messages[1], "Batch Print takes at most 3 documents at a time, and 5 were named.  Print the first 3 "
                               "now, or go back to the list?  The 2 after them, listed below, would not be printed.\n"
                               "Looked for in " + project_ + ":\n    X.cro\nLooked for in " + other_ + ":\n    B-9.bor");
    EXPECT_EQ(ui->choiceButtons[1], (std::vector<std::string>{"Print the First 3", "Go Back"}));

    // Go Back at the capacity question leaves the names as given.
    ui->messages.clear();
    // Choice 0 goes on past the unreadable name, and choice 1 goes back at the capacity question.
    // The result is the given list, notes.txt included.
    ui->choices = {0, 1};
    files = given;
    EXPECT_EQ(checkChosenFiles(files, rules(3)), ChosenFilesAnswer::GoBack);
    EXPECT_EQ(files, given);

    // Exactly the capacity, all readable: nothing to ask.
    ui->messages.clear();
    // Three readable names at a capacity of 3 raise neither question, so no message is recorded.
    files = {project_ + "B-1.bor", project_ + "B-2.bor", project_ + "B-3.bor"};
    EXPECT_EQ(checkChosenFiles(files, rules(3)), ChosenFilesAnswer::GoOn);
    EXPECT_EQ(files.size(), 3u);
    EXPECT_TRUE(ui->messages.empty());
}

} // namespace
} // namespace corvalis::test
