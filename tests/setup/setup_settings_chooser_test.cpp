// The colour chooser and the new-drawing size dialog.
#include "tests/setup/setup_settings_fixture.h"

#include "setup/ColorChooser.h"
#include "dataentry/LithDescDialog.h"
#include "setup/NewDrawingDialog.h"
#include "setup/SettingsCommands.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace corvalis::test {

using setup::colorchoice;
using setup::frmChooseColor;
using setup::frmNewDrawing;

namespace {
// Colour cj gets RGB text "j 0 0", so its colour value is j, which the backColor checks compare
// against.
std::vector<std::pair<std::string, std::string>> numberedColors(int n)
{
    std::vector<std::pair<std::string, std::string>> colors;
    for (int j = 1; j <= n; ++j)
        colors.emplace_back("c" + std::to_string(j), std::to_string(j) + " 0 0");
    return colors;
}
} // namespace

TEST_F(SetupSettingsTest, ChooserListsColoursInPairsOfColumns)
{
    // Each pair of columns holds 30 colours, names in columns 1 and 3 with colours beside them.
    // Colour 31 lands in row 1 of columns 3 and 4, colour 45 in row 15, and row 16 stays empty.
    setColors(numberedColors(45));
    frmChooseColor d;
    EXPECT_EQ(d.windowTitle(), "Choose Color");
    grid::SpreadGrid* g = d.grid();
    EXPECT_EQ(g->cellText(1, 0), "Name");
    EXPECT_EQ(g->cellText(10, 0), "Color");
    EXPECT_EQ(g->cellText(1, 30), "c30");
    EXPECT_EQ(g->cellText(3, 1), "c31");
    EXPECT_EQ(g->backColor(4, 1), 31u);
    EXPECT_EQ(g->cellText(3, 15), "c45");
    EXPECT_EQ(g->backColor(4, 15), 45u);
    EXPECT_EQ(g->cellText(3, 16), "");
    EXPECT_EQ(g->usedColumnCount(), 3);
}

TEST_F(SetupSettingsTest, ChooserReturnsTheClickedColour)
{
    setColors(numberedColors(45));
    // Both name column 3 and colour column 4 of row 1 choose c31.
    for (int column : {3, 4}) {
        frmChooseColor d;
        emit d.grid()->cellClicked(column, 1);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(colorchoice().ChosenColor, 31);
        EXPECT_EQ(colorchoice().ChosenColorName, "c31");
    }
    // A cell that shows no colour chooses nothing.
    frmChooseColor d;
    // Row 16 shows no colour, so the dialog is not accepted and the earlier choice is left as it
    // was.
    emit d.grid()->cellClicked(4, 16);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(colorchoice().ChosenColorName, "c31");
}

TEST_F(SetupSettingsTest, ChooserCancelPickerAndCloseBox)
{
    setColors(numberedColors(3));
    // A leftover choice, so Cancel can be seen clearing it to -1 and an empty name.
    colorchoice() = {5, "earlier"};
    {
        frmChooseColor d;
        click(d, "Command2");
        EXPECT_EQ(colorchoice().ChosenColor, -1);
        EXPECT_EQ(colorchoice().ChosenColorName, "");
    }
    {
        // A cancelled picker keeps the chooser open.
        frmChooseColor d;
        d.show();
        // A nullopt answer stands for a cancelled picker.
        ui_->colorAnswers.push_back(std::nullopt);
        click(d, "Command1");
        EXPECT_TRUE(d.isVisible());
        // Red is the low byte, green is times 256 and blue times 65536. The name lists them as
        // red, green, blue: "10 20 30".
        ui_->colorAnswers.push_back(10 + 20 * 256 + 30 * 65536);
        click(d, "Command1");
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(colorchoice().ChosenColor, 10 + 20 * 256 + 30 * 65536);
        EXPECT_EQ(colorchoice().ChosenColorName, "10 20 30");
    }
    {
        // Closed with the close box: nothing chosen, no earlier choice applied again.
        frmChooseColor d;
        d.show();
        // The close box clears the choice just as Cancel does.
        d.close();
        EXPECT_EQ(colorchoice().ChosenColor, -1);
        EXPECT_EQ(colorchoice().ChosenColorName, "");
    }
}

TEST_F(SetupSettingsTest, CommandsPlugIntoTheUtilitiesMenu)
{
    // Resetting before and after keeps the hook that registration installs out of other tests.
    dataentry::resetLithDescState();
    std::vector<QString> items;
    // Only the menu item names are collected; the commands are ignored.
    setup::registerSetupSettingsCommands([&](const QString& item, ui::Command) { items.push_back(item); });
    EXPECT_EQ(items, (std::vector<QString>{"mnuDefineColors", "mnuGraphicsSystem"}));
    // The data-entry dialogs ask this chooser for colour names.
    EXPECT_TRUE(static_cast<bool>(dataentry::lithDescState().chooseColorName));
    dataentry::resetLithDescState();
}

