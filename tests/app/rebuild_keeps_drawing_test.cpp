// Every OK and menu command that draws the log page again, through the real window,
// after the user added a rectangle, a text and a symbol to the page: an OK that redraws
// only its own columns keeps them; one that draws the whole page again asks first
// (Cancel keeps the dialog open and the additions on the page), and after No, Ctrl+Z
// puts them back on the new page. Exit then asks about the drawing.
#include "tests/app/CanvasEditingWindowFixture.h"
#include "tests/app/ModalDialogs.h"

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

constexpr const char* PageQuestion = "Would you like to save the current DRAWING before the page is drawn again?";
constexpr const char* DrawingQuestion = "Would you like to save the current DRAWING?";
constexpr const char* ExitQuestion = "Would you like to save the current DRAWING before quitting?";

// What the user added: its kind, where it stands, its text.
struct Own {
    canvas::ObjectType type;
    canvas::Rect bounds;
    std::string text;
};

// One way the page is drawn again: the menu item, what the document holds before its
// page is drawn (a second column of a kind), the change typed into its dialog (none for
// a command without one), and whether the whole page is drawn again.
struct Path {
    const char* item;
    std::function<void(BoringTables&)> prepare;
    std::function<void(QDialog&)> edit;
    bool wholePage;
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
    // How many of the user's objects stand on the page as they were added.
    int ownShown() const
    {
        int n = 0;
        for (const Own& mine : own_)
            for (const canvas::Object& o : mainCanvas().objects())
                if (o.type == mine.type && o.bounds == mine.bounds && o.text == mine.text) {
                    ++n;
                    break;
                }
        return n;
    }
    int asked(const std::string& question)
    {
        return static_cast<int>(std::count(ui->messages.begin(), ui->messages.end(), question));
    }
    // A key as the keyboard gives it, to what has the focus.
    static void typeKey(int k, Qt::KeyboardModifiers mods = {})
    {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, static_cast<Qt::Key>(k), mods);
        QApplication::processEvents();
    }

    std::vector<Own> own_;
};

TEST_F(RebuildKeepsDrawingTest, EveryPathThatDrawsThePageKeepsOrAsksAndUndoRestores)
{
    const std::vector<Path> paths = {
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
    };

    for (const Path& path : paths) {
        SCOPED_TRACE(std::string(path.item) + (path.wholePage ? " (whole page)" : " (in place)"));
        app::DrawArea& w = annotatedPage(path);
        ASSERT_EQ(ownShown(), 3);
        bool openAfterCancel = false;
        const QString title = withModal([&] { w.runItem(QString::fromLatin1(path.item)); }, [&](QDialog& d) {
            path.edit(d);
            if (path.wholePage) {
                // Cancel: the dialog stays open, the page as it was.
                ui->answers.push_back(ui::Answer::Cancel);
                press(d, QStringLiteral("OK"));
                openAfterCancel = d.isVisible();
                EXPECT_EQ(asked(PageQuestion), 1);
                EXPECT_EQ(ownShown(), 3);
                ui->answers.push_back(ui::Answer::No);
            }
            press(d, QStringLiteral("OK"));
        });
        EXPECT_FALSE(title.isEmpty());
        EXPECT_TRUE(ui->answers.empty()) << joined(ui->messages);
        if (path.wholePage) {
            EXPECT_TRUE(openAfterCancel);
            EXPECT_EQ(asked(PageQuestion), 2);
            EXPECT_EQ(ownShown(), 0);
            EXPECT_EQ(docstate().DrawingChanged, 0);
            typeKey(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(docstate().DrawingChanged, 1);
            if (std::string(path.item) == "mnuScale") {
                w.Canvo->refresh();
                onScreen(w).save(QString::fromStdString(pictureFolder() + "scale_45_after_undo.png"));
            }
        } else {
            EXPECT_EQ(asked(PageQuestion), 0);
            EXPECT_EQ(docstate().DrawingChanged, 1);
        }
        EXPECT_EQ(ownShown(), 3);

        // Exit asks about the drawing as about the document; Cancel keeps the program.
        const std::string said = joined(ui->messages);
        ui->messages.clear();
        if (docstate().FileChanged == 1)
            ui->answers.push_back(ui::Answer::No);
        ui->answers.push_back(ui::Answer::Cancel);
        EXPECT_FALSE(w.shutdown());
        EXPECT_EQ(asked(ExitQuestion), 1) << joined(ui->messages) << "\nsaid before: " << said;
        window_.reset();
        resetAppState();
        app::resetDocumentKinds();
    }
}

// The menu commands that draw the same page again ask first as well (as the commands
// that replace the page do), and what they took off comes back with Ctrl+Z.
TEST_F(RebuildKeepsDrawingTest, ConvertingToMetresAsksFirstAndUndoRestores)
{
    app::DrawArea& w = annotatedPage({});
    ui->answers.push_back(ui::Answer::Cancel);
    w.runItem("mnuConvertFeet2Meters");
    EXPECT_EQ(asked(DrawingQuestion), 1);
    EXPECT_EQ(ownShown(), 3);
    EXPECT_EQ(bor().ScaleSettings[1], "40");

    ui->answers.push_back(ui::Answer::No);    // the drawing
    ui->answers.push_back(ui::Answer::Yes);   // convert
    w.runItem("mnuConvertFeet2Meters");       // its Save As is cancelled
    EXPECT_NE(bor().ScaleSettings[1], "40");
    EXPECT_EQ(ownShown(), 0);
    typeKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ownShown(), 3);
}

} // namespace
} // namespace corvalis::test
