// The grid and memo controls: cell texts, used counts, row actions, user edits versus
// program writes, and the memo's display lines.
#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/memo/Memo.h"
#include "platform/memo/QtMemoMeasurer.h"
#include "platform/ui/qt/QtText.h"
#include "tests/support/qt/DialogControls.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QSignalSpy>
#include <QTextBlock>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace corvalis::test {

using grid::SpreadGrid;
using memo::Memo;

TEST(SpreadGridTest, UsedCountsFollowTheLastTextAndReadsBeyondAreEmpty)
{
    SpreadGrid g(3, 10);
    EXPECT_EQ(g.usedRowCount(), 0);
    EXPECT_EQ(g.usedColumnCount(), 0);
    g.setCellText(2, 7, "seven");
    EXPECT_EQ(g.usedRowCount(), 7);
    EXPECT_EQ(g.usedColumnCount(), 2);
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(g.cellText(2, r), "");
    EXPECT_EQ(g.cellText(9, 99), "");
    g.setCellText(2, 7, "");
    EXPECT_EQ(g.usedRowCount(), 0);

    // Writing past the grid enlarges it; captions live in row 0 and column 0.
    g.setCellText(4, 12, "far");
    EXPECT_EQ(g.gridRows(), 12);
    EXPECT_EQ(g.gridColumns(), 4);
    g.setCellText(1, 0, "Prompt");
    EXPECT_EQ(g.cellText(1, 0), "Prompt");
    EXPECT_EQ(g.usedRowCount(), 12);

    // Windows-1252 text survives the round trip.
    g.setCellText(1, 1, "50\xB0 F \xB6");
    EXPECT_EQ(g.cellText(1, 1), "50\xB0 F \xB6");
}

TEST(SpreadGridTest, RowActionsMoveLaterRowsAndKeepTheSize)
{
    SpreadGrid g(2, 5);
    for (int r = 1; r <= 4; ++r)
        g.setCellText(1, r, "r" + std::to_string(r));
    g.deleteRow(2);
    EXPECT_EQ(g.cellText(1, 2), "r3");
    EXPECT_EQ(g.cellText(1, 3), "r4");
    EXPECT_EQ(g.usedRowCount(), 3);
    EXPECT_EQ(g.gridRows(), 5);

    g.insertRowBefore(1);
    EXPECT_EQ(g.cellText(1, 1), "");
    EXPECT_EQ(g.cellText(1, 2), "r1");
    EXPECT_EQ(g.usedRowCount(), 4);
    EXPECT_EQ(g.gridRows(), 5);

    // Inserting in a full grid never pushes text out.
    g.setCellText(2, 5, "last");
    g.insertRowBefore(1);
    EXPECT_EQ(g.gridRows(), 6);
    EXPECT_EQ(g.cellText(2, 6), "last");
}

TEST(SpreadGridTest, OnlyUserEditsRaiseCellChanged)
{
    SpreadGrid g(2, 3);
    QSignalSpy changed(&g, &SpreadGrid::cellChanged);
    g.setCellText(1, 1, "program");
    g.setDataFont("Courier");
    g.setBackColor(1, 1, 0x0000FF);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(g.backColor(1, 1), 0x0000FFu);
    EXPECT_EQ(g.backColor(2, 2), 0xFFFFFFu);

    g.userSetCellText(2, 3, "typed");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 3);
    g.userSetCellText(2, 3, "typed"); // same text: no change
    EXPECT_EQ(changed.count(), 1);
}