class NewDrawingTest : public SetupSettingsTest {
protected:
    // Selecting a list entry fills the size boxes.
    static void choose(frmNewDrawing& d, int index) { child<QListWidget>(d, "List1")->setCurrentRow(index); }
    static QString text(frmNewDrawing& d, const char* name) { return child<QLineEdit>(d, name)->text(); }
    static void type(frmNewDrawing& d, const char* name, const char* value)
    {
        child<QLineEdit>(d, name)->setText(QString::fromLatin1(value));
    }
};

TEST_F(NewDrawingTest, ListsThePaperSizesAndFillsTheBoxes)
{
    frmNewDrawing d;
    EXPECT_EQ(d.windowTitle(), "Choose New Drawing Size");
    auto* list = child<QListWidget>(d, "List1");
    ASSERT_EQ(list->count(), 15);
    EXPECT_EQ(list->item(0)->text(), "A 8.5 x 11 in.");
    EXPECT_EQ(list->item(7)->text(), "ARCH C 18 x 24 in.");
    EXPECT_EQ(list->item(9)->text(), "ARCH E 35 x 48 in.");
    EXPECT_EQ(list->item(14)->text(), "A4 210 x 297 mm");
    // No entry is selected at first, and Option2, portrait, is checked.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(child<QRadioButton>(d, "Option2")->isChecked());

    // Landscape first, then a size: the larger dimension across; Portrait swaps back.
    child<QRadioButton>(d, "Option1")->setChecked(true);
    // With landscape already checked, choosing 8.5 x 11 puts the larger 11 in the width box.
    choose(d, 0);
    EXPECT_EQ(text(d, "Text1"), "11");
    EXPECT_EQ(text(d, "Text2"), "8.5");
    EXPECT_EQ(text(d, "Text3"), "inches");
    // Checking landscape again does not swap a second time.
    child<QRadioButton>(d, "Option1")->setChecked(true);
    EXPECT_EQ(text(d, "Text1"), "11");
    child<QRadioButton>(d, "Option2")->setChecked(true);
    EXPECT_EQ(text(d, "Text1"), "8.5");
    EXPECT_EQ(text(d, "Text2"), "11");
    // Entry 10 is in millimetres, 841 wide in portrait.
    choose(d, 10);
    EXPECT_EQ(text(d, "Text1"), "841");
    EXPECT_EQ(text(d, "Text3"), "mm");

    // Command3 asks for help context 1013.
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1013});
}

TEST_F(NewDrawingTest, OkSetsThePageSizeInInches)
{
    struct Case {
        int index;           // list entry, -1 for typed values
        bool landscape;
        const char* width;   // typed values
        const char* height;
        const char* units;
        float pageWidth, pageHeight;
    };
    // Nothing typed or chosen gives 8.5 x 11. Millimetres in any letter case are divided by 25.4,
    // so "150" "MM" gives about 5.91 in. Entry 10 in landscape gives about 46.8 by 33.1.
    const Case cases[] = {
        {-1, false, "", "", "", 8.5f, 11.0f},
        {10, true, "", "", "", 1189 / 25.4f, 841 / 25.4f},
        {9, false, "", "", "", 35.0f, 48.0f},
        {-1, false, "150", "190", "MM", 150 / 25.4f, 190 / 25.4f},   // millimetres in any case
        {-1, false, "500", "700", "mm", 500 / 25.4f, 700 / 25.4f},
        {-1, false, "0", "30", "inches", 8.5f, 11.0f},
    };
    for (const Case& c : cases) {
        // Each case starts from a reset page so no earlier size carries over.
        resetPlotState();
        frmNewDrawing d;
        if (c.landscape)
            child<QRadioButton>(d, "Option1")->setChecked(true);
        if (c.index >= 0) {
            choose(d, c.index);
        } else {
            type(d, "Text1", c.width);
            type(d, "Text2", c.height);
            type(d, "Text3", c.units);
        }
        click(d, "Command1");
        EXPECT_EQ(d.NewDrawingOk, 1);
        EXPECT_FLOAT_EQ(plotstate().PageWidth, c.pageWidth) << c.index << c.width;
        EXPECT_FLOAT_EQ(plotstate().PageHeight, c.pageHeight) << c.index << c.width;
    }
    resetPlotState();
    frmNewDrawing d;
    choose(d, 4);
    // Command2 cancels after a choice: NewDrawingOk stays 0 and the reset width of 0 is kept.
    click(d, "Command2");
    EXPECT_EQ(d.NewDrawingOk, 0);
    EXPECT_EQ(plotstate().PageWidth, 0.0f);
}

} // namespace corvalis::test
