// What the data-entry and set-up dialogs owe the user in the small things: sizes and
// offsets a page can hold, said in plain words; Cancel that leaves the document as it
// was; Enter that presses OK; dialogs that start where the user is; a lithology
// dialog that says which layer it shows; one message per missing fill.
#include "tests/setup/setup_settings_fixture.h"

#include "dataentry/BorInfo.h"
#include "dataentry/Client.h"
#include "dataentry/CustomHeaderDataDialog.h"
#include "dataentry/CustomHeaderLayoutDialog.h"
#include "dataentry/CustomHeaderPromptsDialog.h"
#include "dataentry/CuttingsDialog.h"
#include "dataentry/FormationsDialog.h"
#include "dataentry/GenLabels.h"
#include "dataentry/GenNotes.h"
#include "dataentry/GenParDialog.h"
#include "dataentry/GrainSizeDialog.h"
#include "dataentry/LithDescDialog.h"
#include "dataentry/Remarks.h"
#include "dataentry/SampleParDialog.h"
#include "dataentry/Scale.h"
#include "dataentry/WellConDialog.h"
#include "dataentry/WellDiagramDialog.h"
#include "drawing/Positioning.h"
#include "platform/memo/Memo.h"
#include "platform/ui/qt/FolderPick.h"
#include "setup/GraphicsSystemDialog.h"
#include "setup/NewDrawingDialog.h"
#include "tests/support/qt/EventWait.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>

namespace corvalis::test {

namespace {

using DialogMaker = std::function<std::unique_ptr<QDialog>()>;
template <typename T>
DialogMaker maker()
{
    return [] { return std::make_unique<T>(); };
}

// Looks up the line edit by its object name and reads its text. The box must exist, because the
// pointer is used without a check.
std::string boxText(QWidget& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QString::fromLatin1(name))->text().toStdString();
}

} // namespace

// Adds the program's fill patterns and logo file to the settings fixture, so that every case can
// draw a page.
class DialogCasesTest : public SetupSettingsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so program_ and the settings exist before files are copied
        // into them.
        SetupSettingsTest::SetUp();
        // The page as the program draws it: its fills and its logo.
        copyProgramFills(program_);
        copyResourceFiles(program_, {"logo.txt"});
    }

    // The sample boring with 23 layers in metres, drawn.
    void openBorehole()
    {
        // Set before the sample boring is opened, as the missing-fill case also does.
        settings().DataFileKind = 1;
        openSampleBoring([](BoringTables& b) {
            // There are 23 tops for rows 1 to 23. A layer runs from its row's top to the next
            // row's top, so layer 3 is 0.75 to 1.2. Row 23's top, 14.5, is the bottom of the
            // boring, which leaves 22 real layers.
            const char* const tops[] = {"0",   "0.3", "0.75", "1.2", "1.65", "2.1",  "2.6",  "3",
                                        "3.6", "4.2", "4.9",  "5.5", "6.2",  "6.8",  "7.4",  "8.1",
                                        "8.9", "9.6", "10.4", "11.3", "12.1", "13.2", "14.5"};
            b.ScaleSettings[1] = "15";
            b.ScaleSettings[6] = "Depth in Meters";
            // Rows past 23 are emptied, so nothing left over from the sample shows up as a layer.
            for (auto& row : b.LithLayers)
                row = {};
            b.LithLayerCount = 23;
            // Rows are 1-based and row 0 is left empty. Fills alternate by parity: layer 1 gets CL
            // and layer 2 gets SM. Each label repeats its fill.
            for (int i = 1; i <= 23; ++i) {
                auto& row = b.LithLayers[static_cast<size_t>(i)];
                row[LithField::Top] = tops[i - 1];
                row[LithField::Fill] = i % 2 ? "CL" : "SM";
                row[LithField::FillLabel] = row[LithField::Fill];
                row[LithField::Description] = "Layer " + std::to_string(i) + ": silty clay, firm, grey, moist";
            }
            // With no samples, the layers alone make up the boring.
            b.SampleCount = 0;
        });
    }
};

