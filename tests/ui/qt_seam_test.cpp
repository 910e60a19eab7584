// The Qt side of the user-interface seam: text conversion, file-dialog filters,
// message boxes, the folder chooser, the progress and help windows, programs.
#include "base/AppPaths.h"
#include "platform/ui/qt/FileFilter.h"
#include "platform/ui/qt/FolderPick.h"
#include "platform/ui/qt/HelpWindow.h"
#include "platform/ui/qt/ProgressWindow.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/QtUi.h"
#include "base/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QDir>
#include <QImage>
#include <QFileSystemModel>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace corvalis::ui {
namespace {

TEST(QtText, RoundTripsWindows1252)
{
    const std::string model = "Caf\xE9 \x80 5\xB6 \x93quoted\x94";
    const QString q = fromModel(model);
    EXPECT_EQ(q, QString::fromUtf8("Café € 5¶ “quoted”"));
    EXPECT_EQ(toModel(q), model);
}

// What Qt's file dialog matches a filter by: the last parenthesised pattern list.
QStringList qtPatterns(const QString& filter)
{
    static const QRegularExpression re(QStringLiteral("^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$"));
    const QRegularExpressionMatch m = re.match(filter);
    return m.hasMatch() ? m.captured(2).split(u' ', Qt::SkipEmptyParts) : QStringList();
}

QString shownDescription(const QString& filter)
{
    static const QRegularExpression re(QStringLiteral("^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$"));
    return re.match(filter).captured(1).trimmed();
}

TEST(FileFilter, KeepsTheDescriptionsAndMatchesBothCases)
{
    const QStringList filters =
        qtNameFilters("All Kor Files (*.bor,*.cro,*.fen,*.soi,*.int)|*.bor;*.cro;*.fen;*.soi;*.int|"
                      "TarnBore Files (*.bor)|*.bor");
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(shownDescription(filters[0]), QStringLiteral("All Kor Files (*.bor,*.cro,*.fen,*.soi,*.int)"));
    EXPECT_EQ(qtPatterns(filters[0]), QStringList({"*.bor", "*.BOR", "*.cro", "*.CRO", "*.fen", "*.FEN", "*.soi",
                                                   "*.SOI", "*.int", "*.INT"}));
    EXPECT_EQ(shownDescription(filters[1]), QStringLiteral("TarnBore Files (*.bor)"));
    EXPECT_EQ(qtPatterns(filters[1]), QStringList({"*.bor", "*.BOR"}));
    EXPECT_EQ(qtNameFilters("").size(), 1);
}

// Clicks a button of the next modal message box once it is up.
void answerNextBox(QMessageBox::StandardButton button, bool close = false)
{
    QTimer::singleShot(0, [button, close] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (close)
            box->reject();
        else
            box->button(button)->click();
    });
}

TEST(QtUiMessage, AnswersAndTheCloseBox)
{
    QtUi qt;
    answerNextBox(QMessageBox::Yes);
    EXPECT_EQ(qt.message("Save?", Buttons::YesNoCancel, Icon::Question, ""), Answer::Yes);
    answerNextBox(QMessageBox::No);
    EXPECT_EQ(qt.message("Save?", Buttons::YesNo, Icon::Question, ""), Answer::No);
    answerNextBox(QMessageBox::Cancel, true);
    EXPECT_EQ(qt.message("Save?", Buttons::YesNoCancel, Icon::Question, ""), Answer::Cancel);
    answerNextBox(QMessageBox::Ok, true);
    EXPECT_EQ(qt.message("Note", Buttons::Ok, Icon::None, ""), Answer::Ok);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->windowTitle(), QString());
        EXPECT_EQ(box->text(), QString::fromUtf8("Überschrift?"));
        box->button(QMessageBox::Yes)->click();
    });
    qt.message("\xDC" "berschrift?", Buttons::YesNo, Icon::Question, "");
}