// Typing into a selected cell replaces its text under "Replace Text" ("J. Ortega"
// with "Tank" typed is "Tank") and adds to it under "Add to Text"; F2 and a
// double-click edit it in place (the caret after the text, or where it was clicked)
// and a click in the open editor moves the caret, whatever the setting. The Edit Mode
// button opens the editor as the setting says: the text selected, or the caret after.
TEST(SpreadGridTest, TypingFollowsTheEditSettingAndF2OrADoubleClickEditsInPlace)
{
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "replace on edit" : "add on edit");
        SpreadGrid g(2, 3);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        g.setCellText(1, 1, "J. Ortega");
        g.setReplaceOnEdit(replace);
        g.setActiveCell(1, 1);
        g.table()->setFocus();
        QSignalSpy changed(&g, &SpreadGrid::cellChanged);
        const auto editor = [&] { return qobject_cast<QLineEdit*>(g.table()->indexWidget(g.table()->currentIndex())); };
        // Keys go where the keyboard sends them: the first to the grid, which opens
        // the editor; the rest to the editor.
        const auto typeKeys = [&](const char* keys) {
            for (const char* k = keys; *k; ++k)
                QTest::keyClick(editor() ? static_cast<QWidget*>(editor()) : g.table(), *k);
        };
        typeKeys("Tank");
        EXPECT_TRUE(g.editMode());
        g.setEditMode(false);
        EXPECT_FALSE(g.editMode());
        const std::string typed = replace ? "Tank" : "J. OrtegaTank";
        EXPECT_EQ(g.cellText(1, 1), typed);
        EXPECT_EQ(changed.count(), 1);

        QTest::keyClick(g.table(), Qt::Key_F2);
        ASSERT_TRUE(g.editMode());
        ASSERT_NE(editor(), nullptr);
        QTest::keyClicks(editor(), "s");
        g.setEditMode(false);
        EXPECT_EQ(g.cellText(1, 1), typed + "s");

        // A double-click before the first letter puts the caret there; a click at the
        // end of the text in the open editor moves it there.
        QTableWidget* t = g.table();
        const QRect cell = t->visualRect(t->model()->index(0, 0));
        // (A double-click as the window system sends it: a press and release, then
        // the second press as the double-click.)
        const QPoint start(cell.left() + 2, cell.center().y());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, start);
        ASSERT_TRUE(g.editMode());
        QTest::keyClicks(editor(), "X");
        QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(editor()->width() - 4, editor()->height() / 2));
        QTest::keyClicks(editor(), "Y");
        g.setEditMode(false);
        EXPECT_EQ(g.cellText(1, 1), "X" + typed + "sY");

        // Edit Mode (the button's command).
        g.setEditMode(true);
        ASSERT_NE(editor(), nullptr);
        QTest::keyClicks(editor(), "Z");
        g.setEditMode(false);
        EXPECT_EQ(g.cellText(1, 1), replace ? "Z" : "X" + typed + "sYZ");
    }
}

// A shown grid whose cell (column, row) holds text and has just been clicked, under
// "Replace Text" or "Add to Text".
std::unique_ptr<SpreadGrid> clickedGrid(bool replace, int column, int row, const std::string& text)
{
    auto g = std::make_unique<SpreadGrid>(2, 3);
    g->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(g.get()));
    g->setReplaceOnEdit(replace);
    g->setCellText(column, row, text);
    DialogControls::clickCell(g.get(), column, row);
    return g;
}

// A letter made with a dead key or a compose sequence, or committed by an input
// method, is the first letter typed into a selected cell like any other: "´ e r" into
// the selected "Hollow-Stem Auger" gives "Hollow-Stem Augerér" under "Add to Text" and
// "ér" under "Replace Text", however the keyboard brings the "é".
TEST(SpreadGridTest, LettersMadeOfSeveralKeysAreTypedLikeAnyLetter)
{
    using Made = DialogControls::Made;
    struct Way {
        const char* name;
        Made how;
        Qt::Key dead, key;
        const char* letter; // UTF-8
    };
    const Way ways[] = {
        {"dead key \xC2\xB4 e, input method", Made::ByInputMethod, Qt::Key_Dead_Acute, Qt::Key_E, "\xC3\xA9"},
        {"dead key \xC2\xB4 e, keys", Made::ByKeys, Qt::Key_Dead_Acute, Qt::Key_E, "\xC3\xA9"},
        {"dead key ^ a, input method", Made::ByInputMethod, Qt::Key_Dead_Circumflex, Qt::Key_A, "\xC3\xA2"},
        {"dead key ^ a, keys", Made::ByKeys, Qt::Key_Dead_Circumflex, Qt::Key_A, "\xC3\xA2"},
        {"dead key \xC2\xA8 u, input method", Made::ByInputMethod, Qt::Key_Dead_Diaeresis, Qt::Key_U, "\xC3\xBC"},
        {"dead key \xC2\xA8 u, keys", Made::ByKeys, Qt::Key_Dead_Diaeresis, Qt::Key_U, "\xC3\xBC"},
        {"compose / l (Polish \xC5\x82)", Made::ByInputMethod, Qt::Key_Multi_key, Qt::Key_L, "\xC5\x82"},
    };
    for (const bool replace : {false, true})
        for (const Way& w : ways) {
            SCOPED_TRACE(std::string(w.name) + (replace ? ", Replace Text" : ", Add to Text"));
            const auto grid = clickedGrid(replace, 2, 1, "Hollow-Stem Auger");
            SpreadGrid& g = *grid;
            QSignalSpy changed(&g, &SpreadGrid::cellChanged);
            const auto focus = [&] { return DialogControls::keyTarget(g); };
            DialogControls::madeLetter(focus, w.how, w.dead, w.key, QString::fromUtf8(w.letter));
            QTest::keyClick(focus(), Qt::Key_R);
            DialogControls::pressEnter(focus());
            const std::string letter = ui::toModel(QString::fromUtf8(w.letter));
            EXPECT_EQ(g.cellText(2, 1), (replace ? "" : "Hollow-Stem Auger") + letter + "r");
            EXPECT_EQ(changed.count(), 1);
        }
}