// Runs a table of named cases in one test. Before each case, the loop at the end clears the
// messages and adds a SCOPED_TRACE, so a failure names its case.
TEST_F(DialogCasesTest, TheSmallerCases)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    // Each case captures the fixture by reference and reaches its settings and messages through
    // it.
    const Case cases[] = {
        {"New Drawing refuses a page no printer takes, in plain words",
         [&] {
             // Three widths are tried. Each one must give the same message as a 1e9 by 11 page, so
             // the wording of the refusal does not depend on the width typed.
             for (const char* width : {"1e9", "1e400", "250"}) {
                 SCOPED_TRACE(width);
                 // The page is reset on each pass, so the check below can show that the refusal
                 // left the width at 8.5.
                 plotstate().PageWidth = 8.5f;
                 plotstate().PageHeight = 11;
                 // Cleared so that exactly one message is counted for each width.
                 ui_->messages.clear();
                 setup::frmNewDrawing d;
                 d.show();
                 // Text1 is the width and Text3 the units, as the next case's boxText checks show.
                 typeKeys(d, "Text1", QString::fromLatin1(width));
                 typeKeys(d, "Text3", QStringLiteral("inches"));
                 // Command1 is the OK button; the default-button case checks its text.
                 press(d, "Command1");
                 ASSERT_EQ(ui_->messages.size(), 1u);
                 EXPECT_EQ(ui_->messages[0], pageSizeRefusal(1e9f, 11));
                 // The plain-words rule: the refusal may not call itself an error.
                 EXPECT_EQ(ui_->messages[0].find("Error"), std::string::npos);
                 // A refused page leaves NewDrawingOk at 0 and the dialog open.
                 EXPECT_EQ(d.NewDrawingOk, 0);
                 EXPECT_TRUE(d.isVisible());
                 EXPECT_EQ(plotstate().PageWidth, 8.5f);
             }
         }},
        {"New Drawing starts from the page drawn now",
         [&] {
             // row is the list entry expected to be selected, or -1 when the page size matches no
             // entry.
             struct Page {
                 float w, h;
                 int row;               // list entry chosen, -1 none
                 const char *text1, *text2, *units;
                 bool landscape;
             };
             // The third page is stored in inches (millimetres divided by 25.4), yet the boxes
             // must show 1189 and 841 with mm units. Landscape is expected exactly where the width
             // exceeds the height: 17 by 11 yes, 8.5 by 11 no.
             const Page pages[] = {{8.5f, 11, 0, "8.5", "11", "inches", false},
                                   {17, 11, 2, "17", "11", "inches", true},
                                   {1189 / 25.4f, 841 / 25.4f, 10, "1189", "841", "mm", true},
                                   {10, 7.25f, -1, "10", "7.25", "inches", true}};
             for (const Page& p : pages) {
                 SCOPED_TRACE(p.text1);
                 plotstate().PageWidth = p.w;
                 plotstate().PageHeight = p.h;
                 // Never shown: the boxes and list are read right after construction, straight
                 // from the current page.
                 setup::frmNewDrawing d;
                 EXPECT_EQ(d.findChild<QListWidget*>(QStringLiteral("List1"))->currentRow(), p.row);
                 EXPECT_EQ(boxText(d, "Text1"), p.text1);
                 EXPECT_EQ(boxText(d, "Text2"), p.text2);
                 EXPECT_EQ(boxText(d, "Text3"), p.units);
                 EXPECT_EQ(d.findChild<QRadioButton*>(QStringLiteral("Option1"))->isChecked(), p.landscape);
                 // OK at once keeps the page as it is.
                 press(d, "Command1");
                 EXPECT_NEAR(plotstate().PageWidth, p.w, 1e-4);
                 EXPECT_NEAR(plotstate().PageHeight, p.h, 1e-4);
             }
         }},
        {"Cancel after a cell edit leaves the document unchanged",
         [&] {
             // Each dialog with the grid of its data (a renamed parameter, by contrast,
             // is written through at once and keeps the mark).
             const std::tuple<const char*, DialogMaker, const char*> dialogs[] = {
                 {"Soil Sample Parameters", maker<dataentry::frmSamplePar>(), "SSSamp"},
                 {"General Parameters", maker<dataentry::frmGenPar>(), "SSPar"},
                 {"Formations", maker<dataentry::frmFormations>(), "SSFormations"},
                 {"Sieve Analysis Cuttings", maker<dataentry::frmCuttings>(), "SSCuttings"},
                 {"Custom Header - Enter Data", maker<dataentry::frmHeaderDataEntry>(), "ssData(0)"}};
             // Each dialog has the title it must carry and the object name of its data grid.
             for (const auto& [title, make, gridName] : dialogs) {
                 SCOPED_TRACE(title);
                 // The sample is opened again on each turn, so every dialog starts from an
                 // unchanged document.
                 openSample();
                 // Built only after openSample, through its maker.
                 std::unique_ptr<QDialog> d = make();
                 EXPECT_EQ(d->windowTitle().toStdString(), title);
                 d->show();
                 ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
                 auto* g = d->findChild<grid::SpreadGrid*>(QString::fromLatin1(gridName));
                 ASSERT_NE(g, nullptr);
                 // Selects column 1, row 1 of the grid.
                 clickCell(g, 1, 1);
                 // The first key opens the cell's editor, which takes the rest.
                 QTest::keyClick(g->table(), '1');
                 QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 // Without this, FileChanged would be checked before the editor had committed the
                 // value.
                 QCoreApplication::processEvents(); // the editor commits after its key
                 // The edit must first mark the document. Otherwise the check after Cancel would
                 // prove nothing.
                 EXPECT_EQ(docstate().FileChanged, 1) << "the cell change did not mark the document";
                 // Command2 ends the dialog as rejected. FileChanged must then be back at 0:
                 // Cancel undoes the mark as well as the edit.
                 press(*d, "Command2");
                 EXPECT_EQ(d->result(), QDialog::Rejected);
                 EXPECT_EQ(docstate().FileChanged, 0);
             }
         }},
        {"OK is the default button of every data-entry dialog; Enter in a box presses it",
         [&] {
             openSample();
             const std::pair<const char*, DialogMaker> dialogs[] = {
                 {"General Labels", maker<dataentry::frmGenLabels>()},
                 {"Boring Information", maker<dataentry::frmBorInfo>()},
                 {"Client Information", maker<dataentry::frmClient>()},
                 {"Scale Information", maker<dataentry::frmScale>()},
                 {"General Notes", maker<dataentry::frmGenNotes>()},
                 {"Remarks", maker<dataentry::frmRemarks>()},
                 {"Lithology & Descriptions", maker<dataentry::frmLithDesc>()},
                 {"Soil Sample Parameters", maker<dataentry::frmSamplePar>()},
                 {"General Parameters", maker<dataentry::frmGenPar>()},
                 {"Grain Size & Lithology", maker<dataentry::frmGrainSize>()},
                 {"Sieve Analysis Cuttings", maker<dataentry::frmCuttings>()},
                 {"Formations", maker<dataentry::frmFormations>()},
                 {"Well Diagram/Water Levels", maker<dataentry::frmWellDiagram>()},
                 {"Well Construction Information", maker<dataentry::frmWellCon>()},
                 {"Custom Header - Design Layout", maker<dataentry::frmHeaderDesign>()},
                 {"Custom Header - Define Prompts", maker<dataentry::frmHeaderDataEntryDesign>()},
                 {"Custom Header - Enter Data", maker<dataentry::frmHeaderDataEntry>()}};
             // Every dialog is checked for its title and for a Command1 labelled OK that is the
             // default button. None of them is shown.
             for (const auto& [title, make] : dialogs) {
                 SCOPED_TRACE(title);
                 std::unique_ptr<QDialog> d = make();
                 EXPECT_EQ(d->windowTitle().toStdString(), title);
                 auto* ok = d->findChild<QPushButton*>(QStringLiteral("Command1"));
                 ASSERT_NE(ok, nullptr);
                 EXPECT_EQ(ok->text(), "OK");
                 EXPECT_TRUE(ok->isDefault());
             }
             // Only these two are shown and given a real Enter. The first line edit found takes
             // the focus.
             for (const auto& make : {maker<dataentry::frmGenLabels>(), maker<dataentry::frmScale>()}) {
                 std::unique_ptr<QDialog> d = make();
                 d->show();
                 ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
                 QLineEdit* box = d->findChild<QLineEdit*>();
                 ASSERT_NE(box, nullptr);
                 box->setFocus();
                 QTest::keyClick(box, Qt::Key_Return);
                 EXPECT_EQ(d->result(), QDialog::Accepted) << d->windowTitle().toStdString();
             }
             // In a grid Enter stays in the grid: it moves down a row.
             dataentry::frmFormations d;
             d.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
             grid::SpreadGrid* g = d.findChild<grid::SpreadGrid*>();
             clickCell(g, 1, 1);
             QTest::keyClick(g->table(), Qt::Key_Return);
             EXPECT_EQ(d.result(), 0);
             EXPECT_TRUE(d.isVisible());
             EXPECT_EQ(g->activeRow(), 2);
         }},
        {"Margin offsets keep the frame on the printable part of the sheet",
         [&] {
             // accepted says whether OK must take the text "X,Y".
             struct Offsets {
                 const char* text;
                 bool accepted;
             };
             // The sample's portrait frame: 0.45 in. of room left, above and below,
             // 0.35 in. on the right.
             const Offsets offsets[] = {{"0.5,0", false},   {"0,0.5", false}, {"-0.5,0", false},
                                        {"0.35,-0.45", true}, {"-0.45,0.45", true}, {"0.2,0.1", true}};
             for (const Offsets& o : offsets) {
                 SCOPED_TRACE(o.text);
                 // Both the stored text and the numeric offsets are reset before the sample opens,
                 // so each value is judged against a frame with no offset.
                 settings().MarginOffsetText = "0,0";
                 settings().MarginX = settings().MarginY = 0;
                 openSample();
                 setup::frmGraphicsSystem d;
                 // field(1) is the offset box the value is typed into.
                 d.field(1)->setText(QString::fromLatin1(o.text));
                 click(d, "Command10");
                 EXPECT_EQ(d.result() == QDialog::Accepted, o.accepted);
                 if (o.accepted) {
                     EXPECT_EQ(settings().MarginOffsetText, o.text);
                     EXPECT_TRUE(ui_->messages.empty());
                 } else {
                     // A refused offset leaves the stored text as it was. The single message
                     // states the room on this page.
                     EXPECT_EQ(settings().MarginOffsetText, "0,0");
                     EXPECT_EQ(ui_->messages,
                               std::vector<std::string>{
                                   "These margin offsets move the frame off the printable part of the paper.  For "
                                   "this page the offsets can lie between -0.45 and 0.35 in. across (X) and "
                                   "between -0.45 and 0.45 in. up (Y)."});
                 }
             }
             // The frame, drawn with accepted offsets, stays on the drawable area.
             openSample();
             // The accepted extreme is set directly in the settings, then the page is drawn from
             // it.
             settings().MarginOffsetText = "0.35,-0.45";
             settings().MarginX = 0.35f;
             settings().MarginY = -0.45f;
             tborstart();
             const canvas::Drawing& page = mainCanvas();
             // Only rectangles are checked. After normalising, each must start at or right of 0
             // and end inside the page's extents.
             for (const canvas::Object& o : page.objects()) {
                 if (o.type != canvas::ObjectType::Rectangle)
                     continue;
                 const canvas::Rect r = o.bounds.normalized();
                 EXPECT_GE(r.x1, 0);
                 EXPECT_LE(r.x2, page.pageExtentX());
                 EXPECT_LE(r.y2, page.pageExtentY());
             }
         }},
        {"The folder chooser opens with the current folder in view",
         [&] {
             // A folder deep below many others, so that the tree must scroll to it.
             std::string start = dir_.path().toStdString();
             // Four nested levels, each with 40 sibling folders, make the tree long enough that it
             // must scroll to show the target.
             for (const char* level : {"central", "projects", "2026", "riverside"}) {
                 for (int i = 0; i < 40; ++i)
                     std::filesystem::create_directories(start + "/" + level + "-sibling-" + std::to_string(i));
                 start += std::string("/") + level;
             }
             // Creates the target and its four named ancestors; the loop made only the siblings.
             std::filesystem::create_directories(start);
             ui::FolderPick pick(QString::fromStdString(start));
             pick.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&pick));
             QTreeView* tree = pick.FolderTreeview1;
             auto* model = qobject_cast<QFileSystemModel*>(tree->model());
             // The model must already know the start folder when the chooser is shown, and make it
             // the current index.
             const QModelIndex index = model->index(QString::fromStdString(start));
             ASSERT_TRUE(index.isValid());
             EXPECT_EQ(tree->currentIndex(), index);
             // The folders above it are read in the background, pushing rows in: it is
             // brought into view, and stays there once ours are read (each row of a
             // folder on the disk is in the tree).
             auto inView = [&] { return tree->viewport()->rect().contains(tree->visualRect(index).center()); };
             // Holds each ancestor with its folder count on disk. A persistent index stays valid
             // while background loading inserts rows.
             std::vector<std::pair<QPersistentModelIndex, int>> above;
             // Climbs only while the path stays under the test's folder, which yields 2026,
             // projects, central and the test folder itself. A level holding 40 siblings and the
             // next folder down should count 41 rows.
             for (QModelIndex up = index.parent(); up.isValid() && model->filePath(up).startsWith(dir_.path());
                  up = up.parent()) {
                 int folders = 0;
                 for (const auto& e : std::filesystem::directory_iterator(model->filePath(up).toStdString()))
                     folders += e.is_directory();
                 above.emplace_back(up, folders);
             }
             ASSERT_EQ(above.size(), 4u);
             // Waits until every ancestor shows as many rows as it has folders on disk. All the
             // insertions that could push the target out of view have then happened.
             waitUntil([&] {
                 return std::all_of(above.begin(), above.end(),
                                    [&](const auto& level) { return model->rowCount(level.first) == level.second; });
             });
             // Lets pending scrolling settle before the view is checked.
             QCoreApplication::processEvents();
             EXPECT_TRUE(inView()) << "scrolled elsewhere";
             // The chooser opens with Text1 empty.
             EXPECT_EQ(pick.Text1->text().toStdString(), "");
         }},
        {"The lithology dialog names the layer it shows; its memo grows with it",
         [&] {
             openBorehole();
             // Layer 3 is the one the dialog must open on.
             docstate().CurrentLithLayer = 3;
             dataentry::frmLithDesc d;
             d.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
             auto caption = [&] { return d.findChild<QLabel*>(QStringLiteral("lblLayer"))->text().toStdString(); };
             // 22 layers above the bottom row.
             EXPECT_EQ(caption(), "Layer 3 of 22, 0.75-1.20 m");
             press(d, "btndownlayer");
             EXPECT_EQ(caption(), "Layer 4 of 22, 1.20-1.65 m");
             press(d, "btnlastlayer");
             // The last row is the bottom row, so its caption gives the depth of the boring, not a
             // layer.
             EXPECT_EQ(caption(), "Bottom of the boring at 14.50 m, below layer 22");
             press(d, "btnuplayer");
             EXPECT_EQ(caption(), "Layer 22 of 22, 13.20-14.50 m");
             press(d, "btndownlayer");
             // Two steps down from layer 22 pass the bottom row. The empty row after it is offered
             // as the new layer 23.
             press(d, "btndownlayer");
             // The row past the bottom row tops layer 23, the next below layer 22.
             EXPECT_EQ(caption(), "Layer 23 (new layer)");
             // Delete Layer: one layer less at once.
             press(d, "btnfirstlayer");
             press(d, "btndownlayer");
             // Deleting layer 2 closes the gap at once: the old layer 3 becomes layer 2 of 21 and
             // keeps 0.75-1.20.
             press(d, "btndeletelayer");
             EXPECT_EQ(caption(), "Layer 2 of 21, 0.75-1.20 m");
             press(d, "btnfirstlayer");
             // Layer 1 now reaches down to 0.75, the top of the layer that followed the deleted
             // one.
             EXPECT_EQ(caption(), "Layer 1 of 21, 0.00-0.75 m");
             // Typing a new top for layer 1 changes the caption straight away, before OK.
             typeKeys(d, "Text1(1)", QStringLiteral("0.1"));
             EXPECT_EQ(caption(), "Layer 1 of 21, 0.10-0.75 m");
             // Screenshots are saved only when this environment variable names a folder.
             if (const char* dir = std::getenv("CORVALIS_SHOT_DIR"))
                 d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/lithdesc-23-layers.png"));

             memo::Memo* memo = d.memo();
             const QSize before = memo->size();
             // The dialog grows by 240 in height. The memo must take at least 200 of it, while
             // keeping its width.
             d.resize(d.width() + 200, d.height() + 240);
             QCoreApplication::processEvents();
             EXPECT_GE(memo->height(), before.height() + 200);
             EXPECT_EQ(memo->width(), before.width()); // the text width is the printed column's
             if (const char* dir = std::getenv("CORVALIS_SHOT_DIR"))
                 d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/lithdesc-23-layers-larger.png"));
             // Command2 closes the dialog without keeping the edits.
             press(d, "Command2");
         }},
        {"A missing fill is reported once per document, not at every rebuild",
         [&] {
             settings().DataFileKind = 1;
             // Layer 1 is given a fill named XQ in place of its CL.
             openSampleBoring([](BoringTables& b) { b.LithLayers[1][LithField::Fill] = "XQ"; });
             tborstart();
             tborstart();
             // The stream after the check is evaluated only on failure, when at least one message
             // exists, so front() is then valid.
             EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
             // Another document names it again.
             docstate().DataFilePath = program_ + "copy.bor";
             tborstart();
             EXPECT_EQ(ui_->messages, std::vector<std::string>{"Missing Fill Pattern File: XQ.bmp"});
         }},
    };
    // Each case starts with no messages and is traced by its name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_->messages.clear();
        c.run();
    }
}

} // namespace corvalis::test
