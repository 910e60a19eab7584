// The boring-log set-up dialogs change the document only at OK: Cancel puts rows,
// widths and FileChanged back, the layout editor marks nothing while nothing changes,
// row commands keep each row's type, and the legend flags stay as stored until OK.
#include "tests/setup/setup_log_fixture.h"

#include "boringlog/LogPageState.h"
#include "document/ReportParts.h"
#include "setup/ColumnLegendDialog.h"
#include "setup/PageLayoutDialog.h"
#include "setup/ReportPartsDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace corvalis::test {

using setup::frmColumnLegend;
using setup::frmColumnSetup;
using setup::frmLayout;

namespace {

// The Edit menu's item with the given object name, triggered as a click on the menu.
void menuItem(QWidget& dialog, const char* name)
{
    auto* action = dialog.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
}

// Types text into a grid cell through the keyboard (replacing what it holds), then
// leaves the cell.
void typeInto(grid::SpreadGrid* g, int column, int row, const QString& text)
{
    DialogControls::clickCell(g, column, row);
    g->setEditMode(true);
    auto* editor = g->table()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Enter in the open editor stays in the grid: it never presses the dialog's OK.
    QTest::keyClick(editor, Qt::Key_Return);
    if (auto* dialog = qobject_cast<QDialog*>(g->window()))
        EXPECT_EQ(dialog->result(), 0);
    g->setEditMode(false); // leaving the cell commits it
}

} // namespace

TEST_F(SetupLogTest, ColumnSetupCancelPutsRowsWidthsAndTheChangedMarkBack)
{
    openSample();
    const BoringTables before = bor();
    frmColumnSetup d;
    d.show();
    // A description 5 in. wide and a new row: the widths and the total follow at once.
    typeInto(d.grid(), 2, 6, "5");
    ASSERT_EQ(d.grid()->cellText(2, 6), "5");
    EXPECT_NE(bor().DescBoxWidth, before.DescBoxWidth);
    EXPECT_EQ(docstate().FileChanged, 1);
    d.grid()->userSetCellText(1, 13, "remarks");

    press(d, "Command2");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(bor().ReportPartCount, before.ReportPartCount);
    EXPECT_EQ(bor().ReportParts, before.ReportParts);
    EXPECT_EQ(bor().DescBoxWidth, before.DescBoxWidth);
    EXPECT_EQ(bor().RemarksBoxWidth, before.RemarksBoxWidth);
    EXPECT_EQ(bor().TotalWidthText, before.TotalWidthText);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_FALSE(rebuilt());

    // The same edit with OK keeps it and rebuilds the page.
    frmColumnSetup again;
    again.show();
    typeInto(again.grid(), 2, 6, "5");
    press(again, "Command1");
    EXPECT_EQ(bor().ReportParts[6][2], "5");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(rebuilt());
}

TEST_F(SetupLogTest, ColumnSetupRowCommandsKeepEachRowsType)
{
    openSample();
    const BoringTables before = bor();
    // Delete row 2: the rows below move up; a later heading edit fills no defaults
    // into the row that moved.
    {
        frmColumnSetup d;
        d.show();
        d.grid()->setActiveCell(1, 2);
        menuItem(d, "mnuDeleteRow");
        d.grid()->userSetCellText(3, 1, "Edited");
        for (int i = 2; i < before.ReportPartCount; ++i) {
            EXPECT_EQ(d.grid()->cellText(1, i), before.ReportParts[static_cast<size_t>(i + 1)][1]) << i;
            EXPECT_EQ(d.grid()->cellText(3, i), before.ReportParts[static_cast<size_t>(i + 1)][3]) << i;
        }
        press(d, "Command2");
    }
    // Insert before row 2: the empty row is new, the rows below keep their headings.
    {
        frmColumnSetup d;
        d.show();
        d.grid()->setActiveCell(1, 2);
        menuItem(d, "mnuInsertRow");
        EXPECT_EQ(d.grid()->cellText(1, 2), "");
        d.grid()->userSetCellText(3, 1, "Edited");
        for (int i = 2; i <= before.ReportPartCount; ++i)
            EXPECT_EQ(d.grid()->cellText(3, i + 1), before.ReportParts[static_cast<size_t>(i)][3]) << i;
        press(d, "Command2");
    }
    EXPECT_EQ(bor().ReportParts, before.ReportParts);
    EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(SetupLogTest, ColumnSetupRefusesAnInsertionPastThirtyRows)
{
    openSample();
    frmColumnSetup d;
    d.show();
    d.grid()->setCellText(1, 30, "remarks");
    d.grid()->setActiveCell(1, 2);
    const std::string row2 = d.grid()->cellText(1, 2);
    menuItem(d, "mnuInsertRow");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "The table is full: its last row is in use.  Delete a row before inserting one.");
    EXPECT_EQ(d.grid()->gridRows(), 30);
    EXPECT_EQ(d.grid()->cellText(1, 2), row2);
    EXPECT_EQ(d.grid()->cellText(1, 30), "remarks");
}

