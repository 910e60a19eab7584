// End to end: the real window over the real readers, writers, drivers and dialogs,
// driven as a person would (menus, clicks on the drawing, dialogs closed by hand).
#include "tests/app/AppFixture.h"

#include "boringlog/LogPageState.h"
#include "canvasedit/CanvasEvents.h"
#include "platform/memo/Memo.h"
#include "platform/canvas/Drawing.h"
#include "platform/canvas/view/CanvasView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace corvalis::test {
namespace {

// Rejects every modal dialog (and closes every new top-level window) that opens
// while it lives, recording the class name and title of each; `edit` may first act
// on a dialog (then it accepts it instead).
class DialogCloser {
public:
    std::vector<std::string> seen;   // "ClassName|Title"
    std::function<bool(QWidget*)> edit;   // true: accept the dialog

    DialogCloser()
    {
        // The constructor records every window already visible, so tick never closes the main
        // window or anything opened before this closer existed. The timer fires only while an
        // event loop runs, which includes the modal loop of a dialog that a command opens
        // synchronously; that is how the closer reaches dialogs opened inside runItem or
        // requestPoll.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before_.insert(w);
        timer_.setInterval(20);
        // The lambda captures this, and the timer is a member, so the connection ends when the
        // closer is destroyed; the closer must outlive any command it is meant to watch.
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }

    // Closes windows shown without a modal loop (after the command returned).
    void sweep()
    {
        // Pending events are handled first, so a window that a command shows after returning is
        // visible before the sweep looks at the top-level list.
        QCoreApplication::processEvents();
        tick();
    }

private:
    void tick()
    {
        // At most one modal widget is handled per tick, and the sweep of other top-level windows
        // runs only when no modal widget is active.
        if (QWidget* m = QApplication::activeModalWidget()) {
            // Seeing the same modal widget on a second tick means the accept, reject or close of
            // the first tick did not dismiss it. The fallbacks are tried in order: an mnuExit
            // action, then a visible enabled Exit, Cancel or Close button, then close().
            if (m == last_) {
                // Still open (a window that Escape does not close): its Exit or
                // Cancel button.
                if (QAction* exit = m->findChild<QAction*>(QStringLiteral("mnuExit"))) {
                    exit->trigger();
                    return;
                }
                for (QAbstractButton* b : m->findChildren<QAbstractButton*>()) {
                    // Mnemonic markers are stripped, so a button labelled "&Cancel" matches
                    // "Cancel".
                    const QString t = b->text().remove(QLatin1Char('&'));
                    if (b->isVisible() && b->isEnabled() &&
                        (t == QStringLiteral("Exit") || t == QStringLiteral("Cancel") || t == QStringLiteral("Close"))) {
                        b->click();
                        return;
                    }
                }
                m->close();
                return;
            }
            // last_ is a QPointer, so it becomes null once the dialog is deleted. A later dialog
            // created at the same address is then seen as new rather than as one still open.
            last_ = m;
            record(m);
            auto* dialog = qobject_cast<QDialog*>(m);
            // edit runs before the dialog is dismissed, so it can fill fields that accept() then
            // applies. Without edit, or when edit returns false, a QDialog is rejected. A modal
            // widget that is not a QDialog is closed whatever edit returns.
            const bool accept = edit && edit(m);
            if (dialog)
                accept ? dialog->accept() : dialog->reject();
            else
                m->close();
            return;
        }
        // Stray top-level windows are closed too, except invisible ones, those seen at
        // construction, the DrawArea, and QMenu popups, which Qt treats as top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || before_.contains(w) || w->objectName() == QStringLiteral("DrawArea"))
                continue;
            if (w->inherits("QMenu"))
                continue;
            record(w);
            w->close();
        }
    }
    void record(QWidget* w)
    {
        // The tests split this entry at its last '|' to get the title, so a class name or title
        // containing '|' would shift that split.
        seen.push_back(std::string(w->metaObject()->className()) + "|" + w->windowTitle().toStdString());
    }

    QTimer timer_;
    QSet<QWidget*> before_;
    QPointer<QWidget> last_;
};

class EndToEndTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The document kinds are reset so these tests go through the real readers, writers and
        // drivers rather than any left over from another fixture.
        app::resetDocumentKinds();   // the real readers, writers and drivers
        // The shipped samples beside the program.
        for (const char* name : {"_bor1.bor", "_cross1.cro", "_crossb1.bor", "_crossb2.bor", "_crossb3.bor",
                                 "_crossb4.bor", "_fence1.fen", "_soil1.soi", "_intro1.int"}) {
            // A sample missing beside the program is skipped here without a failure; open() then
            // returns false for it, and each test decides whether that fails or skips.
            const std::filesystem::path from = std::filesystem::path(CORVALIS_PROGRAM_DIR) / name;
            if (std::filesystem::exists(from))
                std::filesystem::copy_file(from, program_ + name,
                                           std::filesystem::copy_options::overwrite_existing);
        }
    }

    app::DrawArea& shownWindow()
    {
        app::DrawArea& w = window();
        // The window is shown and events processed, so it is laid out before clicks are sent and
        // before drawing coordinates are mapped to pixels.
        w.show();
        QCoreApplication::processEvents();
        return w;
    }

    // Opens a document through Open File; false when the sample is not shipped.
    bool open(app::DrawArea& w, const std::string& name)
    {
        if (!std::filesystem::exists(program_ + name))
            return false;
        // Clicks may have marked the drawing changed: no save question in between.
        docstate().DrawingChanged = 0;
        // The queued answer is consumed by the Open File dialog that mnuOpenFile_Click asks for.
        ui->openAnswers.push_back({program_ + name});
        w.mnuOpenFile_Click();
        QCoreApplication::processEvents();
        return true;
    }

    // Only top-level canvas objects are searched, not their children. The pointers refer into the
    // canvas's own list, and callers use them before the canvas changes.
    static std::vector<const canvas::Object*> withGroup(const std::string& group)
    {
        std::vector<const canvas::Object*> found;
        for (const canvas::Object& o : mainCanvas().objects())
            if (o.attribute("groupname") == group)
                found.push_back(&o);
        return found;
    }

    // Clicks the first object of the group at a point where it is painted and not
    // covered by another object (a grid over its bounds, edges included): true when
    // one was clicked.
    static bool clickGroup(app::DrawArea& w, const std::string& group)
    {
        for (const canvas::Object* o : withGroup(group)) {
            const canvas::Rect r = o->bounds.normalized();
            // The grid is 9 by 9 points from edge to edge; for bounds 400 wide starting at x1 =
            // 100, x runs 100, 150, … 500. objectAt confirms that the topmost object at the point
            // is this one, so the click cannot land on a covering object.
            for (int i = 0; i <= 8; ++i) {
                for (int j = 0; j <= 8; ++j) {
                    const QPointF at(r.x1 + r.width() * j / 8.0, r.y1 + r.height() * i / 8.0);
                    if (objectAt(mainCanvas(), at.x(), at.y()) != o->id)
                        continue;
                    // The view is refreshed before toPixel, so the mapping matches what is painted
                    // now.
                    w.Canvo->refresh();
                    const QPoint pixel = w.Canvo->toPixel(at).toPoint();
                    QTest::mouseClick(w.Canvo->viewport(), Qt::LeftButton, Qt::NoModifier, pixel);
                    return true;
                }
            }
        }
        return false;
    }

    static bool drawnText(const std::string& needle)
    {
        // A std::function is used because the lambda calls itself to search nested children.
        const std::function<bool(const canvas::Object&)> has = [&](const canvas::Object& o) {
            if (o.text.find(needle) != std::string::npos)
                return true;
            for (const canvas::Object& c : o.children)
                if (has(c))
                    return true;
            return false;
        };
        for (const canvas::Object& o : mainCanvas().objects())
            if (has(o))
                return true;
        return false;
    }
};

// ----- 1. the shipped samples -----

