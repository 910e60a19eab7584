// The logo and site-map dialog: logo.txt read and written, the map name's extension,
// the file dialogs, and the redraw of whatever document is open.
#include "boringlog/IntroPage.h"
#include "boringlog/LogPage.h"
#include "document/BoringFile.h"
#include "sections/FenceDiagram.h"
#include "setup/LogoDialog.h"
#include "setup/PageSetupCommands.h"
#include "tests/setup/setup_page_fixture.h"

namespace corvalis::test {

using setup::frmLogo;

namespace {

// Read as raw bytes, so the CRLF line ends are compared exactly.
std::string logoFile(const std::string& folder) { return readFileBytes(folder + "logo.txt"); }

} // namespace

TEST_F(PageSetupTest, LogoLoadsLogoFileAndMap)
{
    // Set before the dialog is built, since the dialog reads them when it opens.
    bor().MapFile = "site.bmp";
    logpage().LogoFile = "kept.bmp";
    settings().DataFileKind = 3;
    frmLogo d;
    EXPECT_EQ(d.windowTitle(), "Logo/Map Set-Up");
    EXPECT_EQ(boxText(d, "Textln1"), "Cedar Ridge");
    EXPECT_EQ(boxText(d, "Textln3"), "Soil & Groundwater Consultants");
    EXPECT_EQ(boxText(d, "Textsz1"), "12");
    EXPECT_EQ(boxText(d, "Textsz3"), "7");
    EXPECT_EQ(child<QLineEdit>(d, "Textln2")->font().family(), "Arial");
    EXPECT_TRUE(child<QRadioButton>(d, "Option2")->isChecked());
    EXPECT_EQ(boxText(d, "Text2"), ""); // line 5 of the sample is empty
    EXPECT_EQ(boxText(d, "Text1"), "site.bmp");
    // Hidden with a fence document (kind 3) and shown with kind 1, as the second dialog checks.
    EXPECT_TRUE(child<QAbstractButton>(d, "Command4")->isHidden());
    EXPECT_FALSE(d.modified());
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1053});

    settings().DataFileKind = 1;
    frmLogo log;
    EXPECT_FALSE(child<QAbstractButton>(log, "Command4")->isHidden());
}

TEST_F(PageSetupTest, LogoTypeLineAndShortOrMissingFiles)
{
    struct Case {
        const char* file; // nullptr: no logo.txt
        bool graphic;
        const char* logo;  // LogoFile afterwards
        const char* size3; // third font-size box
    };
    // The first file has all eight lines (three text lines, the type, the bitmap, three sizes), so
    // the third size box shows "9". The second file stops after the bitmap, so its sizes are
    // empty. A file with fewer than five lines leaves the bitmap box on the current LogoFile,
    // "before.bmp". In these cases a type line of 1 or 1.4 picks the graphic option, while 2, 0.5
    // and 99999999 do not.
    const Case cases[] = {
        {"a\r\nb\r\nc\r\n1\r\nmy.bmp\r\n10\r\n10\r\n9\r\n", true, "my.bmp", "9"},
        {"a\r\nb\r\nc\r\n2\r\nmy.bmp\r\n", false, "my.bmp", ""},
        {"a\r\nb\r\nc\r\n0.5\r\n", false, "before.bmp", ""},
        {"a\r\nb\r\nc\r\n1.4\r\n", true, "before.bmp", ""},
        {"a\r\nb\r\nc\r\n99999999\r\n", false, "before.bmp", ""},
        {"only one line\r\n", false, "before.bmp", ""},
        {"", false, "before.bmp", ""},
        {nullptr, false, "before.bmp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(missing)");
        // Removes the previous case's file; a missing file is not an error for
        // std::filesystem::remove.
        std::filesystem::remove(folder_ + "logo.txt");
        if (c.file)
            writeFileBytes(folder_ + "logo.txt", c.file);
        // Set before opening, so a fallback to these values would be visible in the boxes.
        logpage().LogoFile = "before.bmp";
        logpage().UseGraphicLogo = 1;
        frmLogo d;
        EXPECT_EQ(child<QRadioButton>(d, "Option1")->isChecked(), c.graphic);
        EXPECT_EQ(child<QRadioButton>(d, "Option2")->isChecked(), !c.graphic);
        // Opening leaves the drawing's logo values alone.
        EXPECT_EQ(logpage().UseGraphicLogo, 1);
        EXPECT_EQ(logpage().LogoFile, "before.bmp");
        EXPECT_EQ(boxText(d, "Text2").toStdString(), c.logo);
        EXPECT_EQ(boxText(d, "Textsz3").toStdString(), c.size3);
        EXPECT_TRUE(ui_->messages.empty());
    }
}

