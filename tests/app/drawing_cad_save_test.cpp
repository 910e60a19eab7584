// Drawing files from CAD programs are never changed by a save the user did not choose:
// a Save with no edit leaves each byte; a save over a file the drawing cannot write back
// as it was says what would change and offers Save As (the default) or Replace; a new
// drawing made since has nothing to lose and asks nothing.
#include "PagedLogFixture.h"

#include "platform/canvas/DxfFile.h"
#include "platform/canvas/view/CanvasView.h"
#include "platform/ui/qt/QtUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace corvalis::test {
namespace {

const char* const CadFixtures[] = {"mtext_2018.dxf",    "mtext_codes.dxf",    "hatch_patterns.dxf", "wide_polylines.dxf",
                                   "blocks_attribs.dxf", "meshes.dxf",         "text_alignment.dxf", "default_limits_m.dxf"};

class CadDrawingSaveTest : public PagedLogTest {
protected:
    std::string copyOf(const std::string& name)
    {
        const std::string to = data_ + name;
        std::filesystem::copy_file(std::string(CORVALIS_FIXTURES) + "/canvas/cad/" + name, to,
                                   std::filesystem::copy_options::overwrite_existing);
        return to;
    }
};

TEST_F(CadDrawingSaveTest, SaveWithNoEditLeavesEachFileByteForByte)
{
    app::DrawArea& w = window();
    w.show();
    for (const char* name : CadFixtures) {
        SCOPED_TRACE(name);
        const std::string path = copyOf(name);
        const std::string before = readFileBytes(path);
        openDrawing(w, path);
        // The window as the user sees it, to be looked at.
        w.Canvo->refresh();
        QCoreApplication::processEvents();
        w.grab().save(QString::fromStdString(testOutputFolder() + "/cad_window_" + name + ".png"));
        ui->messages.clear();
        w.runItem("mnuSave");
        EXPECT_TRUE(ui->messages.empty());
        EXPECT_EQ(readFileBytes(path), before);
        EXPECT_EQ(docstate().DrawingChanged, 0);
        // Zooming and scrolling are no edit either.
        w.runItem("mnuZoomPage");
        w.runItem("mnuSave");
        EXPECT_EQ(readFileBytes(path), before);
    }
    EXPECT_EQ(saveDialogs(), 0u);
}

TEST_F(CadDrawingSaveTest, AnEditedDrawingSaysWhatWouldChangeAndSavesAsByDefault)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("blocks_attribs.dxf");
    const std::string before = readFileBytes(path);
    openDrawing(w, path);
    EXPECT_TRUE(ui->messages.empty());   // everything is shown: no word at opening
    handEdit();

    // The question, answered as it stands (Save As...), then the dialog cancelled.
    ui->messages.clear();
    w.runItem("mnuSave");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(ui->messages[0],
              "The drawing was opened from " + path
                  + ", made by another program.  Saving the drawing over it would not keep the file as it was: it "
                    "would change what the file holds: 5 block inserts written as their separate parts, 6 POINTs "
                    "written as small circles, 2 SOLIDs written as hatches, 3 hidden attributes left out.\n\nSave the "
                    "drawing under another name, or replace the file?");
    EXPECT_EQ(ui->choiceButtons.back(), (std::vector<std::string>{"Save As...", "Replace", "Cancel"}));
    EXPECT_EQ(saveDialogs(), 1u);
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // Save As... to another name: the CAD file stays as it was.
    ui->saveAnswers.push_back(data_ + "edited.dxf");
    ui->filterAnswers.push_back(2);
    w.runItem("mnuSave");
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(std::filesystem::exists(data_ + "edited.dxf"));
    EXPECT_EQ(docstate().DrawingFilePath, data_ + "edited.dxf");
    EXPECT_EQ(docstate().DrawingChanged, 0);

    // Cancel leaves everything; Replace writes it, and later saves do not ask again.
    openDrawing(w, path);
    handEdit();
    ui->choices.push_back(2);
    EXPECT_FALSE(app::mnuSave_Click(w));
    EXPECT_EQ(readFileBytes(path), before);
    ui->choices.push_back(1);
    EXPECT_TRUE(app::mnuSave_Click(w));
    EXPECT_NE(readFileBytes(path), before);
    const size_t questions = ui->choiceButtons.size();
    handEdit();
    EXPECT_TRUE(app::mnuSave_Click(w));
    EXPECT_EQ(ui->choiceButtons.size(), questions);
}

