// The fence set-up dialog: what it shows, what OK stores, and when it draws the
// diagram again.
#include "sections/FenceDiagram.h"
#include "setup/FenceSetupDialog.h"
#include "tests/setup/setup_page_fixture.h"

#include <QTableWidget>
#include <QTest>

namespace corvalis::test {

using setup::frmFence;

TEST_F(PageSetupTest, FenceLoadsTheDocument)
{
    openSample(3, tpanelstart);
    ASSERT_TRUE(drawn("Fence Diagram"));
    frmFence d;
    EXPECT_EQ(d.windowTitle(), "Fence Information");
    grid::SpreadGrid* b = d.boringGrid();
    EXPECT_EQ(b->cellText(1, 0), "X");
    EXPECT_EQ(b->cellText(6, 0), "Label W/B");
    EXPECT_EQ(b->cellText(1, 1), "40");
    EXPECT_EQ(b->cellText(3, 4), "_crossb4.bor");
    EXPECT_EQ(b->cellText(4, 4), "11");
    EXPECT_EQ(d.sectionGrid()->cellText(1, 0), "Bor. #1, Bor. #2");
    EXPECT_EQ(d.sectionGrid()->cellText(1, 3), "_crossb2, _crossb4");
    EXPECT_EQ(d.reportGrid()->cellText(0, 6), "Draw Layers (Y/N) ");
    EXPECT_EQ(d.reportGrid()->cellText(1, 1), "Fence Diagram");
    EXPECT_EQ(d.reportGrid()->cellText(1, 8), "L");
    EXPECT_EQ(d.reportGrid()->cellFontName(1, 5), "Arial");
    EXPECT_EQ(boxText(d, "txtScale(4)"), "Site Coordinates (feet)");
    EXPECT_EQ(boxText(d, "txtScale(9)"), "Elevation (feet)");
    EXPECT_EQ(child<QLineEdit>(d, "txtScale(9)")->font().family(), "Arial");
    EXPECT_FALSE(d.modified());
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1033});
}

