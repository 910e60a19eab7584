// The Drawing menu: New Drawing, Open Drawing, Save Drawing, Save Drawing As in the five
// formats, the bitmap size dialog and Save As DXF (enhanced) with the real converter.
#include "AppFixture.h"
#include "tests/app/RunningUi.h"

#include "app/BitmapSize.h"
#include "app/DrawingFiles.h"
#include "drawing/CommandFile.h"
#include "drawing/LineCommands.h"
#include "drawing/PolygonCommands.h"
#include "drawing/Positioning.h"
#include "drawing/TextCommands.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/canvas/NativeFile.h"
#include "platform/canvas/view/CanvasView.h"
#include "tests/support/WriteLimit.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <unistd.h>

namespace corvalis::test {
namespace {

// Each test starts and ends with app::resetDrawingFilesState(), so the hooks and values these
// tests put on app::drawingfiles(), such as showBitmapSize, showNewDrawing and NewDrawingOk, are
// reset before the next test runs.
class DrawingFilesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDrawingFilesState();
    }
    void TearDown() override
    {
        app::resetDrawingFilesState();
        AppTest::TearDown();
    }

    // A window with a small drawing on an 8.5 x 11 page.
    app::DrawArea& drawingWindow()
    {
        app::DrawArea& w = window();
        NewDrawing();
        canvas::Drawing& d = mainCanvas();
        d.addObject(canvas::ObjectType::Line, 600, 600, 1200, 1800);
        d.setAttribute("groupname", "frame");
        d.addObject(canvas::ObjectType::Text, 1800, 1200, 1800, 1200);
        d.current()->text = "B-1";
        return w;
    }

    bool exists(const std::string& path) const { return std::filesystem::exists(path); }
};

// Filters are pipe-separated pairs of a description and a pattern. The filter answers below count
// these pairs from 1: 1 is .vdf, 2 is .dxf, 3 is .bmp, 4 is .wmf and 5 is .emf. The open filter is
// the save filter plus one extra pair covering all five extensions.
TEST_F(DrawingFilesTest, FiltersListTheFiveFormatsAndAllDrawingFiles)
{
    EXPECT_EQ(app::saveDrawingFilter(),
              "Varnel Drawing Format (*.vdf)|*.vdf|Drawing Exchange Format (*.dxf)|*.dxf|Windows Bitmap (*.bmp)|*.bmp|"
              "Windows Meta File (*.wmf)|*.wmf|Enhanced Meta File (*.emf)|*.emf");
    EXPECT_EQ(app::openDrawingFilter(), app::saveDrawingFilter()
                                            + "|All Drawing Files (*.vdf,*.dxf,*.bmp,*.wmf,*.emf)|"
                                              "*.vdf;*.dxf;*.bmp;*.wmf;*.emf");
}

TEST_F(DrawingFilesTest, SaveAsBitmapWritesTheChosenPixelSize)
{
    app::DrawArea& w = drawingWindow();
    docstate().DrawingChanged = 1;
    // The hook runs in place of the bitmap size dialog and sets 300 x 400, and the bitmap is then
    // written at that pixel size.
    app::drawingfiles().showBitmapSize = [] {
        settings().BitmapWidth = 300;
        settings().BitmapHeight = 400;
    };
    // The scripted save dialog answers with a name that has no extension. Filter 3 is the bitmap
    // type, so ".bmp" is appended and the file written is plan.bmp.
    ui->saveAnswers.push_back(data_ + "plan");
    ui->filterAnswers.push_back(3);
    w.runItem("mnuSaveAs");

    const std::string name = data_ + "plan.bmp";
    ASSERT_EQ(ui->messages, std::vector<std::string>{"File Saved:  " + name});
    const QImage img(QString::fromStdString(name));
    EXPECT_EQ(img.size(), QSize(300, 400));
    // A successful save adopts the new path and clears the changed flag.
    EXPECT_EQ(docstate().DrawingFilePath, name);
    EXPECT_EQ(docstate().DrawingChanged, 0);
    EXPECT_EQ(app::drawingfiles().OutputOptions, 34);
    const ui::FileDialogRequest& r = ui->fileRequests.at(0);
    EXPECT_EQ(r.title, "Save Drawing As");
    // The drawing has no file yet, so the dialog proposes no name and no default extension. The
    // prompt for overwriting the typed name is left to the dialog.
    EXPECT_EQ(r.fileName, "");
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_EQ(r.defaultExtension, "");
}