// Each file, edited and saved over: the question names what a DXF written from the
// drawing would hold otherwise (Cancel keeps every byte). Texts of any alignment are
// written back as they are drawn, so a file of texts only is saved without a question.
TEST_F(CadDrawingSaveTest, EachEditedFileNamesWhatItsSaveWouldChange)
{
    app::DrawArea& w = window();
    const struct {
        const char* name;
        const char* change;   // empty: no question
    } cases[] = {
        {"mtext_2018.dxf", "6 MTEXT written as lines of TEXT"},
        {"mtext_codes.dxf", "6 MTEXT written as lines of TEXT"},
        {"hatch_patterns.dxf", "4 pattern hatches (AR-SAND, DASHDOT, GRAVEL, STAGGER) written as separate lines"},
        {"wide_polylines.dxf", "5 polyline widths written as line weights or areas"},
        {"meshes.dxf", "2 meshes written as separate lines"},
        {"polyface_hidden_edges.dxf", "1 mesh written as separate lines"},
        {"default_limits_m.dxf", "its coordinates and units written as inches from the page's corner"},
        {"text_alignment.dxf", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = copyOf(c.name);
        const std::string before = readFileBytes(path);
        openDrawing(w, path);
        handEdit();
        ui->messages.clear();
        const size_t questions = ui->choiceButtons.size();
        ui->choices.push_back(2);   // Cancel, if asked
        w.runItem("mnuSave");
        if (*c.change) {
            ASSERT_EQ(ui->choiceButtons.size(), questions + 1);
            ASSERT_EQ(ui->messages.size(), 1u);
            EXPECT_NE(ui->messages[0].find(std::string(": it would change what the file holds: ") + c.change + ".\n\n"),
                      std::string::npos)
                << ui->messages[0];
            EXPECT_EQ(readFileBytes(path), before);
            EXPECT_EQ(docstate().DrawingChanged, 1);
        } else {
            ui->choices.clear();
            EXPECT_EQ(ui->choiceButtons.size(), questions);
            EXPECT_TRUE(ui->messages.empty());
            EXPECT_EQ(docstate().DrawingChanged, 0);
            canvas::Drawing back;
            ASSERT_TRUE(canvas::loadDxfFile(back, path));
            EXPECT_EQ(back.count(), 9);   // its 8 texts and the hand-drawn line
        }
    }
    EXPECT_EQ(saveDialogs(), 0u);
}

// A file that also lost content at opening names both in the one question.
TEST_F(CadDrawingSaveTest, TheQuestionNamesWhatWasNotShownToo)
{
    app::DrawArea& w = window();
    const std::string dxf = data_ + "survey.dxf";
    writeFileBytes(dxf, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n1\n11\n4\n21\n3\n"
                        "0\nPOINT\n8\n0\n10\n2\n20\n2\n"
                        "0\nXLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n");
    openDrawing(w, dxf);
    handEdit();
    ui->messages.clear();
    ui->choices.push_back(2);
    w.runItem("mnuSave");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find(": it would change what the file holds: 1 POINT written as a small circle, its "
                                   "coordinates and units written as inches from the page's corner; and it would lose "
                                   "1 XLINE, which this program cannot show.\n\n"),
              std::string::npos)
        << ui->messages[0];
}

// Open a file that cannot be written back, start a new drawing, draw, and save it over
// that file: the file dialog asked already; the drawing never held what the file did.
TEST_F(CadDrawingSaveTest, ANewDrawingForgetsWhatTheFileBeforeItHeld)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("mtext_2018.dxf");
    openDrawing(w, path);
    app::drawingfiles().showNewDrawing = [] { app::drawingfiles().NewDrawingOk = 1; };
    w.runItem("mnuNewDrawing");
    EXPECT_EQ(docstate().DrawingFilePath, "");
    handEdit();
    ui->messages.clear();
    ui->saveAnswers.push_back(path);
    ui->filterAnswers.push_back(2);
    w.runItem("mnuSaveAs");
    EXPECT_TRUE(ui->choiceButtons.empty());
    EXPECT_EQ(ui->messages, std::vector<std::string>{"File Saved:  " + path});
    canvas::Drawing back;
    ASSERT_TRUE(canvas::loadDxfFile(back, path));
    EXPECT_EQ(back.count(), 1);   // the hand-drawn line, nothing of the old file
}

// The question as the real box asks it: Enter takes Save As (its file dialog, closed,
// writes nothing); the Replace button writes the file.
TEST_F(CadDrawingSaveTest, TheRealQuestionSavesAsByDefaultAndReplacesOnlyWhenClicked)
{
    app::DrawArea& w = window();
    const std::string path = copyOf("wide_polylines.dxf");
    const std::string before = readFileBytes(path);
    openDrawing(w, path);
    handEdit();
    ui::QtUi qt;
    ui::setUi(&qt);
    QStringList asked, dialogs;
    const auto answer = [&](bool replace) {
        auto* timer = new QTimer(&w);
        QObject::connect(timer, &QTimer::timeout, [&asked, &dialogs, replace] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked << box->text();
                if (!replace) {
                    QTest::keyClick(box, Qt::Key_Return);
                    return;
                }
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QStringLiteral("Replace"))
                        b->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                dialogs << dialog->windowTitle();
                dialog->reject();
            }
        });
        timer->start(30);
        return timer;
    };
    QTimer* user = answer(false);
    w.runItem("mnuSave");
    delete user;
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("5 polyline widths written as line weights or areas")));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Save Drawing As")});
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_EQ(docstate().DrawingChanged, 1);

    user = answer(true);
    w.runItem("mnuSave");
    delete user;
    ui::setUi(&*ui);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_NE(readFileBytes(path), before);
    EXPECT_EQ(docstate().DrawingChanged, 0);
}

} // namespace
} // namespace corvalis::test
