// The set-up and data dialogs as the real window opens them: the New Drawing size in
// any units and from the size drawn now, Cancel that leaves the document and the
// drawing unmarked, and columns that show their texts at the dialog's opening size.
#include "tests/app/CanvasEditingWindowFixture.h"
#include "tests/app/ModalDialogs.h"

#include "document/BoringTables.h"
#include "document/SectionDocuments.h"
#include "document/Settings.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/support/qt/DialogControls.h"
#include "drawing/PlotState.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include <functional>
#include <string>

namespace corvalis::test {
namespace {

// Columns of the dialog's grids that cut a text at the size the dialog opened with:
// narrower than their heading or a cell's text, or reaching past the grid's window.
QStringList cutColumns(QDialog& dialog)
{
    QStringList cut;
    for (QTableWidget* t : dialog.findChildren<QTableWidget*>()) {
        if (!t->isVisible())
            continue;
        for (int c = 0; c < t->columnCount(); ++c) {
            if (t->isColumnHidden(c) || t->columnWidth(c) == 0)
                continue;
            // Each text in the font it is shown in.
            std::vector<std::pair<QString, QFont>> texts;
            if (const QTableWidgetItem* h = t->horizontalHeaderItem(c))
                texts.emplace_back(h->text(), t->horizontalHeader()->font());
            for (int r = 0; r < t->rowCount(); ++r)
                if (const QTableWidgetItem* item = t->item(r, c))
                    texts.emplace_back(item->text(), item->font());
            bool holdsText = false;
            for (const auto& [text, font] : texts) {
                if (text.trimmed().isEmpty())
                    continue;
                holdsText = true;
                if (QFontMetrics(font).horizontalAdvance(text) + 6 > t->columnWidth(c))
                    cut << t->parent()->objectName() + QStringLiteral(" column ") + QString::number(c + 1) +
                               QStringLiteral(": ") + text;
            }
            const int right = t->horizontalHeader()->sectionViewportPosition(c) + t->columnWidth(c);
            if (holdsText && right > t->viewport()->width())
                cut << t->parent()->objectName() + QStringLiteral(" column ") + QString::number(c + 1) + QStringLiteral(" out of view");
        }
    }
    return cut;
}

// The custom header's titles and prompts of the open boring, all in one text.
std::string promptTables()
{
    std::string all;
    for (const auto& t : bor().HeaderTabTitles)
        all += t + "|";
    for (const auto& tab : bor().HeaderPrompts)
        for (const auto& column : tab)
            for (const auto& cell : column)
                all += cell + "|";
    return all;
}

class SetupDialogsWindowTest : public CanvasEditingWindowTest {};

// New Drawing through the Drawing menu, its boxes typed: millimetres in capitals are
// millimetres; a large millimetre sheet is taken; the dialog opens again on the custom
// size drawn now, also when its list takes the focus, and Cancel keeps the page.
TEST_F(SetupDialogsWindowTest, NewDrawingTakesUnitsInAnyCaseAndOpensOnTheSizeDrawn)
{
    app::DrawArea& w = shown();
    canvas::Drawing& d = mainCanvas();
    struct Case {
        const char *width, *height, *units;
        double inchesWide, inchesHigh;
    };
    const Case cases[] = {
        {"150", "190", "MM", 150 / 25.4, 190 / 25.4},
        {"500", "700", "mm", 500 / 25.4, 700 / 25.4},
        {"594", "841", " Mm ", 594 / 25.4, 841 / 25.4},
        {"11", "17", "inches", 11, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " / " + c.height + " / " + c.units);
        ui->messages.clear();
        const QString title = withModal([&] { w.runItem("mnuNewDrawing"); }, [&](QDialog& dialog) {
            typeInto(dialog, "Text1", QString::fromLatin1(c.width));
            typeInto(dialog, "Text2", QString::fromLatin1(c.height));
            typeInto(dialog, "Text3", QString::fromLatin1(c.units));
            press(dialog, QStringLiteral("OK"));
        });
        EXPECT_EQ(title, QStringLiteral("Choose New Drawing Size"));
        EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
        EXPECT_NEAR(plotstate().PageWidth, c.inchesWide, 0.001);
        EXPECT_NEAR(plotstate().PageHeight, c.inchesHigh, 0.001);
        EXPECT_NEAR(d.pageExtentX(), (c.inchesWide - 0.5) * 600, 1);
        EXPECT_NEAR(d.pageExtentY(), (c.inchesHigh - 0.5) * 600, 1);
    }

    // The size drawn now is shown: a sheet of the list selected, a custom size typed
    // out in inches with no sheet selected, though the list takes the focus.
    const auto reopen = [&](const char* picture) {
        QString width, height, units;
        int row = -2;
        withModal([&] { w.runItem("mnuNewDrawing"); }, [&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>(QStringLiteral("List1"));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Tab, Qt::ShiftModifier);
            list->setFocus();
            QApplication::processEvents();
            dialog.grab().save(QString::fromStdString(pictureFolder() + picture));
            width = boxText(dialog, "Text1");
            height = boxText(dialog, "Text2");
            units = boxText(dialog, "Text3");
            row = list->selectedItems().isEmpty() ? -1 : list->row(list->selectedItems().front());
            press(dialog, QStringLiteral("Cancel"));
        });
        return std::make_tuple(width, height, units, row);
    };
    const auto [w1, h1, u1, row1] = reopen("new_drawing_sheet.png");
    EXPECT_EQ(row1, 2);   // B 11 x 17 in.
    EXPECT_EQ(w1, QStringLiteral("11"));
    EXPECT_EQ(h1, QStringLiteral("17"));

