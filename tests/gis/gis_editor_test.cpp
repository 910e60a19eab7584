// The GIS editor window: load, Add to GIS with the applied layer list, Update Layers,
// View Data, the edit commands' refusals, New/Open/Save/Save As/Exit with their
// questions, the export menu commands, and the menu registration.
#include "gis/GisEditor.h"
#include "gis/document/NaturalOrder.h"
#include "platform/grid/SpreadGrid.h"
#include "tests/gis/gis_fixture.h"
#include "tests/support/qt/DialogControls.h"

#include <QAction>
#include <QFontMetrics>
#include <QTableWidget>
#include <QListWidget>
#include <QPushButton>
#include <QHeaderView>
#include <QTest>

#include <cstdio>
#include <filesystem>

namespace corvalis::test {
namespace {

using gis::frmGIS;

class GisEditorTest : public GisTest {
protected:
    void SetUp() override
    {
        GisTest::SetUp();
        writeBoring("b-1.bor", "B-1", "100", {{"0", "SM"}, {"5", "CL"}, {"12", "SP"}, {"20", ""}});
        writeBoring("B-2.BOR", "B-2", "98", {{"0", "SM"}, {"6", "SP"}, {"15", ""}});
        write("notes.txt", "x");
    }
    static void click(frmGIS& d, const char* name) { d.findChild<QPushButton*>(name)->click(); }
    static void menu(frmGIS& d, const char* name) { d.findChild<QAction*>(name)->trigger(); }
    static void select(frmGIS& d, const std::vector<int>& rows)
    {
        for (int r : rows)
            d.files()->item(r)->setSelected(true);
    }
    static void typeLayers(frmGIS& d, const std::vector<std::string>& names)
    {
        for (size_t i = 0; i < names.size(); ++i)
            d.layers()->userSetCellText(1, static_cast<int>(i + 1), names[i]);
    }
};

TEST_F(GisEditorTest, LoadsUntitledWithTheDataFolderBoringFiles)
{
    settings().CellEditMode = "1";
    frmGIS d;
    EXPECT_EQ(d.windowTitle(), "TarnMap");
    ASSERT_EQ(d.files()->count(), 2);
    EXPECT_EQ(d.files()->item(0)->text(), "b-1.bor");
    EXPECT_EQ(d.files()->item(1)->text(), "B-2.BOR");
    EXPECT_EQ(d.info()->cellText(0, 4), "Surf. Elev.");
    EXPECT_EQ(d.layers()->cellText(2, 0), "Color");
    EXPECT_EQ(d.boringData()->cellText(2, 0), "USCS");
    EXPECT_EQ(d.info()->backColor(7, 5), 255u + 237u * 256u + 164u * 65536u);
    EXPECT_TRUE(d.info()->replaceOnEdit());
    EXPECT_EQ(d.GISChanged, 0);
    menu(d, "mnuHelp");
    EXPECT_EQ(ui->helpContexts, std::vector<int>{1040});
}

// Boring files of any name are listed as a person reads them and added by their own
// bytes: Polish letters, and the Latin-1 bytes of an old archive.
TEST_F(GisEditorTest, BoringFilesOfAnyNameAreListedAndAdded)
{
    writeBoring("\xC5\x81\xC3\xB3" "d\xC5\xBA-ext.bor", "B-3", "97", {{"0", "SM"}, {"9", ""}});
    writeBoring("caf\xE9.bor", "B-4", "96", {{"0", "SP"}, {"7", ""}});
    frmGIS d;
    QStringList shown;
    for (int i = 0; i < d.files()->count(); ++i)
        shown << d.files()->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"b-1.bor", "B-2.BOR", QString::fromUtf8("caf\xC3\xA9.bor"),
                                  QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA-ext.bor")}));
    select(d, {2, 3});
    click(d, "Command1");
    EXPECT_EQ(ui->messages, std::vector<std::string>{});
    EXPECT_EQ(d.info()->cellText(1, 1), "B-4");
    EXPECT_EQ(d.info()->cellText(1, 5), "caf\xE9.bor");
    EXPECT_EQ(d.info()->cellText(2, 1), "B-3");
    EXPECT_EQ(d.info()->cellText(2, 5), "\xC5\x81\xC3\xB3" "d\xC5\xBA-ext.bor");
    // The grid shows the names as the list does.
    QTableWidget* t = d.info()->table();
    EXPECT_EQ(t->item(4, 0)->text(), shown[2]);
    EXPECT_EQ(t->item(4, 1)->text(), shown[3]);

    // Saved under a name of any letters (the caption shows it) and opened again: the
    // same names, the same bytes.
    const std::string table = folder + "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.gis";
    ui->saveAnswers.push_back(table);
    menu(d, "mnuSaveAs");
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("TarnMap - " + table));
    menu(d, "mnuNew");
    EXPECT_EQ(d.info()->usedColumnCount(), 0);
    ui->openAnswers.push_back({table});
    menu(d, "mnuOpen");
    EXPECT_EQ(ui->messages, std::vector<std::string>{});
    EXPECT_EQ(t->item(4, 0)->text(), shown[2]);
    EXPECT_EQ(t->item(4, 1)->text(), shown[3]);
    EXPECT_EQ(d.info()->cellText(1, 5), "caf\xE9.bor");
    EXPECT_EQ(d.info()->cellText(2, 5), "\xC5\x81\xC3\xB3" "d\xC5\xBA-ext.bor");
    std::filesystem::remove(folder + "caf\xE9.bor");
}

TEST_F(GisEditorTest, AddToGisMatchesOnlyTheAppliedLayers)
{
    frmGIS d;
    typeLayers(d, {"SM", "CL", "SP"});
    select(d, {0});
    click(d, "Command1");  // layers typed but not applied
    EXPECT_EQ(d.info()->cellText(1, 1), "B-1");
    EXPECT_EQ(d.info()->cellText(1, 4), "100");
    EXPECT_EQ(d.info()->cellText(1, 5), "b-1.bor");
    EXPECT_EQ(d.info()->cellText(1, 6), "");
    EXPECT_FALSE(d.files()->item(0)->isSelected());
    EXPECT_EQ(d.GISChanged, 1);

    click(d, "Command2");
    EXPECT_EQ(d.info()->cellText(0, 7), "CL");
    select(d, {0, 1});
    click(d, "Command1");
    EXPECT_EQ(d.ChosenFiles, (std::vector<std::string>{"b-1.bor", "B-2.BOR"}));
    const std::vector<std::string> col2 = {"5", "12", "20"}, col3 = {"6", "6", "15"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(d.info()->cellText(2, 6 + k), col2[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(d.info()->cellText(3, 6 + k), col3[static_cast<size_t>(k)]) << k;
    }
    EXPECT_TRUE(ui->messages.empty());
}

TEST_F(GisEditorTest, UpdateLayersNumbersTheRowsOfDroppedLayersButKeepsTheirCells)
{
    frmGIS d;
    typeLayers(d, {"A", "B", "C", "D", "E"});
    click(d, "Command2");
    d.info()->setCellText(1, 10, "keep");
    d.layers()->clearBlock(1, 4, 1, 5);
    click(d, "Command2");
    EXPECT_EQ(gis::gisdoc().GISLayerCount, 3);
    EXPECT_EQ(d.info()->cellText(0, 8), "C");
    EXPECT_EQ(d.info()->cellText(0, 9), "9"); // a row without a layer keeps its number
    EXPECT_EQ(d.info()->cellText(0, 10), "10");
    EXPECT_EQ(d.info()->cellText(1, 10), "keep");

    // New keeps the layer model: the applied layers keep their rows, the others their
    // numbers; the borings' cells go.
    ui->answers.push_back(ui::Answer::No);
    menu(d, "mnuNew");
    for (int r = 6; r <= 12; ++r)
        EXPECT_EQ(d.info()->cellText(0, r), r <= 8 ? std::string(1, static_cast<char>('A' + r - 6)) : std::to_string(r)) << r;
    EXPECT_EQ(d.info()->cellText(1, 10), "");
}

// A project of more borings than the GIS table holds: the first 200 are added, the
// rest named by count and kept selected for the next table, when the user wants.
TEST_F(GisEditorTest, AddToGisPastTheTableSaysWhatWasLeftOutAndOffersTheNextBatch)
{
    for (int i = 0; i < 230; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "p%03d.bor", i);
        std::filesystem::copy_file(folder + "b-1.bor", folder + name);
    }
    frmGIS d;
    ASSERT_EQ(d.files()->count(), 232);
    click(d, "btnSelFiles");
    ui->answers.push_back(ui::Answer::Yes);
    click(d, "Command1");
    EXPECT_EQ(d.info()->usedColumnCount(), 200);
    EXPECT_EQ(ui->messages, std::vector<std::string>{
                                "The GIS table holds at most 200 borings.\n"
                                "Added: 200 of the 232 boring files selected.  Left out: 32.\n"
                                "Keep the files left out selected, to add them to a new GIS table after saving this one?"});
    EXPECT_EQ(d.info()->cellText(200, 5), d.files()->item(199)->text().toStdString());
    for (int i = 0; i < d.files()->count(); ++i)
        EXPECT_EQ(d.files()->item(i)->isSelected(), i >= 200) << i;

    // The next table takes the rest.
    ui->answers.push_back(ui::Answer::No); // do not save the first table
    menu(d, "mnuNew");
    click(d, "Command1");
    EXPECT_EQ(d.info()->usedColumnCount(), 32);
    EXPECT_EQ(d.info()->cellText(1, 5), d.files()->item(200)->text().toStdString());
    EXPECT_EQ(ui->messages.size(), 2u);

    // Into a full table nothing goes; answered No, the selection is cleared.
    click(d, "btnSelFiles"); // clears (the toggle selected all before)
    for (int c = 33; c <= 200; ++c)
        d.info()->setCellText(c, 1, "X");
    d.files()->item(0)->setSelected(true);
    ui->answers.push_back(ui::Answer::No);
    click(d, "Command1");
    EXPECT_EQ(ui->messages.back().rfind("The GIS table holds at most 200 borings.\n"
                                        "Added: 0 of the 1 boring files selected.  Left out: 1.\n", 0), 0u);
    EXPECT_TRUE(d.files()->selectedItems().isEmpty());
}

// Names that differ only at their end show whole in the GIS information grid.
TEST_F(GisEditorTest, ColumnsAreAsWideAsTheirNames)
{
    for (const char* letter : {"A", "B", "C"})
        writeBoring(std::string("bh-north-12-") + letter + ".bor", std::string("BH-NORTH-12 (") + letter + ")", "",
                    {{"0", "SM"}, {"3", ""}});
    frmGIS d;
    click(d, "btnSelFiles");
    click(d, "Command1");
    const QFontMetrics metrics(d.info()->table()->font());
    for (int c = 1; c <= d.info()->usedColumnCount(); ++c)
        for (int r = 1; r <= 5; ++r)
            EXPECT_GT(d.info()->table()->columnWidth(c - 1),
                      metrics.horizontalAdvance(QString::fromStdString(d.info()->cellText(c, r))))
                << c << "," << r;
}

// A project too large for one table: Save As, New, the next borings, Save As. Every
// table is saved with the layer model; the next table's columns start at their
// plain width.
TEST_F(GisEditorTest, NewAfterSaveAsKeepsTheLayerModelForTheNextTable)
{
    writeBoring("bh-north-12-a.bor", "BH-NORTH-12 (A) with a long name", "101", {{"0", "SM"}, {"4", "CL"}, {"9", ""}});
    frmGIS d;
    typeLayers(d, {"SM", "CL", "SP"});
    d.layers()->userSetCellText(2, 2, "0 0 255");
    click(d, "Command2");
    QTableWidget* t = d.info()->table();
    const int plain = t->horizontalHeader()->defaultSectionSize();
    select(d, {2}); // the long name
    click(d, "Command1");
    ASSERT_GT(t->columnWidth(0), plain);
    ui->saveAnswers.push_back(folder + "table1.gis");
    menu(d, "mnuSaveAs");

    menu(d, "mnuNew");
    EXPECT_EQ(t->columnWidth(0), plain);
    select(d, {0, 1});
    click(d, "Command1");
    ui->saveAnswers.push_back(folder + "table2.gis");
    menu(d, "mnuSaveAs");
    EXPECT_EQ(read("table1.gis"), " 3 \r\nSM\r\n\r\nCL\r\n0 0 255\r\nSP\r\n\r\n 1 \r\n"
                                  "BH-NORTH-12 (A) with a long name\r\n\r\n\r\n101\r\nbh-north-12-a.bor\r\n4\r\n9\r\n9\r\n");
    EXPECT_EQ(read("table2.gis"), " 3 \r\nSM\r\n\r\nCL\r\n0 0 255\r\nSP\r\n\r\n 2 \r\n"
                                  "B-1\r\n\r\n\r\n100\r\nb-1.bor\r\n5\r\n12\r\n20\r\n"
                                  "B-2\r\n\r\n\r\n98\r\nB-2.BOR\r\n6\r\n6\r\n15\r\n");
    EXPECT_TRUE(ui->messages.empty());
}

// The boring files are listed as people sort names.
TEST_F(GisEditorTest, FilesAreListedInNaturalOrder)
{
    for (const char* name : {"B10.bor", "B102.bor", "B11.bor", "B6 (2).bor", "B6.bor", "b7.bor", "B06a.bor"})
        std::filesystem::copy_file(folder + "b-1.bor", folder + name);
    frmGIS d;
    QStringList shown;
    for (int i = 0; i < d.files()->count(); ++i)
        shown << d.files()->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"b-1.bor", "B-2.BOR", "B6.bor", "B6 (2).bor", "B06a.bor", "b7.bor", "B10.bor", "B11.bor",
                                  "B102.bor"}));

    const std::pair<const char*, const char*> before[] = {
        {"B6", "B10"}, {"B10", "B102"}, {"b9", "B10"}, {"BH-2", "BH-10"}, {"MW 2 (A)", "MW 2 (B)"}, {"B6", "B06a"},
        {"B", "B1"}, {"B-1", "B6"}, {"B 0", "B 00"}, {"TP\xC9" "1", "TP\xC9" "2"}, {"x9y", "x10"},
        // A name before its kept-both copies, with their file endings or without.
        {"B4.bor", "B4 (2).bor"}, {"B4 (2).bor", "B4 (3).bor"}, {"B4 (9).bor", "B4 (10).bor"}, {"B4", "B4 (2)"},
        {"/p/B4.bor", "/p/B4 (2).bor"}, {"B4.bor", "B4 (2).BOR"}, {"B4 (2).bor", "B4a.bor"}};
    for (const auto& [a, b] : before) {
        EXPECT_TRUE(gis::naturalLess(a, b)) << a << " < " << b;
        EXPECT_FALSE(gis::naturalLess(b, a)) << b << " < " << a;
    }
    EXPECT_LT(gis::naturalCompare("B6", "b6"), 0); // the same but for case: by their bytes
    EXPECT_EQ(gis::naturalCompare("B6", "B6"), 0);
}

