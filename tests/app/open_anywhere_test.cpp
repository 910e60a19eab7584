// Documents open from wherever they lie. A cross section, fence or soil table copied
// with its borings into a folder of its own draws the same from the command line as
// from File > Open, whatever the last-used folder; the command line makes the
// document's folder the last-used one; the second start falls back to the sample when
// the remembered start-up document is gone; a file that cannot be read as a document
// is refused, naming the file and why, before the open document is touched; a save
// that fails says which file and why.
#include "tests/app/AppFixture.h"

#include "platform/canvas/Dump.h"
#include "platform/canvas/ImageExport.h"
#include "platform/ui/qt/QtUi.h"
#include "sections/SectionState.h"
#include "tests/support/WriteLimit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

std::string resource(const std::string& name)
{
    return readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/resources/files/" + name);
}

class OpenAnywhereTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDocumentKinds();  // the real readers, writers and drivers
        // The last-used folder holds none of the site's files.
        elsewhere_ = data_ + "elsewhere/";
        fs::create_directories(elsewhere_);
        std::vector<std::string> cfg(20);
        cfg[0] = elsewhere_;
        writeFileBytes(config_ + "DEVICE.CFG", joinFileLines(cfg));
    }

    // The shipped cross section, fence and soil table with their borings, in a folder of their own.
    std::string site()
    {
        const std::string folder = data_ + "site/";
        for (const char* name : {"_cross1.cro", "_fence1.fen", "_soil1.soi", "_crossb1.bor", "_crossb2.bor",
                                 "_crossb3.bor", "_crossb4.bor"})
            writeFileBytes(folder + name, resource(name));
        return folder;
    }

    // The page as a picture a person can look at.
    static void savePicture(const std::string& name)
    {
        canvas::renderImage(mainCanvas(), 1100, 850).save(QString::fromStdString(testOutputFolder() + "/" + name));
    }

    std::string elsewhere_;
};

