// Start-up with and without a document on the command line, the first run, and the
// save questions at shutdown.
#include "tests/app/AppFixture.h"

#include "base/Runtime.h"
#include "canvasedit/FillChooser.h"
#include "platform/canvas/view/CanvasView.h"
#include "tests/support/qt/EventWait.h"

#include <QApplication>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <chrono>

namespace corvalis::test {
namespace {

using ui::Answer;

TEST_F(AppTest, LoadStepSetsCaptionToolbarAndKind)
{
    app::DrawArea& w = window();
    EXPECT_EQ(caption(), "TarnBore 2002");
    EXPECT_EQ(w.ToolTextSize, 10);
    EXPECT_EQ(settings().DataFileKind, 1);
    int buttons = 0;
    for (int i = 1; i <= 23; ++i) {
        if (QToolButton* b = w.toolbarButton(i)) {
            ++buttons;
            EXPECT_FALSE(b->icon().isNull()) << i;
        }
    }
    EXPECT_EQ(buttons, 20);
    EXPECT_EQ(w.toolbarButton(5), nullptr);
    EXPECT_EQ(w.toolbarButton(21)->toolTip().toStdString(), "Previous Page");
    EXPECT_TRUE(w.toolbarButton(1)->isCheckable());
    EXPECT_FALSE(w.toolbarButton(2)->isCheckable());
    EXPECT_TRUE(ui->messages.empty());
}

// The first window is built and shown before anything it does not show: the hidden
// fill chooser is laid out by the start-up step, once the window is up.
TEST_F(AppTest, FillChooserIsLaidOutAfterTheWindowIsShown)
{
    app::DrawArea& w = window();
    EXPECT_EQ(loadedFillChooser(), nullptr);
    w.startupStep();
    ASSERT_NE(loadedFillChooser(), nullptr);
    EXPECT_GT(loadedFillChooser()->FillSwatchCount, 0);
    EXPECT_FALSE(loadedFillChooser()->isVisible());
    EXPECT_TRUE(ui->messages.empty());
}

// The paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// What the start-up step had done when its page was drawn: the canvas's paints by
// then, and whether the fill chooser was made yet; "drawn" goes into the log.
struct DrawnWatch {
    PaintCounter counter;
    int paintsWhenDrawn = -1;
    bool chooserWhenDrawn = true;
    app::DrawArea& window;
    DrawnWatch(app::DrawArea& w, std::vector<std::string>& log) : window(w)
    {
        w.Canvo->viewport()->installEventFilter(&counter);
        w.startupDrawn = [this, &log] {
            log.push_back("drawn");
            paintsWhenDrawn = counter.paints;
            chooserWhenDrawn = loadedFillChooser() != nullptr;
        };
    }
    ~DrawnWatch()
    {
        window.Canvo->viewport()->removeEventFilter(&counter);
        window.startupDrawn = nullptr;
    }
};

// The settings name the data folder as the last-used one, where the start-up log lies.
void startupLogInDataFolder(const std::string& program, const std::string& data)
{
    std::vector<std::string> lines(20, "");
    lines[0] = data;
    lines[16] = "1";
    std::string cfg;
    for (const std::string& l : lines)
        cfg += l + "\r\n";
    writeFileBytes(program + "DEVICE.CFG", cfg);
}

// What the first window shows comes first: the start-up page is painted on the canvas
// before the hidden fill chooser is laid out and before the About box opens over it.
TEST_F(AppTest, StartupPageIsOnTheScreenBeforeTheChooserAndTheAboutBox)
{
    startupLogInDataFolder(program_, data_);
    file("_bor1.bor");
    app::DrawArea& w = window();
    w.show();
    QApplication::processEvents();
    DrawnWatch drawn(w, log);
    w.startupStep();
    EXPECT_TRUE(logged("draw 1"));
    const auto at = [this](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at("draw 1"), at("drawn"));
    EXPECT_LT(at("drawn"), at("about"));
    EXPECT_GT(drawn.paintsWhenDrawn, 0) << "the canvas was painted with the page";
    EXPECT_FALSE(drawn.chooserWhenDrawn);
    EXPECT_NE(loadedFillChooser(), nullptr);
}

// A window the window system has not put on the screen yet when the start-up step
// runs (the step comes at the event loop's first turn, while it is being mapped) gets
// its page when it gets there, painted once; the chooser and the About box wait for it.
TEST_F(AppTest, AWindowNotOnTheScreenYetShowsItsPageOnceBeforeTheRest)
{
    startupLogInDataFolder(program_, data_);
    file("_bor1.bor");
    app::DrawArea& w = window();
    DrawnWatch drawn(w, log);
    w.show();
    ASSERT_FALSE(w.windowHandle()->isExposed()) << "the window system has shown it already";
    w.startupStep();
    EXPECT_TRUE(logged("draw 1"));
    EXPECT_FALSE(logged("drawn"));
    EXPECT_FALSE(logged("about"));
    EXPECT_EQ(drawn.counter.paints, 0);
    w.startupStep();   // a tick meanwhile does not start it again
    waitUntil([&] { return w.startupDone(); });
    EXPECT_EQ(std::count(log.begin(), log.end(), "draw 1"), 1);
    const auto at = [this](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    EXPECT_LT(at("drawn"), at("about"));
    EXPECT_EQ(drawn.paintsWhenDrawn, 1) << "the page is painted once, when the window is on the screen";
    EXPECT_FALSE(drawn.chooserWhenDrawn);
    EXPECT_NE(loadedFillChooser(), nullptr);
}

TEST_F(AppTest, MissingToolbarPictureIsReportedAndStartUpStillRuns)
{
    std::filesystem::remove(program_ + "rotate.png");
    app::DrawArea& w = window();
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0],
              "The file could not be read.\n" + program_ + "rotate.png: no such file.");
    w.startupStep();
    EXPECT_TRUE(logged("about"));
}

TEST_F(AppTest, StartupOpensTheCommandLineDocumentWithoutAboutBox)
{
    const std::string doc = file("site.CRO");
    app::DrawArea& w = window(doc);
    w.startupStep();
    EXPECT_TRUE(logged("read 2 " + doc));
    EXPECT_TRUE(logged("draw 2"));
    EXPECT_EQ(settings().DataFileKind, 2);
    EXPECT_EQ(caption(), "TarnSect 2002 - " + doc);
    EXPECT_EQ(settings().LastFolder, data_);  // the document's folder: File > Open starts there
    EXPECT_EQ(docstate().DataFileTitle, "site");
    EXPECT_FALSE(logged("about"));
    // First run: the marker is written and the welcome window shown.
    EXPECT_TRUE(logged("welcome"));
    EXPECT_EQ(readFileBytes(config_ + "first.txt").substr(0, 3), "yes");
    EXPECT_TRUE(ui->dialogTitles.empty());
    EXPECT_TRUE(w.startupDone());
}

TEST_F(AppTest, StartupWithoutArgumentsAndNoStartupFileShowsOnlyTheAboutBox)
{
    app::DrawArea& w = window();
    w.startupStep();
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_TRUE(ui->dialogTitles.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"about", "welcome"}));
    EXPECT_EQ(caption(), "TarnBore 2002");

    // It runs once; a second start does not welcome again.
    log.clear();
    w.startupStep();
    EXPECT_TRUE(log.empty());
    window().startupStep();
    EXPECT_EQ(log, (std::vector<std::string>{"about"}));
}