TEST_F(EndToEndTest, EachSampleOpensDrawnWithItsMenus)
{
    struct Case {
        const char* file;
        int kind;
        const char* shown;    // a Data-Entry item of this kind
        const char* hidden;   // an item of another kind
    };
    const Case cases[] = {{"_bor1.bor", 1, "mnuLithDesc", "mnuCrossTitle"},
                          {"_cross1.cro", 2, "mnuCrossTitle", "mnuLithDesc"},
                          {"_fence1.fen", 3, "mnuFence", "mnuCrossTitle"},
                          {"_soil1.soi", 4, "mnuSoilInfo", "mnuFence"},
                          {"_intro1.int", 5, "mnuIntroPageInfo", "mnuSoilInfo"}};
    // One window serves every case; open() clears DrawingChanged, so switching samples asks no
    // save question.
    app::DrawArea& w = shownWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ui->messages.clear();
        if (!open(w, c.file)) {
            // ADD_FAILURE marks the test failed but continues with the other samples.
            ADD_FAILURE() << "sample not shipped in the program folder";
            continue;
        }
        EXPECT_EQ(docstate().DataFilePath, program_ + c.file);
        EXPECT_EQ(settings().DataFileKind, c.kind);
        EXPECT_GT(mainCanvas().count(), 10);
        // gtest streams the failure message only when the check fails, so front() is read only
        // when messages is not empty.
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
        EXPECT_TRUE(w.action(QString::fromLatin1(c.shown))->isVisible());
        EXPECT_FALSE(w.action(QString::fromLatin1(c.hidden))->isVisible());
    }
}

TEST_F(EndToEndTest, TheSampleBoringPagesForwardAndBack)
{
    app::DrawArea& w = shownWindow();
    ASSERT_TRUE(open(w, "_bor1.bor"));
    ASSERT_EQ(docstate().CurrentPage, 1);
    if (logpage().PageCount < 2) {
        // The sample fits one page: a longer log of the fixtures.
        const std::string doc = file("feet.bor", readFileBytes(std::string(CORVALIS_FIXTURES) + "/metric/feet.bor"));
        ui->openAnswers.push_back({doc});
        w.mnuOpenFile_Click();
        ASSERT_EQ(docstate().DataFilePath, doc);
    }
    if (logpage().PageCount < 2)
        GTEST_SKIP() << "no multi-page boring log to page through";
    // The first page's objects are copied so that its count can be compared after paging forward
    // and back.
    const std::vector<canvas::Object> first = mainCanvas().objects();
    w.nextpage();
    EXPECT_EQ(docstate().CurrentPage, 2);
    EXPECT_GT(mainCanvas().count(), 10);
    w.previouspage();
    EXPECT_EQ(docstate().CurrentPage, 1);
    EXPECT_EQ(mainCanvas().count(), static_cast<int>(first.size()));
    // Past the last page: a message, the page stays.
    docstate().CurrentPage = logpage().PageCount;
    w.buildLogPage();
    w.nextpage();
    EXPECT_EQ(docstate().CurrentPage, logpage().PageCount);
    EXPECT_FALSE(ui->messages.empty());
}

// ----- 2. menu items whose command is not plugged in -----

// Runs every item whose command lives elsewhere over the sample boring and lists
// those that show nothing and change nothing. Not a failure: a list for wiring.
TEST_F(EndToEndTest, ListsMenuItemsWithoutACommand)
{
    const char* const items[] = {
        "mnuLayout", "mnuGenLabels", "mnuLogoSetup", "mnuClientInfo", "mnuBorInfo", "mnuGenNotes", "mnuGIS",
        "mnuCustHeaderDataDesign", "mnuCustHeaderLayout", "mnuCustHeaderDataEntry", "mnuColumnSetup",
        "mnuColumnLegend", "mnuScale", "mnuSampPar", "mnuGenPar", "mnuLithDesc", "mnuWellDiagram",
        "mnuWellConInfo", "mnuFormations", "mnuCuttings", "mnuRemarks", "mnuGrainSize", "mnuCrossBorInfo",
        "mnuCrossTitle", "mnuFence", "mnuCrossFenceLegend", "mnuSoilInfo", "mnuIntroPageInfo", "mnuDefineColors",
        "mnuGraphicsSystem", "mnuImportDBData", "mnuExportDBData", "mnuChooseFill", "mnuChooseColor", "mnuPrint",
        "mnuPrintSetupAlt", "mnuBatchPrint", "mnuNewDrawing", "mnuOpen", "mnuSaveAs", "mnuSaveDXFspecial",
        "mnuAddNodes", "mnuSelect"};
    app::DrawArea& w = shownWindow();
    ASSERT_TRUE(open(w, "_bor1.bor"));
    std::vector<std::string> silent;
    for (const char* item : items) {
        // Every recorded UI channel is summed before and after the item. An item counts as acting
        // when any count, the window title, a dialog or a toolbar toggle changes.
        const size_t shown = ui->messages.size() + ui->prompts.size() + ui->dialogTitles.size() +
                             ui->fileRequests.size() + ui->programsRun.size() + ui->progress.size();
        const QString title = w.windowTitle();
        // The states of buttons 1 and 3 are kept because some commands only toggle a tool and show
        // nothing.
        const bool checked1 = w.toolbarButton(1)->isChecked(), checked3 = w.toolbarButton(3)->isChecked();
        // A fresh closer is made for each item, so windows left by earlier items count as already
        // open and are not recorded against this one.
        DialogCloser closer;
        w.runItem(QString::fromLatin1(item));
        closer.sweep();
        std::printf("[e2e] %s -> %s\n", item, closer.seen.empty() ? "-" : closer.seen.front().c_str());
        const size_t after = ui->messages.size() + ui->prompts.size() + ui->dialogTitles.size() +
                             ui->fileRequests.size() + ui->programsRun.size() + ui->progress.size();
        const bool acted = !closer.seen.empty() || after != shown || w.windowTitle() != title ||
                           w.toolbarButton(1)->isChecked() != checked1 ||
                           w.toolbarButton(3)->isChecked() != checked3;
        if (!acted)
            silent.push_back(item);
        // The tool is reset so a tool toggled by one item does not change what the next item does.
        w.toolReset();
    }
    std::string list;
    for (const std::string& s : silent)
        list += " " + s;
    std::printf("[e2e] menu items that did nothing:%s\n", list.empty() ? " (none)" : list.c_str());
    // RecordProperty adds the list to gtest's report output, as well as printing it.
    RecordProperty("silentItems", list);
}

