// Commands that rebuild the canvas ask about unsaved hand edits first; the edits survive unless the user says No.
#include "PagedLogFixture.h"

#include "drawing/Positioning.h"
#include "platform/canvas/NativeFile.h"

namespace corvalis::test {
namespace {

constexpr const char* Question = SaveDrawingQuestion;

class DrawingQuestionTest : public PagedLogTest {
protected:
    // The page as built, then a hand edit on it.
    app::DrawArea& editedPage()
    {
        app::DrawArea& w = window();
        app::documentKinds()[1].draw();
        handEdit();
        return w;
    }
    static bool handEditOnCanvas()
    {
        for (const canvas::Object& o : mainCanvas().objects())
            if (o.attribute("objname") == "hand")
                return true;
        return false;
    }
};

TEST_F(DrawingQuestionTest, PagingKeepsHandEditsUnlessTheUserSaysNo)
{
    app::DrawArea& w = editedPage();

    // Cancel: nothing happens.
    ui->answers.push_back(ui::Answer::Cancel);
    w.nextpage();
    EXPECT_EQ(ui->messages, std::vector<std::string>{Question});
    EXPECT_EQ(docstate().CurrentPage, 1);
    EXPECT_TRUE(handEditOnCanvas());
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // Yes: the edited page is saved to its drawing file, then the next page is built.
    docstate().DrawingFilePath = data_ + "page1.vdf";
    ui->answers.push_back(ui::Answer::Yes);
    w.nextpage();
    EXPECT_EQ(docstate().CurrentPage, 2);
    EXPECT_FALSE(handEditOnCanvas());
    EXPECT_EQ(docstate().DrawingChanged, 0);
    canvas::Drawing saved;
    ASSERT_TRUE(canvas::loadNativeFile(saved, data_ + "page1.vdf"));
    EXPECT_TRUE(std::any_of(saved.objects().begin(), saved.objects().end(),
                            [](const canvas::Object& o) { return o.attribute("objname") == "hand"; }));

    // A Yes whose save is cancelled keeps the page and its edits.
    handEdit();
    docstate().DrawingFilePath.clear();
    ui->answers.push_back(ui::Answer::Yes);
    w.previouspage();
    EXPECT_EQ(docstate().CurrentPage, 2);
    EXPECT_TRUE(handEditOnCanvas());

    // No: the edits are given up for the page asked for.
    ui->messages.clear();
    ui->answers.push_back(ui::Answer::No);
    w.previouspage();
    EXPECT_EQ(ui->messages, std::vector<std::string>{Question});
    EXPECT_EQ(docstate().CurrentPage, 1);
    EXPECT_FALSE(handEditOnCanvas());
    EXPECT_EQ(docstate().DrawingChanged, 0);

    // A drawing without hand edits is paged without a question.
    ui->messages.clear();
    w.nextpage();
    EXPECT_EQ(docstate().CurrentPage, 2);
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(DrawingQuestionTest, EveryRebuildingCommandAsksFirstAndCancelKeepsTheEdits)
{
    app::DrawArea& w = editedPage();
    for (const char* item : {"mnuBatchPrint", "mnuConvertFeet2Meters", "mnuFillGuideDefault", "mnuFillGuideAll",
                             "mnuSaveDXFspecial"}) {
        ui->messages.clear();
        ui->answers.push_back(ui::Answer::Cancel);
        w.runItem(item);
        EXPECT_EQ(ui->messages, std::vector<std::string>{Question}) << item;
        EXPECT_TRUE(handEditOnCanvas()) << item;
        EXPECT_EQ(docstate().DrawingChanged, 1) << item;
    }
    EXPECT_TRUE(ui->fileRequests.empty());   // no batch-print file dialog
    EXPECT_TRUE(ui->programsRun.empty());    // no converter
}

TEST_F(DrawingQuestionTest, BatchPrintAfterYesHasSavedTheEditsBeforeItsDialog)
{
    app::DrawArea& w = editedPage();
    docstate().DrawingFilePath = data_ + "edited.vdf";
    ui->answers.push_back(ui::Answer::Yes);
    w.runItem("mnuBatchPrint");   // its file dialog is cancelled
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    canvas::Drawing saved;
    ASSERT_TRUE(canvas::loadNativeFile(saved, data_ + "edited.vdf"));
    EXPECT_TRUE(std::any_of(saved.objects().begin(), saved.objects().end(),
                            [](const canvas::Object& o) { return o.attribute("objname") == "hand"; }));
    EXPECT_EQ(docstate().DrawingChanged, 0);
}

} // namespace
} // namespace corvalis::test