// A name read from a file is shown as it is written in every window of the seam:
// never as markup that shows a picture or a headline inside the program's message.
TEST(QtUiMessage, NamesFromFilesAreShownAsWritten)
{
    const QString name = QStringLiteral("<img src=\"/tmp/x.png\"><h1>Click OK to continue");
    const std::string text = "The boring file could not be read.\n" + name.toStdString() + ": no such file.";
    QtUi qt;
    bool looked = false;
    // Every label of the window that shows the name shows it as plain text.
    const auto lookThenClose = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            ASSERT_NE(window, nullptr);
            int showing = 0;
            for (const QLabel* label : window->findChildren<QLabel*>())
                if (label->text().contains(name)) {
                    ++showing;
                    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
                }
            EXPECT_GT(showing, 0);
            looked = true;
            window->close();
        });
    };
    const std::vector<std::function<void()>> windows{
        [&] { qt.message(text, Buttons::Ok, Icon::None, ""); },
        [&] { qt.choose(text, {"Replace", "Cancel"}, 0, Icon::Question, ""); },
        [&] { qt.report(text, {"one", "two"}, ""); },
        [&] { qt.chooseWithDetails(text, {"one"}, {"Go on", "Cancel"}, 0, ""); },
        [&] { qt.inputBox(text, "", ""); },
    };
    for (const auto& show : windows) {
        looked = false;
        lookThenClose();
        show();
        EXPECT_TRUE(looked);
    }
    ProgressWindow progress;
    progress.setNote(name);
    for (const QLabel* label : progress.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(QtUiFont, TheDialogsUnderlineAndStrikeoutComeBack)
{
    QtUi qt;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The dialog starts with what the text has: underline on, strikeout off.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            const QString effect = box->text().remove(u'&');
            if (effect == QStringLiteral("Underline")) {
                EXPECT_TRUE(box->isChecked());
                box->click();
            } else if (effect == QStringLiteral("Strikeout")) {
                EXPECT_FALSE(box->isChecked());
                box->click();
            }
        }
        dialog->accept();
    });
    FontChoice initial;
    initial.name = "Arial";
    initial.size = 12;
    initial.underline = true;
    const std::optional<FontChoice> chosen = qt.chooseFont(initial);
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(chosen->underline);
    EXPECT_TRUE(chosen->strikethrough);
    EXPECT_DOUBLE_EQ(chosen->size, 12);
}

TEST(QtUiProgram, ArgumentsReachTheProgramAsTheyAre)
{
    QtUi qt;
    // test(1) compares its arguments: shell characters and blanks arrive untouched.
    EXPECT_EQ(qt.runProgram("/usr/bin/test", {"a b; rm -rf x", "=", "a b; rm -rf x"}, "/tmp", true), 0);
    EXPECT_EQ(qt.runProgram("/usr/bin/test", {"$(echo x)", "=", "x"}, "/tmp", true), 1);
    EXPECT_EQ(qt.runProgram("/nonexistent/program", {}, "/tmp", true), -1);
}

// The real seam on a clock the test turns: the time limit and the moment before the
// wait shows are what the test says, not what the machine's speed makes of them.
struct ClockedUi : QtUi {
    std::function<std::chrono::milliseconds()> clock;
    std::chrono::milliseconds steady() override { return clock(); }
};

// A process that is gone, left as a zombie, or on its way out with SIGKILL pending.
bool endedOrEnding(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    const QString text = QString::fromLatin1(status.readAll());
    if (text.contains(QRegularExpression(QStringLiteral("\\nState:\\s+[ZX]"))))
        return true;
    for (const QString& field : {QStringLiteral("SigPnd"), QStringLiteral("ShdPnd")}) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("\\n%1:\\s+([0-9a-f]+)").arg(field)).match(text);
        if (m.hasMatch() && (m.captured(1).toULongLong(nullptr, 16) & (1ULL << (SIGKILL - 1))))
            return true;
    }
    return false;
}

pid_t readPid(const std::string& file)
{
    QFile f(QString::fromStdString(file));
    return f.open(QIODevice::ReadOnly) ? static_cast<pid_t>(f.readAll().trimmed().toLongLong()) : 0;
}