// The type chosen in the dialog appends its extension to a name without one of the
// five; a name typed with one of them ("plan.dxf" under the bitmap type) is saved as
// that kind.
TEST_F(DrawingFilesTest, SaveAsTakesTheTypedExtensionsKindElseAppendsTheChosenTypes)
{
    struct Case {
        const char* typed;
        int filter;
        const char* written;
    };
    // Worked cases: "plan.dxf" under filter 3 (bitmap) keeps its DXF extension and is written as
    // DXF. "site" under filter 2 gets ".dxf" appended. "notes.txt" under filter 1 gets ".vdf"
    // appended, because .txt is not one of the five. "plan.VDF" and "pic.Bmp" show that the
    // extension is matched regardless of case.
    const Case cases[] = {
        {"plan.VDF", 1, "plan.VDF"}, {"plan.dxf", 3, "plan.dxf"}, {"site", 2, "site.dxf"},
        {"meta", 4, "meta.wmf"},     {"enh", 5, "enh.emf"},       {"notes.txt", 1, "notes.txt.vdf"},
        {"pic.Bmp", 1, "pic.Bmp"},
    };
    app::DrawArea& w = drawingWindow();
    // An empty hook lets the pic.Bmp case finish without a dialog, using whatever bitmap sizes the
    // settings already hold.
    app::drawingfiles().showBitmapSize = [] {};
    for (const Case& c : cases) {
        ui->saveAnswers.push_back(data_ + c.typed);
        ui->filterAnswers.push_back(c.filter);
        w.runItem("mnuSaveAs");
        EXPECT_TRUE(exists(data_ + c.written)) << c.written;
        EXPECT_EQ(docstate().DrawingFilePath, data_ + c.written);
    }
    // Each file is in its format.
    canvas::Drawing check;
    EXPECT_TRUE(canvas::loadNativeFile(check, data_ + "plan.VDF"));
    EXPECT_EQ(check.count(), 2);
    EXPECT_TRUE(canvas::loadDxfFile(check, data_ + "site.dxf"));
    EXPECT_EQ(check.count(), 2);
    EXPECT_TRUE(canvas::loadDxfFile(check, data_ + "plan.dxf"));
    // The typed DXF name was not also given the chosen type's extension.
    EXPECT_FALSE(exists(data_ + "plan.dxf.bmp"));
    EXPECT_TRUE(canvas::loadNativeFile(check, data_ + "notes.txt.vdf"));
    EXPECT_FALSE(QImage(QString::fromStdString(data_ + "pic.Bmp")).isNull());
    // The metafiles are recognised by fixed signature bytes: the WMF by its first four bytes, the
    // EMF by the four bytes at offset 40.
    EXPECT_EQ(readFileBytes(data_ + "meta.wmf").substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    EXPECT_EQ(readFileBytes(data_ + "enh.emf").substr(40, 4), " EMF");
}

TEST_F(DrawingFilesTest, ExportsLeaveTheNodeMarkersOutAndTheDrawingFileKeepsThem)
{
    app::DrawArea& w = drawingWindow();
    canvas::Drawing& d = mainCanvas();
    // The ellipse is marked with the "nodeselected" attribute. That attribute is what keeps it out
    // of the exports, while the native file still stores it.
    d.addObject(canvas::ObjectType::Ellipse, 2976, 2976, 3024, 3024);   // a red node marker at (3000, 3000)
    d.current()->setFillStyle(canvas::FillFilled);
    d.current()->fillColor = 255;
    d.current()->setAttribute("nodeselected", "F");
    app::drawingfiles().showBitmapSize = [] {
        settings().BitmapWidth = 480;
        settings().BitmapHeight = 630;
    };
    // The same drawing is saved once in each of the five formats, using filters 1 to 5 in the
    // order of saveDrawingFilter().
    for (auto [name, filter] : {std::pair{"m.vdf", 1}, std::pair{"m.dxf", 2}, std::pair{"m.bmp", 3},
                                std::pair{"m.wmf", 4}, std::pair{"m.emf", 5}}) {
        ui->saveAnswers.push_back(data_ + name);
        ui->filterAnswers.push_back(filter);
        w.runItem("mnuSaveAs");
    }
    // The count of 3 is the two objects from drawingWindow() plus the marker.
    EXPECT_EQ(d.count(), 3);   // the canvas keeps its marker
    canvas::Drawing check;
    ASSERT_TRUE(canvas::loadNativeFile(check, data_ + "m.vdf"));
    EXPECT_EQ(check.count(), 3);
    ASSERT_TRUE(canvas::loadDxfFile(check, data_ + "m.dxf"));
    for (const canvas::Object& o : check.objects())
        EXPECT_NE(o.type, canvas::ObjectType::Ellipse);
    const QImage bmp(QString::fromStdString(data_ + "m.bmp"));
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.pixelColor(300, 300), QColor(Qt::white));   // where the marker was
    // The metafiles are those of the drawing without its marker.
    d.setCurrent(d.objects().back().id);
    d.deleteCurrent();
    for (auto [meta, code] : {std::pair{"m.wmf", 2}, std::pair{"m.emf", 4}}) {
        const std::string bare = data_ + "bare-" + meta;
        // exportDrawingFile takes its own format codes, 2 for WMF and 4 for EMF here, rather than
        // the dialog's filter indexes. The size 480 x 630 repeats the bitmap settings used above.
        ASSERT_TRUE(app::exportDrawingFile(d, bare, code, 480, 630, nullptr));
        EXPECT_EQ(readFileBytes(data_ + meta), readFileBytes(bare)) << meta;
    }
}

TEST_F(DrawingFilesTest, AppendedNameOfAnExistingFileIsAskedAboutFirst)
{
    app::DrawArea& w = drawingWindow();
    // "old" is saved with ".vdf" appended, the default type, and that name matches the existing
    // file. The appended name is never seen by the dialog's own overwrite check, so the program
    // asks itself. Answering No must leave the file's bytes untouched.
    const std::string existing = file("old.vdf", "keep me");
    ui->saveAnswers.push_back(data_ + "old");
    ui->answers.push_back(ui::Answer::No);
    w.runItem("mnuSaveAs");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"The file, " + existing
                                                     + " already exists.  Do you wish to overwrite it?"});
    EXPECT_EQ(readFileBytes(existing), "keep me");
}

