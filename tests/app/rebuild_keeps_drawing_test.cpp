// Every OK and command that draws the log page again, through the real window, after
// the user added a rectangle, a text and a symbol to the page, with the drawing unsaved
// and saved: the additions are on the page afterwards, where they stood, and in the
// next saved drawing. Where what the program drew under one moved, the user was asked
// first (the question names the additions, nothing else), and No takes them off until
// Ctrl+Z. Exit then asks about the drawing.
#include "tests/app/CanvasEditingWindowFixture.h"
#include "tests/app/RunningUi.h"
#include "tests/app/ModalDialogs.h"

#include "platform/canvas/NativeFile.h"
#include "platform/canvas/dxf/DxfFile.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/memo/Memo.h"
#include "tests/support/qt/DialogControls.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace corvalis::test {
namespace {

constexpr const char* MovedQuestion = "The page was drawn again from the data, and what stands under";
constexpr const char* ExitQuestion = "Would you like to save the current DRAWING before quitting?";

// What the user added: its kind, where it stands, its text.
struct Own {
    canvas::ObjectType type;
    canvas::Rect bounds;
    std::string text;
};

// One way the page is drawn again: the menu item, what the document holds before its
// page is drawn (a second column of a kind, a page break), the change typed into its
// dialog, and whether the whole page is drawn again; or a command of the window
// without a dialog (its name, and what it does).
struct Path {
    const char* item;
    std::function<void(BoringTables&)> prepare;
    std::function<void(QDialog&)> edit;
    bool wholePage;
    std::function<void(app::DrawArea&)> command = {};
};

std::string joined(const std::vector<std::string>& messages)
{
    std::string all;
    for (const std::string& m : messages)
        all += m + "\n";
    return all;
}

void cell(QDialog& dialog, const char* grid, int column, int row, const QString& text)
{
    auto* g = dialog.findChild<grid::SpreadGrid*>(QString::fromLatin1(grid));
    ASSERT_NE(g, nullptr) << grid;
    DialogControls::typeIntoCell(*g, column, row, text);
}

void memoText(QDialog& dialog, const char* memo, const QString& text)
{
    auto* m = dialog.findChild<QPlainTextEdit*>(QString::fromLatin1(memo));
    ASSERT_NE(m, nullptr) << memo;
    m->setFocus();
    m->moveCursor(QTextCursor::End);
    QTest::keyClicks(m, text);
}

// A second report part of a kind, after the last.
std::function<void(BoringTables&)> secondColumn(const char* keyword, const char* width)
{
    return [keyword, width](BoringTables& b) {
        const int n = b.ReportPartCount + 1;
        b.ReportParts[n][ReportPartField::Keyword] = keyword;
        b.ReportParts[n][ReportPartField::Width] = width;
        b.ReportPartCount = static_cast<int16_t>(n);
    };
}

class RebuildKeepsDrawingTest : public CanvasEditingWindowTest {
protected:
    // The sample log on page 1 as `prepare` leaves it, with the user's rectangle, text
    // and symbol on it (unsaved).
    app::DrawArea& annotatedPage(const Path& path)
    {
        app::DrawArea& w = shown(data_ + "_bor1.bor");
        settings().CellEditMode = "1";   // typing replaces a cell's text
        if (path.prepare) {
            path.prepare(bor());
            app::documentKinds()[1].draw();
        }
        canvas::Drawing& d = mainCanvas();
        d.addObject(canvas::ObjectType::Rectangle, 3000, 4000, 3600, 4400);
        d.addObject(canvas::ObjectType::Text, 3000, 4600, 3000, 4600);
        d.current()->text = "See note 3";
        d.addObject(canvas::ObjectType::Picture, 3700, 4000, 3900, 4200);
        d.current()->picture = canvas::Picture::fromFile(program_ + "symbols/monitoring_well.bmp");
        own_.clear();
        for (const canvas::Object& o : d.objects())
            if (!d.drawnByProgram(o))
                own_.push_back({o.type, o.bounds, o.text});
        docstate().DrawingChanged = 1;
        docstate().FileChanged = 0;
        w.Canvo->refresh();
        ui->messages.clear();
        return w;
    }
    // How many of the user's objects stand in the drawing as they were added.
    int ownIn(const canvas::Drawing& d) const
    {
        int n = 0;
        for (const Own& mine : own_)
            for (const canvas::Object& o : d.objects())
                if (o.type == mine.type && o.bounds == mine.bounds && o.text == mine.text) {
                    ++n;
                    break;
                }
        return n;
    }
    int ownShown() const { return ownIn(mainCanvas()); }
    // Saves the drawing through Save Drawing As (the drawing file format) and reads the
    // file back.
    canvas::Drawing savedAs(app::DrawArea& w, const std::string& name)
    {
        ui->saveAnswers.push_back(data_ + name);
        ui->filterAnswers.push_back(1);
        w.runItem("mnuSaveAs");
        canvas::Drawing saved;
        std::string error;
        EXPECT_TRUE(canvas::loadNativeFile(saved, data_ + name, &error)) << error;
        return saved;
    }
    int asked(const std::string& question)
    {
        return static_cast<int>(std::count(ui->messages.begin(), ui->messages.end(), question));
    }
    // The questions about additions whose ground moved; each names only the additions.
    int movedQuestions()
    {
        int n = 0;
        for (const std::string& m : ui->messages)
            if (m.rfind(MovedQuestion, 0) == 0) {
                ++n;
                const std::string named = m.substr(m.find(": ") + 2, m.find(".\n") - m.find(": ") - 2);
                std::string rest = named;
                for (const char* one : {"a rectangle", "the text \"See note 3\"", "the picture monitoring_well.bmp"})
                    if (const size_t at = rest.find(one); at != std::string::npos)
                        rest.erase(at, std::string(one).size());
                EXPECT_EQ(rest.find_first_not_of(", "), std::string::npos) << m;
            }
        return n;
    }
    // A key as the keyboard gives it, to what has the focus.
    static void typeKey(int k, Qt::KeyboardModifiers mods = {})
    {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, static_cast<Qt::Key>(k), mods);
        QApplication::processEvents();
    }
    // Exit asks about the drawing as about the document; Cancel keeps the program.
    void exitAsks(app::DrawArea& w)
    {
        const std::string said = joined(ui->messages);
        ui->messages.clear();
        ui->answers.clear();
        const int fileChanged = docstate().FileChanged;
        if (fileChanged == 1)
            ui->answers.push_back(ui::Answer::No);
        ui->answers.push_back(ui::Answer::Cancel);
        EXPECT_FALSE(w.shutdown());
        EXPECT_EQ(asked(ExitQuestion), 1) << joined(ui->messages) << "\nsaid before: " << said;
        docstate().FileChanged = fileChanged;
        ui->messages.clear();
        ui->answers.clear();
    }
    void closeWindow()
    {
        window_.reset();
        resetAppState();
        app::resetDocumentKinds();
    }

