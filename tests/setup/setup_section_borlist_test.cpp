// The cross-section boring list: what it shows, what OK stores and when it draws the
// section again, and Browse for Boring File.
#include "setup/CrossBorListDialog.h"
#include "setup/SectionSetupCommands.h"
#include "tests/setup/setup_section_fixture.h"

#include <QFont>
#include <QTableWidget>

#include <map>

namespace corvalis::test {

using setup::frmCrossBorList;

TEST_F(SectionSetupTest, BorListLoadsTheSampleSection)
{
    openSample();
    sectiondocs().CrossOptions[4] = "P1";
    sectiondocs().CrossOptions[9] = "12";
    frmCrossBorList d;
    EXPECT_EQ(d.windowTitle(), "Cross Section - Boring Information");
    grid::SpreadGrid* g = d.grid();
    EXPECT_EQ(g->objectName(), "SSCrossBorList");
    EXPECT_EQ(g->gridColumns(), 50);
    EXPECT_EQ(g->gridRows(), 118);
    EXPECT_EQ(g->cellText(0, 10), "------- Boring Name -------");
    EXPECT_EQ(g->cellText(0, 18), "Screen St., End 3");
    EXPECT_EQ(g->cellText(0, 19), "Depth, Fill Pattern  1");
    EXPECT_EQ(g->cellText(0, 118), "Depth, Fill Pattern  100");

    EXPECT_EQ(g->cellText(1, 2), "_crossb1.bor");
    EXPECT_EQ(g->cellText(1, 7), "(MW-1)");
    EXPECT_EQ(g->cellText(1, 12), "318");
    EXPECT_EQ(g->cellText(1, 19), "6, SM");
    EXPECT_EQ(g->cellText(1, 22), "34, GW");
    EXPECT_EQ(g->cellText(1, 23), "");
    EXPECT_EQ(g->cellText(4, 10), "B-4");
    EXPECT_EQ(g->usedColumnCount(), 4);

    // The file rows are shaded in every column; the label rows show the drawing's font.
    const uint32_t yellow = 255u + 256u * 237u + 65536u * 164u;
    for (int c : {1, 50})
        for (int r : {10, 18})
            EXPECT_EQ(g->backColor(c, r), yellow) << c << "," << r;
    EXPECT_NE(g->backColor(1, 9), yellow);
    for (int r : {7, 10, 11})
        EXPECT_EQ(g->cellFontName(50, r), "Arial") << r;

    EXPECT_EQ(child<QLineEdit>(d, "txtParType1")->text(), "P1");
    EXPECT_EQ(child<QLineEdit>(d, "txtFontSize")->text(), "12");
    EXPECT_FALSE(d.modified());
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1025});
}

TEST_F(SectionSetupTest, BorListOkWithoutChangesStoresButDrawsNothing)
{
    openSample();
    const SectionDocuments before = sectiondocs();
    addMarker();
    frmCrossBorList d;
    click(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(sectiondocs().CrossBorCount, 4);
    EXPECT_EQ(sectiondocs().CrossLayerCounts, before.CrossLayerCounts);
    EXPECT_EQ(sectiondocs().CrossBorTable, before.CrossBorTable);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
}

TEST_F(SectionSetupTest, BorListEditDrawsTheWholeSectionOnlyForACrossSection)
{
    for (int kind : {2, 1}) {
        SCOPED_TRACE(kind);
        openSample();
        settings().DataFileKind = kind;
        addMarker();
        frmCrossBorList d;
        d.grid()->userSetCellText(2, 10, "B-2X");
        EXPECT_TRUE(d.modified());
        click(d, "Command1");
        EXPECT_EQ(sectiondocs().CrossBorTable[2][CrossField::BoringName], "B-2X");
        EXPECT_EQ(docstate().FileChanged, kind == 2 ? 1 : 0);
        EXPECT_EQ(markerKept(), kind != 2);
        EXPECT_EQ(drawn("B-2X"), kind == 2);
        EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
    }

    // A changed box counts as well.
    openSample();
    addMarker();
    frmCrossBorList d;
    type(d, "txtBorWidth", ".3");
    click(d, "Command1");
    EXPECT_EQ(sectiondocs().CrossOptions[8], ".3");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
}

TEST_F(SectionSetupTest, BorListLayerCountsAColumnOfBlanksAndAFullList)
{
    openSample();
    frmCrossBorList d;
    grid::SpreadGrid* g = d.grid();
    // Column 2: a cell of blanks is a layer.
    g->userSetCellText(2, 25, "  ");
    // Column 3: all 100 layer rows hold text.
    for (int r = 19; r <= 118; ++r)
        g->userSetCellText(3, r, IntText(r) + ", CL");
    click(d, "Command1");
    EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.CrossLayerCounts[2], 7);
    EXPECT_EQ(s.CrossLayerTable[2][7], "  ");
    EXPECT_EQ(s.CrossLayerCounts[3], 100);
    EXPECT_EQ(s.CrossLayerTable[3][100], "118, CL");
}