// ----- 3. clicks on drawn blocks -----

TEST_F(EndToEndTest, AClickOnADrawnBlockOpensItsDialog)
{
    struct Case {
        const char* sample;
        const char* group;
        const char* title;   // of the dialog expected
    };
    const Case cases[] = {
        {"_bor1.bor", "genlabel", "General Labels"},
        {"_bor1.bor", "borlabel", "Boring Information"},
        {"_bor1.bor", "logo", "Logo/Map Set-Up"},
        {"_bor1.bor", "client", "Client Information"},
        {"_bor1.bor", "gennotes", "General Notes"},
        {"_bor1.bor", "scale", "Scale Information"},
        {"_bor1.bor", "columns", "Column Setup"},
        {"_bor1.bor", "samppar", "Soil Sample Parameters"},
        {"_bor1.bor", "genpar", "General Parameters"},
        {"_bor1.bor", "cuttings", "Sieve Analysis Cuttings"},
        {"_bor1.bor", "formation", "Formations"},
        {"_bor1.bor", "USCS-graphic", "Lithology & Descriptions"},
        {"_bor1.bor", "columnlegend", "Column Legend"},
        {"_bor1.bor", "welldiagram", "Well Diagram/Water Levels"},
        {"_bor1.bor", "remarks", "Remarks"},
        {"_bor1.bor", "wellcon", "Well Construction Information"},
        {"_bor1.bor", "grainsize", "Grain Size & Lithology"},
        {"_bor1.bor", "customheaderlines", "Custom Header - Design Layout"},
        {"_bor1.bor", "customheadertext", "Custom Header - Enter Data"},
        {"_bor1.bor", "graphicssystem", "Graphics/System Setup"},
        {"_intro1.int", "introinfo", "Introduction Page"},
    };
    app::DrawArea& w = shownWindow();
    std::string opened;
    std::vector<std::string> notDrawn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Cases sharing a sample are listed together, so each sample is opened once.
        if (opened != c.sample) {
            ASSERT_TRUE(open(w, c.sample));
            opened = c.sample;
        }
        // Numbered groups: the first drawn one.
        std::string group = c.group;
        // These groups are numbered: the first object whose group name starts with, for example,
        // "USCS-graphic1" supplies the real name. If no object matches, the name stays
        // "USCS-graphic1", and the block-adding path below supplies one.
        if (group == "USCS-graphic" || group == "customheadertext") {
            group += "1";
            for (const canvas::Object& o : mainCanvas().objects())
                if (o.attribute("groupname").rfind(group, 0) == 0) {
                    group = o.attribute("groupname");
                    break;
                }
        }
        // FormRequest is cleared so the next check proves that the click itself set a request.
        docstate().FormRequest = 0;
        if (withGroup(group).empty()) {
            // Not drawn by the samples: a block of that group on top of the page.
            notDrawn.push_back(group);
            canvas::Drawing& d = mainCanvas();
            // The union of all object bounds gives the page extent; a 400 by 400 rectangle is
            // added at its centre, and clickGroup still checks that it is uncovered before
            // clicking.
            canvas::Rect page = d.objects().front().bounds.normalized();
            for (const canvas::Object& o : d.objects())
                page = page.united(o.bounds.normalized());
            const int x = (page.x1 + page.x2) / 2, y = (page.y1 + page.y2) / 2;
            d.addObject(canvas::ObjectType::Rectangle, x - 200, y - 200, x + 200, y + 200);
            d.setAttribute("groupname", group);
        }
        ASSERT_TRUE(clickGroup(w, group)) << "no uncovered block of the group";
        EXPECT_GT(docstate().FormRequest, 0) << "the click left no request";
        DialogCloser closer;
        // The click only leaves a request; requestPoll acts on it and opens the dialog while the
        // closer is watching, after which FormRequest must be back at zero.
        w.requestPoll();
        closer.sweep();
        EXPECT_EQ(docstate().FormRequest, 0);
        std::string all;
        for (const std::string& s : closer.seen)
            all += s + "; ";
        std::printf("[e2e] click %s -> %s\n", group.c_str(), all.empty() ? "(nothing opened)" : all.c_str());
        ASSERT_FALSE(closer.seen.empty()) << "no dialog opened";
        const std::string& seen = closer.seen.front();
        // Only the title part of the first recorded window is compared, since the class name is
        // not part of the expectation.
        EXPECT_EQ(seen.substr(seen.rfind('|') + 1), c.title) << seen;
        // A closed dialog may redraw the page: the next click needs it shown.
        QCoreApplication::processEvents();
    }
    if (!notDrawn.empty()) {
        std::string list;
        for (const std::string& s : notDrawn)
            list += " " + s;
        std::printf("[e2e] groups not drawn in the samples (a block was added):%s\n", list.c_str());
    }
}