TEST_F(AppTest, StartupOpensTheStartupFileOfTheStoredKind)
{
    // Settings whose kind is outside 1..5 are taken as a boring log.
    std::vector<std::string> lines(20, "");
    lines[0] = data_;
    lines[16] = "9";
    std::string cfg;
    for (const std::string& l : lines)
        cfg += l + "\r\n";
    writeFileBytes(program_ + "DEVICE.CFG", cfg);
    const std::string bor = file("_bor1.bor");
    app::DrawArea& w = window();
    EXPECT_EQ(settings().DataFileKind, 1);
    w.startupStep();
    EXPECT_TRUE(logged("read 1 " + bor));
    EXPECT_EQ(docstate().CurrentPage, 1);
    EXPECT_EQ(caption(), "TarnBore 2002 - " + bor);
}

// A save of the settings and one of a log that a killed program left part way (it was
// ended while a message about the failed save was up) leave nothing after the next
// start: the settings folder, the last-used folder and the start-up document's are
// cleared of such temporaries; a file of the same look in another folder stays.
TEST_F(AppTest, TheNextStartRemovesTheTemporariesAKilledProgramLeft)
{
    const std::string project = data_ + "project/";
    std::filesystem::create_directories(project);
    writeFileBytes(config_ + "DEVICE.CFG", joinFileLines({data_, "0,0", "Arial"}));
    const std::string document = project + "BH104.bor";
    writeFileBytes(document, "v2002 TarnBore\r\n");
    auto leftover = [](const std::string& path) {
        writeFileBytes(path, "half a file");
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
        return path;
    };
    const std::vector<std::string> gone = {leftover(config_ + "DEVICE.CFG.corvalis-0badf00d.tmp"),
                                           leftover(data_ + "_bor1.bor.corvalis-1234abcd.tmp"),
                                           leftover(project + "BH104.bor.corvalis-00c0ffee.tmp")};
    const std::string elsewhere = leftover(dir_.path().toStdString() + "/BH105.bor.corvalis-0badf00d.tmp");
    app::DrawArea& w = window(document);
    w.startupStep();
    EXPECT_TRUE(logged("read 1 " + document));
    for (const std::string& g : gone)
        EXPECT_FALSE(std::filesystem::exists(g)) << g;
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
}

