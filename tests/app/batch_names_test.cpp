// Batch Print through the real file dialog: every name given is printed or said before
// printing. Names the dialog does not find where it looks, files that cannot be read or
// printed, and more names than a batch holds are each said with the names and the
// folder looked in; the user prints the rest (or the first part) or goes back to the
// dialog.
#include "tests/app/AppFixture.h"

#include "app/PrintCommands.h"
#include "boringlog/LogHooks.h"
#include "boringlog/PrintDrawArea.h"
#include "platform/canvas/Drawing.h"
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/support/qt/DialogRobot.h"

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

class BatchNamesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        print::setPrintJob(&job);
        app::printHooks().showPrintingNotice = [] {};
        // Drivers that draw one page and print it in a batch, as the real ones do.
        for (int k = 1; k <= 5; ++k) {
            app::documentKinds()[k].opened = {};
            app::documentKinds()[k].draw = [k] {
                auto& d = mainCanvas();
                d.clear();
                d.setPageExtent(5100, 6600);
                d.addObject(canvas::ObjectType::Rectangle, 100 * k, 100, 200 * k, 200);
                logpage().PageCount = 1;
                if (docstate().BatchPrint != 1)
                    return;
                if (k == 1)
                    logHooks().printPage();
                else
                    PrintDrawArea();
            };
        }
    }
    void TearDown() override
    {
        ui::setUi(&*ui);
        app::printHooks() = {};
        print::setPrintJob(nullptr);
        AppTest::TearDown();
    }
    // The files a batch read, in order.
    std::vector<std::string> printed() const
    {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.starts_with("read "))
                out.push_back(line.substr(7));
        return out;
    }
    static QString quoted(const std::vector<std::string>& names)
    {
        QString text;
        for (const std::string& n : names)
            text += u'"' + QString::fromStdString(n) + QStringLiteral("\" ");
        return text.trimmed();
    }

    print::RecordingPrintJob job;
    ui::QtUi qt_;
};

TEST_F(BatchNamesTest, NamesNotFoundAndFilesThatCannotBePrintedAreSaidBeforePrinting)
{
    // A project of twelve logs; the dialog shows another folder, which holds two of the
    // names pasted into it.
    const std::string project = data_ + "Elm Street/";
    const std::string other = data_ + "Maple Ave/";
    for (int i = 1; i <= 12; ++i)
        writeFileBytes(project + "B-" + std::to_string(i) + ".bor", "v2002 TarnBore\r\n");
    for (const char* name : {"B-1.bor", "B-2.bor"})
        writeFileBytes(other + name, "v2002 TarnBore\r\n");
    fs::create_symlink("/dev/zero", project + "zero.bor");         // a device
    writeFileBytes(project + "empty.bor", "");
    writeFileBytes(project + "notes.txt", "call the driller\r\n");  // of no kind

    app::DrawArea& w = window();
    settings().LastFolder = other;
    DialogRobot user({
        DialogRobot::type(quoted({"B-1.bor", "B-2.bor", "B-7.bor", "B-8.bor"})),
        DialogRobot::press(QStringLiteral("Go Back")),
        DialogRobot::type(quoted({project + "B-7.bor", project + "B-404.bor", project + "zero.bor",
                                  project + "empty.bor", project + "notes.txt", project + "B-8.bor"})),
        DialogRobot::pictured(QString::fromStdString(testOutputFolder() + "/batch_print_names_said.png"),
                              DialogRobot::pressReturn()),
    });
    ui::setUi(&qt_);
    w.runItem("mnuBatchPrint");
    ui::setUi(&*ui);

    const QStringList expected = {
        QString::fromStdString("folder: " + other + " | name: "),
        QString::fromStdString("2 of the 4 documents named for Batch Print cannot be printed (listed below).  Print "
                               "the other 2 documents, or go back to the list?\nLooked for in " + other
                               + ":\n    B-7.bor: no such file\n    B-8.bor: no such file"),
        // Back in the folder where the names were looked for, with the names given.
        QString::fromStdString("folder: " + other + " | name: ") + quoted({"B-1.bor", "B-2.bor", "B-7.bor", "B-8.bor"}),
        QString::fromStdString("4 of the 6 documents named for Batch Print cannot be printed (listed below).  Print "
                               "the other 2 documents, or go back to the list?\nLooked for in " + project
                               + ":\n    B-404.bor: no such file\n    zero.bor: not a regular file\n"
                                 "    empty.bor: empty file\n"
                                 "    notes.txt: not a document Batch Print prints (.bor, .cro, .fen, .soi or .int)"),
    };
    EXPECT_EQ(user.seen.mid(0, 4), expected) << user.seen.join(u'\n').toStdString();
    EXPECT_EQ(printed(), (std::vector<std::string>{project + "B-7.bor", project + "B-8.bor"}));
    EXPECT_EQ(job.pages.size(), 2u);
    EXPECT_EQ(job.jobsEnded, 1);
    EXPECT_EQ(settings().LastFolder, project);
}