TEST_F(GisEditorTest, ViewDataShowsTheFirstChosenBoring)
{
    frmGIS d;
    d.boringData()->setCellText(1, 7, "stale");
    select(d, {1, 0});
    click(d, "Command3");
    EXPECT_EQ(d.boringData()->cellText(1, 1), "5");
    EXPECT_EQ(d.boringData()->cellText(2, 2), "CL");  // list order: b-1.bor first
    EXPECT_EQ(d.boringData()->cellText(1, 4), "");
    EXPECT_EQ(d.boringData()->cellText(1, 7), "");
    EXPECT_EQ(d.GISChanged, 0);
    EXPECT_TRUE(d.files()->item(0)->isSelected());
}

TEST_F(GisEditorTest, RowAndColumnCommandsBelongToTheirGrids)
{
    frmGIS d;
    typeLayers(d, {"A", "B"});
    d.info()->setCellText(1, 1, "B-1");
    d.info()->setCellText(2, 1, "B-2");
    emit d.info()->gotFocus();
    d.info()->setActiveCell(1, 1);
    menu(d, "mnuDeleteRow");
    EXPECT_EQ(ui->messages.back(), "It is not possible to insert or delete rows in this box.");
    menu(d, "mnuDeleteColumn");
    EXPECT_EQ(d.info()->cellText(1, 1), "B-2");

    emit d.layers()->gotFocus();
    EXPECT_EQ(d.FocusedGrid, 1);
    menu(d, "mnuInsertColumn");
    EXPECT_EQ(ui->messages.back(), "It is not possible to insert or delete columns in this box.");
    d.layers()->setActiveCell(1, 1);
    menu(d, "mnuInsertRow");
    EXPECT_EQ(d.layers()->cellText(1, 2), "A");
    EXPECT_EQ(ui->messages.size(), 2u);
}