TEST_F(SetupLogTest, LayoutEditorMarksTheDocumentOnlyForAChange)
{
    openSample();
    const std::string layout = bor().PageLayout;
    const auto slotsBefore = logpage().HeaderSlotItems;
    // Opened and cancelled, or confirmed unchanged: not marked changed.
    {
        frmLayout d;
        d.show();
        EXPECT_EQ(docstate().FileChanged, 0);
        press(d, "Command4");
    }
    EXPECT_EQ(docstate().FileChanged, 0);
    {
        frmLayout d;
        d.show();
        press(d, "Command3");
    }
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_EQ(bor().PageLayout, layout);

    // A drop that moves LOGO off the page, cancelled: the slots are as they were.
    {
        frmLayout d;
        d.show();
        d.Image1_MouseDown(0, 10, 10);
        d.Form_DragDrop(0, 130, 850);
        EXPECT_EQ(d.slotItems()[1], 0);
        press(d, "Command4");
    }
    EXPECT_EQ(logpage().HeaderSlotItems, slotsBefore);
    EXPECT_EQ(bor().PageLayout, layout);
    EXPECT_EQ(docstate().FileChanged, 0);

    // Landscape with OK: the blocks the portrait slots put over each other are said
    // first; No keeps the dialog open, Yes stores, marks the document changed and
    // rebuilds the page.
    frmLayout d;
    d.show();
    QTest::mouseClick(child<QRadioButton>(d, "Option2"), Qt::LeftButton);
    ui_->messages.clear();
    press(d, "Command3");
    const std::string overlap = "In the header of the landscape page, blocks would not stand apart:\n"
                                "NOTES (slot 3) and BORING INFO 1 (slot 5) overlap\n"
                                "BORING NAME (slot 4) and BORING INFO 1 (slot 5) overlap\n"
                                "BOR. NAME (slot 9) has no place in this header and is not drawn\n\n"
                                "Keep this layout?  (No leaves the dialog open to drag the blocks apart.)";
    EXPECT_EQ(ui_->messages, std::vector<std::string>{overlap});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(bor().PageLayout, layout);
    EXPECT_EQ(docstate().FileChanged, 0);
    ui_->answers.push_back(ui::Answer::Yes);
    press(d, "Command3");
    EXPECT_EQ(bor().PageLayout.substr(0, 9), "L,11,8.5,");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(rebuilt());
}

TEST_F(SetupLogTest, LayoutEditorDropsSlotCodesWithoutAPicture)
{
    openSample();
    bor().PageLayout = "P,8.5,11,1,99,-3,3,4,0,0,0,0,0,0,14,";
    tborstart();
    frmLayout d;
    d.show();
    EXPECT_EQ(d.slotItems()[2], 0);
    EXPECT_EQ(d.slotItems()[3], 0);
    EXPECT_EQ(d.slotItems()[12], 0);
    press(d, "Command3");
    EXPECT_EQ(bor().PageLayout, "P,8.5,11,1,0,0,3,4,0,0,0,0,0,0,0,");
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(SetupLogTest, LayoutEditorOutlinesAPictureWhileItIsDragged)
{
    openSample();
    frmLayout d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QWidget* client = child<QWidget>(d, "Image1(1)");
    ASSERT_NE(client, nullptr);
    const QPoint grab(5, 5);
    QTest::mousePress(client, Qt::LeftButton, {}, grab);
    EXPECT_FALSE(d.dragOutlineShown());
    // Drag to the background: the outline has the picture's size at the pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(client->mapFrom(&d, QPoint(40, 250))),
                     QPointF(d.mapToGlobal(QPoint(40, 250))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    EXPECT_TRUE(d.dragOutlineShown());
    EXPECT_EQ(d.dragOutlineTwips().size(), d.pictureTwips(1).size());
    EXPECT_EQ(d.dragOutlineTwips().topLeft(), QPoint((40 - grab.x()) * 15, (250 - grab.y()) * 15));
    QTest::mouseRelease(client, Qt::LeftButton, {}, client->mapFrom(&d, QPoint(40, 250)));
    EXPECT_FALSE(d.dragOutlineShown());
}

TEST_F(SetupLogTest, LegendFlagsStayAsStoredUntilOk)
{
    struct Case {
        const char* sample;
        const char* water;
        bool sampleTicked;
        bool waterTicked;
        bool redrawn; // the boxes say otherwise than the log read the flags
    };
    const Case cases[] = {
        {"2", "0.5", true, true, true},
        {"0.5", "0", false, false, false},
        {"-1", "-1", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        openSample();
        BoringTables& t = bor();
        t.SampleBoxLegend[10] = c.sample;
        t.WaterLevelLegend[5] = c.water;
        t.TextLegends[1][6] = " 0";
        t.TextLegends[2][6] = " 0";
        {
            frmColumnLegend d;
            d.show();
            EXPECT_EQ(child<QCheckBox>(d, "Check1")->isChecked(), c.sampleTicked);
            EXPECT_EQ(child<QCheckBox>(d, "Check2")->isChecked(), c.waterTicked);
            // Opening changes nothing in the document.
            EXPECT_EQ(t.SampleBoxLegend[10], c.sample);
            EXPECT_EQ(t.WaterLevelLegend[5], c.water);
            press(d, "Command2");
        }
        EXPECT_EQ(t.SampleBoxLegend[10], c.sample);
        EXPECT_EQ(docstate().FileChanged, 0);

        // OK stores " 1" / " 0"; a flag the log read otherwise redraws the page.
        frmColumnLegend d;
        d.show();
        press(d, "Command1");
        EXPECT_EQ(t.SampleBoxLegend[10], c.sampleTicked ? " 1" : " 0");
        EXPECT_EQ(t.WaterLevelLegend[5], c.waterTicked ? " 1" : " 0");
        EXPECT_EQ(docstate().FileChanged, c.redrawn ? 1 : 0);
        EXPECT_EQ(rebuilt(), c.redrawn);
    }
}

TEST_F(SetupLogTest, EnterInALogDialogPressesOk)
{
    openSample();
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        std::unique_ptr<QDialog> d;
        if (which == 0)
            d = std::make_unique<frmColumnSetup>();
        else if (which == 1)
            d = std::make_unique<frmColumnLegend>();
        else
            d = std::make_unique<frmLayout>();
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        QTest::keyClick(d.get(), Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(ui_->helpContexts.empty());
    }
}

} // namespace corvalis::test