// An input method that composes (Chinese pinyin) shows its composition in the selected
// cell and changes nothing until it commits; the commit is typed as the cell edit
// setting says, and a composition given up leaves the cell as it was.
TEST(SpreadGridTest, AnInputMethodsCompositionTypesItsCommit)
{
    const QString zhong = QString::fromUtf8("\xE4\xB8\xAD"), wen = QString::fromUtf8("\xE6\x96\x87");
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Replace Text" : "Add to Text");
        const auto grid = clickedGrid(replace, 1, 2, "Site");
        SpreadGrid& g = *grid;
        QSignalSpy changed(&g, &SpreadGrid::cellChanged);
        // Given up: nothing changes, no editor opens.
        DialogControls::composing(g.table(), QStringLiteral("zh"));
        DialogControls::composing(g.table(), QString());
        EXPECT_FALSE(g.editMode());
        // Composed and committed, then more composed into the open editor.
        for (const QString& shown : {QStringLiteral("zh"), QStringLiteral("zhong")}) {
            DialogControls::composing(DialogControls::keyTarget(g), shown);
            EXPECT_FALSE(g.editMode()) << "the editor opened before the commit";
            EXPECT_EQ(g.cellText(1, 2), "Site");
        }
        DialogControls::commit(DialogControls::keyTarget(g), zhong);
        EXPECT_TRUE(g.editMode());
        DialogControls::composing(DialogControls::keyTarget(g), QStringLiteral("wen"));
        DialogControls::commit(DialogControls::keyTarget(g), wen);
        g.setEditMode(false);
        EXPECT_EQ(g.cellText(1, 2), std::string(replace ? "" : "Site") + "\\U+4E2D\\U+6587");
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(g.table()->item(1, 0)->text(), (replace ? QString() : QStringLiteral("Site")) + zhong + wen);
    }
}

// Backslashes typed or pasted read back exactly as typed: a path keeps its plain
// backslashes, a typed "\U+0141" stays those seven characters.
TEST(SpreadGridTest, TypedAndPastedBackslashesReadBackAsTyped)
{
    const QString texts[] = {QStringLiteral("C:\\Users\\x"), QStringLiteral("\\U+0141"), QStringLiteral("\\u+00e9"),
                             QStringLiteral("depth\\")};
    SpreadGrid g(4, 4);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    for (int i = 0; i < 4; ++i)
        DialogControls::typeIntoCell(g, i + 1, 1, texts[i]);
    QApplication::clipboard()->setText(QStringList(std::begin(texts), std::end(texts)).join(QLatin1Char('\t')));
    DialogControls::clickCell(&g, 1, 2);
    QTest::keySequence(g.table(), QKeySequence::Paste);
    for (int i = 0; i < 4; ++i)
        for (int row : {1, 2}) {
            EXPECT_EQ(g.table()->item(row - 1, i)->text(), texts[i]) << row;
            SpreadGrid back(4, 4);
            back.setCellText(1, 1, g.cellText(i + 1, row));
            EXPECT_EQ(back.table()->item(0, 0)->text(), texts[i]) << row;
        }
    EXPECT_EQ(g.cellText(1, 1), "C:\\Users\\x");
    EXPECT_EQ(g.cellText(2, 1), "\\U+005CU+0141");
    EXPECT_EQ(g.cellText(3, 1), "\\u+00e9");
    EXPECT_EQ(g.cellText(4, 1), "depth\\U+005C");
}