    // Runs each path with the drawing unsaved, and (for those that draw the whole page)
    // saved first: the additions stay, at their place, and are in the next saved drawing.
    void runTable(const std::vector<Path>& paths)
    {
        for (const Path& path : paths)
            for (const bool savedFirst : {false, true}) {
                if (savedFirst && !path.wholePage)
                    continue;
                SCOPED_TRACE(std::string(path.item) + (path.wholePage ? " (whole page)" : " (in place)")
                             + (savedFirst ? ", the drawing saved first" : ", unsaved"));
                app::DrawArea& w = annotatedPage(path);
                ASSERT_EQ(ownShown(), 3);
                if (savedFirst) {
                    EXPECT_EQ(ownIn(savedAs(w, "before.vdf")), 3);
                    EXPECT_EQ(docstate().DrawingChanged, 0);
                    ui->messages.clear();
                }
                // Where the data under them moved, the question, answered Yes.
                ui->answers.push_back(ui::Answer::Yes);
                if (path.command) {
                    path.command(w);
                } else {
                    const QString title = withModal([&] { w.runItem(QString::fromLatin1(path.item)); },
                                                    [&](QDialog& d) {
                                                        path.edit(d);
                                                        press(d, QStringLiteral("OK"));
                                                    });
                    EXPECT_FALSE(title.isEmpty());
                }
                const int questions = movedQuestions();
                EXPECT_LE(questions, 1) << joined(ui->messages);
                ui->answers.clear();
                const int shown = ownShown();
                EXPECT_EQ(shown, 3) << joined(ui->messages);
                EXPECT_EQ(docstate().DrawingChanged, 1);
                exitAsks(w);
                const int saved = ownIn(savedAs(w, "after.vdf"));
                EXPECT_EQ(saved, 3);
                std::printf("%-22s %-7s %-10s additions on the page %d, in the saved drawing %d%s\n", path.item,
                            savedFirst ? "saved" : "unsaved", path.wholePage ? "whole page" : "in place", shown, saved,
                            questions ? " (asked first, Yes)" : "");
                closeWindow();
            }
    }