// The boring columns of the table keep their letters A, B, C ... in order after a
// column is deleted or inserted, as a spreadsheet's do.
TEST_F(GisEditorTest, ColumnLettersStayInOrderAfterDeleteAndInsertColumn)
{
    frmGIS d;
    d.show();
    for (int c = 1; c <= 8; ++c)
        d.info()->setCellText(c, 1, "B-" + std::to_string(c));
    const auto letters = [&d] {
        std::string out;
        for (int c = 0; c < 8; ++c)
            out += d.info()->table()->horizontalHeaderItem(c)->text().toStdString();
        return out;
    };
    ASSERT_EQ(letters(), "ABCDEFGH");
    emit d.info()->gotFocus();
    DialogControls::clickCell(d.info(), 5, 1);
    menu(d, "mnuDeleteColumn");
    EXPECT_EQ(d.info()->cellText(5, 1), "B-6");
    EXPECT_EQ(letters(), "ABCDEFGH");
    DialogControls::clickCell(d.info(), 2, 1);
    menu(d, "mnuInsertColumn");
    EXPECT_EQ(d.info()->cellText(3, 1), "B-2");
    EXPECT_EQ(letters(), "ABCDEFGH");
    // A grid's own captions stay as they are.
    EXPECT_EQ(d.layers()->table()->horizontalHeaderItem(0)->text().toStdString(), d.layers()->cellText(1, 0));
}