TEST_F(DrawingFilesTest, OpenDrawingOfADxfFitsTheViewAndSaveAsProposesItsPath)
{
    app::DrawArea& w = drawingWindow();
    const std::string site = data_ + "site.dxf";
    ASSERT_TRUE(canvas::saveDxfFile(mainCanvas(), site));
    NewDrawing();   // an empty page
    // viewWidth is set to a value that a fitted view will not keep, so a changed value shows that
    // the view was refitted after the open.
    settings().ZoomAfterOpen = "SW";
    mainCanvas().viewWidth = 12345;

    ui->openAnswers.push_back({site});
    w.runItem("mnuOpen");
    EXPECT_EQ(ui->fileRequests.at(0).title, "Open Drawing File");
    EXPECT_EQ(ui->fileRequests.at(0).filter, app::openDrawingFilter());
    EXPECT_EQ(mainCanvas().count(), 2);
    EXPECT_NE(mainCanvas().viewWidth, 12345);   // fitted to the window width
    EXPECT_EQ(docstate().DrawingFilePath, site);
    // The document title is the opened file's name without its folder or extension.
    EXPECT_EQ(docstate().DataFileTitle, "site");
    // The draw size is taken from the opened drawing's page. Here that is the drawingWindow()
    // page, 4800 x 6300.
    EXPECT_EQ(plotstate().DrawWidth, 4800);
    EXPECT_EQ(plotstate().DrawHeight, 6300);

    // No save answer is queued, so the dialog ends cancelled. Only the proposed name is checked:
    // the opened file's path without its extension.
    w.runItem("mnuSaveAs");   // cancelled
    EXPECT_EQ(ui->fileRequests.at(1).fileName, data_ + "site");
}

TEST_F(DrawingFilesTest, OpenDrawingOfABitmapShowsItsWholePage)
{
    app::DrawArea& w = drawingWindow();
    QImage img(600, 300, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.setDotsPerMeterX(3937);   // 100 dots per inch: a 6 x 3 inch picture
    img.setDotsPerMeterY(3937);
    const std::string bmp = data_ + "map.bmp";
    ASSERT_TRUE(img.save(QString::fromStdString(bmp), "BMP"));
    // The window is shown and events are processed first, so the view has a real size to fit the
    // page into.
    w.show();
    QCoreApplication::processEvents();
    mainCanvas().viewWidth = 12345;
    ui->openAnswers.push_back({bmp});
    w.runItem("mnuOpen");
    const canvas::Drawing& d = mainCanvas();
    ASSERT_EQ(d.count(), 1);
    EXPECT_EQ(d.objects()[0].type, canvas::ObjectType::Picture);
    // The view is fitted to the page, in proportion, whatever it showed before.
    EXPECT_EQ(d.worldWidth(), d.pageExtentX());
    EXPECT_EQ(d.worldHeight(), d.pageExtentY());
    EXPECT_NE(d.viewWidth, 12345);
    // Fitting keeps the page's proportions: the view's width-to-height ratio equals the page
    // extents' ratio, within 0.01.
    EXPECT_NEAR(d.viewWidth / d.viewHeight, double(d.pageExtentX()) / d.pageExtentY(), 0.01);
    EXPECT_EQ(docstate().DrawingFilePath, bmp);
}

TEST_F(DrawingFilesTest, OpenDrawingAsksAboutTheChangedDrawingAndReportsUnreadableFiles)
{
    app::DrawArea& w = drawingWindow();
    docstate().DrawingChanged = 1;
    // Cancel at the save question stops the open before any file dialog appears. The drawing stays
    // marked as changed.
    ui->answers.push_back(ui::Answer::Cancel);
    w.runItem("mnuOpen");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Would you like to save the current DRAWING before opening another?"});
    EXPECT_TRUE(ui->fileRequests.empty());
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // No: the drawing is given up; a damaged file is reported and nothing changes.
    ui->messages.clear();
    const std::string damaged = file("bad.vdf", "not a drawing\r\n");
    // No discards the question, and the damaged file is then refused. The canvas keeps its two
    // objects and the path stays empty, so DrawingChanged still reads 1.
    ui->answers.push_back(ui::Answer::No);
    ui->openAnswers.push_back({damaged});
    w.runItem("mnuOpen");
    EXPECT_EQ(ui->messages.back(), "The drawing could not be opened.\n" + damaged
                                       + ": the file is damaged or is not a drawing of its kind.");
    EXPECT_EQ(mainCanvas().count(), 2);
    EXPECT_EQ(docstate().DrawingFilePath, "");
    // Nothing replaced the drawing: its edits are still unsaved.
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // A kind the program cannot read is named as such; the drawing keeps its file.
    docstate().DrawingFilePath = data_ + "site.vdf";
    const std::string dwg = file("plan.dwg", "AC1032");
    ui->openAnswers.push_back({dwg});
    w.runItem("mnuOpen");
    EXPECT_EQ(ui->messages.back(), "The drawing could not be opened.\n" + dwg
                                       + ": it is not a drawing file of a known kind (.vdf, .dxf, .bmp, .wmf or .emf).");
    EXPECT_EQ(mainCanvas().count(), 2);
    EXPECT_EQ(docstate().DrawingFilePath, data_ + "site.vdf");

    // A .wmf extension is recognised, but it is refused with its own message: metafiles are only
    // ever written.
    const std::string wmf = file("old.wmf", "metafile");
    ui->openAnswers.push_back({wmf});
    w.runItem("mnuOpen");
    EXPECT_EQ(ui->messages.back(),
              "The drawing could not be opened.\n" + wmf + ": Windows metafiles can be saved but not opened as drawings.");
    EXPECT_EQ(mainCanvas().count(), 2);
}

TEST_F(DrawingFilesTest, SaveDrawingWithoutAFileAsksOnceAndCancelKeepsTheFlag)
{
    app::DrawArea& w = drawingWindow();
    docstate().DrawingChanged = 1;
    // With no file yet, Save asks for a name once. The scripted dialog has no answer queued, so it
    // returns false and the flag is kept.
    EXPECT_FALSE(w.saveDrawing());
    EXPECT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    ui->saveAnswers.push_back(data_ + "once.vdf");
    EXPECT_TRUE(w.saveDrawing());
    EXPECT_EQ(ui->fileRequests.size(), 2u);
    EXPECT_TRUE(exists(data_ + "once.vdf"));

    // Later saves write to the same file without a dialog or a message.
    mainCanvas().addObject(canvas::ObjectType::Line, 0, 0, 10, 10);
    ui->messages.clear();
    docstate().DrawingChanged = 1;
    // Once a path is known, Save writes straight to it with no dialog and no message. Reloading
    // gives 3 objects: the two from drawingWindow() plus the line added here.
    EXPECT_TRUE(w.saveDrawing());
    EXPECT_EQ(ui->fileRequests.size(), 2u);
    EXPECT_TRUE(ui->messages.empty());
    canvas::Drawing check;
    ASSERT_TRUE(canvas::loadNativeFile(check, data_ + "once.vdf"));
    EXPECT_EQ(check.count(), 3);
}

TEST_F(DrawingFilesTest, SaveDrawingToAnUnknownExtensionIsRefusedAndKeepsTheDrawingMarked)
{
    app::DrawArea& w = drawingWindow();
    docstate().DrawingFilePath = data_ + "notes.txt";
    docstate().DrawingChanged = 1;
    // The extension is checked before anything is written, so no notes.txt appears and the drawing
    // stays marked.
    EXPECT_FALSE(w.saveDrawing());
    EXPECT_FALSE(exists(data_ + "notes.txt"));
    EXPECT_EQ(docstate().DrawingChanged, 1);
    EXPECT_EQ(ui->messages, std::vector<std::string>{"The drawing was not saved.\n" + data_
                                                     + "notes.txt: a drawing file name ends in .vdf, .dxf, .bmp, .wmf "
                                                       "or .emf."});
}

TEST_F(DrawingFilesTest, FailedWritesAreReportedAndKeepTheDrawingMarked)
{
    app::DrawArea& w = drawingWindow();
    docstate().DrawingChanged = 1;
    // The save fails on the missing folder. The path is only adopted after a successful write, so
    // DrawingFilePath stays empty.
    ui->saveAnswers.push_back(data_ + "no/such/folder/x.vdf");
    w.runItem("mnuSaveAs");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"The drawing was not saved.\n" + data_
                                                     + "no/such/folder/x.vdf: the folder does not exist."});
    EXPECT_EQ(docstate().DrawingChanged, 1);
    EXPECT_EQ(docstate().DrawingFilePath, "");

    ui->messages.clear();
    docstate().DrawingFilePath = data_ + "no/such/folder/x.dxf";
    EXPECT_FALSE(w.saveDrawing());
    EXPECT_EQ(ui->messages, std::vector<std::string>{"The drawing was not saved.\n" + data_
                                                     + "no/such/folder/x.dxf: the folder does not exist."});
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // A folder the user may not write into (the superuser may write anywhere).
    if (::geteuid() == 0)
        return;
    ui->messages.clear();
    const std::string locked = data_ + "locked/";
    std::filesystem::create_directories(locked);
    // Read and execute only, with no write permission. Because the EXPECT above it does not stop
    // the test, the permissions are restored before the message check on every run, and the
    // temporary data folder can still be removed.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    docstate().DrawingFilePath = locked + "log2.dxf";
    EXPECT_FALSE(w.saveDrawing());
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(ui->messages,
              std::vector<std::string>{"The drawing was not saved.\n" + locked + "log2.dxf: permission denied."});
}

