// Header/Footer Layout Editor: the page-size options lay out the sketch, drops snap
// pictures into header slots, OK writes the page-layout text and rebuilds the page.
#include "tests/setup/setup_log_fixture.h"

#include "base/Runtime.h"
#include "setup/PageLayoutDialog.h"
#include "tests/support/ProgramFolder.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <array>

namespace corvalis::test {

using setup::frmLayout;

namespace {

QPoint topLeft(const frmLayout& d, int index)
{
    return d.pictureTwips(index).topLeft();
}

// The slot codes the dialog holds; the page's own take them at OK.
std::array<int, 13> slots12(const frmLayout& d)
{
    return d.slotItems();
}

} // namespace

TEST_F(SetupLogTest, LayoutOpensOnThePortraitLogWithItsItemsInTheirSlots)
{
    openSample(); // P,8.5,11,1,2,11,3,5,0,0,6,12,0,0,0,
    const std::string layout = bor().PageLayout;
    frmLayout d;
    EXPECT_EQ(d.windowTitle(), "Header/Footer Layout Editor");
    EXPECT_TRUE(child<QRadioButton>(d, "Option1")->isChecked());
    EXPECT_EQ(docstate().FileChanged, 0); // opening changes nothing
    EXPECT_EQ(d.outlineTwips(), QRect(5400, 1080, 3225, 3795));
    EXPECT_EQ(topLeft(d, 0), QPoint(5400, 1080));  // LOGO, slot 1
    EXPECT_EQ(topLeft(d, 1), QPoint(5400, 1425));  // CLIENT, slot 2
    EXPECT_EQ(topLeft(d, 10), QPoint(5400, 4530)); // NOTES 2 wide, slot 3 (footer)
    EXPECT_EQ(topLeft(d, 2), QPoint(6465, 1080));  // BORING NAME, slot 4
    EXPECT_EQ(topLeft(d, 5), QPoint(7530, 1425));  // BORING INFO 2, slot 8
    EXPECT_EQ(topLeft(d, 11), QPoint(7530, 4530)); // BOR. NAME, slot 9
    EXPECT_EQ(topLeft(d, 3), QPoint(1320, 1200));  // unused: on the palette
    EXPECT_EQ(d.pictureTwips(9).size(), QSize(3 * 1065, 345));
    EXPECT_EQ(d.pictureTwips(8).size(), QSize(1065, 2 * 345));
    click(d, "Command5");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1051});
    click(d, "Command3");
    EXPECT_EQ(bor().PageLayout, layout);
    EXPECT_TRUE(rebuilt());
    EXPECT_EQ(docstate().FileChanged, 0); // nothing changed
}

TEST_F(SetupLogTest, LayoutLandscapeKeepsTheCodesWithTheirSlotNumbers)
{
    openSample();
    bor().PageLayout.clear();
    tborstart();
    frmLayout d;
    EXPECT_EQ(topLeft(d, 2), QPoint(6465, 1080));
    child<QRadioButton>(d, "Option2")->click();
    EXPECT_EQ(d.pageSize(), frmLayout::PageSize::Landscape);
    EXPECT_EQ(d.outlineTwips(), QRect(4680, 2160, 4260, 2805));
    EXPECT_EQ(topLeft(d, 2), QPoint(5745, 2505)); // slot 4: second column, second row
    EXPECT_FALSE(child<QWidget>(d, "Line1(5)")->isVisibleTo(&d));
    click(d, "Command3");
    EXPECT_EQ(bor().PageLayout, "L,11,8.5,1,2,0,3,4,0,0,0,0,0,0,0,");
    EXPECT_EQ(logpage().PageSizeCode, "L");
    EXPECT_EQ(bor().PageSizeCode, "L");
}

TEST_F(SetupLogTest, LayoutDropsSnapWithinTheirLimits)
{
    struct Case {
        int x, y;          // drop point, grabbed at the picture's corner
        QPoint expected;   // picture's corner afterwards
        int slotOne;       // code in slot 1 afterwards
    };
    const Case cases[] = {
        {5400 + 499, 1080, {5400, 1080}, 1},
        {5400 + 500, 1080, {5900, 1080}, 0},
        {5400 - 499, 1080 + 199, {5400, 1080}, 1},
        {5400, 1080 - 200, {5400, 880}, 0},
        {5400, 1080 + 172, {5400, 1080}, 1}, // 172 below row 1 and 173 above row 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 10000 + c.y);
        openSample();
        frmLayout d;
        d.Image1_MouseDown(0, 0, 0);
        d.Form_DragDrop(0, c.x, c.y);
        EXPECT_EQ(topLeft(d, 0), c.expected);
        EXPECT_EQ(slots12(d)[1], c.slotOne);
        d.reject();
    }
}