TEST_F(PageSetupTest, FenceOkUnchangedStoresAndDrawsNothing)
{
    openSample(3, tpanelstart);
    SectionDocuments& s = sectiondocs();
    for (int r = 1; r <= 4; ++r) {
        s.FenceBorTable[static_cast<size_t>(r)][7] = "seven";
        s.FenceBorTable[static_cast<size_t>(r)][8] = "eight";
    }
    s.FenceBorTable[20][3] = "beyond.bor"; // a row past those drawn
    s.FenceBorTable[22][8] = "only eight"; // a row with nothing the grid shows
    s.FenceBorCount = 22;
    s.CrossTitles[10] = "Legend Label";
    const SectionDocuments before = s;
    addMarker();
    frmFence d;
    EXPECT_EQ(d.boringGrid()->cellText(3, 20), "beyond.bor");
    click(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Every row and every field the grid does not show is kept.
    EXPECT_EQ(s, before);
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
}

// A fence file of 18 borings: the dialog shows and keeps all 18 with their fields 7
// and 8; the diagram draws the 15 it draws and names the three it does not; saved and
// read back, every field of every row is there.
TEST_F(PageSetupTest, FenceOfEighteenBoringsLosesNothing)
{
    openSample(3, tpanelstart);
    SectionDocuments& s = sectiondocs();
    for (int r = 5; r <= 18; ++r) {
        const std::string name = "BH-" + std::to_string(r);
        std::filesystem::copy(folder_ + "_crossb" + std::to_string(1 + r % 4) + ".bor", folder_ + name + ".bor");
        auto& row = s.FenceBorTable[static_cast<size_t>(r)];
        row = {"", std::to_string(40 + 17 * r), std::to_string(60 + 9 * (r % 5)), name + ".bor", r % 3 ? "" : "6",
               r % 2 ? "T" : "B", "B", "field 7 of " + name, "field 8 of " + name};
    }
    for (int r = 1; r <= 4; ++r)
        s.FenceBorTable[static_cast<size_t>(r)][7] = "kept " + std::to_string(r);
    s.FenceBorCount = 18;
    s.FenceSections[5] = "BH-14, BH-17";  // a section to a boring that is not drawn
    s.CrossTitles[6] = "Y";
    const SectionDocuments before = s;

    frmFence d;
    d.show();
    EXPECT_EQ(d.boringGrid()->gridRows(), 50);
    EXPECT_EQ(d.boringGrid()->cellText(3, 18), "BH-18.bor");
    d.boringGrid()->table()->scrollToItem(d.boringGrid()->table()->item(17, 2));
    d.grab().save(QString::fromStdString(testOutputFolder() + "/fence_dialog_18_borings.png"));
    // A change, typed with real keys, draws the diagram again.
    clickCell(d.reportGrid(), 1, 1);
    QTest::keyClick(d.reportGrid()->table(), Qt::Key_Delete);
    typeIntoCell(*d.reportGrid(), 1, 1, QStringLiteral("Eighteen Borings"));
    press(d, "Command1");
    ASSERT_EQ(d.result(), QDialog::Accepted);
    SectionDocuments expected = before;
    expected.CrossTitles[1] = "Eighteen Borings";
    for (int r = 0; r <= 50; ++r)
        for (int f = 0; f <= 8; ++f)
            EXPECT_EQ(s.FenceBorTable[static_cast<size_t>(r)][static_cast<size_t>(f)],
                      expected.FenceBorTable[static_cast<size_t>(r)][static_cast<size_t>(f)])
                << r << "," << f;
    EXPECT_EQ(s.FenceBorCount, 18);
    EXPECT_EQ(s.FenceSections, expected.FenceSections);
    EXPECT_EQ(s.CrossTitles, expected.CrossTitles);

    // Drawn: rows 1 to 15; the note names rows 16 to 18 and the section to BH-17.
    EXPECT_EQ(sectionstate().SectionBorCount, 15);
    EXPECT_EQ(sectionstate().SectionBorFiles[15], "BH-15.bor");
    ASSERT_EQ(ui_->messages.size(), 1u) << ui_->messages.front();
    const std::string& note = ui_->messages[0];
    EXPECT_NE(note.find("The borings of rows 16 (BH-16.bor), 17 (BH-17.bor), 18 (BH-18.bor) are not drawn: a fence "
                        "diagram draws the borings of rows 1 to 15."),
              std::string::npos)
        << note;
    EXPECT_NE(note.find("section 5 (\"BH-14, BH-17\") names \"BH-17\""), std::string::npos) << note;

    docstate().DataFilePath = folder_ + "eighteen.fen";
    ASSERT_TRUE(SaveFenceFile());
    resetSectionDocuments();
    ASSERT_TRUE(OpenFenceFile());
    const SectionDocuments& back = sectiondocs();
    ASSERT_EQ(back.FenceBorCount, 18);
    for (int r = 1; r <= 18; ++r)
        for (int f = 1; f <= 8; ++f)
            EXPECT_EQ(back.FenceBorTable[static_cast<size_t>(r)][static_cast<size_t>(f)],
                      expected.FenceBorTable[static_cast<size_t>(r)][static_cast<size_t>(f)])
                << r << "," << f;
    EXPECT_EQ(back.FenceSections, expected.FenceSections);
}

TEST_F(PageSetupTest, FenceOkStoresEditsAndDrawsTheWholeDiagram)
{
    openSample(3, tpanelstart);
    addMarker();
    frmFence d;
    // A gap row inside the used rows is stored and counted.
    d.boringGrid()->userSetCellText(1, 6, "100");
    d.reportGrid()->userSetCellText(1, 1, "New Fence Title");
    d.sectionGrid()->userSetCellText(1, 5, "1,4");
    click(d, "Command1");
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.FenceBorCount, 6);
    EXPECT_EQ(s.FenceBorTable[5][3], "");
    EXPECT_EQ(s.FenceBorTable[6][1], "100");
    EXPECT_EQ(s.FenceSections[5], "1,4");
    EXPECT_EQ(s.CrossTitles[1], "New Fence Title");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
    EXPECT_TRUE(drawn("New Fence Title"));
}

