// The settings, colour and new-drawing dialogs check at OK and store nothing when they
// refuse; a fresh install saves its colours under a name it asks for; Cancel leaves
// the settings; Enter presses OK.
#include "tests/setup/setup_settings_fixture.h"

#include "document/SettingsFile.h"
#include "drawing/PlotState.h"
#include "setup/ColorTableDialog.h"
#include "setup/GraphicsSystemDialog.h"
#include "setup/NewDrawingDialog.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace corvalis::test {

using setup::frmColor;
using setup::frmGraphicsSystem;
using setup::frmNewDrawing;

namespace {
// Finds an action by object name and triggers it. A missing action fails with its name, though
// ASSERT_NE returns only from this helper.
void trigger(QWidget& d, const char* name)
{
    QAction* a = d.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}
} // namespace

TEST_F(SetupSettingsTest, ColorsOnAFreshInstallAskForAFileName)
{
    // An empty ColorFile stands for a fresh install with no colour file named yet.
    settings().ColorFile.clear();
    setColors({{"Red", "255 0 0"}, {"Green", "0 255 0"}});
    // Edit, OK, Yes: the save dialog asks for a name; cancelling it keeps the dialog open.
    frmColor d;
    d.show();
    // Column 1 of row 2 holds the second colour's name, so Green becomes Lime.
    d.grid()->userSetCellText(1, 2, "Lime");
    ui_->answers.push_back(ui::Answer::Yes);
    press(d, "Command3");
    // With no save answer queued, the save dialog is cancelled. One request is made, the dialog
    // stays unaccepted and ColorTable still holds Green.
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save Color Definition File");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(settings().ColorTable[2][1], "Green");
    // Cancelling the save dialog is not reported as an error.
    for (const std::string& m : ui_->messages)
        EXPECT_EQ(m.find("Error"), std::string::npos) << m;

    ui_->answers.push_back(ui::Answer::Yes);
    ui_->saveAnswers.push_back(file("mine.col"));
    press(d, "Command3");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(settings().ColorFile, file("mine.col"));
    EXPECT_EQ(settings().ColorTable[2][1], "Lime");
    // The file holds the count, then each colour's name and RGB text on separate lines, each ended
    // by CRLF.
    EXPECT_EQ(read("mine.col"), " 2 \r\nRed\r\n255 0 0\r\nLime\r\n0 255 0\r\n");
}

TEST_F(SetupSettingsTest, ColorsRefuseAnInsertionPastTheLastRowAndCancelKeepsTheTable)
{
    settings().ColorFile = file("mine.col");
    std::vector<std::pair<std::string, std::string>> colors;
    // With 150 colours the last row is in use, so an insertion is refused.
    for (int i = 1; i <= 150; ++i)
        colors.emplace_back("C" + std::to_string(i), "1 2 3");
    setColors(colors);
    frmColor d;
    d.show();
    d.grid()->setActiveCell(1, 5);
    trigger(d, "mnuInsertRow");
    EXPECT_EQ(ui_->messages, std::vector<std::string>{
                                 "The table is full: its last row is in use.  Delete a row before inserting one."});
    EXPECT_EQ(d.grid()->cellText(1, 150), "C150");
    // The refused insertion leaves changed() at 0; the deletion below sets it to 1.
    EXPECT_EQ(d.changed(), 0);
    // Delete, then Cancel: the table and the file stay as they were.
    trigger(d, "mnuDeleteRow");
    EXPECT_EQ(d.changed(), 1);
    // Command4 cancels. The count, row 5 and the absent file show nothing was stored or written,
    // though ColorFile names mine.col.
    press(d, "Command4");
    EXPECT_EQ(settings().ColorCount, 150);
    EXPECT_EQ(settings().ColorTable[5][1], "C5");
    EXPECT_FALSE(std::filesystem::exists(file("mine.col")));
}

