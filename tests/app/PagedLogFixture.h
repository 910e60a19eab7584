#pragma once
// A three-page log whose driver rebuilds the canvas as a fresh page holding only its
// number, for the tests of what happens to a drawing's hand edits when pages change.
#include "AppFixture.h"

#include "app/DrawingFiles.h"
#include "drawing/Positioning.h"

#include <string>

namespace corvalis::test {

inline constexpr const char* SaveDrawingQuestion = "Would you like to save the current DRAWING?";

class PagedLogTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app::resetDrawingFilesState();
        app::documentKinds()[1].draw = [this] {
            log.push_back("draw page " + std::to_string(docstate().CurrentPage));
            NewDrawing();
            mainCanvas().addObject(canvas::ObjectType::Text, 600, 600, 600, 600);
            mainCanvas().current()->text = "page " + std::to_string(docstate().CurrentPage);
            mainCanvas().markDrawn(mainCanvas().currentId());
        };
        settings().DataFileKind = 1;
        docstate().DataFilePath = data_ + "b1.bor";
        logpage().PageCount = 3;
        docstate().CurrentPage = 1;
    }
    void TearDown() override
    {
        app::resetDrawingFilesState();
        AppTest::TearDown();
    }

    // Open Drawing of a file, through the menu item.
    void openDrawing(app::DrawArea& w, const std::string& path)
    {
        ui->openAnswers.push_back({path});
        w.runItem("mnuOpen");
        ASSERT_EQ(docstate().DrawingFilePath, path);
    }

    // How many times the Save Drawing As dialog was shown.
    size_t saveDialogs()
    {
        return std::count_if(ui->fileRequests.begin(), ui->fileRequests.end(),
                             [](const ui::FileDialogRequest& r) { return r.title == "Save Drawing As"; });
    }

    // A line drawn by hand on the page, named so that it can be found again.
    void handEdit()
    {
        mainCanvas().addObject(canvas::ObjectType::Line, 100, 100, 900, 900);
        mainCanvas().current()->setAttribute("objname", "hand");
        docstate().DrawingChanged = 1;
    }
};

} // namespace corvalis::test
