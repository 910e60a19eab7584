// The soil-table, introduction-page and logo dialogs: Cancel leaves the document, its
// changed mark, logo.txt and the logo settings as they were; Enter presses OK, never
// "Defaults" or a file browser.
#include "boringlog/IntroPage.h"
#include "platform/memo/Memo.h"
#include "sections/SoilTable.h"
#include "setup/IntroPageDialog.h"
#include "setup/LogoDialog.h"
#include "setup/SoilSetupDialog.h"
#include "tests/setup/setup_page_fixture.h"

#include <QTest>

#include <memory>

namespace corvalis::test {

using setup::frmIntroInfo;
using setup::frmLogo;
using setup::frmSoil;

TEST_F(PageSetupTest, SoilCancelAfterEditsLeavesDocumentAndMarks)
{
    // Kind 4 is the page tloamstart draws. The marker shows afterwards whether Cancel left that
    // page unbuilt.
    openSample(4, tloamstart);
    addMarker();
    const SectionDocuments before = sectiondocs();
    const int adjust = settings().TextAdjust[5];
    frmSoil d;
    d.show();
    typeKeys(d, "txtlabel(1)", QStringLiteral("Where:"));
    // cmdAdj2 changes TextAdjust[5], so Cancel has to restore the setting and clear
    // TextAdjustChanged as well.
    press(d, "cmdAdj2");
    d.grid()->userSetCellText(1, 6, "Edited");
    // The grid edit marks the file changed at once, so Cancel must put the mark back to 0, not
    // merely leave it.
    EXPECT_EQ(docstate().FileChanged, 1);
    press(d, "Command2");
    EXPECT_EQ(sectiondocs().SoilInfo, before.SoilInfo);
    EXPECT_EQ(sectiondocs().SoilLabels, before.SoilLabels);
    EXPECT_EQ(settings().TextAdjust[5], adjust);
    EXPECT_EQ(settings().TextAdjustChanged, 0);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
}

TEST_F(PageSetupTest, SoilRefusedOkThenCancelStoresNothing)
{
    openSample(4, tloamstart);
    const SectionDocuments before = sectiondocs();
    frmSoil d;
    d.show();
    d.grid()->userSetCellText(1, 6, "Edited");
    std::string text;
    for (int i = 1; i <= 11; ++i)
        text += "Note " + std::to_string(i) + "\r\n";
    d.notes()->setText(text);
    // With the grid edit and the eleven note lines, OK is refused with one message and the dialog
    // stays open.
    press(d, "Command1");
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_TRUE(d.isVisible());
    press(d, "Command2");
    EXPECT_EQ(sectiondocs().SoilInfo, before.SoilInfo);
    EXPECT_EQ(sectiondocs().SoilNotes, before.SoilNotes);
    EXPECT_EQ(docstate().FileChanged, 0);
}

TEST_F(PageSetupTest, EnterPressesOkNeverDefaultsOrBrowse)
{
    // kind and draw are passed to openSample; make builds the dialog under test.
    struct Case {
        int kind;
        std::function<void()> draw;
        std::function<std::unique_ptr<QDialog>()> make;
        const char* box; // a box the user is typing in when Enter comes
    };
    const Case cases[] = {
        {4, tloamstart, [] { return std::make_unique<frmSoil>(); }, "txtlabel(2)"},
        {5, tborintrostart, [] { return std::make_unique<frmIntroInfo>(); }, "txtMapTitle"},
        {5, tborintrostart, [] { return std::make_unique<frmLogo>(); }, "Textln1"},
    };
    for (const Case& c : cases) {
        openSample(c.kind, c.draw);
        const SectionDocuments before = sectiondocs();
        std::unique_ptr<QDialog> d = c.make();
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClicks(box, "x");
        // Return in the focused box must accept the dialog and must not trigger the dialog's other
        // buttons or open a file request.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(ui_->fileRequests.empty()); // no file browser opened
        if (c.kind == 4) {
            // The labels are the typed ones, not the defaults.
            EXPECT_EQ(sectiondocs().SoilLabels[1], before.SoilLabels[1]);
            // Label 1 keeps its text and label 2 gains the typed "x", so OK stored the boxes as
            // typed rather than any defaults.
            EXPECT_EQ(sectiondocs().SoilLabels[2], before.SoilLabels[2] + "x");
        }
    }
}

TEST_F(PageSetupTest, LogoCancelLeavesLogoFileAndSettings)
{
    openSample(5, tborintrostart);
    // The file's choice differs from the log page's UseGraphicLogo 0, and the dialog opens with
    // Option1 ticked, so here it follows logo.txt.
    writeFileBytes(folder_ + "logo.txt", "Acme\r\n\r\n\r\n1\r\nfile.bmp\r\n12\r\n\r\n\r\n");
    logpage().UseGraphicLogo = 0;
    logpage().LogoFile = "other.bmp";
    const std::string mapBefore = bor().MapFile;
    frmLogo d;
    d.show();
    EXPECT_TRUE(child<QRadioButton>(d, "Option1")->isChecked());
    typeKeys(d, "Textln1", QStringLiteral("Changed"));
    QTest::mouseClick(child<QRadioButton>(d, "Option2"), Qt::LeftButton);
    typeKeys(d, "Text1", QStringLiteral("map2"));
    // After Cancel, logo.txt keeps its exact bytes, the log-page logo fields and MapFile keep
    // their values, and the file is not marked changed.
    press(d, "Command2");
    EXPECT_EQ(readFileBytes(folder_ + "logo.txt"), "Acme\r\n\r\n\r\n1\r\nfile.bmp\r\n12\r\n\r\n\r\n");
    EXPECT_EQ(logpage().UseGraphicLogo, 0);
    EXPECT_EQ(logpage().LogoFile, "other.bmp");
    EXPECT_EQ(bor().MapFile, mapBefore);
    EXPECT_EQ(docstate().FileChanged, 0);

    // A missing logo.txt opens with empty texts and the text logo; OK writes it.
    std::filesystem::remove(folder_ + "logo.txt");
    // Without logo.txt the dialog shows no message and picks Option2. OK then writes a new
    // logo.txt that starts with the typed first line and marks the file changed.
    frmLogo fresh;
    fresh.show();
    EXPECT_TRUE(child<QRadioButton>(fresh, "Option2")->isChecked());
    EXPECT_EQ(boxText(fresh, "Textln1"), "");
    EXPECT_TRUE(ui_->messages.empty());
    typeKeys(fresh, "Textln1", QStringLiteral("New Logo"));
    press(fresh, "Command1");
    EXPECT_EQ(fresh.result(), QDialog::Accepted);
    EXPECT_EQ(readFileBytes(folder_ + "logo.txt").substr(0, 10), "New Logo\r\n");
    EXPECT_EQ(logpage().UseGraphicLogo, 0);
    EXPECT_EQ(docstate().FileChanged, 1);
}

} // namespace corvalis::test