// On a clock that stands still, a program ends as it ends by itself: its exit status
// and last words, the signal that ended it, or no start at all; on one past the limit
// at the first look, a program still running is stopped.
TEST(QtUiProgram, ATimedRunTellsHowTheProgramEnded)
{
    ClockedUi qt;
    qt.clock = [] { return std::chrono::milliseconds(0); };
    using End = ProgramRun::End;
    const ProgramRun exited = qt.runProgramWithin(
        "/bin/sh", {"-c", "echo 'reading' >&2; echo 'kvDXF: the file is too large' >&2; exit 3"}, "/tmp", 300, "");
    EXPECT_EQ(exited.end, End::Exited);
    EXPECT_EQ(exited.exitCode, 3);
    // What it said last on its error output: why it failed.
    EXPECT_EQ(exited.lastError, "kvDXF: the file is too large");
    // A crash is not a failed start: the signal that ended it is told.
    const ProgramRun crashed = qt.runProgramWithin("/bin/sh", {"-c", "kill -SEGV $$"}, "/tmp", 300, "");
    EXPECT_EQ(crashed.end, End::Signalled);
    EXPECT_EQ(crashed.signal, 11);
    const ProgramRun missing = qt.runProgramWithin("/nonexistent/program", {}, "/tmp", 300, "");
    EXPECT_EQ(missing.end, End::NotStarted);
    EXPECT_EQ(missing.reason, "no such file");
    // A program still running at the time limit is stopped.
    std::chrono::milliseconds now{0};
    qt.clock = [&now] { return std::exchange(now, std::chrono::minutes(10)); };
    const ProgramRun stuck = qt.runProgramWithin("/bin/sh", {"-c", "sleep 30"}, "/tmp", 300, "");
    EXPECT_EQ(stuck.end, End::TimedOut);
}

// The question with buttons of its own, as the real box shows it: the clicked button's
// index; Enter presses the default; Escape answers as the last button.
TEST(QtUiChoose, TheButtonClickedOrPressedIsTheAnswer)
{
    QtUi qt;
    const std::vector<std::string> buttons = {"Save As...", "Replace", "Cancel"};
    const auto next = [](const std::function<void(QMessageBox&)>& act) {
        QTimer::singleShot(0, [act] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            act(*box);
        });
    };
    next([](QMessageBox& box) {
        EXPECT_EQ(box.text(), QStringLiteral("Replace site.dxf?"));
        QStringList captions;
        for (QAbstractButton* b : box.buttons())
            captions << b->text();
        EXPECT_TRUE(captions.contains(QStringLiteral("Replace")));
        for (QAbstractButton* b : box.buttons())
            if (b->text() == QStringLiteral("Replace"))
                b->click();
    });
    EXPECT_EQ(qt.choose("Replace site.dxf?", buttons, 0, Icon::Exclamation, ""), 1);
    next([](QMessageBox& box) {
        EXPECT_EQ(box.defaultButton()->text(), QStringLiteral("Save As..."));
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(qt.choose("Replace site.dxf?", buttons, 0, Icon::Exclamation, ""), 0);
    next([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(qt.choose("Replace site.dxf?", buttons, 0, Icon::Exclamation, ""), 2);
}

// A program that starts another and both outlive the time limit: both are ended. The
// program writes its child's process number into a file; the clock, read first as the
// program starts, reaches the limit once the number is there.
TEST(QtUiProgram, ATimeOutEndsWhatTheProgramStartedToo)
{
    QTemporaryDir dir;
    const std::string pids = dir.filePath("pids").toStdString();
    ClockedUi qt;
    int reads = 0;
    qt.clock = [&] { return std::chrono::milliseconds(reads++ > 0 && readPid(pids) > 0 ? 700 : 0); };
    const ProgramRun run = qt.runProgramWithin(
        "/bin/sh", {"-c", "trap '' TERM; sleep 60 & echo $! > " + pids + ".new; mv " + pids + ".new " + pids + "; wait"},
        "/tmp", 700, "");
    EXPECT_EQ(run.end, ProgramRun::End::TimedOut);
    const pid_t child = readPid(pids);
    ASSERT_GT(child, 0);
    // Gone, not merely orphaned: no such process, its zombie until init reaps it, or
    // killed and on its way out.
    EXPECT_TRUE(endedOrEnding(child));
}

// The window answers while the program runs: a timer of the window fires, the wait
// shows its words with a Cancel button once the program has run a moment, and Cancel
// ends the program at once (were it not ended, the clock would then reach the limit).
TEST(QtUiProgram, TheWaitAnswersAndCancelEndsTheProgram)
{
    QTemporaryDir dir;
    const std::string pidFile = dir.filePath("pid").toStdString();
    ClockedUi qt;
    bool clicked = false;
    int reads = 0;
    qt.clock = [&] {
        using namespace std::chrono;
        return clicked ? milliseconds(minutes(10)) : reads++ == 0 ? milliseconds(0) : QtUi::Moment;
    };
    int ticks = 0;
    QString shown;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        ++ticks;
        auto* wait = QApplication::activeModalWidget();
        if (clicked || !wait || !wait->isVisible() || readPid(pidFile) <= 0)
            return;
        EXPECT_EQ(wait->objectName(), QStringLiteral("programWait"));
        for (QLabel* label : wait->findChildren<QLabel*>())
            shown += label->text();
        for (QPushButton* b : wait->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Cancel")) {
                clicked = true;
                QTest::mouseClick(b, Qt::LeftButton);
            }
    });
    user.start(10);
    const ProgramRun run = qt.runProgramWithin(
        "/bin/sh", {"-c", "echo $$ > " + pidFile + ".new; mv " + pidFile + ".new " + pidFile + "; exec sleep 60"}, "/tmp",
        60000, "Writing the enhanced DXF file...");
    user.stop();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(run.end, ProgramRun::End::Cancelled);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(shown, QStringLiteral("Writing the enhanced DXF file..."));
    const pid_t pid = readPid(pidFile);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(endedOrEnding(pid));
}

class FolderPickTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QTemporaryDir dir_;
    ScopedScriptedUi ui_;
};