// A layer cleared in the middle of a boring's list, with real keys: OK names the
// boring and the row and keeps the dialog open (No), or moves the layers below up
// (Yes); no layer typed is lost, and the saved section reads back field by field.
TEST_F(SectionSetupTest, BorListEmptyLayerRowInsideAListLosesNothing)
{
    openSample();
    const SectionDocuments before = sectiondocs();
    {
        frmCrossBorList d;
        d.show();
        grid::SpreadGrid* g = d.grid();
        clickCell(g, 1, 20);  // B-1, layer 2: "14, CL"
        QTest::keyClick(g->table(), Qt::Key_Delete);
        ASSERT_EQ(g->cellText(1, 20), "");
        clickCell(g, 2, 21);  // B-2, layers 3 and 4 cleared
        QTest::keyClick(g->table(), Qt::Key_Delete);
        clickCell(g, 2, 22);
        QTest::keyClick(g->table(), Qt::Key_Delete);

        ui_->answers.push_back(ui::Answer::No);
        press(d, "Command1");
        ASSERT_EQ(ui_->messages.size(), 1u);
        const std::string& said = ui_->messages[0];
        EXPECT_NE(said.find("B-1 (boring 1): layer row 2 empty, layers down to row 4 below"), std::string::npos) << said;
        EXPECT_NE(said.find("B-2 (boring 2): layer rows 3 to 4 empty, layers down to row 6 below"), std::string::npos)
            << said;
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(g->activeColumn(), 1);
        EXPECT_EQ(g->activeRow(), 20);
        // Nothing stored, nothing drawn.
        EXPECT_EQ(sectiondocs(), before);
        EXPECT_EQ(docstate().FileChanged, 0);

        ui_->messages.clear();
        ui_->answers.push_back(ui::Answer::Yes);
        press(d, "Command1");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(g->cellText(1, 20), "26, SP");
        EXPECT_EQ(g->cellText(1, 22), "");
    }
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.CrossLayerCounts[1], 3);
    EXPECT_EQ(s.CrossLayerTable[1][1], "6, SM");
    EXPECT_EQ(s.CrossLayerTable[1][2], "26, SP");
    EXPECT_EQ(s.CrossLayerTable[1][3], "34, GW");
    EXPECT_EQ(s.CrossLayerCounts[2], 4);
    EXPECT_EQ(s.CrossLayerTable[2][3], "27, SP");
    EXPECT_EQ(docstate().FileChanged, 1);

    // Saved and read back: every field of every boring as the dialog left it.
    const SectionDocuments kept = sectiondocs();
    docstate().DataFilePath = folder_ + "saved.cro";
    ASSERT_TRUE(SaveCrossFile());
    resetSectionDocuments();
    ASSERT_TRUE(OpenCrossFile());
    const SectionDocuments& back = sectiondocs();
    EXPECT_EQ(back.CrossBorCount, kept.CrossBorCount);
    for (int b = 1; b <= kept.CrossBorCount; ++b) {
        for (int f = 1; f <= 18; ++f)
            EXPECT_EQ(back.CrossBorTable[static_cast<size_t>(b)][static_cast<size_t>(f)],
                      Trim(kept.CrossBorTable[static_cast<size_t>(b)][static_cast<size_t>(f)]))
                << b << "," << f;
        ASSERT_EQ(back.CrossLayerCounts[static_cast<size_t>(b)], kept.CrossLayerCounts[static_cast<size_t>(b)]) << b;
        for (int k = 1; k <= kept.CrossLayerCounts[static_cast<size_t>(b)]; ++k)
            EXPECT_EQ(back.CrossLayerTable[static_cast<size_t>(b)][static_cast<size_t>(k)],
                      kept.CrossLayerTable[static_cast<size_t>(b)][static_cast<size_t>(k)])
                << b << "," << k;
    }
}

