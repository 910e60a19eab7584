// General labels, boring information, client and scale dialogs: what they store, how
// they decide that something changed and what they redraw.
#include "tests/dataentry/titles_fixture.h"
#include "tests/support/qt/DialogControls.h"

#include "dataentry/BorInfo.h"
#include "dataentry/Client.h"
#include "canvasedit/EditSupport.h"
#include "dataentry/GenLabels.h"
#include "dataentry/PageRebuild.h"
#include "dataentry/Scale.h"
#include "dataentry/TitleDialogs.h"
#include "platform/grid/SpreadGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <map>

namespace corvalis::test {

using namespace corvalis::dataentry;

// The dialog loads the sample's stored labels into its controls. Later tests rely on Check5
// starting checked and Check3 unchecked when they compare the stored flags.
TEST_F(TitleDialogTest, GenLabelsLoadsTheTablesAndHelpStaysOpen)
{
    openSample();
    frmGenLabels d;
    EXPECT_EQ(d.windowTitle(), "General Labels");
    EXPECT_EQ(child<QLineEdit>(d, "Text6")->text(), "B-1");
    EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), "Log of Boring");
    EXPECT_EQ(child<QLineEdit>(d, "Text4")->text(), "Check Print");
    EXPECT_TRUE(child<QCheckBox>(d, "Check5")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(d, "Check3")->isChecked());
    EXPECT_EQ(child<QLineEdit>(d, "Text1")->font().family(), "Arial");
    EXPECT_EQ(child<QPushButton>(d, "Command4")->text(), "Edit Layout");
    // Command3 is the help button: exactly one help request, with context 1047, is recorded in the
    // scripted interface.
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1047});
}