TEST_F(SetupSettingsTest, GraphicsEmptyFoldersStandForTheProgramFolders)
{
    openSample();
    frmGraphicsSystem d;
    d.show();
    // Field 4 cleared and field 5 holding only spaces are both read as empty.
    d.field(4)->clear();
    typeKeys(d, "Text1(5)", QStringLiteral("  "));
    press(d, "Command10");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Never the root of the file system.
    EXPECT_EQ(settings().FillFolder, program_ + "fills/");
    EXPECT_EQ(settings().SymbolFolder, program_ + "symbols/");
}

TEST_F(SetupSettingsTest, GraphicsCancelLeavesEverySetting)
{
    openSample();
    // Settings and the device configuration bytes are kept so Cancel can be checked against them.
    const Settings before = settings();
    const std::string device = readFileBytes(deviceConfigPath());
    // The file holds a font name and six numbers. Opening it updates TextAdjust at once, which
    // Cancel must undo.
    writeFileBytes(file("a.txb"), "Arial\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    frmGraphicsSystem d;
    d.show();
    typeKeys(d, "Text1(1)", QStringLiteral("0.2,0.2"));
    typeKeys(d, "Text1(2)", QStringLiteral("Courier"));
    ui_->openAnswers.push_back({file("a.txb")});
    press(d, "btnOpenTextAdj");
    EXPECT_EQ(settings().TextAdjust[3], 3);
    press(d, "Command9");
    EXPECT_EQ(settings().MarginOffsetText, before.MarginOffsetText);
    EXPECT_EQ(settings().DefaultFont, before.DefaultFont);
    EXPECT_EQ(settings().TextAdjust, before.TextAdjust);
    EXPECT_FALSE(pageRedrawn());
    EXPECT_EQ(readFileBytes(deviceConfigPath()), device);

    // Enter in a box presses OK, not a Browse or Choose button.
    frmGraphicsSystem again;
    again.show();
    // The key click needs a shown window, so the test waits until it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    typeKeys(again, "Text1(1)", QStringLiteral("0.2,0.2"));
    QTest::keyClick(again.field(1), Qt::Key_Return);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(settings().MarginOffsetText, "0.2,0.2");
    // The only file request is the .txb above, so Enter pressed no Browse button.
    EXPECT_EQ(ui_->fileRequests.size(), 1u); // only the .txb above
    EXPECT_TRUE(pageRedrawn());
}

TEST_F(SetupSettingsTest, NewDrawingRefusesPagesOfHalfAnInchOrLess)
{
    struct Case {
        const char* width;
        const char* height;
        const char* units;
    };
    // Width -5, height -1, exactly 0.5 in, and 12 mm (about 0.47 in) are all refused.
    const Case refused[] = {{"-5", "11", "inches"}, {"8.5", "-1", "inches"}, {"0.5", "11", "inches"},
                            {"12", "297", "mm"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.width);
        // A known 17 x 11 page lets each refused case show the page was left as it was.
        resetPlotState();
        plotstate().PageWidth = 17;
        plotstate().PageHeight = 11;
        ui_->messages.clear();
        frmNewDrawing d;
        d.show();
        typeKeys(d, "Text1", QString::fromLatin1(c.width));
        typeKeys(d, "Text2", QString::fromLatin1(c.height));
        typeKeys(d, "Text3", QString::fromLatin1(c.units));
        press(d, "Command1");
        EXPECT_EQ(ui_->messages, std::vector<std::string>{"The page must be more than 0.5 in. wide and high."});
        EXPECT_EQ(d.NewDrawingOk, 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(plotstate().PageWidth, 17.0f);
        EXPECT_EQ(plotstate().PageHeight, 11.0f);
    }
    // Enter with a sound size presses OK.
    frmNewDrawing d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A width of 0.6 in, just over the limit, is accepted through Enter.
    typeKeys(d, "Text1", QStringLiteral("0.6"));
    typeKeys(d, "Text2", QStringLiteral("2"));
    QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.NewDrawingOk, 1);
    EXPECT_FLOAT_EQ(plotstate().PageWidth, 0.6f);
}

} // namespace corvalis::test