    withModal([&] { w.runItem("mnuNewDrawing"); }, [&](QDialog& dialog) {
        typeInto(dialog, "Text1", QStringLiteral("150"));
        typeInto(dialog, "Text2", QStringLiteral("190"));
        typeInto(dialog, "Text3", QStringLiteral("MM"));
        press(dialog, QStringLiteral("OK"));
    });
    const auto [w2, h2, u2, row2] = reopen("new_drawing_custom.png");
    EXPECT_EQ(row2, -1);
    EXPECT_NEAR(w2.toDouble(), 150 / 25.4, 0.001);
    EXPECT_NEAR(h2.toDouble(), 190 / 25.4, 0.001);
    EXPECT_EQ(u2, QStringLiteral("inches"));
    // Cancel kept the page; OK on what it shows keeps it too.
    EXPECT_NEAR(plotstate().PageWidth, 150 / 25.4, 0.001);
    withModal([&] { w.runItem("mnuNewDrawing"); }, [&](QDialog& dialog) { press(dialog, QStringLiteral("OK")); });
    EXPECT_NEAR(plotstate().PageWidth, 150 / 25.4, 0.001);
    EXPECT_NEAR(plotstate().PageHeight, 190 / 25.4, 0.001);
}

// With the sample log open and nothing changed, each dialog named below opened from its
// menu and closed with Cancel: the document and the drawing stay unmarked, and the
// dialog's grids showed every text whole at the size it opened with.
TEST_F(SetupDialogsWindowTest, CancelLeavesEveryMarkAndColumnsShowTheirTexts)
{
    app::DrawArea& w = shown(data_ + "_bor1.bor");
    // A monitoring well as a consultant enters it: materials and casing written out in
    // the text columns, construction notes with their prompts.
    BoringTables& b = bor();
    const char* outer[][6] = {{"0", "1.5", "Concrete surface seal", "0.2", "light gray", "F0"},
                              {"1.5", "9", "Bentonite grout (high solids)", "0.2", "tan", "F17"},
                              {"9", "11", "Bentonite chips, hydrated", "0.2", "brown", "F18"},
                              {"11", "25", "Silica sand pack #10-20", "0.2", "yellow", "SP"}};
    const char* inner[][6] = {{"0", "12", "2-in. Sch 40 PVC riser, flush threaded", "0.5", "0.25", "F0"},
                              {"12", "24.5", "2-in. Sch 40 PVC screen, 0.010-in. slot", "0.5", "0.25", "F33"},
                              {"24.5", "25", "Threaded end cap", "0.5", "0.25", "F0"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
            b.WellOuterLayers[r + 1][c + 1] = outer[r][c];
    b.WellOuterLayerCount = 4;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            b.WellInnerLayers[r + 1][c + 1] = inner[r][c];
    b.WellInnerLayerCount = 3;
    const char* items[][2] = {{"Well Type", "Groundwater monitoring well"},
                              {"Drilling Method", "Hollow-stem auger, 8.25-in. OD"},
                              {"Screen", "2-in. Sch 40 PVC, 0.010-in. slot, 12-24.5 ft"},
                              {"Surface Completion", "Flush-mount traffic box in concrete"}};
    for (int r = 0; r < 4; ++r) {
        b.WellConItems[r + 1][1] = items[r][0];
        b.WellConItems[r + 1][2] = items[r][1];
    }
    b.WellConItemCount = 4;
    // A header laid out as a firm's: its title block texts and the values they show.
    const char* constant[][7] = {{"RIVERSIDE WATER DISTRICT - NORTH WELLFIELD", "L", "0.1", "0.2", "14", "dark blue", "Arial"},
                                 {"Logged By:", "L", "0.1", "0.6", "9", "black", "Arial"},
                                 {"Drilling Contractor:", "L", "3.5", "0.6", "9", "black", "Times New Roman"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c)
            b.HeaderConstText[r + 1][c + 1] = constant[r][c];
    b.HeaderConstTextCount = 3;
    const char* variable[][7] = {{"1,1,1", "L", "1.2", "0.6", "9", "black", "Arial"},
                                 {"Page", "R", "7.4", "0.2", "10", "black", "Arial"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c)
            b.HeaderVarText[r + 1][c + 1] = variable[r][c];
    b.HeaderVarTextCount = 2;
    const std::string tablesBefore = promptTables();
    struct Named {
        const char* item;
        const char* title;
        bool columns;   // its grids are checked for cut texts
    };
    const Named dialogs[] = {
        {"mnuNewDrawing", "Choose New Drawing Size", false},
        {"mnuCustHeaderDataDesign", "Custom Header - Define Prompts", false},
        {"mnuCustHeaderLayout", "Custom Header - Design Layout", true},
        {"mnuLithDesc", "Lithology & Descriptions", false},
        {"mnuWellDiagram", "Well Diagram/Water Levels", true},
        {"mnuWellConInfo", "Well Construction Information", true},
        {"mnuDefineColors", "Define Colors", false},
    };
    const double pageWidth = plotstate().PageWidth;
    for (const Named& n : dialogs) {
        SCOPED_TRACE(n.item);
        docstate().FileChanged = 0;
        docstate().DrawingChanged = 0;
        QStringList cut;
        const QString title = withModal([&] { w.runItem(QString::fromLatin1(n.item)); }, [&](QDialog& dialog) {
            if (n.columns) {
                cut = cutColumns(dialog);
                dialog.grab().save(QString::fromStdString(pictureFolder() + n.item + ".png"));
            }
            press(dialog, QStringLiteral("Cancel"));
        });
        EXPECT_EQ(title.toStdString(), n.title);
        EXPECT_EQ(docstate().FileChanged, 0);
        EXPECT_EQ(docstate().DrawingChanged, 0);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
    }
    EXPECT_EQ(plotstate().PageWidth, pageWidth);
    EXPECT_EQ(promptTables(), tablesBefore);
}

// A set-up dialog's OK that draws the whole section again keeps what the user drew on
// it: the addition is on the new section, unsaved, without a question where nothing
// under it moved (and with Yes to the question where something did).
TEST_F(SetupDialogsWindowTest, ARedrawOfTheWholeSectionKeepsTheUsersAdditions)
{
    const std::string resources = std::string(CORVALIS_SOURCE_DIR) + "/resources/files/";
    for (const char* name : {"_crossb1.bor", "_crossb2.bor", "_crossb3.bor", "_crossb4.bor"})
        file(name, readFileBytes(resources + name));
    app::DrawArea& w = shown(file("_cross1.cro", readFileBytes(resources + "_cross1.cro")));
    ASSERT_EQ(settings().DataFileKind, 2);
    mainCanvas().addObject(canvas::ObjectType::Line, 100, 100, 900, 900);
    mainCanvas().current()->setAttribute("objname", "hand");
    docstate().DrawingChanged = 1;
    const auto handEditShown = [] {
        return std::any_of(mainCanvas().objects().begin(), mainCanvas().objects().end(), [](const canvas::Object& o) {
            return o.attribute("objname") == "hand" && o.bounds == canvas::Rect{100, 100, 900, 900};
        });
    };
    ui->messages.clear();
    ui->answers.push_back(ui::Answer::Yes);
    const QString title = withModal([&] { w.runItem(QStringLiteral("mnuCrossBorInfo")); }, [&](QDialog& dialog) {
        auto* grid = dialog.findChild<grid::SpreadGrid*>(QStringLiteral("SSCrossBorList"));
        ASSERT_NE(grid, nullptr);
        DialogControls::typeIntoCell(*grid, 2, CrossField::WaterDepth, QStringLiteral("12"));
        press(dialog, QStringLiteral("OK"));
    });
    EXPECT_EQ(title.toStdString(), "Cross Section - Boring Information");
    for (const std::string& m : ui->messages)
        EXPECT_EQ(m.rfind("The page was drawn again from the data, and what stands under this addition", 0), 0u) << m;
    EXPECT_EQ(sectiondocs().CrossBorTable[2][CrossField::WaterDepth], "12");
    EXPECT_TRUE(handEditShown());
    EXPECT_EQ(docstate().DrawingChanged, 1);
}

} // namespace
} // namespace corvalis::test