TEST_F(GisEditorTest, SaveAsOpenAndNew)
{
    frmGIS d;
    typeLayers(d, {"SM", "CL"});
    d.layers()->userSetCellText(2, 2, "0 0 255");
    select(d, {0});
    click(d, "Command2");
    click(d, "Command1");
    ui->saveAnswers.push_back(folder + "site.gis");
    menu(d, "mnuSaveAs");
    EXPECT_EQ(ui->fileRequests.back().title, "Save GIS File");
    EXPECT_EQ(d.windowTitle(), QString::fromStdString("TarnMap - " + folder + "site.gis"));
    EXPECT_EQ(d.GISChanged, 0);
    EXPECT_EQ(read("site.gis").substr(0, 32), " 2 \r\nSM\r\n\r\nCL\r\n0 0 255\r\n 1 \r\nB-1");

    // Onto an existing file answered No: nothing changes.
    d.layers()->userSetCellText(1, 3, "SP");
    ui->saveAnswers.push_back(folder + "notes.txt");
    ui->answers.push_back(ui::Answer::No);
    menu(d, "mnuSaveAs");
    EXPECT_EQ(ui->messages.back(), "The file, " + folder + "notes.txt already exists.  Do you wish to overwrite it?");
    EXPECT_EQ(read("notes.txt"), "x");
    EXPECT_EQ(d.GISFileName, folder + "site.gis");
    EXPECT_EQ(d.GISChanged, 1);

    // New asks first; Cancel keeps everything.
    ui->answers.push_back(ui::Answer::Cancel);
    menu(d, "mnuNew");
    EXPECT_EQ(ui->messages.back(), "Would you like to save the current file before starting a new file?");
    EXPECT_EQ(d.layers()->cellText(1, 3), "SP");
    ui->answers.push_back(ui::Answer::No);
    menu(d, "mnuNew");
    EXPECT_EQ(d.layers()->usedRowCount(), 3); // the layer list stays for the next table
    EXPECT_EQ(d.info()->usedColumnCount(), 0);
    EXPECT_EQ(d.info()->cellText(0, 6), "SM");
    EXPECT_EQ(d.windowTitle(), "TarnMap");
    EXPECT_EQ(gis::gisdoc().GISLayerCount, 2);

    // Open fills both grids and the layer row headers from the file alone.
    ui->openAnswers.push_back({folder + "site.gis"});
    menu(d, "mnuOpen");
    EXPECT_EQ(ui->fileRequests.back().filter, "TarnMap Files (*.gis)|*.gis|");
    EXPECT_EQ(d.layers()->usedRowCount(), 2);
    EXPECT_EQ(d.layers()->cellText(2, 2), "0 0 255");
    EXPECT_EQ(d.info()->cellText(1, 7), "12");
    EXPECT_EQ(d.info()->cellText(0, 7), "CL");
    EXPECT_EQ(d.GISChanged, 0);
    EXPECT_EQ(d.windowTitle(), QString::fromStdString("TarnMap - " + folder + "site.gis"));

    // A cancelled open dialog ends silently.
    const size_t shown = ui->messages.size();
    menu(d, "mnuOpen");
    EXPECT_EQ(ui->messages.size(), shown);
}

