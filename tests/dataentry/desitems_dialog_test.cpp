// The description-item editor and its .des file.
#include "tests/dataentry/lithdesc_fixture.h"

#include "dataentry/DesItemsDialog.h"

#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace corvalis::test {

using dataentry::frmDesItems;

namespace {

// Looks up a menu action by its object name and fires it. A missing action fails the test and
// returns from this helper only, so the trigger is skipped.
void trigger(frmDesItems& d, const char* name)
{
    auto* a = d.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
}

// Puts texts[0] to texts[3] into boxes 1 to 4. The vector must hold at least four entries, one for
// each box.
void setBoxes(frmDesItems& d, const std::vector<QString>& texts)
{
    for (int k = 1; k <= 4; ++k)
        d.box(k)->setPlainText(texts[static_cast<size_t>(k - 1)]);
}

// Builds n newline-ended lines numbered from 1. For example, lines(2, "p") gives "p1\np2\n", the
// form a box shows after loading.
QString lines(int n, const QString& stem)
{
    QString t;
    for (int i = 1; i <= n; ++i)
        t += stem + QString::number(i) + QLatin1Char('\n');
    return t;
}

} // namespace

// Opening the editor loads the file named in the settings. The file name appears in the title, and
// each box keeps its "Text(k)" object name.
TEST_F(LithDialogTest, EditorLoadsTheItemFile)
{
    frmDesItems d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Description Item Editor - desitem.des"));
    EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("Text(1)")), d.box(1));
    EXPECT_TRUE(d.box(1)->toPlainText().startsWith(QStringLiteral("black\ndark gray\n")));
    trigger(d, "mnuHelp");
    // The editor shares help context 1052 with the lithology dialog's Help button.
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1052});
}

TEST_F(LithDialogTest, SaveWritesFourCountedSections)
{
    frmDesItems d;
    // Each box is written as a count line with a leading space, then its phrases, with CRLF line
    // ends. Box 3's "wet\n\n\n\n" loses its trailing empty lines and counts 1. Box 4's
    // whitespace-only "  \n" counts 0, as does the empty box 2.
    setBoxes(d, {QStringLiteral("Silty\nSandy"), QString(), QStringLiteral("wet\n\n\n\n"), QStringLiteral("  \n")});
    trigger(d, "mnuSaveDesItem");
    EXPECT_EQ(readFileBytes(path("desitem.des")), " 2\r\nSilty\r\nSandy\r\n 0\r\n 1\r\nwet\r\n 0\r\n");
    // The stored arrays are indexed from 1: first by box, then by phrase.
    EXPECT_EQ(settings().DesItemCounts[1], 2);
    EXPECT_EQ(settings().DesItems[3][1], "wet");
    EXPECT_TRUE(ui_->messages.empty());

    // An empty line between phrases stays as an empty phrase.
    setBoxes(d, {QStringLiteral("a\n\nb"), QString(), QString(), QString()});
    trigger(d, "mnuSaveDesItem");
    // "a\n\nb" counts 3 phrases because the empty line lies between two phrases, not at the end.
    EXPECT_EQ(settings().DesItemCounts[1], 3);
    EXPECT_EQ(settings().DesItems[1][2], "");
}

// A box with 55 lines keeps only its first 50 and reports the limit once, during the save.
TEST_F(LithDialogTest, FiftyPhrasesABox)
{
    {
        frmDesItems d;
        setBoxes(d, {lines(55, QStringLiteral("p")), QString(), QString(), QString()});
        trigger(d, "mnuSaveDesItem");
        EXPECT_EQ(ui_->messages, std::vector<std::string>{"There is a limit of 50 items per box."});
        EXPECT_EQ(settings().DesItemCounts[1], 50);
        EXPECT_EQ(settings().DesItems[1][50], "p50");
    }
    // A fresh editor re-reads the file, so this shows what was actually written.
    frmDesItems again;
    EXPECT_EQ(again.box(1)->toPlainText(), lines(50, QStringLiteral("p")));
}