TEST_F(AppTest, StartupStepDoesNotReenterFromItsOwnModalWindows)
{
    app::DrawArea& w = window();
    int entered = 0;
    w.showAbout = [&] {
        ++entered;
        w.startupStep();  // a timer tick while the About box is open
    };
    w.startupStep();
    EXPECT_EQ(entered, 1);
}

// Shutdown: every path of the two questions.
struct QuitCase {
    const char* name;
    int fileChanged;
    int drawingChanged;
    std::vector<Answer> answers;
    bool hasPath;
    bool writeOk;
    bool drawingSaves;
    bool ends;
    int fileChangedAfter;
    int drawingChangedAfter;
    size_t questions;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitTest : public AppTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, AsksAndEndsOnlyWhenNothingIsLost)
{
    const QuitCase& c = GetParam();
    app::DrawArea& w = window();
    docstate().FileChanged = c.fileChanged;
    docstate().DrawingChanged = c.drawingChanged;
    if (c.hasPath)
        docstate().DataFilePath = file("log.bor");
    writeOk = c.writeOk;
    w.saveDrawingCommand = [&] { return c.drawingSaves; };
    for (Answer a : c.answers)
        ui->answers.push_back(a);
    std::filesystem::remove(config_ + "DEVICE.CFG");

    EXPECT_EQ(w.shutdown(), c.ends);
    EXPECT_EQ(ui->messages.size(), c.questions);
    EXPECT_EQ(docstate().FileChanged, c.fileChangedAfter);
    EXPECT_EQ(docstate().DrawingChanged, c.drawingChangedAfter);
    // The settings are written only when the program ends.
    EXPECT_EQ(std::filesystem::exists(config_ + "DEVICE.CFG"), c.ends);
}

const std::string DataQ = "Would you like to save the current DATA FILE before quitting?";

INSTANTIATE_TEST_SUITE_P(
    Shutdown, QuitTest,
    ::testing::Values(
        QuitCase{"NothingChanged", 0, 0, {}, true, true, false, true, 0, 0, 0},
        QuitCase{"DataYesSaved", 1, 0, {Answer::Yes}, true, true, false, true, 0, 0, 1},
        QuitCase{"DataYesWriterFails", 1, 0, {Answer::Yes}, true, false, false, false, 1, 0, 1},
        QuitCase{"DataYesSaveAsCancelled", 1, 0, {Answer::Yes}, false, true, false, false, 1, 0, 1},
        QuitCase{"DataNo", 1, 0, {Answer::No}, true, true, false, true, 0, 0, 1},
        QuitCase{"DataCancel", 1, 0, {Answer::Cancel}, true, true, false, false, 1, 0, 1},
        QuitCase{"DrawingCancel", 0, 1, {Answer::Cancel}, true, true, false, false, 0, 1, 1},
        QuitCase{"DrawingYesNotSaved", 0, 1, {Answer::Yes}, true, true, false, false, 0, 1, 1},
        QuitCase{"DrawingYesSaved", 0, 1, {Answer::Yes}, true, true, true, true, 0, 0, 1},
        QuitCase{"BothNoThenCancel", 1, 1, {Answer::No, Answer::Cancel}, true, true, false, false, 1, 1, 2},
        QuitCase{"BothNo", 1, 1, {Answer::No, Answer::No}, true, true, false, true, 0, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, ExitAndTheCloseBoxGoThroughTheShutdown)
{
    app::DrawArea& w = window();
    w.show();
    docstate().DrawingChanged = 1;
    ui->answers = {Answer::Cancel};
    w.runItem(QStringLiteral("mnuExit"));
    EXPECT_TRUE(w.isVisible());
    ui->answers = {Answer::No};
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ui->messages.size(), 2u);
}

TEST_F(AppTest, ShutdownQuestionTexts)
{
    app::DrawArea& w = window();
    docstate().FileChanged = 1;
    docstate().DrawingChanged = 1;
    ui->answers = {Answer::No, Answer::Cancel};
    EXPECT_FALSE(w.shutdown());
    ASSERT_EQ(ui->messages.size(), 2u);
    EXPECT_EQ(ui->messages[0], DataQ);
    EXPECT_EQ(ui->messages[1], "Would you like to save the current DRAWING before quitting?");
    // Asked again on the next attempt: nothing was cleared.
    ui->answers = {Answer::Cancel};
    EXPECT_FALSE(w.shutdown());
    EXPECT_EQ(ui->messages.back(), DataQ);
}

} // namespace
} // namespace corvalis::test