// A table saved by an editor that writes a byte-order mark opens whole, and Save writes
// it back whole; one that was not read whole is written over only after a question
// naming what would be lost; values a section cannot use are refused at every Save,
// each named.
TEST_F(GisEditorTest, EverySaveChecksTheTableAndAsksBeforeLosingWhatWasNotRead)
{
    const std::vector<std::string> table = {" 1 ", "SM", "", " 3 ",
                                            "B-1", "1000", "2000", "10.5", "B-1.bor", "2",
                                            "B-2", "1040.5", "2030", "11", "B-2.bor", "3",
                                            "B-3", "1100", "2060", "9.8", "B-3.bor", "1.5"};
    write("marked.gis", "\xEF\xBB\xBF" + joinFileLines(table));
    frmGIS d;
    ui->openAnswers.push_back({folder + "marked.gis"});
    menu(d, "mnuOpen");
    EXPECT_TRUE(ui->messages.empty()) << ui->messages.front();
    EXPECT_EQ(d.info()->usedColumnCount(), 3);
    EXPECT_EQ(d.info()->cellText(3, 1), "B-3");
    menu(d, "mnuSave");
    EXPECT_EQ(read("marked.gis"), joinFileLines(table));

    // A stray line: the borings after it were not read; Save asks, and keeps the file.
    std::vector<std::string> stray = table;
    stray.insert(stray.begin() + 10, "stray");
    write("stray.gis", joinFileLines(stray));
    ui->openAnswers.push_back({folder + "stray.gis"});
    menu(d, "mnuOpen");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_EQ(d.info()->usedColumnCount(), 1);
    ui->messages.clear();
    ui->choices.push_back(1); // Keep the File
    menu(d, "mnuSave");
    ASSERT_EQ(ui->messages.size(), 1u);
    EXPECT_NE(ui->messages[0].find("borings 2 to 3 (those after boring \"B-1\"), which the table does not hold"),
              std::string::npos) << ui->messages[0];
    EXPECT_EQ(read("stray.gis"), joinFileLines(stray));
    EXPECT_EQ(d.GISChanged, 0);
    // Written over when the user says so; the next Save asks no more.
    ui->choices.push_back(0);
    menu(d, "mnuSave");
    EXPECT_NE(read("stray.gis"), joinFileLines(stray));
    ui->messages.clear();
    menu(d, "mnuSave");
    EXPECT_TRUE(ui->messages.empty());

    // A letter and a decimal comma typed: refused by Save and by Save As, named.
    d.info()->userSetCellText(1, 2, "10O0");
    d.info()->userSetCellText(1, 3, "2000,5");
    const std::string before = read("stray.gis");
    const std::string refusal = "The GIS table was not saved: some values cannot be used as they stand.\n"
                                "boring \"B-1\" (column 1): X \"10O0\" is not a number; the boring has no plan position.\n"
                                "boring \"B-1\" (column 1): Y \"2000,5\" has a decimal comma; write it with a point, 2000.5.";
    ui->messages.clear();
    menu(d, "mnuSave");
    EXPECT_EQ(ui->messages, std::vector<std::string>{refusal});
    ui->messages.clear();
    ui->saveAnswers.push_back(folder + "other.gis");
    menu(d, "mnuSaveAs");
    EXPECT_EQ(ui->messages, std::vector<std::string>{refusal});
    EXPECT_EQ(read("stray.gis"), before);
    EXPECT_FALSE(std::filesystem::exists(folder + "other.gis"));
    EXPECT_EQ(d.GISChanged, 1);
}