    std::vector<Own> own_;
};

// A page break, so that the sample log has pages to turn.
void pages(BoringTables& b)
{
    b.ScaleSettings[4] = "15";
}

TEST_F(RebuildKeepsDrawingTest, EveryDialogOkKeepsTheAdditions)
{
    runTable({
        // Whole page: the dialogs whose change moves columns or depths...
        {"mnuScale", {}, [](QDialog& d) { typeInto(d, "txtScale(1)", QStringLiteral("45")); }, true},
        {"mnuGenLabels", {}, [](QDialog& d) { typeInto(d, "Text1", QStringLiteral("LOG OF TEST BORING")); }, true},
        {"mnuLithDesc", {},
         [](QDialog& d) {
             press(d, QStringLiteral(">|"));
             const int top = static_cast<int>(Val(boxText(d, "Text1(1)").toStdString()));
             typeInto(d, "Text1(1)", QString::number(top + 2));
         },
         true},
        {"mnuCustHeaderLayout", {}, [](QDialog& d) { typeInto(d, "txtHeaderHeight(1)", QStringLiteral("2")); }, true},
        {"mnuGrainSize", {}, [](QDialog& d) { cell(d, "SSGrainSize1b", 1, 4, QStringLiteral("Boulder")); }, true},
        // ... and those whose column stands twice on the page.
        {"mnuSampPar", secondColumn("LAB NUMBER", ".5"), [](QDialog& d) { cell(d, "SSSamp", 5, 1, QStringLiteral("B1-9")); },
         true},
        {"mnuFormations", secondColumn("FORMATIONS", "-"),
         [](QDialog& d) { cell(d, "SSFormations", 2, 1, QStringLiteral("Qal, alluvium")); }, true},
        {"mnuWellDiagram", secondColumn("WATER LEVEL", "-"),
         [](QDialog& d) { cell(d, "SSWaterLevels", 1, 1, QStringLiteral("12.5")); }, true},
        {"mnuWellConInfo",
         [](BoringTables& b) {
             secondColumn("WELL CONSTRUCTION", "1.5")(b);
             secondColumn("WELL CONSTRUCTION", "1.5")(b);
         },
         [](QDialog& d) { cell(d, "SSW", 1, 1, QStringLiteral("Casing")); }, true},
        // The set-up dialogs of the log.
        {"mnuLayout", {}, [](QDialog&) {}, true},
        {"mnuColumnSetup", {}, [](QDialog& d) { cell(d, "SSRepParts", 3, 1, QStringLiteral("DEPTH (ft)")); }, true},
        {"mnuColumnLegend", {}, [](QDialog& d) { typeInto(d, "Text1", QStringLiteral("Sample")); }, true},
        // Columns drawn again in place: nothing the user drew is touched.
        {"mnuGenLabels", {}, [](QDialog& d) { typeInto(d, "Text4", QStringLiteral("DRAFT")); }, false},
        {"mnuLithDesc", {}, [](QDialog& d) { memoText(d, "MemoDes", QStringLiteral(" moist")); }, false},
        {"mnuSampPar", {}, [](QDialog& d) { cell(d, "SSSamp", 5, 1, QStringLiteral("B1-9")); }, false},
        {"mnuFormations", {}, [](QDialog& d) { cell(d, "SSFormations", 2, 1, QStringLiteral("Qal, alluvium")); },
         false},
        {"mnuWellDiagram", {}, [](QDialog& d) { cell(d, "SSWaterLevels", 1, 1, QStringLiteral("12.5")); }, false},
        {"mnuRemarks", {}, [](QDialog& d) { memoText(d, "MemoRemarks", QStringLiteral(" see log")); }, false},
        {"mnuGenNotes", {}, [](QDialog& d) { memoText(d, "MemoBottNotes", QStringLiteral(" checked")); }, false},
        {"mnuBorInfo", {}, [](QDialog& d) { cell(d, "SSInfo(1)", 2, 1, QStringLiteral("Hollow stem")); }, false},
        {"mnuClientInfo", {}, [](QDialog& d) { memoText(d, "txtClient", QStringLiteral("x")); }, false},
        {"mnuGenPar", {},
         [](QDialog& d) {
             cell(d, "SSPar", 1, 1, QStringLiteral("12"));
             cell(d, "SSPar", 2, 1, QStringLiteral("7"));
         },
         false},
        {"mnuCuttings", {},
         [](QDialog& d) {
             cell(d, "SSCuttings", 1, 1, QStringLiteral("12"));
             cell(d, "SSCuttings", 2, 1, QStringLiteral("20"));
         },
         false},
    });
}