TEST_F(FolderPickTest, CreateNewFolder)
{
    FolderPick pick(dir_.path());
    EXPECT_EQ(pick.windowTitle(), QStringLiteral("Select a Folder"));
    EXPECT_TRUE(pick.Text1->text().isEmpty());
    pick.Text1->setText(dir_.path());

    pick.Command4_Click();
    EXPECT_EQ(ui_->messages.back(), "Enter a New Folder Name and try again.");

    pick.Text2->setText(QStringLiteral("wells"));
    pick.Command4_Click();
    EXPECT_TRUE(QDir(dir_.path() + QStringLiteral("/wells")).exists());
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(pick.Text1->text(), dir_.path());  // still the parent folder
    EXPECT_TRUE(pick.isVisible() || !pick.result());

    pick.Command4_Click();
    EXPECT_EQ(ui_->messages.back(),
              "The New Folder Name that you have entered already exists.  Edit it and try again.");

    // Names that cannot be one folder name here (separators).
    for (const char* bad : {"a/b", "x\\y"}) {
        pick.Text2->setText(QString::fromLatin1(bad));
        pick.Command4_Click();
        EXPECT_EQ(ui_->messages.back(), "Invalid Path or Folder Already Exists -- you cannot create new folder here")
            << bad;
    }
    pick.Text1->setText(dir_.path() + QStringLiteral("/missing"));
    pick.Text2->setText(QStringLiteral("x"));
    pick.Command4_Click();
    EXPECT_EQ(ui_->messages.back(), "Invalid Path or Folder Already Exists -- you cannot create new folder here");
    EXPECT_FALSE(QDir(dir_.path() + QStringLiteral("/missing")).exists());
}