TEST_F(OpenAnywhereTest, SiteDocumentsDrawTheSameFromTheCommandLineAsFromFileOpen)
{
    const std::string folder = site();
    struct Case {
        const char* name;
        std::vector<std::string> borings;  // names drawn on the page
    };
    const Case cases[] = {{"_cross1.cro", {"B-1", "B-2", "B-3", "B-4"}},
                          {"_fence1.fen", {"B-1", "B-2", "B-3"}},
                          {"_soil1.soi", {"B-1"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string doc = folder + c.name;
        ui->messages.clear();
        resetAppState();
        app::DrawArea& w = window(doc);
        ASSERT_EQ(settings().LastFolder, elsewhere_);
        w.startupStep();
        EXPECT_EQ(ui->messages, std::vector<std::string>{});
        EXPECT_EQ(docstate().DataFilePath, doc);
        EXPECT_EQ(settings().LastFolder, folder);
        const std::string fromCommandLine = canvas::dumpObjects(mainCanvas());
        for (const std::string& name : c.borings)
            EXPECT_NE(fromCommandLine.find("\"" + name), std::string::npos) << name;
        savePicture(std::string("open_anywhere_command_line") + c.name + ".png");

        // Through File > Open in a program started without a document, the last-used
        // folder elsewhere.
        resetAppState();
        app::DrawArea& started = window();
        started.startupStep();
        ASSERT_EQ(settings().LastFolder, elsewhere_);
        ASSERT_EQ(mainCanvas().count(), 0);
        ui->openAnswers.push_back({doc});
        started.mnuOpenFile_Click();
        EXPECT_EQ(ui->messages, std::vector<std::string>{});
        EXPECT_EQ(canvas::dumpObjects(mainCanvas()), fromCommandLine);
        savePicture(std::string("open_anywhere_file_open") + c.name + ".png");

        // Drawn again after a file was chosen in another folder since (the last-used
        // folder moved): its borings are still found beside it.
        const app::DocumentKind* kind = app::kindForPath(doc);
        kind->draw();
        const std::string again = canvas::dumpObjects(mainCanvas());
        settings().LastFolder = elsewhere_;
        kind->draw();
        EXPECT_EQ(canvas::dumpObjects(mainCanvas()), again);
        EXPECT_EQ(ui->messages, std::vector<std::string>{});
    }
}

TEST_F(OpenAnywhereTest, ASectionFindsItsGisTableBesideIt)
{
    const std::string folder = site();
    // The section names a GIS table, which lies beside it.
    std::vector<std::string> lines = readFileLines(folder + "_cross1.cro");
    const auto title = std::find(lines.begin(), lines.end(), "Cross Section A-A'");
    ASSERT_NE(title, lines.end());
    *(title + 15 + 2) = "site.gis";  // after the 15 titles, option 3
    writeFileBytes(folder + "_cross1.cro", joinFileLines(lines));
    writeFileBytes(folder + "site.gis", readFileBytes(std::string(CORVALIS_SOURCE_DIR) + "/tests/fuzz/seeds/gis/two.gis"));

    window(folder + "_cross1.cro").startupStep();
    // Read from beside the section: it names two of the four borings.
    EXPECT_EQ(ui->messages, std::vector<std::string>{"No row of the GIS file names these borings; they are drawn "
                                                     "without GIS fills: _crossb3.bor, _crossb4.bor"});
    EXPECT_EQ(sectionstate().SectionGISPath, folder + "site.gis");
    EXPECT_EQ(sectionstate().SectionUseGIS, 1);
}

TEST_F(OpenAnywhereTest, TheSecondStartFallsBackToTheSampleWhenTheRememberedDocumentIsGone)
{
    fs::remove(config_ + "DEVICE.CFG");
    writeFileBytes(program_ + "_bor1.bor", resource("_bor1.bor"));
    // First run: the sample of the program folder; the user saves it into a folder of theirs.
    app::DrawArea& first = window();
    first.startupStep();
    ASSERT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
    const std::string home = data_ + "home/";
    fs::create_directories(home);
    ui->saveAnswers.push_back(home + "site.bor");
    ASSERT_TRUE(first.mnuSaveAsFile_Click());
    ASSERT_TRUE(first.shutdown());
    EXPECT_EQ(readFileLines(config_ + "DEVICE.CFG").at(0), home);

    // Second start: no _bor1.bor in that folder, so the sample again, not a blank page.
    ui->messages.clear();
    window().startupStep();
    EXPECT_EQ(settings().LastFolder, home);
    EXPECT_EQ(docstate().DataFilePath, program_ + "_bor1.bor");
    EXPECT_GT(mainCanvas().count(), 10);
    EXPECT_EQ(ui->messages, std::vector<std::string>{});
}

// The first `lines` lines of a file (CR LF ended), with line `changed` (from 1) replaced.
std::string cut(const std::string& bytes, size_t lines, size_t changed = 0, const std::string& text = {})
{
    std::vector<std::string> all;
    for (size_t pos = 0; pos < bytes.size() && all.size() < lines;) {
        const size_t end = bytes.find("\r\n", pos);
        all.push_back(bytes.substr(pos, end - pos));
        pos = end == std::string::npos ? bytes.size() : end + 2;
    }
    if (changed >= 1 && changed <= all.size())
        all[changed - 1] = text;
    return joinFileLines(all);
}

// The number (from 1) of the first line of a file that begins with `start`; 0 for none.
size_t lineNumberOf(const std::string& bytes, const std::string& start)
{
    size_t number = 0;
    for (size_t pos = 0; pos < bytes.size(); ++number) {
        const size_t end = bytes.find("\r\n", pos);
        if (bytes.compare(pos, start.size(), start) == 0)
            return number + 1;
        pos = end == std::string::npos ? bytes.size() : end + 2;
    }
    return 0;
}

// A file that cannot be read whole as a document, refused at its first line or part way
// through: the message names the file and why, and a document open before stays as it
// was, unsaved edits and all.
TEST_F(OpenAnywhereTest, AFileThatCannotBeReadIsRefusedWithTheFileAndWhy)
{
    const std::string f = data_ + "bad/";
    fs::create_directories(f);
    fs::create_directory(f + "folder.fen");
    ASSERT_EQ(::mkfifo((f + "pipe.cro").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", f + "zero.bor");
    const std::string sample = resource("_bor1.bor");
    // The sample count of the log: the line after its page layout.
    const size_t samples = lineNumberOf(sample, "P,8.5,11,") + 1;
    ASSERT_GT(samples, 1u);
    struct Case {
        std::string name;
        std::string bytes;     // "" with `make` false: made above, or missing
        bool make;
        std::string message;   // % stands for the path
    };
    const std::vector<Case> cases{
        // The user's file, not a fault of the program: plain words, no line to contact anyone.
        {"missing.bor", "", false, "The boring file could not be opened.\n%: no such file."},
        {"folder.fen", "", false, "The fence diagram file could not be opened.\n%: it is a folder."},
        {"pipe.cro", "", false, "The cross section file could not be opened.\n%: not a regular file."},
        {"zero.bor", "", false, "The boring file could not be opened.\n%: not a regular file."},
        {"empty.soi", "", true, "This soil table file has an invalid format.\n%: empty file."},
        {"empty.int", "", true, "Invalid Intro Page File:\n%: empty file."},
        {"notes.soi", "Call the driller on Monday.\r\nBring the field logs.\r\n", true,
         "This soil table file has an invalid format.\n%: not a soil table file."},
        {"section.soi", resource("_cross1.cro"), true,
         "This soil table file has an invalid format.\n%: it is a cross section, not a soil table file."},
        {"fence.soi", resource("_fence1.fen"), true,
         "This soil table file has an invalid format.\n%: it is a fence diagram, not a soil table file."},
        {"boring.soi", sample, true,
         "This soil table file has an invalid format.\n%: it is a boring, not a soil table file."},
        {"intro.soi", resource("_intro1.int"), true,
         "This soil table file has an invalid format.\n%: it is an introduction page, not a soil table file."},
        {"section.bor", resource("_cross1.cro"), true,
         "This boring file has an invalid format.\n%: it is a cross section, not a boring file."},
        {"picture.bor", pictureBytes(), true, "This boring file has an invalid format.\n%: not a boring file."},
        {"notes.int", "Site visit notes\r\n", true, "Invalid Intro Page File:\n%: not an introduction page file."},
        // A blank first line begins the 5.0 layout, so it is read first; lines that
        // are no borings are refused, not announced as a 5.0 file.
        {"blank.cro", "\r\nCall the driller on Monday.\r\n", true,
         "This cross section file has an invalid format.\n%: not a cross section file."},
        // Part way through: a count no table holds, files cut short, a line no value
        // is as long as.
        {"count.bor", cut(sample, 10000, samples, "99999"), true,
         "The boring file could not be read whole.\n%: line " + std::to_string(samples) + " holds a number too large for it."},
        {"cut.bor", cut(sample, 300), true, "The boring file could not be read whole.\n%: the file ends too early, after line 300."},
        {"cut.cro", cut(resource("_cross1.cro"), 40), true,
         "The cross section file could not be read whole.\n%: the file ends too early, after line 40."},
        {"cut.fen", cut(resource("_fence1.fen"), 30), true,
         "The fence diagram file could not be read whole.\n%: the file ends too early, after line 30."},
        {"cut.int", cut(resource("_intro1.int"), 12), true,
         "The introduction page file could not be read whole.\n%: the file ends too early, after line 12."},
        {"byte.soi", "x", true, "The soil table file could not be read whole.\n%: the file ends too early, after line 1."},
        {"long.bor", cut(sample, 10000, 2, std::string(2 << 20, 'B')), true,
         std::string("The boring file could not be read whole.\n%: ")
             + "line 2 is longer than 1 MB, more than any line of such a file holds; the file was not read past it."},
    };
    const std::string shown = data_ + "shown.bor";
    writeFileBytes(shown, sample);
    const std::string question = "Would you like to save the current FILE before opening another?";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = f + c.name;
        if (c.make)
            writeFileBytes(path, c.bytes);
        std::string expected = c.message;
        expected.replace(expected.find('%'), 1, path);

        // From the command line, in a program just started.
        ui->messages.clear();
        resetAppState();
        window(path).startupStep();
        EXPECT_EQ(ui->messages, std::vector<std::string>{expected});
        EXPECT_EQ(docstate().DataFilePath, "");
        EXPECT_EQ(mainCanvas().count(), 0);

        // Through File > Open, with a document open and edited (not saved: the
        // question is answered No) that must stay as it was.
        ui->openAnswers.push_back({shown});
        window_->mnuOpenFile_Click();
        bor().BoringName = "B-1 edited";
        docstate().FileChanged = 1;
        const std::string before = canvas::dumpObjects(mainCanvas());
        const auto boring = std::make_unique<BoringTables>(bor());
        const auto sections = std::make_unique<SectionDocuments>(sectiondocs());
        const int kind = settings().DataFileKind;
        ui->messages.clear();
        ui->answers.push_back(ui::Answer::No);
        ui->openAnswers.push_back({path});
        window_->mnuOpenFile_Click();
        EXPECT_EQ(ui->messages, (std::vector<std::string>{question, expected}));
        EXPECT_EQ(docstate().DataFilePath, shown);
        EXPECT_EQ(docstate().DataFileTitle, "shown");
        EXPECT_EQ(caption(), "TarnBore 2002 - " + shown);
        EXPECT_EQ(canvas::dumpObjects(mainCanvas()), before);
        EXPECT_TRUE(bor() == *boring);
        EXPECT_TRUE(sectiondocs() == *sections);
        EXPECT_EQ(settings().DataFileKind, kind);
        EXPECT_EQ(docstate().FileChanged, 1);
        EXPECT_EQ(docstate().DrawingChanged, 0);
    }
}

TEST_F(OpenAnywhereTest, AFailedSaveSaysWhichFileAndWhyAndKeepsTheFile)
{
    const std::string folder = site();
    struct Case {
        std::string doc;
        bool readOnly;        // else the disk takes no more than a few bytes
        std::string message;  // after the path
    };
    const Case cases[] = {
        {folder + "_cross1.cro", true, "The file was not saved.\n%: the file is read-only."},
        {folder + "_crossb1.bor", false, "The file was not saved.\n%: the file is too large."},
        {folder + "_soil1.soi", false, "The file was not saved.\n%: the file is too large."},
    };
    app::DrawArea& w = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        ui->openAnswers.push_back({c.doc});
        w.mnuOpenFile_Click();
        // The file on disk differs from what Save writes, so the save has bytes to write
        // (a save of the very bytes the file holds only touches it).
        std::ofstream(c.doc, std::ios::app) << "\n";
        const std::string old = readFileBytes(c.doc);
        ui->messages.clear();
        docstate().FileChanged = 1;
        bool saved = true;
        if (c.readOnly) {
            fs::permissions(c.doc, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            saved = w.mnuSaveFile_Click();
        } else {
            WriteLimit limit(64);
            saved = w.mnuSaveFile_Click();
        }
        std::string expected = c.message;
        expected.replace(expected.find('%'), 1, c.doc);
        EXPECT_FALSE(saved);
        EXPECT_EQ(ui->messages, std::vector<std::string>{expected});
        EXPECT_EQ(readFileBytes(c.doc), old);
        EXPECT_EQ(docstate().FileChanged, 1);
    }
}

// Answers the real windows as a user would: pastes the path into the file dialog and
// clicks Open or Save; reads each message box and closes it with Enter.
class DialogUser : public QObject {
public:
    explicit DialogUser(QString path) : path_(std::move(path))
    {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start();
    }
    QStringList messages;
    QString folderShown;

private:
    void step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* accept = nullptr;
            if (buttons)
                accept = buttons->button(QDialogButtonBox::Open) ? buttons->button(QDialogButtonBox::Open)
                                                                 : buttons->button(QDialogButtonBox::Save);
            if (dialog == answered_)
                return;
            if (!edit || !accept) {
                answered_ = dialog;
                dialog->reject();
                return;
            }
            // Typed, then accepted a tick later if the name is still there: a dialog
            // that has just read its folder selects the name it proposed over it.
            // Typing into the focused name box drops that selection; where the focus
            // has not arrived yet, the selection is dropped as typing would.
            if (edit->text() != path_ || dialog != typedIn_) {
                typedIn_ = dialog;
                edit->setFocus();
                edit->setText(path_);
                return;
            }
            for (auto* view : dialog->findChildren<QAbstractItemView*>())
                if (view->selectionModel())
                    view->selectionModel()->clearSelection();
            answered_ = dialog;
            folderShown = dialog->directory().absolutePath();
            accept->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    }
    QString path_;
    QPointer<QFileDialog> typedIn_;
    QPointer<QFileDialog> answered_;
    QTimer timer_;
};

TEST_F(OpenAnywhereTest, TheRealOpenDialogStartsInTheCommandLineDocumentsFolder)
{
    const std::string folder = site();
    const std::string empty = folder + "empty.soi";
    writeFileBytes(empty, "");
    ui::QtUi qt;
    ui::setUi(&qt);
    app::DrawArea& w = window(folder + "_fence1.fen");
    {
        DialogUser user{QString()};
        w.startupStep();
        EXPECT_EQ(user.messages, QStringList{});
    }
    EXPECT_EQ(settings().LastFolder, folder);
    const std::string fence = canvas::dumpObjects(mainCanvas());

    // An empty file chosen in the dialog: refused with its reason, the fence still shown.
    DialogUser user(QString::fromStdString(empty));
    w.runItem(QStringLiteral("mnuOpenFile"));
    EXPECT_EQ(user.folderShown.toStdString() + "/", folder);
    EXPECT_EQ(user.messages, QStringList{QString::fromStdString("This soil table file has an invalid format.\n" + empty
                                                                + ": empty file.")});
    EXPECT_EQ(docstate().DataFilePath, folder + "_fence1.fen");
    EXPECT_EQ(canvas::dumpObjects(mainCanvas()), fence);
    ui::setUi(&*ui);
}

// The real dialogs with names of any letters: a Polish name typed into the open dialog,
// a new name typed into the save dialog, which starts in the document's folder; each
// opens or is written under its very bytes.
TEST_F(OpenAnywhereTest, TheRealDialogsOpenAndSaveNamesOfAnyLetters)
{
    const std::string folder = data_ + "\xC5\x81\xC3\xB3" "d\xC5\xBA site/";
    const std::string polish = folder + "\xC5\x81\xC3\xB3" "d\xC5\xBA.bor";
    writeFileBytes(polish, resource("_bor1.bor"));
    ui::QtUi qt;
    ui::setUi(&qt);
    app::DrawArea& w = window();
    w.startupStep();
    {
        DialogUser user(QString::fromStdString(polish));
        w.runItem(QStringLiteral("mnuOpenFile"));
        EXPECT_EQ(user.messages, QStringList{});
    }
    EXPECT_EQ(docstate().DataFilePath, polish);
    EXPECT_EQ(settings().LastFolder, folder);
    EXPECT_EQ(w.windowTitle().toStdString(), "TarnBore 2002 - " + polish);
    {
        DialogUser user(QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA kopia"));
        w.runItem(QStringLiteral("mnuSaveAsFile"));
        EXPECT_EQ(user.messages.join(u'|').toStdString(), "");
        EXPECT_EQ(user.folderShown.toStdString() + "/", folder);
    }
    const std::string copy = folder + "\xC5\x81\xC3\xB3" "d\xC5\xBA kopia.bor";
    EXPECT_EQ(docstate().DataFilePath, copy);
    EXPECT_EQ(readFileBytes(copy), readFileBytes(polish));
    ui::setUi(&*ui);
}

// The plot state carries over from one drawing to the next: every kind of document
// draws the same as the first drawing of the session and after any other kind.
TEST_F(OpenAnywhereTest, ADocumentDrawsTheSameWhateverWasDrawnBefore)
{
    const std::string folder = site();
    writeFileBytes(folder + "_bor1.bor", resource("_bor1.bor"));
    writeFileBytes(folder + "_intro1.int", resource("_intro1.int"));
    const std::vector<std::string> names = {"_bor1.bor", "_cross1.cro", "_fence1.fen", "_soil1.soi", "_intro1.int"};
    const auto drawn = [&](const std::vector<std::string>& opened) {
        resetAppState();
        app::DrawArea& w = window();
        w.startupStep();
        for (const std::string& name : opened) {
            ui->openAnswers.push_back({folder + name});
            w.mnuOpenFile_Click();
        }
        EXPECT_EQ(ui->messages, std::vector<std::string>{});
        return canvas::dumpObjects(mainCanvas());
    };
    for (const std::string& name : names) {
        const std::string first = drawn({name});
        for (const std::string& before : names)
            if (before != name)
                EXPECT_EQ(drawn({before, name}), first) << name << " drawn after " << before;
    }
}

} // namespace
} // namespace corvalis::test
