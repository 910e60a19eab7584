// Every file dialog of a day's work starts where the user works: the open document's
// folder, else the last-used folder, never the program's folder, else home. Checked
// through the real dialogs, by the folder each one shows: Open, Save As, Save Drawing
// As, Open Drawing, Batch Print and its PDF file, Print's PDF file, the Import and Export
// dialogs (their fields, file lists, template and folder choosers), and the GIS
// editor's dialogs, which start in the table's folder.
#include "tests/app/AppFixture.h"

#include "app/PrintCommands.h"
#include "dataentry/LithDescDialog.h"
#include "gis/ExchangeDialogs.h"
#include "gis/GisEditor.h"
#include "platform/print/PrintJob.h"
#include "platform/print/RecordingPrintJob.h"
#include "platform/ui/qt/QtUi.h"
#include "setup/CrossBorListDialog.h"
#include "setup/IntroPageDialog.h"
#include "setup/LogoDialog.h"
#include "tests/support/qt/DialogRobot.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

class WorkFolderDialogsTest : public RealKindsTest {
protected:
    void SetUp() override
    {
        RealKindsTest::SetUp();
        project_ = data_ + "Elm Street/";
        const std::string resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
        fs::copy_file(resources + "_bor1.bor", program_ + "_bor1.bor");
        job_.noPrinter = true;
        print::setPrintJob(&job_);
        app::printHooks().showPrintingNotice = [] {};
    }
    void TearDown() override
    {
        app::printHooks() = {};
        print::setPrintJob(nullptr);
        RealKindsTest::TearDown();
    }
    // The folder the next dialog of `command` shows (escaped), as the robot saw it.
    QStringList foldersOf(const std::function<void()>& command, std::deque<DialogRobot::Step> steps = {})
    {
        DialogRobot user(std::move(steps));
        ui::setUi(&qt_);
        command();
        ui::setUi(&*ui);
        return user.folders;
    }

    std::string project_;
    print::RecordingPrintJob job_;
    ui::QtUi qt_;
};

TEST_F(WorkFolderDialogsTest, EveryDialogOfADaysWorkStartsInTheProjectFolder)
{
    fs::create_directories(project_);
    for (const char* name : {"B-1.bor", "B-2.bor"})
        fs::copy_file(program_ + "_bor1.bor", project_ + name);
    // A first start: the last-used folder is the program folder, which shows the sample.
    app::DrawArea& w = window();
    w.startupStep();
    ASSERT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
    ASSERT_EQ(settings().LastFolder, program_);
    const QString home = QString::fromStdString(home_);
    const QString project = QString::fromStdString(project_);

    // Before any document of the user's: home, never the program folder.
    EXPECT_EQ(foldersOf([&] { w.runItem("mnuOpenFile"); },
                        {DialogRobot::type(QString::fromStdString(project_ + "B-1.bor"))}),
              QStringList{home});
    ASSERT_EQ(docstate().DataFilePath, project_ + "B-1.bor");

    struct Case {
        const char* what;
        std::function<void()> command;
        std::deque<DialogRobot::Step> steps;
        QStringList folders;
    };
    const auto item = [&w](const char* name) { return [&w, name] { w.runItem(name); }; };
    const std::vector<Case> cases = {
        {"Open", item("mnuOpenFile"), {}, {project}},
        {"Save As", item("mnuSaveAsFile"), {}, {project}},
        {"Save Drawing As", item("mnuSaveAs"), {}, {project}},
        {"Open Drawing", item("mnuOpen"), {}, {project}},
        {"Print (its PDF file)", item("mnuPrint"), {}, {project}},
        {"Batch Print, then its PDF file",
         item("mnuBatchPrint"),
         {DialogRobot::type(QStringLiteral("\"B-1.bor\" \"B-2.bor\""))},
         {project, project}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(foldersOf(c.command, c.steps), c.folders);
    }

    // The Import dialog: borings go to the project folder, the template is the
    // program's sample (the project has no start-up log of its own), named as such.
    {
        gis::frmDBImport import(&w);
        EXPECT_EQ(import.findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), project);
        EXPECT_EQ(import.findChild<QLineEdit*>(QStringLiteral("Text2"))->text().toStdString(),
                  program_ + "_bor1.bor");
        bool named = false;
        for (const QLabel* l : import.findChildren<QLabel*>())
            named = named || l->text().contains(QStringLiteral("the program's sample"));
        EXPECT_TRUE(named);
        EXPECT_EQ(foldersOf([&] { import.btnBrowseforDB_Click(); }), QStringList{project});
        EXPECT_EQ(foldersOf([&] { import.btnBrowseforMerge_Click(); }), QStringList{project});
        EXPECT_EQ(foldersOf([&] { import.btnChooseFolder_Click(); }), QStringList{project});
    }
    // With a start-up log of the user's own in the project, that is the template.
    fs::copy_file(program_ + "_bor1.bor", project_ + "_bor1.bor");
    {
        gis::frmDBImport import(&w);
        EXPECT_EQ(import.findChild<QLineEdit*>(QStringLiteral("Text2"))->text().toStdString(),
                  project_ + "_bor1.bor");
    }
    {
        gis::frmDBExport exportDialog(&w);
        EXPECT_EQ(exportDialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), project + "borexp.txt");
        EXPECT_EQ(foldersOf([&] { exportDialog.Command1_Click(); }), QStringList{project});
    }

    // The browse buttons of the data-entry and set-up dialogs: the project too.
    {
        setup::frmCrossBorList borings(&w);
        EXPECT_EQ(foldersOf([&] { borings.Command4_Click(); }), QStringList{project});
        setup::frmIntroInfo intro(&w);
        EXPECT_EQ(foldersOf([&] { intro.Command4_Click(); }), QStringList{project});
        setup::frmLogo logo(&w);
        EXPECT_EQ(foldersOf([&] { logo.Command6_Click(); }), QStringList{project});
        dataentry::frmLithDesc descriptions(&w);
        EXPECT_EQ(foldersOf([&] { descriptions.findChild<QPushButton*>(QStringLiteral("btnImportDesc"))->click(); }),
                  QStringList{project});
    }

    // The GIS editor: the project before a table is open, then the table's folder.
    const std::string maps = project_ + "maps/";
    fs::create_directories(maps);
    writeFileBytes(maps + "site.gis", " 1 \r\nSM\r\n\r\n 0 \r\n");
    gis::frmGIS editor(&w);
    const auto menu = [&editor](const char* name) {
        return [&editor, name] { editor.findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    };
    EXPECT_EQ(foldersOf(menu("mnuOpen"), {DialogRobot::type(QString::fromStdString(maps + "site.gis"))}),
              QStringList{project});
    ASSERT_EQ(editor.GISFileName, maps + "site.gis");
    for (const char* name : {"mnuOpen", "mnuSaveAs", "mnuExportArcView", "mnuExp2EVS"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(foldersOf(menu(name)), QStringList{QString::fromStdString(maps)});
    }
}

} // namespace
} // namespace corvalis::test