// A file-size limit (ulimit -f) that the drawing outgrows: each write names the user's
// file and the true reason, the enhanced DXF the DXF asked for (not the program's own
// command file it could not hand over), and nothing is left behind.
TEST_F(DrawingFilesTest, WritesBeyondAFileSizeLimitNameTheUsersFileAndWhy)
{
    app::DrawArea& w = drawingWindow();
    canvas::Drawing& d = mainCanvas();
    // 400 texts of about 32 characters each come to roughly 12,800 bytes of text alone, far past
    // the 2048-byte limit, so both the native save and the command file outgrow it.
    for (int i = 0; i < 400; ++i) {
        d.addObject(canvas::ObjectType::Text, 600 + i, 600 + i, 600 + i, 600 + i);
        d.current()->text = "Silty sand with gravel, layer " + std::to_string(i);
    }
    docstate().DrawingChanged = 1;
    settings().DataFileKind = 2;
    docstate().DataFilePath = data_ + "sect.cro";
    // The redraw of the export writes a line for each text, as a section's drawing does.
    app::documentKinds()[2].draw = [] {
        for (int i = 0; i < 400; ++i)
            cmdfile::write("A", {cmdfile::text("Silty sand with gravel, layer " + std::to_string(i))});
    };
    ui->saveAnswers.push_back(data_ + "plan.vdf");
    {
        // The limit only applies inside this block, so the checks below can read the folders
        // normally.
        WriteLimit limit(2048);
        w.runItem("mnuSaveAs");
        // The failed save keeps the drawing marked as changed. The flag is then cleared by hand so
        // that the enhanced export does not first ask to save.
        EXPECT_EQ(docstate().DrawingChanged, 1);
        docstate().DrawingChanged = 0;  // no question before the export
        w.runItem("mnuSaveDXFspecial");
    }
    EXPECT_EQ(ui->messages,
              (std::vector<std::string>{"The drawing was not saved.\n" + data_ + "plan.vdf: the file is too large.",
                                        "The enhanced DXF file was not written.\n" + data_
                                            + "sect.dxf: the drawing could not be handed to the Enhanced DXF Driver "
                                              "(in " + temp_ + "): the file is too large."}));
    // The command file could not be completed, so the converter was never started.
    EXPECT_TRUE(ui->programsRun.empty());
    // No partially written file with ".corvalis-" in its name may remain in the data folder or the
    // temporary folder.
    for (const std::string& folder : {data_, temp_})
        for (const auto& e : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(e.path().filename().string().find(".corvalis-"), std::string::npos) << e.path();
    EXPECT_FALSE(exists(data_ + "plan.vdf"));
    EXPECT_FALSE(exists(temp_ + "tempdxf.txt"));
}

TEST_F(DrawingFilesTest, NewDrawingSetsUpThePageOfTheDialog)
{
    app::DrawArea& w = drawingWindow();
    docstate().DrawingFilePath = data_ + "old.vdf";
    docstate().DrawingChanged = 1;

    // Cancel at the save question leaves everything as it was.
    ui->answers.push_back(ui::Answer::Cancel);
    w.runItem("mnuNewDrawing");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"Would you like to save the current DRAWING before creating a new one?"});
    EXPECT_EQ(mainCanvas().count(), 2);

    // After the paper-size dialog's Cancel nothing changes: the edits stay unsaved.
    app::drawingfiles().showNewDrawing = [] {};
    ui->answers.push_back(ui::Answer::No);
    w.runItem("mnuNewDrawing");
    EXPECT_EQ(mainCanvas().count(), 2);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // Setting the page size and NewDrawingOk reads as the dialog's OK. The 11 x 8.5 landscape page
    // gives extents of 6300 x 4800, the reverse of the portrait 4800 x 6300 page used elsewhere.
    app::drawingfiles().showNewDrawing = [] {
        plotstate().PageWidth = 11;
        plotstate().PageHeight = 8.5;
        app::drawingfiles().NewDrawingOk = 1;
    };
    ui->answers.push_back(ui::Answer::No);
    w.runItem("mnuNewDrawing");
    EXPECT_EQ(mainCanvas().count(), 0);
    EXPECT_EQ(mainCanvas().pageExtentX(), 6300);
    EXPECT_EQ(mainCanvas().pageExtentY(), 4800);
    EXPECT_EQ(docstate().DrawingFilePath, "");
    EXPECT_EQ(docstate().DrawingChanged, 0);
}