TEST_F(GisEditorTest, SaveKeepsTheTableMarkedChangedWhenItFails)
{
    frmGIS d;
    typeLayers(d, {"SM"});
    d.GISFileName = folder + "no/such/folder/site.gis";
    menu(d, "mnuSave");
    EXPECT_EQ(ui->messages.back(), "The GIS file was not saved.\n" + folder + "no/such/folder/site.gis: its folder does not exist.");
    EXPECT_EQ(d.GISChanged, 1);
}

TEST_F(GisEditorTest, ExitAsksAndClosesWithoutWritingOnNo)
{
    frmGIS d;
    typeLayers(d, {"SM"});
    ui->answers.push_back(ui::Answer::Cancel);
    menu(d, "mnuExit");
    EXPECT_EQ(ui->messages.back(), "Would you like to save the current file before quitting?");
    EXPECT_EQ(d.result(), QDialog::Rejected);
    ui->answers.push_back(ui::Answer::No);
    menu(d, "mnuExit");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(ui->fileRequests.empty());
}

TEST_F(GisEditorTest, ExportMenusAskBeforeOverwriting)
{
    frmGIS d;
    typeLayers(d, {"SM"});
    select(d, {0});
    click(d, "Command2");
    click(d, "Command1");
    ui->saveAnswers.push_back(folder + "out.arc");
    menu(d, "mnuExportArcView");
    EXPECT_EQ(ui->fileRequests.back().title, "Create ArcView File");
    EXPECT_EQ(ui->fileRequests.back().folder, folder);
    EXPECT_EQ(read("out.arc"), "B-1,,,100,5,SM\r\n");
    EXPECT_EQ(ui->messages.back(), "Done Creating ArcView Export File.");

    write("out.evs", "old");
    ui->saveAnswers.push_back(folder + "out.evs");
    ui->answers.push_back(ui::Answer::No);
    menu(d, "mnuExp2EVS");
    EXPECT_EQ(ui->fileRequests.back().filter, "EVS Files (*.evs)|*.evs");
    EXPECT_EQ(read("out.evs"), "old");
    EXPECT_EQ(d.GISChanged, 1);
}

