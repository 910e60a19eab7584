// Data-entry dialogs on the sample boring driven by real keys and mouse clicks: after
// OK the page on screen shows the edit, row limits are refused whole, and every
// grid heading is readable at the dialog's opening size.
#include "tests/support/qt/sample_boring_fixture.h"

#include "dataentry/CuttingsDialog.h"
#include "dataentry/CustomHeaderDataDialog.h"
#include "dataentry/CustomHeaderLayoutDialog.h"
#include "dataentry/CustomHeaderPromptsDialog.h"
#include "dataentry/DesItemsDialog.h"
#include "dataentry/FormationsDialog.h"
#include "dataentry/GenNotes.h"
#include "dataentry/GenParDialog.h"
#include "dataentry/GrainSizeDialog.h"
#include "dataentry/LithDescDialog.h"
#include "dataentry/SampleParDialog.h"
#include "dataentry/WellConDialog.h"
#include "dataentry/WellDiagramDialog.h"
#include "dataentry/BorInfo.h"
#include "dataentry/Client.h"
#include "dataentry/GenLabels.h"
#include "dataentry/Remarks.h"
#include "dataentry/Scale.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/memo/Memo.h"
#include "tests/support/qt/EventWait.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

namespace corvalis::test {
namespace {

// Opens the sample boring, shows its page in a CanvasView and records what the screen shows in
// before_. Each test then opens a dialog modally and works it with a script through run().
// Afterwards it compares a grab of the window, as the screen shows it, with a fresh render and
// with before_.
class OnScreenTest : public SampleBoringDialogTest {
protected:
    // Drops the view, which was built on mainCanvas(), before the base fixture's teardown runs.
    void TearDown() override
    {
        view_.reset();
        SampleBoringDialogTest::TearDown();
    }

    // The sample page shown in a window, as the main window shows it.
    void showPage(const std::function<void(BoringTables&)>& prepare = {})
    {
        // Set before opening, so the sample is read and drawn as a boring log.
        settings().DataFileKind = 1; // a boring log
        openSampleBoring(prepare);
        view_ = std::make_unique<canvas::CanvasView>(mainCanvas());
        view_->resize(700, 900);
        view_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        // Fitting and refreshing follow the exposure wait, so they work on a window that is
        // already on screen.
        view_->fitPage();
        view_->refresh();
        settle();
        // Taken after settle(), so before_ holds the finished first picture and not a half-painted
        // one.
        before_ = onScreen();
    }

    // What the window's backing store holds: the picture the user sees.
    QImage onScreen() const
    {
        // Grabs the window from the screen, unlike rendered(), which paints the widget afresh;
        // when the two differ, the window was never repainted after an edit.
        return view_->screen()->grabWindow(view_->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The page as the drawing now is.
    QImage rendered() const { return view_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Opens a dialog through its show function; script works it while it is modal.
    void run(const std::function<void()>& show, const std::function<void(QDialog&)>& script)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            ran = true;
            script(*dialog);
            // Rejects a dialog the script left open, so show() returns instead of waiting forever.
            if (dialog->isVisible())
                dialog->reject();
        });
        show();
        EXPECT_TRUE(ran);
        // Lets the repaint caused by the dialog's changes land before the screen is compared.
        settle();
    }

    // The screen shows the page as it now is, and that page differs from before.
    void expectScreenShowsTheEdit()
    {
        const QImage now = onScreen();
        EXPECT_EQ(now, rendered()) << "the window still shows an older picture";
        EXPECT_NE(now, before_) << "the page did not change";
    }
    void expectScreenUnchanged() { EXPECT_EQ(onScreen(), before_); }

    static QWidget* focused() { return QApplication::focusWidget(); }
    static void type(const QString& keys)
    {
        // Looks up the focused widget for each character, so typing follows focus when a grid
        // opens its cell editor; only Latin-1 characters arrive intact.
        for (const QChar ch : keys)
            QTest::keyClick(focused(), ch.toLatin1());
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(focused(), key, mods); }