TEST_F(TitleDialogTest, GenLabelsUnchangedStoresCheckFormsAndDrawsNothing)
{
    openSample();
    addMarker();
    const size_t objects = mainCanvas().objects().size();
    frmGenLabels d;
    click(d, "Command1");
    // Check boxes are stored as the strings " 0" and " 1". Index 1 follows Check3 and index 6
    // follows Check5, so OK on the loaded values stores what was already there.
    EXPECT_EQ(bor().GenLabels[1], " 0");
    EXPECT_EQ(bor().GenLabels[6], " 1");
    // Storing equal values is not a change: FileChanged stays 0, the marker survives and the
    // canvas holds as many objects as before.
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
    EXPECT_EQ(mainCanvas().objects().size(), objects);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(TitleDialogTest, GenLabelsDraftTextIsReplacedInPlace)
{
    openSample();
    addMarker();
    {
        frmGenLabels d;
        // Checking Check3 and typing into Text4 turn the draft label on: GenLabels[1] becomes " 1"
        // and GenLabels[2] holds the typed text.
        child<QCheckBox>(d, "Check3")->setChecked(true);
        child<QLineEdit>(d, "Text4")->setText("DRAFT");
        click(d, "Command1");
    }
    EXPECT_EQ(bor().GenLabels[1], " 1");
    EXPECT_EQ(bor().GenLabels[2], "DRAFT");
    // The draft label is redrawn in place: the marker is kept and exactly one text named
    // draftlabel shows the new text.
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    EXPECT_EQ(textsNamed("draftlabel"), std::vector<std::string>{"DRAFT"});

    // Switching the label off empties the drawn label.
    {
        frmGenLabels d;
        child<QCheckBox>(d, "Check3")->setChecked(false);
        click(d, "Command1");
    }
    // This is still an in-place redraw: the marker is kept and the draftlabel object remains, only
    // with no text.
    EXPECT_TRUE(markerKept());
    EXPECT_EQ(textsNamed("draftlabel"), std::vector<std::string>{""});
}

TEST_F(TitleDialogTest, GenLabelsTitleChangeUpdatesOneTitleOrRebuildsForTwo)
{
    openSample();
    // With two title items, OK rebuilds the page instead of changing the title in place; the
    // assert guards that precondition.
    ASSERT_EQ(logpage().TitleItemCount, 2); // the sample shows the title twice
    addMarker();
    {
        frmGenLabels d;
        // Text6 holds the boring name, and the drawn title joins the title text and the name, e.g.
        // "Log of Boring" and "B-7" give "Log of Boring B-7".
        child<QLineEdit>(d, "Text6")->setText("B-7");
        click(d, "Command1");
    }
    EXPECT_EQ(bor().BoringName, "B-7");
    EXPECT_EQ(docstate().FileChanged, 1);
    // Only a rebuild removes the marker; every logtitle text drawn by it is then checked.
    EXPECT_FALSE(markerKept()); // rebuilt
    for (const std::string& t : textsNamed("logtitle"))
        EXPECT_EQ(t, "Log of Boring B-7");

    // One title item: the first drawn title and page label change in place.
    logpage().TitleItemCount = 1;
    // A page number text of "2,5" with the page label "Sheet" is drawn as "(Sheet 2 of 5)", as
    // checked below.
    logpage().PageNumberText = "2,5";
    addMarker();
    {
        frmGenLabels d;
        // The leading ".B." is not printed but makes the title bold. So ".B.Boring Log" with the
        // name "B-7" is drawn as "Boring Log B-7" in bold.
        child<QLineEdit>(d, "Text1")->setText(".B.Boring Log");
        child<QLineEdit>(d, "Text2")->setText("Sheet");
        click(d, "Command1");
    }
    EXPECT_TRUE(markerKept());
    canvas::Drawing& c = mainCanvas();
    // A positive result is taken as found, and current() then reads that object.
    ASSERT_GT(c.findObject("objname", "logtitle"), 0);
    EXPECT_EQ(c.current()->text, "Boring Log B-7");
    EXPECT_TRUE(c.current()->bold);
    ASSERT_GT(c.findObject("objname", "logpage"), 0);
    EXPECT_EQ(c.current()->text, "(Sheet 2 of 5)");

    // The page label switched off: an empty label.
    {
        frmGenLabels d;
        // Unchecking Check5 stores " 0" at GenLabels[6] and leaves the logpage object with empty
        // text.
        child<QCheckBox>(d, "Check5")->setChecked(false);
        click(d, "Command1");
    }
    ASSERT_GT(c.findObject("objname", "logpage"), 0);
    EXPECT_EQ(c.current()->text, "");
    EXPECT_EQ(bor().GenLabels[6], " 0");
}

// A title changed in place is fitted to its box as the page build fits it: a long name
// makes it smaller, a longer one is cut after its last whole word that fits and the
// words left out are said at OK.
TEST_F(TitleDialogTest, GenLabelsFitsTheTitleChangedInPlaceToItsBox)
{
    openSample();
    // One title item keeps both cases on the in-place path.
    logpage().TitleItemCount = 1;
    canvas::Drawing& c = mainCanvas();
    struct Case {
        const char* name;
        bool cut;
    };
    // The first name needs a smaller size but fits whole; the second is too long to fit at all and
    // is cut.
    for (const Case k : {Case{"B-1 (MW-12A) North Embankment Replacement", false},
                         Case{"B-1 (MW-12A) North Embankment Replacement and Widening of the Kestrel Bay Causeway "
                              "at the Old Ferry Landing",
                              true}}) {
        SCOPED_TRACE(k.name);
        // Messages are cleared per case, so the size checks count only this OK.
        ui_->messages.clear();
        frmGenLabels d;
        child<QLineEdit>(d, "Text6")->setText(QString::fromLatin1(k.name));
        click(d, "Command1");
        ASSERT_GT(c.findObject("objname", "logtitle"), 0);
        const canvas::Object& title = *c.current();
        // The stored text height is negative. Negating it and scaling by 72/600 gives the size,
        // which must lie from 6 (less 1e-3 for rounding) up to, but not including, 13.
        const double pt = -title.textHeight / 600 * 72;
        EXPECT_LT(pt, 13);
        EXPECT_GE(pt, 6 - 1e-3);
        // A cut title ends in the byte '\x85', and an uncut one must not.
        EXPECT_EQ(title.text.back() == '\x85', k.cut) << title.text;
        if (!k.cut) {
            EXPECT_EQ(title.text, std::string("Log of Boring ") + k.name);
            // An uncut title is the full text and raises no message; front() in the failure text
            // is only evaluated when the check fails.
            EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
            continue;
        }
        // A cut raises exactly one message, and it begins with the full, uncut title.
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_EQ(ui_->messages[0].rfind(std::string("The log title \"Log of Boring ") + k.name + "\" is too long", 0),
                  0u)
            << ui_->messages[0];
        // The words left out are the ones after the printed ones.
        const std::string printed = title.text.substr(0, title.text.size() - 1);
        // The left-out words sit between ': "' and the message's last quote. The printed text
        // without its cut marker, one space and those words must give back the full title.
        const size_t left = ui_->messages[0].find(": \"");
        ASSERT_NE(left, std::string::npos);
        const std::string rest = ui_->messages[0].substr(left + 3, ui_->messages[0].rfind('"') - left - 3);
        EXPECT_EQ(printed + " " + rest, std::string("Log of Boring ") + k.name);
    }
}

TEST_F(TitleDialogTest, GenLabelsEditLayoutStoresThenOpensTheLayout)
{
    openSample();
    std::string seen;
    // The layout hook reads GenLabels[2] at the moment Edit Layout opens the layout, which shows
    // Text4 was stored first.
    followOnDialogs().showLayout = [&] { seen = bor().GenLabels[2]; };
    frmGenLabels d;
    child<QLineEdit>(d, "Text4")->setText("Preliminary");
    click(d, "Command4");
    EXPECT_EQ(seen, "Preliminary");
    // Command4 also closes the dialog.
    EXPECT_FALSE(d.isVisible());
}

TEST_F(TitleDialogTest, BorInfoStoresAllRowsAndRedrawsTheBlocksInPlace)
{
    openSample();
    addMarker();
    const int before = objectsNamed("binfo");
    ASSERT_GT(before, 0);
    frmBorInfo d;
    // Cells are read as (column, row) with row 0 the header: column 1 is the prompt and column 2
    // the text.
    auto* g1 = child<grid::SpreadGrid>(d, "SSInfo(1)");
    auto* g2 = child<grid::SpreadGrid>(d, "SSInfo(2)");
    EXPECT_EQ(g1->cellText(1, 0), "Prompt");
    EXPECT_EQ(g1->cellText(2, 1), "Riverside Fuel Terminal");
    EXPECT_EQ(g2->cellText(1, 1), "Coordinates");
    EXPECT_EQ(g1->cellFontName(2, 10), "Arial");
    g1->userSetCellText(2, 1, "North Tank Farm");
    // SSInfo(2) continues the table after the ten rows of SSInfo(1), so its row 10 is table row
    // 20, as the checks below show.
    g2->userSetCellText(1, 10, "Extra");
    click(d, "Command1");
    EXPECT_EQ(bor().BoringInfoTable[1][BoringInfoField::Text], "North Tank Farm");
    EXPECT_EQ(bor().BoringInfoTable[20][BoringInfoField::Prompt], "Extra");
    // Table row 30 was not edited and stays empty.
    EXPECT_EQ(bor().BoringInfoTable[30][BoringInfoField::Prompt], "");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    // The blocks are redrawn in place: the marker stays, and at least as many binfo objects exist,
    // now holding the new text and none of the old.
    EXPECT_GE(objectsNamed("binfo"), before);
    bool found = false;
    bool old = false;
    for (const std::string& t : textsNamed("binfo")) {
        found = found || t.find("North Tank Farm") != std::string::npos;
        old = old || t.find("Riverside") != std::string::npos;
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(old);
}

// The sample's header holds two half-height grids (rows 1-5 and 11-15): the dialog
// shades the other rows and says which rows print; an edited row that does not print
// is kept and said at OK.
TEST_F(TitleDialogTest, BorInfoShowsWhichRowsPrintAndSaysAnEditedRowThatDoesNot)
{
    openSample();
    frmBorInfo d;
    EXPECT_EQ(child<QLabel>(d, "lblPrinted")->text(),
              "The page's header prints rows 1-5 and 11-15; the shaded rows are not printed.");
    auto* g1 = child<grid::SpreadGrid>(d, "SSInfo(1)");
    auto* g3 = child<grid::SpreadGrid>(d, "SSInfo(3)");
    // Only rows 1-5 of SSInfo(1) stay white (0xFFFFFF); rows 6-10 are shaded, and so is row 1 of
    // SSInfo(3).
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(g1->backColor(1, r) == 0xFFFFFFu, r <= 5) << "row " << r;
    EXPECT_NE(g3->backColor(2, 1), 0xFFFFFFu);
    // Row 3 prints, so its edit raises nothing. Row 7 does not print, so its edit is stored but
    // named in the single message at OK.
    g1->userSetCellText(2, 3, "Kestrel Drilling");
    g1->userSetCellText(1, 7, "Hammer");
    g1->userSetCellText(2, 7, "63.5 kg auto");
    click(d, "Command1");
    EXPECT_EQ(bor().BoringInfoTable[7][BoringInfoField::Prompt], "Hammer");
    EXPECT_EQ(ui_->messages, (std::vector<std::string>{"Boring Information row 7 is kept but not printed: the page's "
                                                       "header prints rows 1-5 and 11-15.  Edit Layout chooses the "
                                                       "blocks the header shows."}));
    EXPECT_EQ(rowRuns({}), "");
}

TEST_F(TitleDialogTest, BorInfoUnchangedDrawsNothingAndEditModeFollowsTheFocusedGrid)
{
    openSample();
    addMarker();
    frmBorInfo d;
    d.show();
    auto* g2 = child<grid::SpreadGrid>(d, "SSInfo(2)");
    auto* g1 = child<grid::SpreadGrid>(d, "SSInfo(1)");
    // SSInfo(2) is focused with its editor open. The first press closes the editors in both grids,
    // the second turns edit mode on in both, and the third turns it off again.
    g2->setActiveCell(2, 3);
    g2->table()->setFocus();
    QApplication::processEvents();
    // The focused grid is the reference: its open editor closes, none opens elsewhere.
    g2->setEditMode(true);
    click(d, "btnEditMode");
    EXPECT_FALSE(g2->editMode());
    EXPECT_FALSE(g1->editMode());
    click(d, "btnEditMode");
    EXPECT_TRUE(g2->editMode());
    EXPECT_TRUE(g1->editMode()); // opens its editor when the user moves into it
    click(d, "btnEditMode");
    EXPECT_FALSE(g1->editMode());
    click(d, "Command1");
    // Toggling edit mode changes no cell, so OK finds nothing to store: no file change and no
    // rebuild.
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
}

TEST(BorInfoSlots, SecondRowFlagByPageSize)
{
    struct Case {
        const char* page;
        int slot;
        int flag;
    };
    // Each case pairs a page size code and a slot with the flag borInfoSecondRow must return; e.g.
    // on a "P" page slot 2 gives 1 and slot 3 gives 0.
    const Case cases[] = {{"P", 2, 1}, {"P", 3, 0}, {"P", 5, 1}, {"P", 8, 1}, {"P", 4, 0},
                          {"L", 2, 1}, {"L", 3, 0}, {"L", 4, 1}, {"T", 12, 1}, {"T", 5, 0}};
    for (const Case& c : cases) {
        logpage().PageSizeCode = c.page;
        EXPECT_EQ(borInfoSecondRow(c.slot), c.flag) << c.page << " " << c.slot;
    }
    // This test has no fixture, so it restores the shared log page state itself.
    resetLogPage();
}

TEST_F(TitleDialogTest, ClientStoresFiveLinesAndRedrawsTheBlock)
{
    openSample();
    // With data file kind 1 the Edit Layout button (Command4) is shown; kind 2 hides it, as a
    // later test checks.
    settings().DataFileKind = 1;
    addMarker();
    frmClient d;
    EXPECT_TRUE(child<QRadioButton>(d, "Option3")->isChecked());
    EXPECT_FALSE(child<QPushButton>(d, "Command4")->isHidden());
    // Seven lines are typed but only the first five are stored; the rest are named in one message.
    child<QPlainTextEdit>(d, "txtClient")->setPlainText("L1\nL2\nL3\nL4\nL5\nL6\nL7");
    // Option1 selects style 1; the sample loads with Option3 checked.
    child<QRadioButton>(d, "Option1")->setChecked(true);
    click(d, "Command1");
    const BoringTables& b = bor();
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(b.ClientLines[i], "L" + std::to_string(i));
    EXPECT_EQ(b.ClientStyle, 1);
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(markerKept());
    const std::vector<std::string> texts = textsNamed("client");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "L5"), texts.end());
    // The block is redrawn in place with the new lines, so the sample's old client text is gone.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Cedar Ridge Environmental"), texts.end());
    // The lines past the fifth are named as not kept.
    EXPECT_EQ(ui_->messages, (std::vector<std::string>{"The client block holds five lines: line 6 (\"L6\") and line 7 "
                                                       "(\"L7\") are not kept."}));
}