// The editor's grids take a letter made with a dead key or committed by an input
// method as any typed letter, as the cell edit setting says, into the saved file; a
// character the GIS file cannot keep (an emoji) is named when the table is written or
// its layers applied, as the dialogs name it at OK.
TEST_F(GisEditorTest, LettersOfDeadKeysAndInputMethodsAreTypedAndOnesNotKeptAreNamed)
{
    using Made = DialogControls::Made;
    for (const bool replace : {false, true})
        for (const Made how : {Made::ByInputMethod, Made::ByKeys}) {
            SCOPED_TRACE(std::string(replace ? "Replace Text" : "Add to Text") +
                         (how == Made::ByInputMethod ? ", input method" : ", keys"));
            settings().CellEditMode = replace ? "1" : "0";
            frmGIS d;
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
            typeLayers(d, {"SM", "CL"});
            click(d, "Command2");
            select(d, {0});
            click(d, "Command1");
            DialogControls::clickCell(d.info(), 1, 1);
            const auto focus = [&] { return DialogControls::keyTarget(*d.info()); };
            DialogControls::madeLetter(focus, how, Qt::Key_Dead_Acute, Qt::Key_E, QString::fromUtf8("\xC3\xA9"));
            QTest::keyClick(focus(), Qt::Key_R);
            DialogControls::pressEnter(focus());
            const std::string name = replace ? "\xE9r" : "B-1\xE9r";
            EXPECT_EQ(d.info()->cellText(1, 1), name);
            const std::string file = std::string(replace ? "replace" : "add") + (how == Made::ByKeys ? "_keys" : "") + ".gis";
            ui->saveAnswers.push_back(folder + file);
            menu(d, "mnuSaveAs");
            EXPECT_EQ(ui->messages, std::vector<std::string>{});
            EXPECT_NE(read(file).find("\r\n" + name + "\r\n"), std::string::npos);
        }

    // An emoji from the system's emoji picker (an input method's commit) in a layer's
    // name and a boring's.
    frmGIS d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\xA7"); // construction sign
    typeLayers(d, {"SM"});
    DialogControls::clickCell(d.layers(), 1, 2);
    DialogControls::commit(DialogControls::keyTarget(*d.layers()), QStringLiteral("Fill ") + emoji);
    DialogControls::pressEnter(DialogControls::keyTarget(*d.layers()));
    const std::string named = "This character cannot be kept in the document and is kept as \"?\": \xF0\x9F\x9A\xA7 (U+1F6A7).";
    click(d, "Command2");
    EXPECT_EQ(ui->messages, std::vector<std::string>{named});
    EXPECT_EQ(gis::gisdoc().GISLayerNames[2], "Fill ?");
    ui->saveAnswers.push_back(folder + "emoji.gis");
    menu(d, "mnuSaveAs");
    EXPECT_EQ(ui->messages, (std::vector<std::string>{named, named}));
    EXPECT_NE(read("emoji.gis").find("\r\nFill ?\r\n"), std::string::npos);
    // A table that holds none is written without a word.
    d.layers()->userSetCellText(1, 2, "Fill");
    ui->messages.clear();
    menu(d, "mnuSave");
    EXPECT_EQ(ui->messages, std::vector<std::string>{});
}

TEST_F(GisEditorTest, RegistersTheMenuItem)
{
    std::vector<QString> items;
    gis::registerGisCommands([&](const QString& name, ui::Command) { items.push_back(name); });
    EXPECT_EQ(items, std::vector<QString>{"mnuGIS"});
}

} // namespace
} // namespace corvalis::test
