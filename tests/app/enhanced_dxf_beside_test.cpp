// B1.bor with the user's own B1.dxf beside it (a drawing of theirs, an earlier export
// edited by hand), exported through the real window's Save As DXF (enhanced) with the
// real converter and real message boxes: Escape at any question keeps B1.dxf's bytes;
// Return keeps it too and writes the export beside it under a free name; a link is
// named by the file it leads to; a file rewritten while the question was open is asked
// about again.
#include "tests/app/AppFixture.h"

#include "document/BoringFile.h"
#include "platform/ui/qt/QtUi.h"
#include "tests/support/RealShapedLog.h"
#include "tests/support/qt/DialogRobot.h"

#include <QAction>

namespace corvalis::test {
namespace {

namespace fs = std::filesystem;

class EnhancedDxfBesideTest : public RealKindsTest {
protected:
    ui::QtUi qt_;
};

TEST_F(EnhancedDxfBesideTest, TheUsersOwnDxfKeepsItsBytesAtEveryQuestionsEscape)
{
    const std::string site = data_ + "site/";
    const std::string elsewhere = data_ + "elsewhere/";
    fs::create_directories(site);
    fs::create_directories(elsewhere);
    // A trial pit as consultants log it, on one page: its export is B1.dxf.
    ClearBoringArrays();
    fillRealShapedBoring({3, 0, "B1", HoleShape::Shallow});
    docstate().DataFilePath = site + "B1.bor";
    ASSERT_TRUE(SaveBoringFile());
    const std::string theirs = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    const std::string rewritten = theirs + "999\r\nsaved again by their CAD program\r\n";
    const std::string b1 = site + "B1.dxf";
    using Step = DialogRobot::Step;
    struct Case {
        const char* what;
        bool link;                // B1.dxf is a link to elsewhere/theirs.dxf
        std::deque<Step> steps;   // the answers, in order; Escape for any further question
        bool rewriteAtQuestion;   // another program saves the file while the question is open
        std::string mine;         // where the user's bytes are
        std::string kept;         // the bytes it holds at the end
        std::string exported;     // the DXF written ("" for none)
        int questions;            // the boxes that named B1.dxf
    };
    const QString pictures = QString::fromStdString(testOutputFolder());
    const Case cases[] = {
        {"Escape", false, {DialogRobot::pictured(pictures + "/enhanced_dxf_question.png", DialogRobot::escape())},
         false, b1, theirs, "", 1},
        {"Return: keep both", false, {DialogRobot::pressReturn(), DialogRobot::pressReturn()}, false, b1, theirs,
         site + "B1 (2).dxf", 1},
        {"a link, Escape", true,
         {DialogRobot::pictured(pictures + "/enhanced_dxf_link_question.png", DialogRobot::escape())}, false,
         elsewhere + "theirs.dxf", theirs, "", 1},
        {"Replace, the file saved again meanwhile, then Escape", false,
         {DialogRobot::press(QStringLiteral("Replace")),
          DialogRobot::pictured(pictures + "/enhanced_dxf_asked_again.png", DialogRobot::escape())},
         true, b1, rewritten, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(site + "B1 (2).dxf");
        fs::remove(b1);
        writeFileBytes(c.mine, theirs);
        if (c.link)
            fs::create_symlink(c.mine, b1);
        resetAppState();
        app::DrawArea& w = window();
        w.show();
        ui->openAnswers.push_back({site + "B1.bor"});
        w.mnuOpenFile_Click();
        ASSERT_EQ(docstate().DataFilePath, site + "B1.bor");

        std::deque<Step> steps = c.steps;
        if (c.rewriteAtQuestion) {
            // Another program saves B1.dxf while the question is up; then the user answers.
            Step answer = steps.front();
            steps.front() = [&, answer](QWidget* modal) {
                writeFileBytes(c.mine, rewritten);
                answer(modal);
            };
        }
        DialogRobot user(steps);
        ui::setUi(&qt_);
        auto* item = w.findChild<QAction*>(QStringLiteral("mnuSaveDXFspecial"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ui::setUi(&*ui);

        EXPECT_EQ(readFileBytes(c.mine), c.kept);
        EXPECT_EQ(fs::is_symlink(b1), c.link);
        int naming = 0;
        for (const QString& text : user.seen)
            naming += text.contains(QString::fromStdString(b1)) ? 1 : 0;
        EXPECT_EQ(naming, c.questions) << user.seen.join(u'\n').toStdString();
        if (c.link)
            EXPECT_TRUE(user.seen.front().contains(QString::fromStdString(" is a link to " + c.mine)))
                << user.seen.front().toStdString();
        if (c.exported.empty()) {
            EXPECT_FALSE(fs::exists(site + "B1 (2).dxf"));
            for (const QString& text : user.seen)
                EXPECT_FALSE(text.startsWith(QStringLiteral("DXF file written"))) << text.toStdString();
            continue;
        }
        const std::string dxf = readFileBytes(c.exported);
        EXPECT_NE(dxf.find("ENTITIES"), std::string::npos);
        EXPECT_NE(dxf.find("TEXT"), std::string::npos);
        EXPECT_TRUE(user.seen.back().startsWith(QString::fromStdString("DXF file written: " + c.exported)))
            << user.seen.back().toStdString();
    }
}

} // namespace
} // namespace corvalis::test