TEST_F(DrawingFilesTest, BitmapSizeDialogConstrainsProportionsAndLimitsTheSizes)
{
    window();
    plotstate().DrawWidth = 6300;
    plotstate().DrawHeight = 4800;
    plotstate().DrawingSizeChanged = 1;
    settings().BitmapWidth = 500;
    settings().BitmapHeight = 500;

    struct Case {
        const char* width;
        int stored;
    };
    // Worked cases with the 6300 x 4800 draw size and linked proportions: 1000 wide gives 1000 ×
    // 4800 / 6300 = 761.9, shown as 762. A width of 50 is stored as 100 and 5000 as 2000, the
    // smallest and largest sizes kept.
    for (const Case& c : {Case{"1000", 1000}, Case{"50", 100}, Case{"5000", 2000}}) {
        app::frmBitmapSize dialog;
        auto* text1 = dialog.findChild<QLineEdit*>("Text1");
        auto* text2 = dialog.findChild<QLineEdit*>("Text2");
        ASSERT_TRUE(text1 && text2);
        EXPECT_TRUE(dialog.findChild<QCheckBox*>("Check1")->isChecked());
        text1->setText(QString::fromLatin1(c.width));
        if (std::string(c.width) == "1000")
            EXPECT_EQ(text2->text(), "762");
        dialog.findChild<QPushButton*>("Command1")->click();
        EXPECT_EQ(settings().BitmapWidth, c.stored) << c.width;
    }
    // The new page size was proposed once: 630 x 480, then the sizes confirmed.
    EXPECT_EQ(plotstate().DrawingSizeChanged, 0);
    {
        plotstate().DrawingSizeChanged = 1;
        app::frmBitmapSize dialog;
        // With the flag set again, the dialog proposes a tenth of the draw size: 6300 x 4800 gives
        // 630 x 480.
        EXPECT_EQ(dialog.Text1->text(), "630");
        EXPECT_EQ(dialog.Text2->text(), "480");
    }
    // Closing without OK keeps the previous sizes.
    settings().BitmapWidth = 700;
    {
        app::frmBitmapSize dialog;
        dialog.Text1->setText("900");
        // reject() closes without OK, so the stored width stays 700 rather than 900.
        dialog.reject();
    }
    EXPECT_EQ(settings().BitmapWidth, 700);
}

// The converter wrote the DXF under its name in the export's own folder, in the
// temporary folder, from where the export puts it in place.
::testing::AssertionResult convertedInOwnFolder(const std::vector<std::string>& args, const std::string& name)
{
    // The converter must receive exactly one argument: the output path.
    if (args.size() != 1)
        return ::testing::AssertionFailure() << args.size() << " arguments";
    const std::filesystem::path at = args[0];
    // The file name must be the export's target name, and the folder it sits in must start with
    // "corvalis-dxf-". rfind with position 0 only matches at the start, so it works as a
    // starts-with test.
    if (at.filename() != name || at.parent_path().filename().string().rfind("corvalis-dxf-", 0) != 0)
        return ::testing::AssertionFailure() << args[0];
    return ::testing::AssertionSuccess();
}

// dxflib calls addLine and addText once for each LINE and TEXT entity it reads. The adapter
// records their order in kinds and the strings in texts, and leaves other entities to the
// adapter's empty defaults.
struct Entities : DL_CreationAdapter {
    std::vector<std::string> kinds;
    std::vector<std::string> texts;
    void addLine(const DL_LineData&) override { kinds.push_back("LINE"); }
    void addText(const DL_TextData& d) override
    {
        kinds.push_back("TEXT");
        texts.push_back(d.text);
    }
};