// Letters of any alphabet typed into a cell come back as typed: the cell keeps
// "\U+XXXX" for a letter Windows-1252 lacks and shows the letter.
TEST(SpreadGridTest, AnyLetterTypedIsKept)
{
    SpreadGrid g(2, 3);
    g.show();
    const QString typed = QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA \xC4\xB0zmir \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 "
                                            "\xE4\xB8\xAD\xE6\x96\x87 \xE2\x89\xA5 \xC2\xB1 \xC2\xB0");
    DialogControls::typeIntoCell(g, 2, 1, typed);
    EXPECT_EQ(g.cellText(2, 1), "\\U+0141\xF3" "d\\U+017A \\U+0130zmir \\U+0395\\U+03BB\\U+03BB\\U+03AC\\U+03B4\\U+03B1 "
                                "\\U+4E2D\\U+6587 \\U+2265 \xB1 \xB0");
    EXPECT_EQ(g.table()->item(0, 1)->text(), typed);
    g.setCellText(1, 2, g.cellText(2, 1));
    EXPECT_EQ(g.table()->item(1, 0)->text(), typed);
}

// A file-name column shows each name as the system names the file and gives back the
// bytes it was set to; a name typed or pasted there is stored as the dialogs store a
// path (Windows-1252 where its letters allow), while other cells keep to Windows-1252.
TEST(SpreadGridTest, FileNameCellsShowAnyLettersAndKeepTheirBytes)
{
    struct Case {
        const char* bytes;  // as set
        const char* shown;  // UTF-8
    };
    const Case cases[] = {
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA BH-1.bor", "\xC5\x81\xC3\xB3" "d\xC5\xBA BH-1.bor"},
        {"\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.bor", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.bor"},
        {"\xE7\x8E\xB0\xE5\x9C\xBA.bor", "\xE7\x8E\xB0\xE5\x9C\xBA.bor"},
        {"caf\xC3\xA9 B.bor", "caf\xC3\xA9 B.bor"},  // UTF-8 bytes of a file on the disk
        {"caf\xE9 B.bor", "caf\xC3\xA9 B.bor"},      // Windows-1252 or an old archive's Latin-1
    };
    SpreadGrid g(3, 8);
    g.setFileNameColumn(2);
    g.show();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        g.setCellText(2, i + 1, cases[i].bytes);
        EXPECT_EQ(g.table()->item(i, 1)->text(), QString::fromUtf8(cases[i].shown));
        EXPECT_EQ(g.cellText(2, i + 1), cases[i].bytes);
    }
    // Ordinary cells stay Windows-1252 text.
    g.setCellText(1, 1, "caf\xE9");
    EXPECT_EQ(g.table()->item(0, 0)->text(), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(g.cellText(1, 1), "caf\xE9");

    // Typed with real keys: in the file-name column by the path rule, elsewhere in
    // Windows-1252.
    DialogControls::typeIntoCell(g, 2, 6, QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82 2.bor"));
    EXPECT_EQ(g.cellText(2, 6), "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82 2.bor");
    DialogControls::typeIntoCell(g, 2, 7, QString::fromUtf8("caf\xC3\xA9 C.bor"));
    EXPECT_EQ(g.cellText(2, 7), "caf\xE9 C.bor");
    DialogControls::typeIntoCell(g, 1, 2, QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(g.cellText(1, 2), "caf\xE9");
    // A kept name typed over with another gives the new name.
    DialogControls::typeIntoCell(g, 2, 5, QString::fromUtf8("\xE7\x8E\xB0.bor"));
    EXPECT_EQ(g.cellText(2, 5), "\xE7\x8E\xB0.bor");

    // Copied and pasted, a name keeps its letters.
    g.table()->setCurrentCell(0, 1);
    g.table()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 1), true);
    g.copyBlock();
    g.table()->setCurrentCell(7, 1);
    g.pasteBlock();
    EXPECT_EQ(g.table()->item(7, 1)->text(), QString::fromUtf8(cases[0].shown));
    EXPECT_EQ(g.cellText(2, 8), cases[0].bytes);
}

TEST(SpreadGridTest, EditModeOpensAndClosesTheEditorWithoutChangingText)
{
    SpreadGrid g(2, 3);
    g.show();
    g.setCellText(2, 2, "keep");
    g.setActiveCell(2, 2);
    QSignalSpy changed(&g, &SpreadGrid::cellChanged);
    g.setEditMode(true);
    EXPECT_TRUE(g.editMode());
    g.setEditMode(false);
    EXPECT_EQ(g.cellText(2, 2), "keep");
    EXPECT_EQ(changed.count(), 0);
}

class MemoTest : public ::testing::Test {
protected:
    void SetUp() override { setMemoMeasurer(std::make_shared<FixedWidthMeasurer>(100)); }
    void TearDown() override { setMemoMeasurer(nullptr); }
};

TEST_F(MemoTest, DisplayLinesCoverTheTextAtTheMemoWidth)
{
    Memo m;
    EXPECT_EQ(m.lineCount(), 1);
    EXPECT_EQ(m.displayLine(0), "");

    m.setText("a\r\n\r\nb");
    EXPECT_EQ(m.text(), "a\r\n\r\nb");
    ASSERT_EQ(m.lineCount(), 3);
    EXPECT_EQ(m.displayLine(0), "a");
    EXPECT_EQ(m.displayLine(1), "");
    EXPECT_EQ(m.displayLine(2), "b");
    EXPECT_EQ(m.displayLine(3), "");

    // 10 characters of text area: soft breaks keep their blank.
    m.setWidthTwips(MemoFrameTwips + 1000);
    m.setText("one two three four");
    const std::vector<std::string> lines = m.displayLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "one two ");
    EXPECT_EQ(lines[1], "three four");
    m.setWidthTwips(MemoFrameTwips + 500);
    EXPECT_EQ(m.lineCount(), 4);
}

