// The program's samples stay as shipped, whatever its folder's permissions: a document
// or drawing of the program folder (a writable one here, as a per-user or portable
// install has) is saved through the real file dialog, answered with Return at every
// question, in the user's own folder (the last-used one, else home) under the sample's
// name; nothing of the user's is saved into the program folder.
#include "tests/app/AppFixture.h"

#include "app/DrawingFiles.h"
#include "app/PrintCommands.h"
#include "document/BoringTables.h"
#include "platform/canvas/Drawing.h"
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/support/qt/DialogRobot.h"

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

class ProgramSamplesTest : public RealKindsTest {
protected:
    void SetUp() override
    {
        RealKindsTest::SetUp();
        project_ = data_ + "Elm Street/";
        fs::create_directories(project_);
        for (const char* name : {"_bor1.bor", "_cross1.cro"})
            fs::copy_file(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name, program_ + name);
        sample_ = readFileBytes(program_ + "_bor1.bor");
    }
    // A start with the settings' last-used folder (the start-up document is the
    // sample whenever that folder holds none).
    app::DrawArea& start(const std::string& lastFolder)
    {
        std::vector<std::string> lines(20, "");
        lines[0] = lastFolder;
        lines[16] = "1";
        writeFileBytes(config_ + "DEVICE.CFG", joinFileLines(lines));
        resetAppState();
        app::DrawArea& w = window();
        w.startupStep();
        return w;
    }
    // An edit of the open log, as the boring information dialog makes it.
    static void edit()
    {
        bor().BoringName = "B-1 (edited)";
        docstate().FileChanged = 1;
    }

    std::string project_;
    std::string sample_;
    ui::QtUi qt_;
};

TEST_F(ProgramSamplesTest, SavingTheSampleAtEveryQuestionsReturnWritesTheUsersCopyInTheirFolder)
{
    struct Case {
        const char* what;
        std::string lastFolder;              // in the settings at start
        std::function<void(app::DrawArea&)> command;
        std::string saved;                   // where the user's copy is written
        int questions;                       // boxes answered with Return before the dialog
    };
    const auto item = [](const char* name) { return [name](app::DrawArea& w) { w.runItem(name); }; };
    const std::vector<Case> cases = {
        {"Save File, last-used folder the user's", project_, item("mnuSaveFile"), project_ + "_bor1.bor", 0},
        {"Save File on a first start (last-used: the program folder)", program_, item("mnuSaveFile"),
         home_ + "_bor1.bor", 0},
        {"Save File As", project_, item("mnuSaveAsFile"), project_ + "_bor1.bor", 0},
        {"Convert Feet to Meters", project_, item("mnuConvertFeet2Meters"), project_ + "_bor1.bor", 1},
        {"Exit, saving the data file", project_, [](app::DrawArea& w) { w.shutdown(); }, project_ + "_bor1.bor", 1},
        {"Open File (its save question)", project_, item("mnuOpenFile"), project_ + "_bor1.bor", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& f : {project_ + "_bor1.bor", home_ + "_bor1.bor"})
            fs::remove(f);
        app::DrawArea& w = start(c.lastFolder);
        ASSERT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
        edit();
        {
            DialogRobot user;
            for (int i = 0; i < c.questions + 1; ++i)
                user.add(DialogRobot::pressReturn());
            ui::setUi(&qt_);
            c.command(w);
            ui::setUi(&*ui);
            ASSERT_GE(user.seen.size(), static_cast<qsizetype>(c.questions + 1)) << user.seen.join(u'\n').toStdString();
            EXPECT_EQ(user.seen[c.questions].toStdString(),
                      "folder: " + fs::path(c.saved).parent_path().string() + "/ | name: _bor1.bor");
        }
        EXPECT_EQ(readFileBytes(program_ + "_bor1.bor"), sample_);
        EXPECT_NE(readFileBytes(c.saved).find("B-1 (edited)"), std::string::npos);
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    }
}

TEST_F(ProgramSamplesTest, TheSampleOpenedThroughTheDialogSavesOverTheUsersOwnCopyOnlyAtYes)
{
    // Opened by the user from the program folder, which thus becomes the last-used
    // folder: the copy goes home, where an earlier copy is replaced only by a Yes chosen
    // at the question; Return keeps it.
    writeFileBytes(home_ + "_bor1.bor", "an earlier copy\r\n");
    app::DrawArea& w = start(project_);
    writeFileBytes(project_ + "B-2.bor", sample_);
    DialogRobot user({DialogRobot::type(QString::fromStdString(program_ + "_bor1.bor")), DialogRobot::pressReturn(),
                      DialogRobot::pressReturn(), DialogRobot::pressReturn(), DialogRobot::press(QStringLiteral("&Yes"))});
    ui::setUi(&qt_);
    w.runItem("mnuOpenFile");
    edit();
    w.runItem("mnuSaveFile");
    EXPECT_EQ(readFileBytes(home_ + "_bor1.bor"), "an earlier copy\r\n");
    EXPECT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
    w.runItem("mnuSaveFile");
    ui::setUi(&*ui);
    ASSERT_EQ(user.seen.size(), 5) << user.seen.join(u'\n').toStdString();
    EXPECT_EQ(user.seen[1].toStdString(), "folder: " + home_ + " | name: _bor1.bor");
    for (const int question : {2, 4})
        EXPECT_EQ(user.seen[question].toStdString(),
                  "The file, " + home_ + "_bor1.bor already exists.  Do you wish to overwrite it?");
    EXPECT_EQ(readFileBytes(program_ + "_bor1.bor"), sample_);
    EXPECT_NE(readFileBytes(home_ + "_bor1.bor").find("B-1 (edited)"), std::string::npos);
    EXPECT_EQ(docstate().DataFilePath, home_ + "_bor1.bor");
}