// The commands that draw the page again without a dialog: turning the pages of the log
// (the page left takes its additions with it, and they come back with it), converting
// it to metres and the enhanced DXF, whose file holds them too.
TEST_F(RebuildKeepsDrawingTest, PagingConvertingAndTheEnhancedDxfKeepTheAdditions)
{
    runTable({
        {"Next Page", pages, {}, true,
         [this](app::DrawArea& w) {
             toolButton(w, 22);
             EXPECT_EQ(docstate().CurrentPage, 2);
             EXPECT_EQ(ownShown(), 0);
             toolButton(w, 21);
             EXPECT_EQ(docstate().CurrentPage, 1);
         }},
        {"Go To Page", pages, {}, true,
         [this](app::DrawArea& w) {
             ui->inputs.push_back("3");
             toolButton(w, 23);
             EXPECT_EQ(docstate().CurrentPage, 3);
             EXPECT_EQ(ownShown(), 0);
             ui->inputs.push_back("1");
             toolButton(w, 23);
         }},
        {"mnuConvertFeet2Meters", {}, {}, true,
         [this](app::DrawArea& w) {
             // Convert: Yes; the texts left in feet: OK; its Save As is cancelled.
             ui->answers.push_front(ui::Answer::Ok);
             ui->answers.push_front(ui::Answer::Yes);
             w.runItem("mnuConvertFeet2Meters");
             EXPECT_NE(bor().ScaleSettings[1], "40");
         }},
        {"mnuSaveDXFspecial", {}, {}, true,
         [this](app::DrawArea& w) {
             // The converter run for real; what is asked and said goes on in this test's record.
             RunningUi running;
             running.answers = ui->answers;
             ui::setUi(&running);
             w.runItem("mnuSaveDXFspecial");
             ui::setUi(&*ui);
             ui->answers = running.answers;
             ui->messages.insert(ui->messages.end(), running.messages.begin(), running.messages.end());
             const auto written = std::find_if(ui->messages.begin(), ui->messages.end(), [](const std::string& m) {
                 return m.rfind("DXF file written: ", 0) == 0;
             });
             ASSERT_NE(written, ui->messages.end()) << joined(ui->messages);
             // The symbol is named as a picture the DXF leaves out, as the page's are.
             EXPECT_NE(written->find("monitoring_well.bmp"), std::string::npos) << *written;
             const std::string target = written->substr(18, written->find('\n') - 18);
             canvas::Drawing dxf;
             std::string error;
             ASSERT_TRUE(canvas::loadDxfFile(dxf, target, &error)) << error;
             bool text = false, rectangle = false;
             for (const canvas::Object& o : dxf.objects()) {
                 text = text || o.text == "See note 3";
                 const canvas::Rect b = o.bounds.normalized();
                 rectangle = rectangle || (std::abs(b.width() - 600) <= 2 && std::abs(b.height() - 400) <= 2);
             }
             EXPECT_TRUE(text);
             EXPECT_TRUE(rectangle);
         }},
    });
}