// A fence in a folder of any letters whose borings are named in Polish, Cyrillic,
// Chinese and the Latin-1 bytes of an old archive: the lists show the names as the user
// named them, panels find their borings by those names in any case, a typed name is
// stored by the path rule, and the saved fence shows the same names again.
TEST_F(PageSetupTest, FenceListsBoringsOfAnyNameAndDrawsThem)
{
    const std::string site = folder_ + "\xC5\x81\xC3\xB3" "d\xC5\xBA Wiercenia/";
    const std::string files[] = {"\xC5\x81\xC3\xB3" "d\xC5\xBA-1", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82-2",
                                 "\xE7\x8E\xB0\xE5\x9C\xBA-3", "caf\xE9-4"};
    const QString shown[] = {QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA-1.bor"),
                             QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82-2.bor"),
                             QString::fromUtf8("\xE7\x8E\xB0\xE5\x9C\xBA-3.bor"), QString::fromUtf8("caf\xC3\xA9-4.bor")};
    std::filesystem::create_directories(site);
    std::string fence = readFileBytes(folder_ + "_fence1.fen");
    for (int k = 1; k <= 4; ++k) {
        const std::string sample = "_crossb" + std::to_string(k);
        std::filesystem::copy(folder_ + sample + ".bor", site + files[k - 1] + ".bor");
        for (size_t at = fence.find(sample); at != std::string::npos; at = fence.find(sample))
            fence.replace(at, sample.size(), storedPath(files[k - 1]));
    }
    writeFileBytes(site + "ogrodzenie.fen", fence);
    docstate().DataFilePath = site + "ogrodzenie.fen";
    ASSERT_TRUE(OpenFenceFile());
    settings().DataFileKind = 3;
    tpanelstart();
    EXPECT_EQ(ui_->messages, std::vector<std::string>{});
    for (const char* boring : {"B-1", "B-2", "B-3", "B-4"})
        EXPECT_TRUE(drawn(boring)) << boring;

    {
        frmFence d;
        QTableWidget* borings = d.boringGrid()->table();
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(borings->item(k - 1, 2)->text(), shown[k - 1]) << k;
            EXPECT_EQ(d.boringGrid()->cellText(3, k), storedPath(files[k - 1] + ".bor")) << k;
        }
        EXPECT_EQ(d.sectionGrid()->table()->item(2, 0)->text(),
                  QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82-2, caf\xC3\xA9-4"));

        // A panel typed in other case and a GIS table named in Polish, with real keys.
        typeIntoCell(*d.sectionGrid(), 1, 5, QString::fromUtf8("\xC5\x82\xC3\xB3" "d\xC5\xBA-1, \xD0\xBF\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82-2"));
        typeIntoCell(*d.reportGrid(), 1, frmFence::GisFileRow, QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA.gis"));
        addMarker();
        click(d, "Command1");
        ASSERT_EQ(d.result(), QDialog::Accepted);
    }
    // No such GIS table is there: the message names it as the user typed it.
    EXPECT_EQ(ui_->messages, std::vector<std::string>{"GIS File Not Found: " + site + "\xC5\x81\xC3\xB3" "d\xC5\xBA.gis"});
    ui_->messages.clear();
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.FenceSections[5], "\xC5\x82\xC3\xB3" "d\xC5\xBA-1, \xD0\xBF\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82-2");
    EXPECT_EQ(s.CrossTitles[frmFence::GisFileRow], "\xC5\x81\xC3\xB3" "d\xC5\xBA.gis");
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(s.FenceBorTable[static_cast<size_t>(k)][3], storedPath(files[k - 1] + ".bor")) << k;
    // The whole diagram again, the typed panel joining borings 1 and 2.
    EXPECT_FALSE(markerKept());
    EXPECT_EQ(sectionstate().FenceSecCount, 5);
    EXPECT_EQ(sectionstate().FenceSecLeft[5], 1);
    EXPECT_EQ(sectionstate().FenceSecRight[5], 2);
    for (const char* boring : {"B-1", "B-2", "B-3", "B-4"})
        EXPECT_TRUE(drawn(boring)) << boring;

    // Saved and opened again, the lists show the same names.
    ASSERT_TRUE(SaveFenceFile());
    resetSectionDocuments();
    ASSERT_TRUE(OpenFenceFile());
    frmFence d;
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(d.boringGrid()->table()->item(k - 1, 2)->text(), shown[k - 1]) << k;
    EXPECT_EQ(d.reportGrid()->table()->item(frmFence::GisFileRow - 1, 0)->text(), QString::fromUtf8("\xC5\x81\xC3\xB3" "d\xC5\xBA.gis"));
    EXPECT_EQ(ui_->messages, std::vector<std::string>{});
    // Qt cannot remove a name in Latin-1 bytes: the site goes here.
    std::filesystem::remove_all(site);
}

TEST_F(PageSetupTest, FenceScaleChangeAloneRedrawsAndCancelStoresNothing)
{
    openSample(3, tpanelstart);
    {
        frmFence d;
        type(d, "txtScale(9)", "Elevation (m)");
        EXPECT_TRUE(d.modified());
        click(d, "Command2");
        EXPECT_EQ(sectiondocs().FenceScales[9], "Elevation (feet)");
        EXPECT_EQ(docstate().FileChanged, 0);
    }
    addMarker();
    frmFence d;
    type(d, "txtScale(9)", "Elevation (m)");
    click(d, "Command1");
    EXPECT_EQ(sectiondocs().FenceScales[9], "Elevation (m)");
    EXPECT_EQ(docstate().FileChanged, 1);
    EXPECT_FALSE(markerKept());
}

TEST_F(PageSetupTest, FenceEditModeActsOnAllThreeGrids)
{
    openSample(3, tpanelstart);
    frmFence d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    for (grid::SpreadGrid* g : {d.boringGrid(), d.sectionGrid(), d.reportGrid()})
        g->setActiveCell(1, 1);
    ASSERT_FALSE(d.boringGrid()->editMode());
    click(d, "btnEditMode");
    for (grid::SpreadGrid* g : {d.boringGrid(), d.sectionGrid(), d.reportGrid()})
        EXPECT_TRUE(g->editMode());
    click(d, "btnEditMode");
    for (grid::SpreadGrid* g : {d.boringGrid(), d.sectionGrid(), d.reportGrid()})
        EXPECT_FALSE(g->editMode());
    d.reject();
}

} // namespace corvalis::test
