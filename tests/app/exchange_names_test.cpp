// Import and Export take a list of names as Batch Print does: every name given through
// the real file dialog is taken or said, under the folder looked in, before the run;
// the user goes on with the rest or goes back to the list. Neither writes into the
// program's folder.
#include "tests/app/AppFixture.h"

#include "gis/ExchangeDialogs.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/support/qt/DialogRobot.h"

#include <QLineEdit>
#include <QPushButton>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

class ExchangeNamesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The trailing slash lets each file name be appended straight onto the folder path.
        project_ = data_ + "Elm Street/";
        for (const char* name : {"B-1.bor", "B-2.bor"})
            writeFileBytes(project_ + name, "v2002 TarnBore\r\n");
        // The first log has content and the second is empty, and "logs 3.txt" is never written.
        // These give the two kinds of refusal the import message lists: "empty file" and "no such
        // file".
        writeFileBytes(project_ + "logs 1.txt", "[B-1\r\n");
        writeFileBytes(project_ + "logs 2.txt", "");
        // The real file dialog opens in LastFolder, so the names typed there are looked for in the
        // project folder, and the question names that folder after "Looked for in".
        settings().LastFolder = project_;
    }
    void TearDown() override
    {
        // Puts the fixture's scripted UI back before the base teardown, in case a test left the Qt
        // UI installed.
        ui::setUi(&*ui);
        AppTest::TearDown();
    }
    std::string project_;
    // The real Qt UI is installed only around each browse click, so that DialogRobot drives the
    // real file dialog and the question box.
    ui::QtUi qt_;
};

TEST_F(ExchangeNamesTest, NamesTheDialogDoesNotFindAreSaidAndTheRestTakenOrTheListShownAgain)
{
    const QString project = QString::fromStdString(project_);
    {
        gis::frmDBImport import;
        // Three quoted names typed into one dialog select all three at once. Return then answers
        // the question that follows.
        DialogRobot user({DialogRobot::type(QStringLiteral("\"logs 1.txt\" \"logs 2.txt\" \"logs 3.txt\"")),
                          DialogRobot::pressReturn()});
        ui::setUi(&qt_);
        import.btnBrowseforDB_Click();
        ui::setUi(&*ui);
        // On failure, every window text the robot saw is printed, one per line.
        ASSERT_EQ(user.seen.size(), 2) << user.seen.join(u'\n').toStdString();
        // Worked count: of 3 names, 2 are refused (one empty, one missing), leaving "the other 1
        // file" in the singular.
        EXPECT_EQ(user.seen[1], QStringLiteral("2 of the 3 files named for Import cannot be imported (listed below).  "
                                               "Import the other 1 file, or go back to the list?\nLooked for in ")
                                    + project + QStringLiteral(":\n    logs 2.txt: empty file\n    logs 3.txt: no such file"));
        // Only the readable, non-empty log is taken, under its full path in the project folder.
        EXPECT_EQ(import.ChosenFiles, std::vector<std::string>{project_ + "logs 1.txt"});
    }
    {
        gis::frmDBExport exportDialog;
        // "Go Back" shows the list again and Escape cancels it. That makes three windows seen, and
        // no name is kept even though two of them were valid.
        DialogRobot user({DialogRobot::type(QStringLiteral("\"B-1.bor\" \"B-9.bor\" \"B-2.bor\"")),
                          DialogRobot::press(QStringLiteral("Go Back")), DialogRobot::escape()});
        ui::setUi(&qt_);
        exportDialog.Command1_Click();
        ui::setUi(&*ui);
        ASSERT_EQ(user.seen.size(), 3) << user.seen.join(u'\n').toStdString();
        // One name is missing out of three, so the message reads "the other 2 files" in the
        // plural.
        EXPECT_EQ(user.seen[1], QStringLiteral("1 of the 3 files named for Export cannot be exported (listed below).  "
                                               "Export the other 2 files, or go back to the list?\nLooked for in ")
                                    + project + QStringLiteral(":\n    B-9.bor: no such file"));
        EXPECT_EQ(user.folders.value(1), project);
        EXPECT_TRUE(exportDialog.ChosenFiles.empty());
    }
}

TEST_F(ExchangeNamesTest, NeitherWritesIntoTheProgramFolder)
{
    const std::string why = ": it is in the program's own folder, which keeps its samples and support files as "
                            "shipped: choose a folder of your own.";
    {
        gis::frmDBExport exportDialog;
        // ChosenFiles is set directly, without the dialog. Text1 holds the export file's path.
        exportDialog.ChosenFiles = {project_ + "B-1.bor"};
        exportDialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QString::fromStdString(program_ + "borexp.txt"));
        exportDialog.findChild<QPushButton*>(QStringLiteral("btnBegin"))->click();
        // The refusal reaches the scripted UI as a single message naming the file, and no file is
        // created.
        EXPECT_EQ(ui->messages, std::vector<std::string>{"The export file was not written.\n" + program_ + "borexp.txt" + why});
        EXPECT_FALSE(fs::exists(program_ + "borexp.txt"));
    }
    // Cleared so that the import check below sees only its own message.
    ui->messages.clear();
    {
        gis::frmDBImport import;
        import.ChosenFiles = {project_ + "logs 1.txt"};
        import.findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QString::fromStdString(program_));
        import.findChild<QPushButton*>(QStringLiteral("btnBegin"))->click();
        // For Import the target is a folder, so the message names the program folder itself. The
        // check below looks for B-1.bor, the boring named inside "logs 1.txt".
        EXPECT_EQ(ui->messages,
                  std::vector<std::string>{"The .BOR files cannot be written into the folder chosen.\n" + program_ + why});
        EXPECT_FALSE(fs::exists(program_ + "B-1.bor"));
    }
}

} // namespace
} // namespace corvalis::test