TEST_F(DrawingFilesTest, EnhancedDxfRunsTheConverterOnTheCapturedRedraw)
{
    app::DrawArea& w = drawingWindow();
    RunningUi running;
    // RunningUi actually runs the converter. The default UI is put back straight after the menu
    // item, so the checks below run against it.
    ui::setUi(&running);
    settings().DataFileKind = 1;
    docstate().DataFilePath = data_ + "b1.bor";
    // The redraw for document kind 1 builds the page that is captured into the command file, and
    // the converter turns that file into the DXF checked below.
    app::documentKinds()[1].draw = [this] {
        log.push_back("draw 1");
        NewDrawing();
        Z(1, 10);
        LR(2);
        AP(12);
        Alines({"B-1", "Silty sand"});
    };
    w.runItem("mnuSaveDXFspecial");
    ui::setUi(&*ui);

    ASSERT_EQ(running.programsRun.size(), 1u);
    // The converter is kvDXF in the program folder. Its one argument names b1.dxf, after the
    // document b1.bor.
    EXPECT_EQ(running.programsRun[0].first, program_ + "kvDXF");
    EXPECT_TRUE(convertedInOwnFolder(running.programsRun[0].second, "b1.dxf"));
    // The command file existed while the converter ran, and was deleted only after it ended.
    EXPECT_TRUE(running.commandFileWhileRunning);
    EXPECT_FALSE(exists(temp_ + "tempdxf.txt"));   // deleted once the converter ended
    // Capture is switched off again once the export is done.
    EXPECT_EQ(plotstate().DxfCapture, 0);
    EXPECT_EQ(running.messages, std::vector<std::string>{"DXF file written: " + data_ + "b1.dxf"});

    Entities e;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(data_ + "b1.dxf", &e));
    // The captured redraw gives one line and the two texts, in the order they were drawn.
    EXPECT_EQ(e.kinds, (std::vector<std::string>{"LINE", "TEXT", "TEXT"}));
    EXPECT_EQ(e.texts, (std::vector<std::string>{"B-1", "Silty sand"}));
}

// Two exports at once (two running copies of the program, or a second export while the
// converter of the first still runs): each hands its own drawing to its own converter
// in a folder of its own, and neither reads nor removes the other's.
TEST_F(DrawingFilesTest, TwoEnhancedDxfExportsAtOnceEachConvertTheirOwnDrawing)
{
    // The converter of the first export starts only once the second has been made.
    class Overlapping : public RunningUi {
    public:
        // This override records each export's folder. Before starting the first converter it runs
        // the second export once. std::exchange clears the hook first, so the nested export's own
        // runProgram does not start a third.
        int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                       bool wait) override
        {
            folders.push_back(folder);
            if (meanwhile)
                std::exchange(meanwhile, nullptr)();
            return RunningUi::runProgram(program, args, folder, wait);
        }
        std::function<void()> meanwhile;
        std::vector<std::string> folders;
    };
    app::DrawArea& w = drawingWindow();
    settings().DataFileKind = 1;
    docstate().DataFilePath = data_ + "first.bor";
    std::string label = "FIRST BORING";
    // The label is captured by reference, so the nested export's redraw draws the changed label.
    app::documentKinds()[1].draw = [&label] {
        NewDrawing();
        Z(1, 10);
        AP(12);
        A(label);
    };
    Overlapping running;
    // The hook switches the document path and label, runs a whole second export, and then restores
    // the first path. The first converter therefore starts only after the second export has
    // finished.
    running.meanwhile = [&] {
        docstate().DataFilePath = data_ + "second.bor";
        label = "SECOND BORING";
        w.runItem("mnuSaveDXFspecial");
        docstate().DataFilePath = data_ + "first.bor";
    };
    ui::setUi(&running);
    w.runItem("mnuSaveDXFspecial");
    ui::setUi(&*ui);

    // The nested export finished first, so its message comes first.
    EXPECT_EQ(running.messages, (std::vector<std::string>{"DXF file written: " + data_ + "second.dxf",
                                                            "DXF file written: " + data_ + "first.dxf"}));
    ASSERT_EQ(running.folders.size(), 2u);
    EXPECT_NE(running.folders[0], running.folders[1]);
    for (const auto& [file, text] : {std::pair{"first.dxf", "FIRST BORING"}, std::pair{"second.dxf", "SECOND BORING"}}) {
        Entities e;
        DL_Dxf dxf;
        ASSERT_TRUE(dxf.in(data_ + file, &e)) << file;
        EXPECT_EQ(e.texts, std::vector<std::string>{text}) << file;
    }
    // Nothing of either export is left in the temporary folder.
    for (const std::string& folder : running.folders)
        EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
    for (const auto& e : std::filesystem::directory_iterator(temp_))
        EXPECT_NE(e.path().filename().string().rfind("corvalis-dxf-", 0), 0u) << e.path();
}