TEST_F(SetupLogTest, LayoutDropOnBackgroundOverwritesASlotDropOnAPictureOnlyMoves)
{
    openSample();
    {
        frmLayout d;
        // CLIENT grabbed 10, 10 inside, dropped so that it snaps to LOGO's slot.
        d.Image1_MouseDown(1, 10, 10);
        d.Image1_DragDrop(0, 1, 300, 100); // over the LOGO picture: moved only
        EXPECT_EQ(topLeft(d, 1), QPoint(5400 + 290, 1080 + 90));
        EXPECT_EQ(slots12(d)[1], 1);
        EXPECT_EQ(slots12(d)[2], 2);

        d.Form_DragDrop(1, 5400 + 100, 1080 + 50);
        EXPECT_EQ(topLeft(d, 1), QPoint(5400, 1080));
        EXPECT_EQ(slots12(d)[1], 2);
        EXPECT_EQ(slots12(d)[2], 0);
        EXPECT_EQ(topLeft(d, 0), QPoint(5400, 1080)); // LOGO still shows, in no slot
        const std::array<int, 13> items = slots12(d);
        EXPECT_EQ(std::count(items.begin() + 1, items.end(), 1), 0);

        // Back onto the palette: the code leaves every slot.
        d.Image1_MouseDown(2, 0, 0);
        d.Form_DragDrop(2, 1000, 4200);
        EXPECT_EQ(slots12(d)[4], 0);
        click(d, "Command3");
    }
    EXPECT_EQ(bor().PageLayout, "P,8.5,11,2,0,11,0,5,0,0,6,12,0,0,0,");
    EXPECT_EQ(logpage().HeaderSlotItems[1], 2);
}

TEST_F(SetupLogTest, LayoutMouseDragDropsOnWhatLiesUnderThePointer)
{
    openSample();
    bor().PageLayout.clear(); // the default layout: footer slot 9 is free
    tborstart();
    frmLayout d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QWidget* picture = child<QWidget>(d, "Image1(5)"); // BORING INFO 2, on the palette
    QWidget* okButton = child<QWidget>(d, "Command3");
    auto drag = [&](const QPoint& dialogPoint) {
        QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, picture->mapFrom(&d, dialogPoint));
    };

    // Onto a button: nothing happens.
    drag(okButton->geometry().center());
    EXPECT_EQ(topLeft(d, 5), QPoint(1200, 1680));

    // Onto footer slot 9 (third column), grabbed 2, 2 pixels in.
    drag(QPoint(7530 / 15 + 5, 4530 / 15 + 3));
    EXPECT_EQ(topLeft(d, 5), QPoint(7530, 4530));
    EXPECT_EQ(slots12(d)[9], 6);
    EXPECT_EQ(picture->pos(), QPoint(7530 / 15, 4530 / 15));

    // Onto the BORING NAME picture, which covers slot 7: moved, not placed.
    drag(QPoint(7530 / 15 + 5, 1080 / 15 + 3));
    EXPECT_EQ(topLeft(d, 5), QPoint(7530 + 45, 1080 + 15));
    EXPECT_EQ(slots12(d)[9], 6);
    EXPECT_EQ(slots12(d)[7], 0);
    d.reject();
}

TEST_F(SetupLogTest, LayoutSlotsTheGridLacksAreKeptAndCancelWritesNothing)
{
    openSample();
    bor().PageLayout = "T,17,11,1,2,0,3,4,0,0,0,0,0,0,12,";
    tborstart();
    docstate().FileChanged = 0;
    {
        frmLayout d;
        EXPECT_TRUE(child<QRadioButton>(d, "Option3")->isChecked());
        EXPECT_EQ(topLeft(d, 11), QPoint(7845, 2745)); // slot 12: column 6, row 2
        child<QRadioButton>(d, "Option1")->click();
        EXPECT_EQ(topLeft(d, 11), QPoint(2400, 2520)); // back on the palette
        click(d, "Command4");
    }
    EXPECT_EQ(bor().PageLayout, "T,17,11,1,2,0,3,4,0,0,0,0,0,0,12,");
    EXPECT_EQ(docstate().FileChanged, 0);
    {
        // The portrait header has no slot 12: said before the layout is kept.
        frmLayout d;
        child<QRadioButton>(d, "Option1")->click();
        ui_->messages.clear();
        ui_->answers.push_back(ui::Answer::Yes);
        click(d, "Command3");
        ASSERT_FALSE(ui_->messages.empty());
        EXPECT_NE(ui_->messages[0].find("\nBOR. NAME (slot 12) has no place in this header and is not drawn\n"),
                  std::string::npos)
            << ui_->messages[0];
    }
    EXPECT_EQ(bor().PageLayout, "P,8.5,11,1,2,0,3,4,0,0,0,0,0,0,12,");
}

} // namespace corvalis::test

namespace corvalis::test {

// Columns wider than the frame are said at the layout's OK (the page it rebuilds
// shows them running off), and again at the next OK, unlike the page builds between.
TEST_F(SetupLogTest, LayoutOkSaysColumnsWiderThanTheFrame)
{
    copyProgramFills(program_);
    openSample();
    for (int row = 1; row <= bor().ReportPartCount; ++row)
        if (UCase(bor().ReportParts[row][ReportPartField::Keyword]) == "REMARKS")
            bor().ReportParts[row][ReportPartField::Width] = "3";
    const std::string said =
        "The columns are 8.95 in wide, wider than the frame (7.2 in): REMARKS runs past its right edge and off the "
        "printed page.  Narrow the columns in Column Setup.";
    for (int round = 0; round < 2; ++round) {
        ui_->messages.clear();
        frmLayout d;
        click(d, "Command3");
        // (This fixture's program folder has no logo file: that is said too.)
        EXPECT_EQ(std::count(ui_->messages.begin(), ui_->messages.end(), said), 1) << "round " << round;
    }
    ui_->messages.clear();
    tborstart();
    EXPECT_EQ(std::count(ui_->messages.begin(), ui_->messages.end(), said), 0);
}

} // namespace corvalis::test