TEST_F(SectionSetupTest, BorListRefusesABoringWithoutSurfaceElevation)
{
    struct Case {
        const char* what;
        std::function<void(grid::SpreadGrid*)> edit;
        bool refused;
        int count;
    };
    const std::vector<Case> cases = {
        {"emptied elevation", [](grid::SpreadGrid* g) { g->userSetCellText(3, 12, ""); }, true, 4},
        {"empty column between borings", [](grid::SpreadGrid* g) { g->userSetCellText(6, 1, "500"); }, true, 6},
        {"blank elevation passes", [](grid::SpreadGrid* g) { g->userSetCellText(3, 12, " "); }, false, 4},
        {"empty grid", [](grid::SpreadGrid* g) { g->clearBlock(1, 1, 50, 118); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openSample();
        addMarker();
        frmCrossBorList d;
        c.edit(d.grid());
        type(d, "txtFontSize", "11");
        const SectionDocuments before = sectiondocs();
        click(d, "Command1");
        if (c.refused) {
            // A refused OK stores nothing.
            EXPECT_EQ(sectiondocs().CrossBorCount, before.CrossBorCount);
            EXPECT_EQ(sectiondocs().CrossBorTable, before.CrossBorTable);
            EXPECT_EQ(sectiondocs().CrossOptions, before.CrossOptions);
            EXPECT_EQ(ui_->messages, std::vector<std::string>{
                "Surface Elevations must be entered for all of the borings in order to draw the cross section."});
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(docstate().FileChanged, 0);
            EXPECT_TRUE(markerKept());
        } else {
            EXPECT_EQ(sectiondocs().CrossBorCount, c.count);
            EXPECT_EQ(sectiondocs().CrossOptions[9], "11");
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(docstate().FileChanged, 1);
            EXPECT_FALSE(markerKept());
        }
        ui_->messages.clear();
    }
}

TEST_F(SectionSetupTest, BorListBrowseFillsTheActiveColumnFromTheBoringFile)
{
    openSample();
    // The boring file lies in another folder; only its name reaches row 2.
    const std::string other = folder_ + "other/";
    std::filesystem::create_directories(other);
    std::filesystem::copy(folder_ + "_crossb2.bor", other + "_crossb2.bor");
    frmCrossBorList d;
    grid::SpreadGrid* g = d.grid();
    // Column 1 shows boring 1 with 4 layers before; the new boring has 6, so to see
    // stale rows cleared give column 1 ten layers first.
    for (int r = 19; r <= 28; ++r)
        g->setCellText(1, r, "old");
    g->setCellText(1, 1, "55");
    g->setActiveCell(1, 3);
    ui_->openAnswers.push_back({other + "_crossb2.bor"});
    click(d, "Command4");

    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Select Boring File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Boring Files (*.bor)|*.bor");
    EXPECT_EQ(ui_->fileRequests[0].folder, homeFolder()); // the last-used folder here is the program's own: never shown
    EXPECT_EQ(ui_->fileRequests[0].defaultExtension, "bor");
    EXPECT_TRUE(ui_->messages.empty());
    EXPECT_EQ(g->cellText(1, 1), "55");
    EXPECT_EQ(g->cellText(1, 2), "_crossb2.bor");
    EXPECT_EQ(g->cellText(1, 10), "B-2");
    EXPECT_EQ(g->cellText(1, 12), "315");
    EXPECT_EQ(g->cellText(1, 15), "36");
    EXPECT_EQ(g->cellText(1, 19), "4, SM");
    EXPECT_EQ(g->cellText(1, 24), "36, GW");
    EXPECT_EQ(g->cellText(1, 25), "");
    EXPECT_EQ(settings().LastFolder, folder_);
    EXPECT_TRUE(d.modified());
    // The boring read stays in the dialog until OK.
    EXPECT_EQ(sectiondocs().CrossLayerCounts[1], 4);
    EXPECT_EQ(sectiondocs().CrossBorTable[1][CrossField::BoringName], "B-1");

    click(d, "Command1");
    EXPECT_EQ(sectiondocs().CrossLayerCounts[1], 6);
    EXPECT_EQ(sectiondocs().CrossBorTable[1][CrossField::BoringFile], "_crossb2.bor");
    EXPECT_EQ(docstate().FileChanged, 1);
}

// A boring of an old cross section whose file was not read holds only where it stands:
// it is not drawn (and said so) until its file is browsed for here; then it is.
TEST_F(SectionSetupTest, BorListBrowseDrawsABoringWhoseFileWasNotRead)
{
    openSample();
    SectionDocuments& d = sectiondocs();
    for (int f = CrossField::BoringName; f <= CrossField::Screen3; ++f)
        d.CrossBorTable[2][static_cast<size_t>(f)].clear();
    d.CrossLayerCounts[2] = 0;
    tsectstart();
    EXPECT_FALSE(drawn("B-2"));
    EXPECT_TRUE(drawn("B-3"));
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_NE(ui_->messages[0].find("These borings are not drawn: nothing has been read from their boring files (no "
                                    "name, elevation, depths or layers): boring 2 (_crossb2.bor)."),
              std::string::npos)
        << ui_->messages[0];

    ui_->messages.clear();
    frmCrossBorList dialog;
    dialog.grid()->setActiveCell(2, 2);
    ui_->openAnswers.push_back({folder_ + "_crossb2.bor"});
    click(dialog, "Command4");
    EXPECT_EQ(dialog.grid()->cellText(2, CrossField::SurfaceElevation), "315");
    click(dialog, "Command1");
    EXPECT_EQ(d.CrossLayerCounts[2], 6);
    EXPECT_TRUE(drawn("B-2"));
    EXPECT_TRUE(ui_->messages.empty()) << ui_->messages.front();
}

TEST_F(SectionSetupTest, BorListBrowseBeyondTheLastBoringAddsOne)
{
    openSample();
    frmCrossBorList d;
    d.grid()->setActiveCell(6, 1);
    ui_->openAnswers.push_back({folder_ + "_crossb3.bor"});
    click(d, "Command4");
    d.grid()->userSetCellText(6, 1, "450");
    click(d, "Command1");
    // Column 5 is empty and has no elevation: refused, nothing stored.
    EXPECT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(sectiondocs().CrossBorCount, 4);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(sectiondocs().CrossBorTable[6][CrossField::SurfaceElevation], "");
    EXPECT_EQ(d.grid()->cellText(6, 12), "311");
    // With the gap filled the boring is stored.
    d.grid()->userSetCellText(5, 12, "300");
    click(d, "Command1");
    EXPECT_EQ(sectiondocs().CrossBorCount, 6);
    EXPECT_EQ(sectiondocs().CrossBorTable[6][CrossField::SurfaceElevation], "311");
}

// Boring files of any letters, browsed from a folder of any letters: the list shows each
// name as the user named it, OK stores it as a document stores a path (Windows-1252
// where its letters allow, else the system's bytes), and the saved section gives the
// same name back to the list.
TEST_F(SectionSetupTest, BorListBrowsedBoringFilesOfAnyNameAreShownStoredAndReadBack)
{
    struct Name {
        std::string file;    // the system's bytes
        std::string stored;  // in the document
        QString shown;
    };
    const std::vector<Name> names = {
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA BH-1.bor", "\xC5\x81\xC3\xB3" "d\xC5\xBA BH-1.bor",
         QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA BH-1.bor")},
        {"\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.bor", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.bor",
         QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82.bor")},
        {"\xE7\x8E\xB0\xE5\x9C\xBA.bor", "\xE7\x8E\xB0\xE5\x9C\xBA.bor", QString::fromUtf8("\xE7\x8E\xB0\xE5\x9C\xBA.bor")},
        {"caf\xC3\xA9 B.bor", "caf\xE9 B.bor", QString::fromUtf8("caf\xC3\xA9 B.bor")},
        {"caf\xE9 old.bor", "caf\xE9 old.bor", QString::fromUtf8("caf\xC3\xA9 old.bor")},
    };
    openSample();
    const std::string site = folder_ + "\xC5\x81\xC3\xB3" "d\xC5\xBA Wiercenia/";
    std::filesystem::create_directories(site);
    {
        frmCrossBorList d;
        grid::SpreadGrid* g = d.grid();
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(i);
            std::filesystem::copy(folder_ + "_crossb2.bor", site + names[i].file);
            const int column = static_cast<int>(i) + 1;
            g->setActiveCell(column, 2);
            ui_->openAnswers.push_back({site + names[i].file});
            click(d, "Command4");
            EXPECT_EQ(ui_->messages, std::vector<std::string>{});
            EXPECT_EQ(g->table()->item(1, column - 1)->text(), names[i].shown);
            EXPECT_EQ(g->cellText(column, 10), "B-2");
            g->userSetCellText(column, CrossField::SurfaceElevation, "315");
        }
        click(d, "Command1");
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(sectiondocs().CrossBorTable[i + 1][CrossField::BoringFile], names[i].stored) << i;

    // Saved and opened again: the same bytes, the same names in the list.
    const std::string saved = site + "przekr\xC3\xB3j.cro";
    docstate().DataFilePath = saved;
    ASSERT_TRUE(SaveCrossFile());
    resetSectionDocuments();
    ASSERT_TRUE(OpenCrossFile(saved));
    frmCrossBorList d;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sectiondocs().CrossBorTable[i + 1][CrossField::BoringFile], names[i].stored);
        EXPECT_EQ(d.grid()->table()->item(1, static_cast<int>(i))->text(), names[i].shown);
    }
    // OK with no edit stores each name as it was read.
    const SectionDocuments before = sectiondocs();
    click(d, "Command1");
    EXPECT_EQ(sectiondocs().CrossBorTable, before.CrossBorTable);
    // Qt cannot remove a name in Latin-1 bytes: the site goes here.
    std::filesystem::remove_all(site);
}

TEST_F(SectionSetupTest, BorListBrowseCancelAndFailures)
{
    openSample();
    // Cancelled: nothing changes.
    {
        frmCrossBorList d;
        click(d, "Command4");
        EXPECT_FALSE(d.modified());
        EXPECT_EQ(d.grid()->cellText(1, 2), "_crossb1.bor");
        EXPECT_TRUE(ui_->messages.empty());
    }

    // Not a 2002 boring file: the reader's message, the rows show the tables.
    writeFileBytes(folder_ + "old.bor", "5.0 old\r\nB-9\r\n");
    {
        frmCrossBorList d;
        d.grid()->setActiveCell(2, 1);
        ui_->openAnswers.push_back({folder_ + "old.bor"});
        click(d, "Command4");
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_EQ(ui_->messages[0], "Boring File " + folder_ +
                                        "old.bor is not saved in 2002 Format.  Use 'File < Open' to open and save it "
                                        "before using it in a cross section/fence diagram.");
        EXPECT_EQ(d.grid()->cellText(2, 2), "old.bor");
        EXPECT_EQ(d.grid()->cellText(2, 10), "B-2");
        EXPECT_EQ(d.grid()->cellText(2, 24), "36, GW");
        EXPECT_TRUE(d.modified());
    }
    ui_->messages.clear();

    // A boring file that ends early.
    writeFileBytes(folder_ + "short.bor", "v2002 TarnBore\r\nB-9\r\n");
    {
        frmCrossBorList d;
        d.grid()->setActiveCell(3, 1);
        ui_->openAnswers.push_back({folder_ + "short.bor"});
        click(d, "Command4");
        EXPECT_EQ(ui_->messages, std::vector<std::string>{"The file could not be read.\n" + folder_
                                                          + "short.bor: the file ends too early, after line 2."});
        EXPECT_EQ(d.grid()->cellText(3, 2), "short.bor");
        EXPECT_EQ(d.grid()->cellText(3, 10), "B-3");
        EXPECT_FALSE(d.modified());
    }
}

TEST_F(SectionSetupTest, SectionSetupCommandsAreRegistered)
{
    std::vector<QString> names;
    setup::registerSetupSectionCommands([&](const QString& name, ui::Command) { names.push_back(name); });
    EXPECT_EQ(names, (std::vector<QString>{"mnuCrossBorInfo", "mnuCrossTitle", "mnuCrossFenceLegend"}));
}

} // namespace corvalis::test