TEST_F(TitleDialogTest, ClientInALogWithoutTheBlockIsKeptAndSaid)
{
    openSample();
    settings().DataFileKind = 1;
    // Clearing every header slot item equal to 2 and setting this page layout leave the page
    // without a client block, which lblPrinted reports.
    for (int& item : logpage().HeaderSlotItems)
        if (item == 2)
            item = 0;
    bor().PageLayout = "P,8.5,11,1,0,11,3,5,0,0,6,12,0,0,0,";
    frmClient d;
    EXPECT_EQ(child<QLabel>(d, "lblPrinted")->text(),
              "This log's header shows no client block: its lines are kept but not printed.");
    child<QPlainTextEdit>(d, "txtClient")->setPlainText("Only\nTwo");
    ui_->messages.clear();
    // execDialog blocks in the dialog's own loop, so OK is queued on a zero timer to be clicked
    // from inside that loop.
    QTimer::singleShot(0, [&d] { click(d, "Command1"); });
    execDialog(d);
    EXPECT_EQ(bor().ClientLines[1], "Only");
    EXPECT_EQ(bor().ClientLines[3], "");
    // Kept: the document has changed, and OK says the lines are not printed.
    EXPECT_EQ(docstate().FileChanged, 1);
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_NE(ui_->messages[0].find("the client lines 1 (\"Only\") and 2 (\"Two\"): no client block in the page's "
                                    "header"),
              std::string::npos)
        << ui_->messages[0];
}