TEST_F(MemoTest, ProgramAndTypedChangesRaiseTextChanged)
{
    Memo m;
    QSignalSpy changed(&m, &QPlainTextEdit::textChanged);
    m.setText("x");
    EXPECT_GE(changed.count(), 1);
    const int before = changed.count();
    m.moveCursor(QTextCursor::End);
    m.insertText("y\r\nz");
    EXPECT_GT(changed.count(), before);
    EXPECT_EQ(m.text(), "xy\r\nz");
}

TEST(SpreadGridTest, HeadingsWidenTheirColumnsEvenWhenAWidthIsSet)
{
    SpreadGrid g(3, 2);
    g.setCellText(1, 0, "Graph St,End,Inc,Con");
    g.setColumnWidth(2, 1);
    g.setCellText(2, 0, "HEADING  2");
    for (int c = 1; c <= 2; ++c) {
        QFont bold = g.table()->horizontalHeader()->font();
        bold.setBold(true);
        EXPECT_GE(g.table()->columnWidth(c - 1), QFontMetrics(bold).horizontalAdvance(QString::fromStdString(g.cellText(c, 0))));
    }
}

// The memo with the program's own measurer over Liberation Sans: what the control
// shows is what is stored and printed.
class RealMemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
        setMemoMeasurer(std::make_shared<memo::QtMemoMeasurer>("Liberation Sans"));
    }
    void TearDown() override { setMemoMeasurer(nullptr); }

    // Every visible line fits the text area: nothing is cut at the right edge.
    static void expectNoClipping(Memo& m)
    {
        const int area = m.viewport()->width() - 2 * static_cast<int>(m.document()->documentMargin());
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(m.document()->documentLayout());
        for (QTextBlock b = m.document()->firstBlock(); b.isValid(); b = b.next()) {
            layout->ensureBlockLayout(b);
            for (int i = 0; i < b.layout()->lineCount(); ++i)
                EXPECT_LE(b.layout()->lineAt(i).naturalTextWidth(), area) << b.text().toStdString();
        }
    }
};