// On the sample log, as a user works: a text added with the text tool, Drawing > Save
// Drawing As, a word added to the Log Title in General Labels, OK: the text is on the
// page, where it was typed, and in the drawing saved next.
TEST_F(RebuildKeepsDrawingTest, ATextStaysAfterTheDrawingIsSavedAndTheLogTitleChanges)
{
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    QPointF free(-1, -1);
    for (int y = 4200; y > 0 && free.x() < 0; y -= 150)
        for (int x = 2400; x < mainCanvas().pageExtentX() && free.x() < 0; x += 150)
            if (canvas::objectAt(mainCanvas(), QPointF(x, y), 30) == 0)
                free = QPointF(x, y);
    ASSERT_GE(free.x(), 0);
    ui::setUi(&qt);
    toolButton(w, 16);
    const QStringList seen = acceptingDialogs([&] { click(w, free); }, [&](QWidget* d) {
        auto* box = d->findChild<QLineEdit*>();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("See note 3"));
    });
    ui::setUi(&*ui);
    ASSERT_EQ(seen, QStringList{QStringLiteral("Add Text")});
    const auto typed = [] {
        std::vector<canvas::Rect> at;
        for (const canvas::Object& o : mainCanvas().objects())
            if (o.type == canvas::ObjectType::Text && o.text == "See note 3" && !mainCanvas().drawnByProgram(o))
                at.push_back(o.bounds);
        return at;
    };
    const std::vector<canvas::Rect> was = typed();
    ASSERT_EQ(was.size(), 1u);
    const auto textsIn = [](const canvas::Drawing& d) {
        return std::count_if(d.objects().begin(), d.objects().end(),
                             [](const canvas::Object& o) { return o.text == "See note 3"; });
    };
    const auto saveAs = [&](const std::string& name) {
        ui->saveAnswers.push_back(data_ + name);
        ui->filterAnswers.push_back(1);
        w.runItem("mnuSaveAs");
        canvas::Drawing saved;
        EXPECT_TRUE(canvas::loadNativeFile(saved, data_ + name));
        return saved;
    };
    EXPECT_EQ(textsIn(saveAs("annotated.vdf")), 1);
    EXPECT_EQ(docstate().DrawingChanged, 0);

    const std::string title = bor().GenLabels[3];
    ui->messages.clear();
    withModal([&] { w.runItem("mnuGenLabels"); }, [&](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("Text1"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral(" REVISED"));
        press(d, QStringLiteral("OK"));
    });
    EXPECT_EQ(bor().GenLabels[3], title + " REVISED");
    EXPECT_EQ(typed(), was) << joined(ui->messages);
    w.Canvo->refresh();
    onScreen(w).save(QString::fromStdString(pictureFolder() + "title_revised_text_kept.png"));
    const int kept = static_cast<int>(textsIn(saveAs("after-title.vdf")));
    EXPECT_EQ(kept, 1);
    std::printf("sample log: text added, drawing saved, Log Title \"%s\" -> \"%s\", OK: text on the page %zu, "
                "in the next saved drawing %d\n",
                title.c_str(), bor().GenLabels[3].c_str(), typed().size(), kept);
    closeWindow();
}

// After No to the question, the additions are off the new page until Ctrl+Z.
TEST_F(RebuildKeepsDrawingTest, NoToTheQuestionTakesThemOffUntilUndo)
{
    app::DrawArea& w = annotatedPage({});
    ui->answers.push_back(ui::Answer::No);
    withModal([&] { w.runItem("mnuScale"); }, [&](QDialog& d) {
        typeInto(d, "txtScale(1)", QStringLiteral("45"));
        press(d, QStringLiteral("OK"));
    });
    ASSERT_EQ(movedQuestions(), 1) << joined(ui->messages);
    EXPECT_LT(ownShown(), 3);
    typeKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ownShown(), 3);
    w.Canvo->refresh();
    onScreen(w).save(QString::fromStdString(pictureFolder() + "scale_45_after_undo.png"));
    closeWindow();
}

} // namespace
} // namespace corvalis::test
