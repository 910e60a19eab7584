// The graphics and system settings dialog: what it shows, what OK stores and writes,
// when the page is drawn again, and the text-box adjustment files.
#include "tests/setup/setup_settings_fixture.h"

#include "canvasedit/FillChooser.h"
#include "document/SettingsFile.h"
#include "setup/GraphicsSystemDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace corvalis::test {

using setup::frmGraphicsSystem;

namespace {
// Sets the text of the dialog's numbered field directly, standing in for typing.
void setField(frmGraphicsSystem& d, int i, const char* text) { d.field(i)->setText(QString::fromLatin1(text)); }

// Splits on CR LF and drops any text after the last CR LF, so "a\r\nb\r\n" gives {"a","b"} while
// "a\r\nb" gives {"a"}.
std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    size_t start = 0;
    // The next search starts past the two-byte separator.
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(bytes.substr(start, end - start));
    return out;
}
} // namespace

// Each setting shows in its field, box or button. OK with nothing changed still stores the
// settings and writes the 20-line config, but it neither rebuilds the page nor loads the fill
// chooser.
TEST_F(SetupSettingsTest, GraphicsLoadsTheSettingsAndOkWithoutChangeDrawsNothing)
{
    openSample();
    Settings& s = settings();
    s.MarginOffsetText = ".5,.25";
    s.TextAdjustFile = "adj.txb";
    s.SymbolFolder = "/sym/";
    s.CentralFolder = "/data";
    s.HeadingFile = "us.hdg";
    s.ZoomAfterOpen = "SW";
    s.CellEditMode = "1";
    s.DateFileLabel = "3";
    s.ThickDashed = "1";
    frmGraphicsSystem d;
    EXPECT_EQ(d.windowTitle(), "Graphics/System Setup");
    EXPECT_EQ(d.field(1)->text(), ".5,.25");
    // Field 2 is the font; it shows Arial without being set here.
    EXPECT_EQ(d.field(2)->text(), "Arial");
    // The fill folder comes from the fixture's set-up.
    EXPECT_EQ(d.field(4)->text().toStdString(), program_ + "fills/");
    EXPECT_EQ(d.field(6)->text(), "/data");
    EXPECT_EQ(d.field(7)->text(), "us.hdg");
    EXPECT_TRUE(child<QRadioButton>(d, "Option1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(d, "OptionReplaceText")->isChecked());
    // A stored label of 3 shows as both boxes checked; in the next test, both checked stores " 3".
    EXPECT_TRUE(child<QCheckBox>(d, "Check1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(d, "Check2")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(d, "chkThickDashed")->isChecked());
    // The dialog has no close button on its title bar.
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);

    click(d, "Command8");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1017});
    click(d, "Command10");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(pageRedrawn());
    EXPECT_EQ(loadedFillChooser(), nullptr); // fill folder unchanged
    // OK writes the label back with a leading blank.
    EXPECT_EQ(s.DateFileLabel, " 3");
    EXPECT_EQ(s.ZoomAfterOpen, "SW");
    const std::vector<std::string> cfg = lines(readFileBytes(deviceConfigPath()));
    ASSERT_EQ(cfg.size(), 20u);
    EXPECT_EQ(cfg[1], ".5,.25");
    EXPECT_EQ(cfg[6], "/data");
    EXPECT_EQ(cfg[12], " 3");
    // Only these entries of the config are checked; the same lines end in CR LF.
    EXPECT_EQ(cfg[18], "1");
    EXPECT_EQ(cfg[19], "1");
    EXPECT_TRUE(ui_->messages.empty());
}

// The offsets must be two numbers separated by a comma. Good ones are stored as typed and rebuild
// the page; a refusal shows one message and keeps the old offsets.
TEST_F(SetupSettingsTest, GraphicsMarginOffsetsAreParsedCheckedAndRedraw)
{
    struct Case {
        const char* text;
        bool accepted;
        float x, y;
        // Used by the cases that give no message of their own; every message is matched only as a
        // prefix.
        const char* refusal = "These margin offsets move the frame off the printable part";
    };
    const Case cases[] = {
        {"0.25,-0.4", true, 0.25f, -0.4f},
        {".1, -.2", true, 0.1f, -0.2f},
        // Text, or one number, would silently become 0.
        {"1", false, 0, 0, "Margin Offsets (X,Y) in.: \"1\" is not 2 numbers separated by a comma."},
        {"abc,.1", false, 0, 0, "Margin Offsets (X,Y) in.: \"abc\" is not a number."},
        // Offsets that push the page off the paper (the logo into the footer).
        {"0,1", false, 0, 0},
        {"1.5,-3", false, 0, 0},
        {"abc,7", false, 0, 0, "Margin Offsets (X,Y) in.: \"abc\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The offsets and the sample are reset on each pass, so the rebuild marker is new each
        // time.
        settings().MarginOffsetText = "0,0";
        settings().MarginX = settings().MarginY = 0;
        openSample();
        ui_->messages.clear();
        frmGraphicsSystem d;
        setField(d, 1, c.text);
        click(d, "Command10");
        if (c.accepted) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            // The text is stored as typed, blanks included, as in ".1, -.2".
            EXPECT_EQ(settings().MarginOffsetText, c.text);
            EXPECT_FLOAT_EQ(settings().MarginX, c.x);
            EXPECT_FLOAT_EQ(settings().MarginY, c.y);
            EXPECT_TRUE(pageRedrawn());
        } else {
            EXPECT_NE(d.result(), QDialog::Accepted);
            ASSERT_EQ(ui_->messages.size(), 1u);
            // rfind from position 0 only matches at the start, so this checks the prefix.
            EXPECT_EQ(ui_->messages[0].rfind(c.refusal, 0), 0u) << ui_->messages[0];
            EXPECT_EQ(settings().MarginOffsetText, "0,0");
            EXPECT_FLOAT_EQ(settings().MarginX, 0);
            EXPECT_FALSE(pageRedrawn());
        }
        // No settings change marks the drawing file changed.
        EXPECT_EQ(docstate().FileChanged, 0);
    }
}

// A new font or date label rebuilds the page; zoom, cell edit, thick dashed and folder changes do
// not, though a new fill folder reloads the fill chooser.
TEST_F(SetupSettingsTest, GraphicsFontAndStampRedrawOtherSettingsDoNot)
{
    openSample();
    {
        frmGraphicsSystem d;
        // A cancelled font dialog leaves the field as it was.
        ui_->fontAnswers.push_back(std::nullopt);
        click(d, "btnFontChoose");
        EXPECT_EQ(d.field(2)->text(), "Arial");
        ui_->fontAnswers.push_back(ui::FontChoice{"Courier New", 10, false, false});
        click(d, "btnFontChoose");
        EXPECT_EQ(d.field(2)->text(), "Courier New");
        click(d, "Command10");
        EXPECT_EQ(settings().DefaultFont, "Courier New");
        EXPECT_TRUE(pageRedrawn());
    }
    openSample();
    {
        frmGraphicsSystem d;
        child<QCheckBox>(d, "Check1")->setChecked(true);
        child<QCheckBox>(d, "Check2")->setChecked(true);
        click(d, "Command10");
        EXPECT_EQ(settings().DateFileLabel, " 3");
        EXPECT_TRUE(pageRedrawn());
    }
    openSample();
    {
        frmGraphicsSystem d;
        child<QCheckBox>(d, "chkThickDashed")->setChecked(false);
        child<QRadioButton>(d, "Option2")->setChecked(true);
        child<QRadioButton>(d, "OptionAddText")->setChecked(true);
        setField(d, 4, "/new/fills");
        setField(d, 5, "/new/symbols/");
        setField(d, 6, "/new/central");
        ASSERT_EQ(loadedFillChooser(), nullptr);
        click(d, "Command10");
        const Settings& s = settings();
        EXPECT_EQ(s.ThickDashed, "0");
        EXPECT_EQ(s.ZoomAfterOpen, "PAGE");
        EXPECT_EQ(s.CellEditMode, "0");
        // The fill folder gains a trailing slash when stored; the central folder is kept without
        // one.
        EXPECT_EQ(s.FillFolder, "/new/fills/");
        EXPECT_EQ(s.SymbolFolder, "/new/symbols/");
        EXPECT_EQ(s.CentralFolder, "/new/central");
        EXPECT_FALSE(pageRedrawn());
        // The fill chooser was laid out again from the new folder.
        EXPECT_NE(loadedFillChooser(), nullptr);
    }
}

TEST_F(SetupSettingsTest, GraphicsBrowseStartsAtTheStoredSettingAndCancelKeepsTheField)
{
    settings().SymbolFolder = "/stored/symbols/";
    frmGraphicsSystem d;
    setField(d, 5, "typed");
    // A cancelled folder dialog leaves the typed text.
    ui_->folderAnswers.push_back(std::nullopt);
    click(d, "btnSymbolPath");
    EXPECT_EQ(d.field(5)->text(), "typed");
    ui_->folderAnswers.push_back(std::string("/picked"));
    click(d, "btnSymbolPath");
    EXPECT_EQ(d.field(5)->text(), "/picked");

    // Set after the dialog opened, so the heading browse reads the central folder when clicked.
    settings().CentralFolder = "/central";
    ui_->openAnswers.push_back({"/central/us.hdg"});
    click(d, "Command1");
    EXPECT_EQ(d.field(7)->text(), "/central/us.hdg");
    ASSERT_FALSE(ui_->fileRequests.empty());
    EXPECT_EQ(ui_->fileRequests.back().title, "Choose TarnBore Heading File");
    EXPECT_EQ(ui_->fileRequests.back().filter, "TarnBore Heading Files (*.hdg)|*.hdg");
    EXPECT_EQ(ui_->fileRequests.back().folder, "/central");

    // Command9 cancels: neither the picked folder nor the chosen heading file is kept.
    click(d, "Command9");
    EXPECT_EQ(settings().SymbolFolder, "/stored/symbols/");
    EXPECT_EQ(settings().HeadingFile, "");
}

// A text adjustment file is a font line, then six values read into entries 1 to 6. Halves round to
// the even whole number (12.5 gives 12, 13.5 gives 14), blanks around a number are allowed, and
// values missing at the end repeat the last one read.
TEST_F(SetupSettingsTest, GraphicsReadsTextAdjustmentFiles)
{
    struct Case {
        const char* bytes;
        std::array<int, 7> expected;
    };
    const Case cases[] = {
        {"Arial\r\n1\r\n2\r\n12.5\r\n4\r\n5\r\n6\r\n", {0, 1, 2, 12, 4, 5, 6}},
        {"Arial\r\n1\r\n2\r\n13.5\r\n-4\r\n5\r\n6\r\n", {0, 1, 2, 14, -4, 5, 6}},
        {"Arial\r\n 10 \r\n20\r\n30\r\n", {0, 10, 20, 30, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        writeFileBytes(file("a.txb"), c.bytes);
        frmGraphicsSystem d;
        ui_->openAnswers.push_back({file("a.txb")});
        click(d, "btnOpenTextAdj");
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(settings().TextAdjust[static_cast<size_t>(i)], c.expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(d.field(3)->text().toStdString(), file("a.txb"));
        // Cancel keeps neither the adjustments read nor the file name.
        click(d, "Command9");
        EXPECT_EQ(settings().TextAdjustFile, "");
        EXPECT_EQ(settings().TextAdjust, (std::array<int, 7>{}));
    }
    EXPECT_EQ(ui_->fileRequests.back().title, "Open Text Adjustment File");
    EXPECT_EQ(ui_->fileRequests.back().filter, "TextBox Adj. Files (*.txb)|*.txb");
    EXPECT_EQ(ui_->fileRequests.back().defaultExtension, "txb");

    // A value beyond a whole number: the file is not taken, neither its values before it
    // nor its name.
    writeFileBytes(file("bad.txb"), "Arial\r\n7\r\n40000\r\n1\r\n1\r\n1\r\n1\r\n");
    frmGraphicsSystem d;
    ui_->openAnswers.push_back({file("bad.txb")});
    click(d, "btnOpenTextAdj");
    // The message names the third line; the 7 read before it is not kept either.
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"The file could not be read.\n" + file("bad.txb")
                                                      + ": line 3 holds a number too large for it."});
    EXPECT_EQ(settings().TextAdjust, (std::array<int, 7>{}));
    EXPECT_EQ(d.field(3)->text(), "");
}

// Each value is written with a trailing blank, and a blank before it unless a minus sign takes
// that place; reading the file back gives the same array.
TEST_F(SetupSettingsTest, GraphicsSavedTextAdjustmentsReadBackAlike)
{
    Settings& s = settings();
    s.TextAdjust = {0, 15, -30, 0, 45, -60, 75};
    {
        frmGraphicsSystem d;
        setField(d, 3, "proposed.txb");
        ui_->saveAnswers.push_back(file("saved.txb"));
        click(d, "btnSaveTextAdj");
        // The save dialog proposes the name in the field.
        EXPECT_EQ(ui_->fileRequests.back().fileName, "proposed.txb");
        EXPECT_EQ(d.field(3)->text().toStdString(), file("saved.txb"));
        click(d, "Command10");
    }
    EXPECT_EQ(read("saved.txb"), "Arial\r\n 15 \r\n-30 \r\n 0 \r\n 45 \r\n-60 \r\n 75 \r\n");
    EXPECT_EQ(s.TextAdjustFile, file("saved.txb"));

    s.TextAdjust = {};
    frmGraphicsSystem d;
    ui_->openAnswers.push_back({file("saved.txb")});
    click(d, "btnOpenTextAdj");
    EXPECT_EQ(s.TextAdjust, (std::array<int, 7>{0, 15, -30, 0, 45, -60, 75}));

    // A folder that cannot be written: a message, the field keeps its name.
    ui_->saveAnswers.push_back(program_ + "missing/folder/x.txb");
    // The message names the missing folder, and the field keeps the name it had.
    click(d, "btnSaveTextAdj");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "The file was not saved.\n" + program_
                                    + "missing/folder/x.txb: its folder does not exist.");
    EXPECT_EQ(d.field(3)->text().toStdString(), file("saved.txb"));
}

} // namespace corvalis::test