TEST_F(ProgramSamplesTest, ADrawingOfTheProgramFolderIsSavedAsTheUsersOwn)
{
    app::DrawArea& w = start(project_);
    mainCanvas().addObject(canvas::ObjectType::Line, 600, 600, 1200, 1800);
    std::string error;
    ASSERT_TRUE(app::exportDrawingFile(mainCanvas(), program_ + "plan.vdf", app::drawingFormats()[0].code, 320, 240,
                                       &error))
        << error;
    const std::string shipped = readFileBytes(program_ + "plan.vdf");
    DialogRobot user({DialogRobot::type(QString::fromStdString(program_ + "plan.vdf")), DialogRobot::pressReturn(),
                      DialogRobot::pressReturn()});
    ui::setUi(&qt_);
    w.runItem("mnuOpen");
    mainCanvas().addObject(canvas::ObjectType::Rectangle, 600, 600, 1200, 1800);
    docstate().DrawingChanged = 1;
    EXPECT_TRUE(w.saveDrawing());
    ui::setUi(&*ui);
    ASSERT_EQ(user.seen.size(), 3) << user.seen.join(u'\n').toStdString();
    EXPECT_EQ(user.seen[1].toStdString(), "folder: " + project_ + " | name: plan");
    EXPECT_EQ(user.seen[2].toStdString(), "File Saved:  " + project_ + "plan.vdf");
    EXPECT_EQ(readFileBytes(program_ + "plan.vdf"), shipped);
    EXPECT_NE(readFileBytes(project_ + "plan.vdf"), shipped);
}

// A name the user picks in the program folder itself is refused, naming it and why, by
// every command that saves through a dialog.
TEST_F(ProgramSamplesTest, NothingIsSavedIntoTheProgramFolderThroughADialog)
{
    app::DrawArea& w = start(project_);
    print::RecordingPrintJob job;
    job.noPrinter = true;
    print::setPrintJob(&job);
    app::printHooks().showPrintingNotice = [] {};
    const std::string cross = readFileBytes(program_ + "_cross1.cro");
    const std::string why = ": it is in the program's own folder, which keeps its samples and support files as "
                            "shipped: choose a folder of your own.";
    struct Case {
        const char* item;
        std::string target;
        std::string headline;
    };
    const std::vector<Case> cases = {
        {"mnuSaveAsFile", program_ + "_cross1.cro", "The file was not saved."},
        {"mnuSaveAs", program_ + "_cross1.vdf", "The drawing was not saved."},
        {"mnuPrint", program_ + "page.pdf", "The PDF file was not written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ui->messages.clear();
        ui->saveAnswers.push_back(c.target);
        w.runItem(c.item);
        EXPECT_EQ(ui->messages, std::vector<std::string>{c.headline + "\n" + c.target + why});
        EXPECT_FALSE(fs::exists(program_ + "_cross1.vdf"));
        EXPECT_FALSE(fs::exists(program_ + "page.pdf"));
        EXPECT_EQ(readFileBytes(program_ + "_cross1.cro"), cross);
    }
    EXPECT_TRUE(job.pages.empty());
    app::printHooks() = {};
    print::setPrintJob(nullptr);
}

// The enhanced DXF of a sample goes beside the user's work, not beside the sample.
TEST_F(ProgramSamplesTest, TheEnhancedDxfOfTheSampleIsWrittenInTheUsersFolder)
{
    app::DrawArea& w = start(project_);
    ASSERT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
    w.runItem("mnuSaveDXFspecial");
    ASSERT_EQ(ui->programsRun.size(), 1u) << (ui->messages.empty() ? "" : ui->messages.front());
    const std::vector<std::string>& args = ui->programsRun[0].second;
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(fs::path(args[0]).filename().string().substr(0, 5), "_bor1");
    // The waiting window names the file the export puts in place.
    ASSERT_EQ(ui->waits.size(), 1u);
    EXPECT_EQ(ui->waits[0].rfind("Writing the enhanced DXF file " + project_ + "_bor1", 0), 0u) << ui->waits[0];
}

} // namespace
} // namespace corvalis::test