TEST_F(TitleDialogTest, ClientHidesEditLayoutOutsideBoringLogs)
{
    // Outside data file kind 1 the Edit Layout button is hidden and no style option is checked, so
    // OK stores ClientStyle 0.
    settings().DataFileKind = 2;
    frmClient d;
    EXPECT_TRUE(child<QPushButton>(d, "Command4")->isHidden());
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(child<QRadioButton>(d, QStringLiteral("Option%1").arg(i))->isChecked()); // style 0
    click(d, "Command1");
    EXPECT_EQ(bor().ClientStyle, 0);
}

// The scale dialog draws the page again only when an entry differs, and what the user
// drew on the page is on the new one: where the data under it moved it is asked about
// (No takes it off; Undo puts it back), else it simply stays, saved or not.
TEST_F(TitleDialogTest, ScaleRebuildsOnlyWhenAnEntryDiffersAndKeepsTheUsersDrawing)
{
    openSample();
    addMarker();
    canvas::Drawing& page = mainCanvas();
    // The rectangle named hand is the user's own addition to the page. DrawingChanged is 1 here
    // and 0 from the third case on, so both states are covered.
    page.addObject(canvas::ObjectType::Rectangle, 3000, 4000, 3600, 4400);
    page.setAttribute("objname", "hand");
    docstate().DrawingChanged = 1;
    // hand tells whether the rectangle is still on the page; movedQuestions counts the messages
    // asking about an addition whose underlying data moved.
    const auto hand = [] { return mainCanvas().findObject("objname", "hand") != 0; };
    const auto movedQuestions = [this] {
        return std::count_if(ui_->messages.begin(), ui_->messages.end(), [](const std::string& m) {
            return m.rfind("The page was drawn again from the data, and what stands under this addition", 0) == 0;
        });
    };
    {
        frmScale d;
        EXPECT_EQ(child<QLineEdit>(d, "txtScale(6)")->text(), "Depth In Feet");
        EXPECT_EQ(child<QLineEdit>(d, "txtScale(1)")->text(), "40");
        click(d, "Command1");
    }
    // The loaded values are stored unchanged: no file change, no rebuild, and the drawing is
    // untouched.
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
    EXPECT_TRUE(hand());

    // An empty rotate entry is stored as "0": a change, so the page is drawn again.
    bor().ScaleSettings[7] = "";
    // An empty ScaleSettings[7] is stored as "0" even without an edit. That counts as a change, so
    // the page is rebuilt.
    ui_->messages.clear();
    {
        frmScale d;
        click(d, "Command1");
    }
    EXPECT_EQ(bor().ScaleSettings[7], "0");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
    // Whether the rebuild moves what stands under the rectangle is not fixed here. So either the
    // rectangle is still there or exactly one question was asked.
    EXPECT_TRUE(hand() || movedQuestions() == 1);

    // A longer log moves what stands under the addition: asked; No takes it off, Undo
    // puts it back.
    docstate().DrawingChanged = 0;
    ui_->messages.clear();
    // The queued No answers the one question, which names the addition as a rectangle.
    ui_->answers.push_back(ui::Answer::No);
    {
        frmScale d;
        // Raising txtScale(1) from 40 to 60 lengthens the log, so the data under the rectangle
        // moves.
        child<QLineEdit>(d, "txtScale(1)")->setText("60");
        click(d, "Command1");
    }
    ASSERT_EQ(movedQuestions(), 1);
    for (const std::string& m : ui_->messages)
        if (m.rfind("The page was drawn again", 0) == 0)
            EXPECT_NE(m.find(": a rectangle.\n"), std::string::npos) << m;
    EXPECT_FALSE(hand());
    // After undoRecorded the rectangle is expected back, so the removal by No was recorded as a
    // step that can be undone.
    EXPECT_TRUE(undoRecorded(mainCanvas()));
    EXPECT_TRUE(hand());

    docstate().FileChanged = 0;
    std::string endSeen;
    // The column setup hook reads ScaleSettings[1] when Command4 opens it, which shows the entries
    // were stored first.
    followOnDialogs().showColumnSetup = [&] { endSeen = bor().ScaleSettings[1]; };
    ui_->messages.clear();
    {
        frmScale d;
        child<QLineEdit>(d, "txtScale(1)")->setText("30");
        // With Check1 checked, OK stores "1" at ScaleSettings[7].
        child<QCheckBox>(d, "Check1")->setChecked(true);
        click(d, "Command4");
    }
    EXPECT_EQ(endSeen, "30");
    EXPECT_EQ(bor().ScaleSettings[7], "1");
    EXPECT_EQ(docstate().FileChanged, 1);
    // Either the rectangle stays, or one question was asked and undo brings the rectangle back.
    EXPECT_TRUE(hand() || (movedQuestions() == 1 && undoRecorded(mainCanvas()) && hand()));
}