TEST_F(DrawingFilesTest, EnhancedDxfOfARealLogPageHoldsEveryLineAndTextOfThePage)
{
    // The real document kinds are restored, so the capture comes from the program's own log
    // drawing of the fixture file.
    app::resetDocumentKinds();
    const std::string doc = file("feet.bor", readFileBytes(std::string(CORVALIS_FIXTURES) + "/metric/feet.bor"));
    app::DrawArea& w = window(doc);
    w.startupStep();
    RunningUi running;
    ui::setUi(&running);
    w.runItem("mnuSaveDXFspecial");
    ui::setUi(&*ui);
    ASSERT_EQ(running.programsRun.size(), 1u);

    // The page the capture redraw built, and what the converter made of its commands.
    size_t lines = 0, texts = 0;
    // Only lines with a visible style and texts with content are counted, as these are the canvas
    // objects expected to become DXF LINE and TEXT entities.
    for (const canvas::Object& o : mainCanvas().objects()) {
        if (o.type == canvas::ObjectType::Line && o.lineStyle != canvas::LineNone)
            ++lines;
        if (o.type == canvas::ObjectType::Text && !o.text.empty())
            ++texts;
    }
    Entities e;
    DL_Dxf dxf;
    // A log of several pages writes each page to a file of its own.
    const std::string target = logpage().PageCount > 1 ? data_ + "feet-p1.dxf" : data_ + "feet.dxf";
    EXPECT_TRUE(convertedInOwnFolder(running.programsRun[0].second, std::filesystem::path(target).filename().string()));
    ASSERT_TRUE(dxf.in(target, &e));
    EXPECT_GT(texts, 10u);
    // Each counted text and line on the canvas has exactly one matching entity in the DXF.
    EXPECT_EQ(std::count(e.kinds.begin(), e.kinds.end(), "TEXT"), static_cast<long>(texts));
    EXPECT_EQ(std::count(e.kinds.begin(), e.kinds.end(), "LINE"), static_cast<long>(lines));
}

TEST_F(DrawingFilesTest, EnhancedDxfTargetsTempDxfWithoutADocumentPath)
{
    app::DrawArea& w = drawingWindow();
    settings().DataFileKind = 2;
    // With no document path, the export is named temp.dxf.
    docstate().DataFilePath.clear();
    w.runItem("mnuSaveDXFspecial");
    // The kind-2 redraw ran, and the command file was removed once the converter ended.
    EXPECT_TRUE(logged("draw 2"));
    ASSERT_EQ(ui->programsRun.size(), 1u);
    EXPECT_TRUE(convertedInOwnFolder(ui->programsRun[0].second, "temp.dxf"));
    EXPECT_FALSE(exists(temp_ + "tempdxf.txt"));
}

TEST_F(DrawingFilesTest, EnhancedDxfReportsHowTheConverterEnded)
{
    app::DrawArea& w = drawingWindow();
    settings().DataFileKind = 2;
    docstate().DataFilePath = data_ + "sect.cro";
    const std::string target = data_ + "sect.dxf";
    const std::string headline = "The enhanced DXF file was not written.\n" + target + ": ";
    using End = ui::ProgramRun::End;
    struct Case {
        ui::ProgramRun run;
        bool writes;          // the converter leaves a new file
        std::string message;
    };
    // Each ProgramRun gives how the run ended, the exit status, the signal, and an error text. The
    // optional fifth field is the converter's own message. When it is given, its reason after
    // "kvDXF: " replaces the generic text, so exit 4 with "kvDXF: the file is too large" reports
    // "the file is too large."
    const Case cases[] = {
        {{End::NotStarted, 0, 0, "permission denied"}, false,
         headline + "the Enhanced DXF Driver could not be started: permission denied."},
        {{End::Signalled, 0, 11, ""}, false, headline + "the Enhanced DXF Driver stopped abnormally (signal 11)."},
        {{End::TimedOut, 0, 0, ""}, false,
         headline + "the Enhanced DXF Driver did not finish within 120 seconds and was stopped."},
        {{End::Exited, 3, 0, ""}, false, headline + "the Enhanced DXF Driver could not read the drawing command file."},
        {{End::Exited, 4, 0, ""}, false, headline + "the Enhanced DXF Driver failed (exit status 4)."},
        // The converter says why it could not write the file: that reason is given.
        {{End::Exited, 4, 0, "", "kvDXF: the file is too large"}, false, headline + "the file is too large."},
        {{End::Exited, 0, 0, ""}, false, headline + "the Enhanced DXF Driver ended without writing it."},
        {{End::Exited, 0, 0, ""}, true, "DXF file written: " + target},
        // Exit 0 with only the file of the run before: not reported as written.
        {{End::Exited, 0, 0, ""}, false, headline + "the Enhanced DXF Driver ended without writing it."},
    };
    // The converter "runs" here: a case that writes leaves a file newer than any before.
    struct ConverterUi : ui::ScriptedUi {
        std::string writes;
        // A case that writes puts a minimal DXF at the converter's one argument, in the
        // converter's own folder. The export then has a file to move to the target. The run's
        // outcome still comes from the queued programRuns.
        ui::ProgramRun runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& folder, int limit, const std::string& waiting) override
        {
            if (!writes.empty())
                writeFileBytes(args.at(0), "0\nEOF\n");
            return ScriptedUi::runProgramWithin(program, args, folder, limit, waiting);
        }
    } converter;
    ui::setUi(&converter);
    for (const Case& c : cases) {
        // The target is removed before each case, so a reported success can only come from the
        // file that case's converter wrote.
        std::filesystem::remove(target); // each case writes where no file is
        converter.messages.clear();
        converter.programRuns.push_back(c.run);
        converter.writes = c.writes ? target : std::string();
        w.runItem("mnuSaveDXFspecial");
        EXPECT_EQ(converter.messages, std::vector<std::string>{c.message}) << c.message;
    }
    // Cancelled while it ran: nothing to report. The wait named the file it writes.
    converter.messages.clear();
    // A cancelled run reports nothing. The wait text still names the target, and the command file
    // is removed as in the other outcomes.
    converter.programRuns.push_back({End::Cancelled, 0, 0, ""});
    converter.writes.clear();
    w.runItem("mnuSaveDXFspecial");
    EXPECT_TRUE(converter.messages.empty());
    EXPECT_EQ(converter.waits.back(), "Writing the enhanced DXF file " + target + "...");
    EXPECT_FALSE(exists(temp_ + "tempdxf.txt"));
    ui::setUi(&*ui);
}