TEST_F(RealMemoTest, VisibleLinesAreTheStoredLinesWhileTypingAndAtEveryWidth)
{
    Memo m;
    m.setFontName("Liberation Sans");
    m.setWidthTwips(3580); // a 2-inch notes box
    m.show();
    const std::string text = "Silty CLAY, brown, moist, medium stiff, some roots in upper 6 inches, "
                             "trace fine sand; becomes gray below 4 feet.\r\n\r\nSAND, fine to medium.";
    m.setText(text);
    EXPECT_EQ(m.text(), text);
    EXPECT_EQ(m.visibleLines(), m.displayLines());
    EXPECT_GT(m.lineCount(), 4);
    expectNoClipping(m);

    // Typed in the middle: the words after it move on screen as they move in the store.
    QTextCursor c = m.textCursor();
    c.setPosition(19);
    m.setTextCursor(c);
    m.setFocus();
    QTest::keyClicks(&m, "very ");
    EXPECT_EQ(m.text().substr(0, 24), "Silty CLAY, brown, very ");
    EXPECT_EQ(m.visibleLines(), m.displayLines());
    expectNoClipping(m);
    // Backspace over a soft break removes the character before it, not the break alone.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&m, Qt::Key_Backspace);
    EXPECT_EQ(m.text(), text);
    EXPECT_EQ(m.visibleLines(), m.displayLines());

    for (const int width : {1830, 4455, 6000, 300}) {
        m.setWidthTwips(width);
        EXPECT_EQ(m.visibleLines(), m.displayLines()) << width;
        EXPECT_EQ(m.text(), text);
        if (width > 1000) // narrower than a character, each character is its own line
            expectNoClipping(m);
    }
}

// Letters Windows-1252 lacks, typed with real keys: kept as "\U+XXXX" in the text,
// and broken into the lines the screen shows, measured as the letters they are (a
// code measured as seven characters would break far too early).
TEST_F(RealMemoTest, AnyLetterTypedIsKeptAndBrokenAsShown)
{
    Memo m;
    m.setFontName("Liberation Sans");
    m.setWidthTwips(3580);
    m.show();
    m.setFocus();
    const QString words = QString::fromUtf8("Pr\xC3\xB3" "bka: i\xC5\x82owiec \xC5\x81\xC3\xB3" "d\xC5\xBA \xC3\x98rsted \xC5\xA0koda "
                                            "\xC4\xB0zmir \xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 \xE4\xB8\xAD\xE6\x96\x87 "
                                            "\xE2\x89\xA5 \xC2\xB1 \xC2\xB0 ");
    DialogControls::typeLetters(&m, words + words + words);
    EXPECT_EQ(QString::fromStdString(utf8OfModelText(m.text())), words + words + words);
    EXPECT_NE(m.text().find("i\\U+0142owiec"), std::string::npos);
    EXPECT_EQ(m.visibleLines(), m.displayLines());
    expectNoClipping(m);
    // As many lines as the letters need at this width (5 in Liberation Sans); each
    // code measured as its seven characters would take about twice as many.
    EXPECT_LE(m.lineCount(), 6);
}

TEST_F(RealMemoTest, CopyAndUndoSeeTheTextWithoutBreaks)
{
    Memo m;
    m.setFontName("Liberation Sans");
    m.setWidthTwips(1830);
    m.show();
    m.setText("alpha beta gamma delta epsilon zeta eta theta");
    ASSERT_GT(m.lineCount(), 1);
    m.selectAll();
    m.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha beta gamma delta epsilon zeta eta theta");
    m.moveCursor(QTextCursor::End);
    QTest::keyClicks(&m, "X");
    EXPECT_EQ(m.visibleLines(), m.displayLines());
    QTest::keyClick(&m, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.text(), "alpha beta gamma delta epsilon zeta eta theta");
    EXPECT_EQ(m.visibleLines(), m.displayLines());
}

} // namespace corvalis::test