// With no queued answer, both file dialogs count as cancelled. The file name, the boxes and the
// file bytes must all stay as they were.
TEST_F(LithDialogTest, CancelledFileDialogsChangeNothing)
{
    const std::string before = readFileBytes(path("desitem.des"));
    frmDesItems d;
    const QString shown = d.box(1)->toPlainText();
    trigger(d, "mnuOpenDesItem");
    trigger(d, "mnuSaveAsDesItem");
    EXPECT_EQ(ui_->dialogTitles,
              (std::vector<std::string>{"Open Description Item File", "Save Description Item File"}));
    EXPECT_EQ(settings().DesItemFile, "desitem.des");
    EXPECT_EQ(d.box(1)->toPlainText(), shown);
    EXPECT_EQ(readFileBytes(path("desitem.des")), before);
}

TEST_F(LithDialogTest, SaveAsAndOpenChangeTheItemFile)
{
    const std::string other = path("other.des");
    frmDesItems d;
    setBoxes(d, {QStringLiteral("one"), QStringLiteral("two"), QString(), QString()});
    // The queued answer stands in for the path the user picks in the Save dialog.
    ui_->saveAnswers.push_back(other);
    trigger(d, "mnuSaveAsDesItem");
    EXPECT_EQ(settings().DesItemFile, other);
    EXPECT_EQ(readFileBytes(other), " 1\r\none\r\n 1\r\ntwo\r\n 0\r\n 0\r\n");
    EXPECT_EQ(d.windowTitle().toStdString(), "Description Item Editor - " + other);

    // Counts without a leading space are read as well. The four sections fill boxes 1 to 4 in
    // order, so the final count of 2 gives box 4 its two phrases.
    writeFileBytes(path("third.des"), "1\r\nthree\r\n0\r\n0\r\n2\r\nx\r\ny\r\n");
    ui_->openAnswers.push_back({path("third.des")});
    trigger(d, "mnuOpenDesItem");
    EXPECT_EQ(settings().DesItemFile, path("third.des"));
    EXPECT_EQ(d.box(1)->toPlainText(), QStringLiteral("three\n"));
    EXPECT_EQ(d.box(4)->toPlainText(), QStringLiteral("x\ny\n"));

    // A Save As that cannot write keeps the file named before and reports it.
    ui_->saveAnswers.push_back(path("no/such/folder/x.des"));
    // The folder does not exist, so the write fails. The setting still names third.des, and the
    // message gives the path and the reason.
    trigger(d, "mnuSaveAsDesItem");
    EXPECT_EQ(settings().DesItemFile, path("third.des"));
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"The file was not saved.\n"
                                                      + path("no/such/folder/x.des") + ": its folder does not exist."});
}

// Command4 opens the item editor modally. Each singleShot(0) lambda runs once the modal loop is
// spinning, so it can reach the editor as the active modal widget.
TEST_F(LithDialogTest, EditItemsRefreshesTheLithologyListsOnlyAfterASave)
{
    setLayers({"0"});
    dataentry::frmLithDesc lith;
    auto* list2 = lith.findChild<QListWidget*>(QStringLiteral("List2"));
    const int before = list2->count();
    const std::string file = readFileBytes(path("desitem.des"));

    // Exit after editing: the file and the lists stay.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmDesItems*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->box(2)->setPlainText(QStringLiteral("edited"));
        d->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
    });
    lith.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    // Exit without Save leaves both the file and the lithology lists untouched.
    EXPECT_EQ(list2->count(), before);
    EXPECT_EQ(readFileBytes(path("desitem.des")), file);

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<frmDesItems*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->box(2)->setPlainText(QStringLiteral("edited\nagain"));
        d->findChild<QAction*>(QStringLiteral("mnuSaveDesItem"))->trigger();
        d->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
    });
    lith.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    // After a save, List2 is refilled from box 2's two phrases, "edited" and "again", so it counts
    // 2.
    ASSERT_EQ(list2->count(), 2);
    EXPECT_EQ(list2->item(1)->text(), QStringLiteral("again"));
}

} // namespace corvalis::test