// A folder among the names typed is said as a folder, with the others the batch cannot
// print; going back shows the list as it was typed, to be mended.
TEST_F(BatchNamesTest, AFolderAmongTheNamesIsSaidAndTheListComesBack)
{
    const std::string project = data_ + "Elm Street/";
    for (const char* name : {"B-1.bor", "B-2.bor"})
        writeFileBytes(project + name, "v2002 TarnBore\r\n");
    fs::create_directories(project + "Site photos");
    app::DrawArea& w = window();
    settings().LastFolder = project;
    const QString typed = quoted({"B-1.bor", "Site photos", "B-9.bor", "B-2.bor"});
    DialogRobot user({
        DialogRobot::type(typed),
        DialogRobot::press(QStringLiteral("Go Back")),
        DialogRobot::pressReturn(),
        DialogRobot::press(QStringLiteral("Print the Other 2")),
    });
    ui::setUi(&qt_);
    w.runItem("mnuBatchPrint");
    ui::setUi(&*ui);
    const QString refusal = QString::fromStdString(
        "2 of the 4 documents named for Batch Print cannot be printed (listed below).  Print the other 2 documents, or "
        "go back to the list?\nLooked for in " + project + ":\n    Site photos: it is a folder\n    B-9.bor: no such file");
    ASSERT_GE(user.seen.size(), 4) << user.seen.join(u'\n').toStdString();
    EXPECT_EQ(user.seen[1], refusal);
    EXPECT_EQ(user.seen[2], QString::fromStdString("folder: " + project + " | name: ") + typed);
    EXPECT_EQ(user.seen[3], refusal);
    EXPECT_EQ(printed(), (std::vector<std::string>{project + "B-1.bor", project + "B-2.bor"}));
}

TEST_F(BatchNamesTest, MoreNamesThanABatchHoldsAreSaidWithTheNumberAndTheFirstPartPrintsOrTheListComesBack)
{
    // A real project's size: 205 logs named in one selection.
    const std::string project = data_ + "Łódź site/";
    std::vector<std::string> names;
    for (int i = 1; i <= 205; ++i) {
        names.push_back("B-" + std::to_string(i) + ".bor");
        writeFileBytes(project + names.back(), "v2002 TarnBore\r\n");
    }
    app::DrawArea& w = window();
    settings().LastFolder = project;
    const QString all = quoted(names);
    std::string after;
    for (int i = 201; i <= 205; ++i)
        after += "\n    B-" + std::to_string(i) + ".bor";
    const QString question = QString::fromStdString(
        "Batch Print takes at most 200 documents at a time, and 205 were named.  Print the first 200 now, or go back "
        "to the list?  The 5 after them, listed below, would not be printed.\nLooked for in " + project + ":"
        + after);

    // Go Back, then Cancel in the dialog: nothing printed.
    {
        DialogRobot user({DialogRobot::type(all), DialogRobot::press(QStringLiteral("Go Back")), DialogRobot::escape()});
        ui::setUi(&qt_);
        w.runItem("mnuBatchPrint");
        ui::setUi(&*ui);
        ASSERT_EQ(user.seen.size(), 3) << user.seen.join(u'\n').toStdString();
        EXPECT_EQ(user.seen[1], question);
        EXPECT_EQ(user.folders.value(1).toStdString(), project);
        EXPECT_TRUE(job.pages.empty());
        EXPECT_TRUE(printed().empty());
    }
    // Return: the first 200, in the order given.
    DialogRobot user({DialogRobot::type(all),
                      DialogRobot::pictured(QString::fromStdString(testOutputFolder() + "/batch_print_capacity.png"),
                                            DialogRobot::pressReturn())});
    ui::setUi(&qt_);
    w.runItem("mnuBatchPrint");
    ui::setUi(&*ui);
    ASSERT_EQ(user.seen.size(), 2) << user.seen.join(u'\n').toStdString();
    EXPECT_EQ(user.seen[1], question);
    ASSERT_EQ(printed().size(), 200u);
    EXPECT_EQ(printed().front(), project + "B-1.bor");
    EXPECT_EQ(printed().back(), project + "B-200.bor");
    EXPECT_EQ(job.pages.size(), 200u);
    EXPECT_EQ(job.jobsEnded, 1);
}

} // namespace
} // namespace corvalis::test