// ----- 4. one data edit round trip -----

TEST_F(EndToEndTest, ALithologyEditIsDrawnSavedAndReadBack)
{
    // A marker text that the sample does not contain, checked just below, so finding it later
    // proves the edit.
    const std::string text = "E2E grey silty clay marker";
    app::DrawArea& w = shownWindow();
    ASSERT_TRUE(open(w, "_bor1.bor"));
    ASSERT_FALSE(drawnText(text));

    DialogCloser closer;
    // The edit fills MemoDes only in a dialog that has it and accepts that dialog; any other
    // dialog returns false and is rejected.
    closer.edit = [&](QWidget* dialog) {
        auto* memo = dialog->findChild<memo::Memo*>(QStringLiteral("MemoDes"));
        if (!memo)
            return false;
        memo->setText(text);
        return true;
    };
    w.runItem(QStringLiteral("mnuLithDesc"));
    closer.sweep();
    ASSERT_FALSE(closer.seen.empty()) << "Lithology/Descriptions opened no dialog";
    EXPECT_NE(closer.seen.front().find("frmLithDesc"), std::string::npos) << closer.seen.front();
    // Accepting the edited dialog marks the data file changed.
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_TRUE(drawnText(text)) << "the description column was not redrawn with the new text";

    // Save File to a new path, then open it again.
    const std::string copy = data_ + "edited.bor";
    // Pointing DataFilePath at a new path makes Save File write the copy and leave the shipped
    // sample untouched.
    docstate().DataFilePath = copy;
    EXPECT_TRUE(w.mnuSaveFile_Click());
    ASSERT_TRUE(std::filesystem::exists(copy));
    // The raw bytes are searched, so the text must be stored literally in the saved file.
    EXPECT_NE(readFileBytes(copy).find(text), std::string::npos);

    // Opening another document replaces the canvas, so finding the text after reopening shows it
    // was read back from the saved file, not left over from before.
    ASSERT_TRUE(open(w, "_intro1.int"));   // something else in between
    EXPECT_FALSE(drawnText(text));
    ui->openAnswers.push_back({copy});
    w.mnuOpenFile_Click();
    EXPECT_EQ(docstate().DataFilePath, copy);
    EXPECT_TRUE(drawnText(text)) << "the reopened boring lost the description";
}

} // namespace
} // namespace corvalis::test