    // A menu item of the dialog's Edit menu, chosen with the mouse.
    static void chooseMenuItem(QDialog& dialog, const char* name)
    {
        auto* bar = dialog.findChild<QMenuBar*>(QStringLiteral("menuBar"));
        ASSERT_NE(bar, nullptr);
        // Clicks the first menu-bar entry, which must open the menu named mnuEdit.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().first()).center());
        auto* menu = dialog.findChild<QMenu*>(QStringLiteral("mnuEdit"));
        // Waits for the menu to be exposed, since an item's geometry is only usable once the menu
        // is shown.
        ASSERT_TRUE(menu && QTest::qWaitForWindowExposed(menu));
        auto* action = dialog.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    static void pressButton(QDialog& dialog, const char* name)
    {
        auto* b = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static bool drawn(const std::string& text)
    {
        // Matches whole text objects only; a value that appears inside longer text does not count.
        for (const auto& o : mainCanvas().objects())
            if (o.type == canvas::ObjectType::Text && o.text == text)
                return true;
        return false;
    }
    static void replacePart(BoringTables& b, const std::string& old, const std::string& keyword, const std::string& width)
    {
        // ReportParts is indexed from 1 to ReportPartCount. Every part whose keyword equals old
        // gets the new keyword and width, and none changes when nothing matches. Tests use it to
        // swap the LAB NUMBER column for the column their dialog feeds.
        for (int p = 1; p <= b.ReportPartCount; ++p)
            if (b.ReportParts[p][ReportPartField::Keyword] == old) {
                b.ReportParts[p][ReportPartField::Keyword] = keyword;
                b.ReportParts[p][ReportPartField::Width] = width;
            }
    }

    std::unique_ptr<canvas::CanvasView> view_;
    QImage before_;
};

TEST_F(OnScreenTest, CuttingsTypedTabbedDeletedAndRowDeletedReachTheScreen)
{
    showPage([](BoringTables& b) {
        replacePart(b, "LAB NUMBER", "CUTTINGS", ".6");
        b.CuttingsTable[1] = {"", "5", "20", "30", "50"};
        b.CuttingsTable[2] = {"", "10", "40", "40", "20"};
        b.CuttingsTable[3] = {"", "15", "10", "10", "80"};
        b.CuttingsCount = 3;
    });
    // "80" is only in row 3 of the cuttings, so its presence shows that row on the page before the
    // edit.
    ASSERT_TRUE(drawn("80"));
    run([] { dataentry::showCuttings(nullptr); }, [&](QDialog& d) {
        auto* g = d.findChild<grid::SpreadGrid*>(QStringLiteral("SSCuttings"));
        // Cells are given as column then row: this is column 2 of row 1, then Tab moves to column
        // 3 of row 1, and (1, 3) later picks row 3 for deletion.
        clickCell(g, 2, 1);
        press(Qt::Key_Delete);
        type("35");
        press(Qt::Key_Tab); // commits and moves to % Medium
        press(Qt::Key_Delete);
        type("15");
        press(Qt::Key_Return);
        clickCell(g, 1, 3);
        chooseMenuItem(d, "mnuDeleteRow");
        // Command1 is the OK button; the deleted row 3 takes "80" off the page, and row 1 keeps 35
        // and 15.
        pressButton(d, "Command1");
    });
    EXPECT_EQ(bor().CuttingsCount, 2);
    EXPECT_EQ(bor().CuttingsTable[1][2], "35");
    EXPECT_EQ(bor().CuttingsTable[1][3], "15");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(drawn("35"));
    EXPECT_FALSE(drawn("80"));
    expectScreenShowsTheEdit();
}

TEST_F(OnScreenTest, FormationsRefusePastedRowsBeyondTheTableAndCancelAfterRowCommands)
{
    showPage();
    const int count = bor().FormationCount;
    const auto first = bor().FormationTable[1];
    QString rows;
    // Builds 85 tab-separated rows ending in CRLF, five more than the 80 the table takes, so the
    // paste overruns the limit.
    for (int i = 1; i <= 85; ++i)
        rows += QStringLiteral("%1\tFormation %1,F%1\r\n").arg(i);
    QApplication::clipboard()->setText(rows);
    run([] { dataentry::showFormations(nullptr); }, [&](QDialog& d) {
        auto* g = d.findChild<grid::SpreadGrid*>(QStringLiteral("SSFormations"));
        clickCell(g, 1, 1);
        press(Qt::Key_V, Qt::ControlModifier);
        pressButton(d, "Command1");
        EXPECT_TRUE(d.isVisible()); // refused: the dialog stays open
        chooseMenuItem(d, "mnuDeleteRow");
        // Command2 cancels, so the row deletion and the paste are both thrown away, as the
        // unchanged count, first row and screen show.
        pressButton(d, "Command2");
    });
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "At most 80 formations can be entered.  Please delete the rows below row 80.");
    EXPECT_EQ(bor().FormationCount, count);
    EXPECT_EQ(bor().FormationTable[1], first);
    EXPECT_EQ(docstate().FileChanged, 0); // the pasted cells were never stored
    expectScreenUnchanged();

    // Editing with F2 adds to the text in add mode; OK shows the new name on the page.
    docstate().FileChanged = 0;
    // CellEditMode "0" with F2 opens the cell with its text kept; Home then puts "Upper " in front
    // of the old name.
    settings().CellEditMode = "0";
    run([] { dataentry::showFormations(nullptr); }, [&](QDialog& d) {
        auto* g = d.findChild<grid::SpreadGrid*>(QStringLiteral("SSFormations"));
        clickCell(g, 2, 1);
        press(Qt::Key_F2);
        press(Qt::Key_Home);
        type("Upper ");
        press(Qt::Key_Return);
        pressButton(d, "Command1");
    });
    EXPECT_EQ(bor().FormationTable[1][2], "Upper " + first[2]);
    EXPECT_EQ(docstate().FileChanged, 1);
    expectScreenShowsTheEdit();
}

TEST_F(OnScreenTest, SampleLabNumberCopiedAndPastedReachesTheScreen)
{
    showPage();
    const std::string second = bor().SampleTable[2][SampleField::LabNo];
    ASSERT_FALSE(second.empty());
    ASSERT_NE(bor().SampleTable[1][SampleField::LabNo], second);
    run([] { dataentry::showSamplePar(nullptr); }, [&](QDialog& d) {
        auto* g = d.findChild<grid::SpreadGrid*>(QStringLiteral("SSSamp"));
        // Copies the lab number in column 5 of row 2, moves up to row 1 and pastes it there.
        clickCell(g, 5, 2);
        press(Qt::Key_C, Qt::ControlModifier);
        press(Qt::Key_Up);
        press(Qt::Key_V, Qt::ControlModifier);
        pressButton(d, "Command1");
    });
    EXPECT_EQ(bor().SampleTable[1][SampleField::LabNo], second);
    EXPECT_EQ(docstate().FileChanged, 1);
    expectScreenShowsTheEdit();
}

TEST_F(OnScreenTest, LithologyDescriptionTypedAndLayerMovedReachesTheScreen)
{
    showPage();
    // Layer 1 is the one the dialog opens on, so the typed text goes to the start of its
    // description.
    docstate().CurrentLithLayer = 1;
    run([] { dataentry::showLithDesc(nullptr); }, [&](QDialog& d) {
        auto* memo = d.findChild<memo::Memo*>();
        ASSERT_NE(memo, nullptr);
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        press(Qt::Key_Home, Qt::ControlModifier);
        type("TOPSOIL ");
        pressButton(d, "btndownlayer");
        pressButton(d, "Command1");
    });
    // rfind with position 0 is a starts-with test; the description and its first drawn line must
    // both begin with the typed words.
    EXPECT_EQ(bor().LithLayers[1][LithField::Description].rfind("TOPSOIL ", 0), 0u);
    EXPECT_EQ(bor().DescLines[1][1].rfind("TOPSOIL ", 0), 0u);
    EXPECT_EQ(docstate().FileChanged, 1);
    expectScreenShowsTheEdit();
}

TEST_F(OnScreenTest, WellConstructionNotesTypedReachTheScreen)
{
    showPage([](BoringTables& b) {
        replacePart(b, "LAB NUMBER", "WELL C", "1.5");
        b.WellConItems[1] = {"", "Casing", "2 in. PVC"};
        b.WellConItemCount = 1;
    });
    run([] { dataentry::showWellCon(nullptr); }, [&](QDialog& d) {
        auto* memo = d.findChild<memo::Memo*>(QStringLiteral("MemoWcon"));
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        type("Grouted to surface");
        auto* g = d.findChild<grid::SpreadGrid*>(QStringLiteral("SSW"));
        // Row 2 is empty, so typing there adds a second item, raising WellConItemCount from 1 to
        // 2.
        clickCell(g, 1, 2);
        type("Screen");
        press(Qt::Key_Tab);
        type("10 ft slot");
        press(Qt::Key_Return);
        pressButton(d, "Command1");
    });
    EXPECT_EQ(bor().WellConItemCount, 2);
    EXPECT_EQ(bor().WellConItems[2][2], "10 ft slot");
    EXPECT_EQ(bor().WellConNotes[1], "Grouted to surface");
    EXPECT_TRUE(drawn(": 10 ft slot"));
    expectScreenShowsTheEdit();
}

TEST_F(OnScreenTest, WellDiagramInsertRowOnAFullGridIsRefusedAndAnEditReachesTheScreen)
{
    showPage([](BoringTables& b) {
        replacePart(b, "LAB NUMBER", "WELL DIAGRAM", "1");
        // Fills the inner layers to capacity, with row r holding r - 1 in column 1; row 30 holds
        // "29", and it must still hold "29" after the refused insert.
        for (int r = 1; r <= BoringTables::WellLayerCapacity; ++r)
            b.WellInnerLayers[r] = {"", std::to_string(r - 1), std::to_string(r), "Casing", "", ".5", ""};
        b.WellInnerLayerCount = BoringTables::WellLayerCapacity;
        b.WellInfo[1] = "MW-1";
    });
    run([] { dataentry::showWellDiagram(nullptr); }, [&](QDialog& d) {
        auto* inner = d.findChild<grid::SpreadGrid*>(QStringLiteral("SSInnerLay"));
        clickCell(inner, 1, 5);
        chooseMenuItem(d, "mnuInsertRow");
        EXPECT_EQ(inner->cellText(1, 30), "29");
        auto* gen = d.findChild<grid::SpreadGrid*>(QStringLiteral("SSGenWellInfo"));
        clickCell(gen, 1, 1);
        press(Qt::Key_Delete);
        type("MW-7");
        press(Qt::Key_Return);
        pressButton(d, "Command1");
    });
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "Cannot insert a row: at most 30 rows can be entered.");
    EXPECT_EQ(bor().WellInnerLayerCount, 30);
    EXPECT_EQ(bor().WellInnerLayers[30][1], "29");
    EXPECT_EQ(bor().WellInfo[1], "MW-7");
    EXPECT_TRUE(drawn("Well: MW-7"));
    expectScreenShowsTheEdit();
}

TEST_F(OnScreenTest, GeneralNotesTypedReachTheScreen)
{
    showPage();
    run([] { dataentry::showGenNotes(); }, [&](QDialog& d) {
        auto* memo = d.findChild<memo::Memo*>();
        ASSERT_NE(memo, nullptr);
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // Keys go straight to the memo rather than to the focused widget.
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(memo, "Logged by JB. ");
        pressButton(d, "Command1");
    });
    EXPECT_EQ(docstate().FileChanged, 1);
    expectScreenShowsTheEdit();
}

// Every data-entry dialog with grids, opened on the sample at its opening size: each
// heading fits its column, and a small grid shows all its columns and rows.
TEST_F(OnScreenTest, EveryGridHeadingIsReadableAtTheOpeningSize)
{
    // Opens the sample without showing a page, since this test only inspects the dialogs
    // themselves.
    openSampleBoring();
    settings().DataFileKind = 1;
    // When CORVALIS_DIALOG_SHOTS names a folder, a picture of each dialog is saved there as
    // <name>.png.
    const char* shots = std::getenv("CORVALIS_DIALOG_SHOTS");
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> dialogs = {
        {"frmSamplePar", [] { return new dataentry::frmSamplePar; }},
        {"frmGenPar", [] { return new dataentry::frmGenPar; }},
        {"frmGrainSize", [] { return new dataentry::frmGrainSize; }},
        {"frmCuttings", [] { return new dataentry::frmCuttings; }},
        {"frmFormations", [] { return new dataentry::frmFormations; }},
        {"frmWellDiagram", [] { return new dataentry::frmWellDiagram; }},
        {"frmWellCon", [] { return new dataentry::frmWellCon; }},
        {"frmLithDesc", [] { return new dataentry::frmLithDesc; }},
        {"frmDesItems", [] { return new dataentry::frmDesItems; }},
        {"frmHeaderDesign", [] { return new dataentry::frmHeaderDesign; }},
        {"frmHeaderDataEntryDesign", [] { return new dataentry::frmHeaderDataEntryDesign; }},
        {"frmHeaderDataEntry", [] { return new dataentry::frmHeaderDataEntry; }},
        {"frmBorInfo", [] { return new dataentry::frmBorInfo; }},
        {"frmGenLabels", [] { return new dataentry::frmGenLabels; }},
        {"frmClient", [] { return new dataentry::frmClient; }},
        {"frmScale", [] { return new dataentry::frmScale; }},
        {"frmGenNotes", [] { return new dataentry::frmGenNotes; }},
        {"frmRemarks", [] { return new dataentry::frmRemarks; }},
    };
    for (const auto& [name, make] : dialogs) {
        // The dialog is built directly rather than through its show function, so it is shown
        // modelessly and the loop keeps control.
        std::unique_ptr<QDialog> d(make());
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get())) << name;
        // Equal minimum and maximum sizes would mean a fixed-size dialog.
        EXPECT_FALSE(d->minimumSize() == d->maximumSize()) << name << " cannot be resized";
        if (shots)
            d->grab().save(QString::fromLocal8Bit(shots) + "/" + name + ".png");
        for (grid::SpreadGrid* g : d->findChildren<grid::SpreadGrid*>()) {
            if (!g->isVisibleTo(d.get()))
                continue; // on a tab not shown
            const std::string where = std::string(name) + " " + g->objectName().toStdString();
            QTableWidget* t = g->table();
            const QHeaderView* header = t->horizontalHeader();
            // Each heading is measured in the bold header font with the header margin on both
            // sides; it must fit within its column's width.
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            QFont bold = header->font();
            bold.setBold(true);
            for (int c = 0; c < t->columnCount(); ++c) {
                const QString heading = t->horizontalHeaderItem(c) ? t->horizontalHeaderItem(c)->text() : QString();
                EXPECT_LE(QFontMetrics(bold).horizontalAdvance(heading) + 2 * margin, t->columnWidth(c))
                    << where << " column " << c + 1 << " \"" << heading.toStdString() << "\"";
            }
            const QHeaderView* rows = t->verticalHeader();
            for (int r = 0; r < t->rowCount(); ++r) {
                const QString caption = t->verticalHeaderItem(r) ? t->verticalHeaderItem(r)->text() : QString();
                // Row captions are measured in the vertical header's own font against that
                // header's width.
                EXPECT_LE(rows->fontMetrics().horizontalAdvance(caption), rows->width())
                    << where << " row " << r + 1 << " \"" << caption.toStdString() << "\"";
            }
            // Grids no larger than SmallGridColumns by SmallGridRows must show everything without
            // a scroll bar.
            if (t->columnCount() <= grid::SpreadGrid::SmallGridColumns)
                EXPECT_FALSE(t->horizontalScrollBar()->isVisible()) << where << " hides a column";
            if (t->rowCount() <= grid::SpreadGrid::SmallGridRows)
                EXPECT_FALSE(t->verticalScrollBar()->isVisible()) << where << " hides a row";
        }
        for (QLabel* label : d->findChildren<QLabel*>()) {
            // Hidden, empty and word-wrapping labels are skipped; the rest may exceed their width
            // by at most one pixel.
            if (!label->isVisibleTo(d.get()) || label->text().isEmpty() || label->wordWrap())
                continue;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1)
                << name << " label \"" << label->text().toStdString() << "\"";
        }
        // Closes each dialog before the unique_ptr deletes it.
        d->reject();
    }
}

} // namespace
} // namespace corvalis::test