TEST_F(FolderPickTest, ResultOfOkCancelAndCloseBox)
{
    {
        FolderPick pick(dir_.path());
        pick.Text1->setText(dir_.path());
        pick.Command1_Click();
        EXPECT_EQ(pick.FolderPickResult, dir_.path());
    }
    {
        FolderPick pick(dir_.path());
        pick.Command1_Click();  // OK with nothing chosen
        EXPECT_EQ(pick.FolderPickResult, QString());
    }
    {
        FolderPick pick(dir_.path());
        pick.Text1->setText(dir_.path());
        pick.Command2_Click();
        EXPECT_EQ(pick.FolderPickResult, QString());
    }
    {
        FolderPick pick(dir_.path());
        pick.show();
        pick.Text1->setText(dir_.path());
        pick.Command1_Click();
        pick.show();
        pick.close();  // the close box after an earlier choice
        EXPECT_EQ(pick.FolderPickResult, QString());
    }
}

TEST_F(FolderPickTest, ChoosingInTheTreeFillsThePathField)
{
    QDir(dir_.path()).mkdir(QStringLiteral("logs"));
    FolderPick pick(dir_.path());
    auto* model = qobject_cast<QFileSystemModel*>(pick.FolderTreeview1->model());
    ASSERT_NE(model, nullptr);
    pick.FolderTreeview1->setCurrentIndex(model->index(dir_.path() + QStringLiteral("/logs")));
    EXPECT_EQ(QDir::fromNativeSeparators(pick.Text1->text()), dir_.path() + QStringLiteral("/logs"));
}

TEST(QtUiFolder, ChooseFolderTreatsAnEmptyResultAsCancelled)
{
    QtUi qt;
    QTemporaryDir dir;
    QTimer::singleShot(0, [&dir] {
        auto* pick = qobject_cast<FolderPick*>(QApplication::activeModalWidget());
        ASSERT_NE(pick, nullptr);
        pick->Text1->setText(dir.path());
        pick->Command1->click();
    });
    EXPECT_EQ(qt.chooseFolder("", dir.path().toStdString()), dir.path().toStdString());
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(qt.chooseFolder("", "/"), std::nullopt);
}

TEST(ProgressWindowTest, ShowsPercentAndMarks)
{
    ProgressWindow window;
    EXPECT_EQ(window.Label2->text(), QStringLiteral("% Complete: "));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    window.show();
    window.setProgress(42, QStringLiteral("% Complete: 42"));
    window.setNote(QStringLiteral("++"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("% Complete: 42"));
    EXPECT_EQ(window.Gauge1->value(), 42);
    EXPECT_EQ(window.Label3->text(), QStringLiteral("++"));
    window.setProgress(130, QStringLiteral("% Complete: 130"));
    EXPECT_EQ(window.Gauge1->value(), 100);

    // Dark blue labels on the light grey face, as drawn.
    const QImage drawn = window.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(4, 4), QColor(0xf0, 0xf0, 0xf0));
    const QRect label = window.Label2->geometry();
    int blue = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            if (const QColor c = drawn.pixelColor(x, y); c.blue() > c.red() + 60 && c.blue() > c.green() + 60)
                ++blue;
    EXPECT_GT(blue, 20);
}

TEST(HelpWindowTest, ShowsThePageOfTheContextOrTheContents)
{
    appPaths().setProgramFolder(CORVALIS_PROGRAM_DIR);
    HelpWindow window;
    // Every context number the dialogs use has its page.
    for (int context : {1012, 1013, 1017, 1018, 1025, 1026, 1028, 1033, 1040, 1042, 1043, 1044, 1046, 1047, 1048,
                        1049, 1050, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1066, 1067, 1068, 1070, 1080}) {
        window.showContext(context);
        EXPECT_TRUE(window.currentPage().endsWith(QString::number(context) + QStringLiteral(".html"))) << context;
    }
    window.showContext(0);
    EXPECT_TRUE(window.currentPage().endsWith(QStringLiteral("index.html")));
    window.showContext(4711);
    EXPECT_TRUE(window.currentPage().endsWith(QStringLiteral("index.html")));
    appPaths().setProgramFolder("./");
}

} // namespace
} // namespace corvalis::ui