TEST_F(DrawingFilesTest, EnhancedDxfGivesEachPageOfALogItsOwnFile)
{
    app::DrawArea& w = drawingWindow();
    settings().DataFileKind = 1;
    docstate().DataFilePath = data_ + "log.bor";
    // A single-page log is written to log.dxf. A three-page log gives log-p1.dxf, log-p2.dxf and
    // log-p3.dxf, numbered by the current page.
    for (int pages : {1, 3}) {
        logpage().PageCount = pages;
        for (int page = 1; page <= pages; ++page) {
            docstate().CurrentPage = page;
            ui->programsRun.clear();
            w.runItem("mnuSaveDXFspecial");
            ASSERT_EQ(ui->programsRun.size(), 1u);
            const std::string want = pages == 1 ? data_ + "log.dxf" : data_ + "log-p" + std::to_string(page) + ".dxf";
            EXPECT_TRUE(convertedInOwnFolder(ui->programsRun[0].second, std::filesystem::path(want).filename().string()));
        }
    }
}

TEST_F(DrawingFilesTest, EnhancedDxfWithoutTheConverterOnlyTellsSo)
{
    app::DrawArea& w = drawingWindow();
    // The converter's presence is checked before anything else. Without it, no redraw runs, no
    // command file is written and no program is started.
    std::filesystem::remove(program_ + "kvDXF");
    settings().DataFileKind = 1;
    w.runItem("mnuSaveDXFspecial");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"You must install the Enhanced DXF Driver to use this feature."});
    EXPECT_FALSE(logged("draw 1"));
    EXPECT_FALSE(exists(temp_ + "tempdxf.txt"));
    EXPECT_TRUE(ui->programsRun.empty());
}

// A page with a north-arrow symbol and a logo (the logo inside a group), saved as DXF
// by each way there is: Save Drawing As, the second Save, the enhanced DXF. DXF holds no
// pictures, so each save names those it leaves out; the file written holds none.
TEST_F(DrawingFilesTest, EveryDxfSaveNamesThePicturesItLeavesOut)
{
    QImage arrow(8, 8, QImage::Format_RGB32);
    arrow.fill(Qt::black);
    ASSERT_TRUE(arrow.save(QString::fromStdString(data_ + "NORTH.BMP")));
    ASSERT_TRUE(arrow.save(QString::fromStdString(data_ + "LOGO.BMP")));
    // The message names each picture file left out, and the count, for both pictures on the page.
    const std::string said = "A DXF file holds no pictures: the 2 pictures NORTH.BMP and LOGO.BMP are left out of it.";
    const auto putPictures = [this] {
        canvas::Drawing& d = mainCanvas();
        d.addObject(canvas::ObjectType::Picture, 2400, 600, 3000, 1200);
        d.current()->picture = canvas::Picture::fromFile(data_ + "NORTH.BMP");
        const int north = d.currentId();
        d.addObject(canvas::ObjectType::Picture, 3000, 600, 3600, 1200);
        d.current()->picture = canvas::Picture::fromFile(data_ + "LOGO.BMP");
        const int logo = d.currentId();
        d.addObject(canvas::ObjectType::Line, 3000, 1300, 3600, 1300);
        d.deselectAll();
        // The logo and the new line are grouped, while the north arrow stays on its own. This
        // shows that a picture inside a group is still found and named.
        for (const int id : {logo, d.currentId()}) {
            d.setCurrent(id);
            d.setSelected(true);
        }
        ASSERT_NE(d.groupSelection(), 0);
        ASSERT_NE(d.find(north), nullptr);
    };
    app::DrawArea& w = drawingWindow();
    putPictures();

    docstate().DrawingChanged = 1;
    ui->saveAnswers.push_back(data_ + "page.dxf");
    // Filter 2 is the DXF type. The message joins "File Saved:" with the line about the pictures
    // left out.
    ui->filterAnswers.push_back(2);
    w.runItem("mnuSaveAs");
    EXPECT_EQ(ui->messages, std::vector<std::string>{"File Saved:  " + data_ + "page.dxf\n" + said});
    ui->messages.clear();
    mainCanvas().addObject(canvas::ObjectType::Line, 600, 2400, 1800, 2400);   // an edit, then the second save
    docstate().DrawingChanged = 1;
    // A later Save to the same DXF names the file and the pictures it leaves out, again without a
    // dialog.
    w.runItem("mnuSave");
    EXPECT_EQ(ui->messages, std::vector<std::string>{data_ + "page.dxf: " + said});
    const std::string written = readFileBytes(data_ + "page.dxf");
    EXPECT_EQ(written.find("NORTH"), std::string::npos);
    EXPECT_EQ(written.find("LOGO"), std::string::npos);

    RunningUi running;
    ui::setUi(&running);
    settings().DataFileKind = 1;
    docstate().DataFilePath = data_ + "b1.bor";
    // The enhanced export's redraw places only the north-arrow picture, so its message names one
    // picture, in the singular.
    app::documentKinds()[1].draw = [this] {
        NewDrawing();
        DrawBMP(data_ + "NORTH.BMP", 1, 1);
        Z(1, 10);
        LR(2);
    };
    w.runItem("mnuSaveDXFspecial");
    ui::setUi(&*ui);
    EXPECT_EQ(running.messages,
              std::vector<std::string>{"DXF file written: " + data_ + "b1.dxf\n"
                                       "A DXF file holds no pictures: the picture NORTH.BMP is left out of it."});
}

} // namespace
} // namespace corvalis::test