// Every letter typed is kept; a character the document cannot keep (past U+FFFF, an
// emoji) is named at OK, before it is stored as "?".
TEST_F(TitleDialogTest, LettersTheDocumentCannotKeepAreNamedAtOk)
{
    openSample();
    {
        frmGenLabels d;
        QLineEdit* name = child<QLineEdit>(d, "Text6");
        // Selecting all first makes the typed letters replace the name instead of adding to it.
        name->setFocus();
        name->selectAll();
        DialogControls::typeLetters(&d, QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA-1 \xF0\x9F\x9A\xA7"));
        click(d, "Command1");
    }
    // The expected name shows letters kept either as single bytes or as \U+ escapes, and the
    // character past U+FFFF as "?".
    EXPECT_EQ(bor().BoringName, "\\U+0141\xF3" "d\\U+017A-1 ?");
    // Said first, before the page is drawn again (whose own messages, of this
    // fixture's missing fills, follow).
    ASSERT_FALSE(ui_->messages.empty());
    // The message names the lost character together with its code point.
    EXPECT_EQ(ui_->messages[0], "This character cannot be kept in the document and is kept as \"?\": \xF0\x9F\x9A\xA7 (U+1F6A7).");

    // Nothing is said when every letter is kept.
    ui_->messages.clear();
    {
        frmClient d;
        auto* box = child<QPlainTextEdit>(d, "txtClient");
        box->setFocus();
        box->selectAll();
        DialogControls::typeLetters(&d, QString::fromUtf8("Caf\xC3\xA9 \xC5\x81\xC3\xB3" "d\xC5\xBA G\xC3\xB6ttingen"));
        click(d, "Command1");
    }
    for (const std::string& m : ui_->messages)
        EXPECT_EQ(m.find("cannot be kept"), std::string::npos) << m;
    // The client box follows the same storing rules; with nothing past U+FFFF typed, no character
    // message appears.
    EXPECT_EQ(bor().ClientLines[1], "Caf\xE9 \\U+0141\xF3" "d\\U+017A G\xF6ttingen");
}

TEST_F(TitleDialogTest, CancelStoresNothing)
{
    openSample();
    frmScale d;
    child<QLineEdit>(d, "txtScale(0)")->setText("10");
    click(d, "Command2");
    // Command2 is Cancel: the typed 10 is dropped and ScaleSettings[0] keeps "0".
    EXPECT_EQ(bor().ScaleSettings[0], "0");
    EXPECT_EQ(docstate().FileChanged, 0);
}

TEST_F(TitleDialogTest, MenuItemShowsTheDialogModally)
{
    openSample();
    std::map<QString, ui::Command> items;
    registerTitleDialogCommands([&](const QString& name, ui::Command c) { items[name] = std::move(c); });
    QString seen;
    // The zero timer fires once the command's modal dialog has started its loop. It checks the
    // active modal widget, sets txtScale(2) and clicks OK there.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        seen = modal->objectName();
        modal->findChild<QLineEdit*>(QStringLiteral("txtScale(2)"))->setText("10");
        modal->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    });
    items[QStringLiteral("mnuScale")]();
    EXPECT_EQ(seen, "frmScale");
    // The menu command stores the entry and marks the file changed, just as a dialog opened
    // directly does.
    EXPECT_EQ(bor().ScaleSettings[2], "10");
    EXPECT_EQ(docstate().FileChanged, 1);
}

TEST(TitleDialogCommands, RegistersTheSixMenuItems)
{
    std::map<QString, ui::Command> items;
    registerTitleDialogCommands([&](const QString& name, ui::Command c) { items[name] = std::move(c); });
    for (const char* name : {"mnuGenLabels", "mnuBorInfo", "mnuClientInfo", "mnuScale", "mnuGenNotes", "mnuRemarks"})
        EXPECT_TRUE(items.count(QString::fromLatin1(name))) << name;
    // The size check makes sure no item beyond these six is registered.
    EXPECT_EQ(items.size(), 6u);
}

} // namespace corvalis::test
