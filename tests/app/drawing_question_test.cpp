// Commands that put another drawing in the page's place ask about unsaved hand edits
// first; paging keeps each page's edits with its page.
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

// Each page of the log keeps what the user drew on it: paging asks nothing; the page
// left takes its hand edit with it, and the edit comes back with its page, where it
// stood, whichever way the page is reached again.
TEST_F(DrawingQuestionTest, EachPageKeepsItsHandEditsWithoutAQuestion)
{
    app::DrawArea& w = editedPage();
    const auto handAt = [] {
        for (const canvas::Object& o : mainCanvas().objects())
            if (o.attribute("objname") == "hand")
                return o.bounds;
        return canvas::Rect{};
    };
    const canvas::Rect was = handAt();

    w.nextpage();
    EXPECT_EQ(docstate().CurrentPage, 2);
    EXPECT_FALSE(handEditOnCanvas());
    w.previouspage();
    EXPECT_EQ(docstate().CurrentPage, 1);
    EXPECT_EQ(handAt(), was);

    ui->inputs.push_back("3");
    w.gotopage();
    EXPECT_EQ(docstate().CurrentPage, 3);
    EXPECT_FALSE(handEditOnCanvas());
    ui->inputs.push_back("1");
    w.gotopage();
    EXPECT_EQ(handAt(), was);
    EXPECT_TRUE(ui->messages.empty());
    EXPECT_EQ(docstate().DrawingChanged, 1);

    // Saved with its page, it is in the drawing file.
    docstate().DrawingFilePath = data_ + "page1.vdf";
    ASSERT_TRUE(w.saveDrawing());
    canvas::Drawing saved;
    ASSERT_TRUE(canvas::loadNativeFile(saved, data_ + "page1.vdf"));
    EXPECT_TRUE(std::any_of(saved.objects().begin(), saved.objects().end(),
                            [](const canvas::Object& o) { return o.attribute("objname") == "hand"; }));
}

TEST_F(DrawingQuestionTest, EveryRebuildingCommandAsksFirstAndCancelKeepsTheEdits)
{
    app::DrawArea& w = editedPage();
    // Commands that put another drawing in the page's place (the enhanced DXF and the
    // conversion draw the same page again, with the hand edits on it).
    for (const char* item : {"mnuBatchPrint", "mnuFillGuideDefault", "mnuFillGuideAll"}) {
        ui->messages.clear();
        ui->answers.push_back(ui::Answer::Cancel);
        w.runItem(item);
        EXPECT_EQ(ui->messages, std::vector<std::string>{Question}) << item;
        EXPECT_TRUE(handEditOnCanvas()) << item;
        EXPECT_EQ(docstate().DrawingChanged, 1) << item;
    }
    EXPECT_TRUE(ui->fileRequests.empty());   // no batch-print file dialog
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