TEST_F(PageSetupTest, LogoOkWritesLogoFileAndMapName)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Only a .bmp extension counts, matched in any case: "site" becomes "site.bmp", "site.jpg"
    // becomes "site.jpg.bmp", "Site.BmP" is kept as typed and an empty name stays empty.
    for (const Case& c : {Case{"site", "site.bmp"}, Case{"Site.BmP", "Site.BmP"}, Case{"site.jpg", "site.jpg.bmp"},
                          Case{"", ""}, Case{"x.bmp", "x.bmp"}}) {
        SCOPED_TRACE(c.typed);
        frmLogo d;
        type(d, "Text1", QString::fromLatin1(c.typed));
        click(d, "Command2"); // Cancel stores nothing
        EXPECT_EQ(bor().MapFile, "");
        frmLogo ok;
        type(ok, "Text1", QString::fromLatin1(c.typed));
        click(ok, "Command1");
        EXPECT_EQ(bor().MapFile, c.stored);
        // Cleared so the next case's Cancel check starts from an empty name.
        bor().MapFile.clear();
    }

    // Unchanged: logo.txt is still written, in full, and nothing else happens.
    writeFileBytes(folder_ + "logo.txt", "One\r\nTwo\r\n");
    docstate().FileChanged = 0;
    addMarker();
    {
        frmLogo d;
        click(d, "Command1");
    }
    // The two-line file is written back as all eight lines: the missing lines are written empty
    // and the type as 0 for the text option.
    EXPECT_EQ(logoFile(folder_), "One\r\nTwo\r\n\r\n0\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());

    // A size the logo cannot be drawn at is refused with its line and the sizes it
    // takes, and nothing is written; sizes as typed, the logo type, the bitmap; a line
    // break stays on its line.
    frmLogo d;
    type(d, "Textln2", QStringLiteral("Two\nParts"));
    type(d, "Textsz1", QStringLiteral("30"));
    type(d, "Textsz3", QStringLiteral("big"));
    type(d, "Text2", QStringLiteral("C:\\logos\\firm.bmp"));
    child<QRadioButton>(d, "Option1")->click();
    ui_->messages.clear();
    click(d, "Command1");
    click(d, "Command1");
    EXPECT_EQ(ui_->messages,
              (std::vector<std::string>{
                  "Logo Text Line 1, Font Size: 30 cannot be used.  Enter a number from 6 to 24 points, or leave it empty.",
                  "Logo Text Line 1, Font Size: 30 cannot be used.  Enter a number from 6 to 24 points, or leave it empty."}));
    EXPECT_EQ(logoFile(folder_), "One\r\nTwo\r\n\r\n0\r\n\r\n\r\n\r\n\r\n");
    type(d, "Textsz1", QStringLiteral("24"));
    ui_->messages.clear();
    click(d, "Command1");
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"Logo Text Line 3, Font Size: \"big\" is not a number.  Enter a "
                                                      "number from 6 to 24 points, or leave it empty."});
    // A refused OK leaves the dialog open and unaccepted.
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Sizes need not be whole numbers, and 7.5 is written exactly as typed.
    type(d, "Textsz3", QStringLiteral("7.5"));
    click(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(logoFile(folder_), "One\r\nTwo Parts\r\n\r\n1\r\nC:\\logos\\firm.bmp\r\n24\r\n\r\n7.5\r\n");
    EXPECT_EQ(logpage().LogoFile, "C:\\logos\\firm.bmp");
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(PageSetupTest, LogoChangeRedrawsTheOpenDocumentOfAnyKind)
{
    struct Case {
        int kind;
        void (*draw)();
    };
    for (const Case& c : {Case{3, tpanelstart}, Case{4, tloamstart}, Case{5, tborintrostart}}) {
        SCOPED_TRACE(c.kind);
        // Each kind is opened on cleared section documents.
        resetSectionDocuments();
        openSample(c.kind, c.draw);
        addMarker();
        frmLogo d;
        // The kind in the text keeps drawn() from matching the previous case's logo line.
        const std::string line = "New Logo " + std::to_string(c.kind);
        type(d, "Textln1", QString::fromStdString(line));
        click(d, "Command1");
        EXPECT_EQ(docstate().FileChanged, 1);
        EXPECT_FALSE(markerKept());
        EXPECT_TRUE(drawn(line));
    }

    // No document kind: stored, nothing drawn.
    settings().DataFileKind = 0;
    docstate().FileChanged = 0;
    addMarker();
    frmLogo d;
    type(d, "Textln1", QStringLiteral("Another"));
    click(d, "Command1");
    EXPECT_TRUE(markerKept());
    // With no document kind the change is still stored and marked, but no drawing replaces the
    // marker.
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST_F(PageSetupTest, LogoBrowseButtons)
{
    // The logo chooser opens in the central folder.
    settings().CentralFolder = "/central/";
    frmLogo d;
    ui_->openAnswers.push_back({"/central/firm.bmp"});
    click(d, "Command5");
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Select Logo File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Logo Files (*.bmp)|*.bmp");
    EXPECT_EQ(ui_->fileRequests[0].defaultExtension, "bmp");
    EXPECT_EQ(ui_->fileRequests[0].folder, "/central/");
    EXPECT_EQ(boxText(d, "Text2"), "/central/firm.bmp");
    click(d, "Command5"); // cancelled: unchanged, no message
    EXPECT_EQ(boxText(d, "Text2"), "/central/firm.bmp");

    ui_->openAnswers.push_back({folder_ + "map.bmp"});
    click(d, "Command6");
    // The cancelled Command5 click also made a request, so the map request is the third.
    ASSERT_EQ(ui_->fileRequests.size(), 3u);
    EXPECT_EQ(ui_->fileRequests[2].title, "Select Map File");
    EXPECT_EQ(ui_->fileRequests[2].filter, "Map Files (*.bmp)|*.bmp");
    EXPECT_EQ(ui_->fileRequests[2].folder, homeFolder()); // the last-used folder here is the program's own: never shown
    EXPECT_EQ(boxText(d, "Text1").toStdString(), folder_ + "map.bmp");
    EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(PageSetupTest, LogoEditLayoutStoresFirst)
{
    docstate().DataFilePath = folder_ + "_bor1.bor";
    OpenBoringFile2();
    // Kind 1 is the kind that shows the layout button Command4.
    settings().DataFileKind = 1;
    tborstart();
    docstate().FileChanged = 0;
    frmLogo d;
    type(d, "Text1", QStringLiteral("plan"));
    std::string mapSeen;
    std::string fileSeen;
    // Runs in place of the layout dialog and records what had been stored by the time it opened.
    d.showLayoutDialog = [&] {
        mapSeen = bor().MapFile;
        fileSeen = logoFile(folder_);
    };
    click(d, "Command4");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The map name had already been stored, with .bmp added, and logo.txt had been written before
    // the layout dialog ran.
    EXPECT_EQ(mapSeen, "plan.bmp");
    EXPECT_EQ(fileSeen.substr(0, 13), "Cedar Ridge\r\n");
    EXPECT_EQ(docstate().FileChanged, 1);
}

} // namespace corvalis::test

namespace corvalis::test {

TEST_F(PageSetupTest, LogoFileThatCannotBeWrittenIsReported)
{
    // A folder where logo.txt belongs: said when the dialog opens, which shows no file;
    // OK reports it, stores nothing and stays open.
    std::filesystem::remove(folder_ + "logo.txt");
    // A folder at the file's path makes both reading and writing fail.
    std::filesystem::create_directory(folder_ + "logo.txt");
    setup::frmLogo d;
    EXPECT_TRUE(child<QRadioButton>(d, "Option2")->isChecked());
    type(d, "Text1", QStringLiteral("map"));
    click(d, "Command1");
    // One message comes when the dialog opens and one from OK.
    ASSERT_EQ(ui_->messages.size(), 2u);
    EXPECT_EQ(ui_->messages[0], "The logo file could not be read:\n" + appPaths().userFile("logo.txt") +
                                    ": it is a folder.\nThe boxes start empty; the file is left as it is until OK "
                                    "writes what they hold in its place.");
    EXPECT_EQ(ui_->messages[1],
              "The logo file could not be written:\n" + appPaths().userFile("logo.txt") + ": it is a folder.");
    EXPECT_NE(bor().MapFile, "map.bmp");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(docstate().FileChanged, 0);
}

// A damaged logo.txt (bytes that are not text, a copy cut in the middle of a line) is
// said when the dialog opens, naming it and why; none of its lines is shown, Cancel
// leaves it as it was, and OK writes what the boxes hold in its place.
TEST_F(PageSetupTest, ADamagedLogoFileIsSaidAndKeptUntilOk)
{
    // Built from a fixed formula, so the file holds the same bytes on every run.
    std::string noise(600, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 37 + 11) % 256);
    const std::string cut = "Ferreira & Hall Consulting\r\nGeotechnical\r\nEngin";
    const std::string path = appPaths().file("logo.txt");
    for (const auto& [bytes, reason] :
         {std::pair<std::string, std::string>{noise, "it holds bytes that are not text, the first at byte 1"},
          {cut, "it is cut short in the middle of line 3"}}) {
        SCOPED_TRACE(reason);
        writeFileBytes(path, bytes);
        ui_->messages.clear();
        {
            setup::frmLogo d;
            ASSERT_EQ(ui_->messages.size(), 1u);
            EXPECT_EQ(ui_->messages[0], "The logo file could not be read:\n" + path + ": " + reason +
                                            ".\nThe boxes start empty; the file is left as it is until OK writes "
                                            "what they hold in its place.");
            EXPECT_EQ(boxText(d, "Textln1").toStdString(), "");
            // Rejecting takes the same path as Cancel.
            d.reject();
        }
        // Cancel leaves the damaged file byte for byte as it was.
        EXPECT_EQ(readFileBytes(path), bytes);
        setup::frmLogo d;
        type(d, "Textln1", QStringLiteral("Ferreira & Hall Consulting"));
        click(d, "Command1");
        // OK replaces the damaged file, so its first line is now the typed text.
        EXPECT_EQ(readFileLines(path).at(0), "Ferreira & Hall Consulting");
    }
}

TEST_F(PageSetupTest, PageSetupMenuItems)
{
    std::vector<QString> names;
    // The callback runs once for each command registered, and the stub collects the names in
    // order.
    setup::registerSetupPageCommands([&names](const QString& name, ui::Command) { names.push_back(name); });
    // Exactly these four names, in this order.
    EXPECT_EQ(names, (std::vector<QString>{"mnuFence", "mnuSoilInfo", "mnuLogoSetup", "mnuIntroPageInfo"}));
}

} // namespace corvalis::test
