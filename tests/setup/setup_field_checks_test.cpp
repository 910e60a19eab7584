// Every number a set-up dialog takes, typed with real keys as -1, 0, a huge number and
// text: OK refuses it naming the field and the values it takes (the dialog stays open,
// nothing stored), or the page is drawn again from it without a "Please contact"
// message; and the names a dialog takes of things this machine lacks are said once.
#include "boringlog/LogPage.h"
#include "document/BoringFile.h"
#include "document/CrossFile.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "setup/CrossBorListDialog.h"
#include "setup/CrossTitlesDialog.h"
#include "setup/FenceSetupDialog.h"
#include "setup/LegendDialog.h"
#include "setup/LogoDialog.h"
#include "setup/ReportPartsDialog.h"
#include "setup/SoilSetupDialog.h"
#include "tests/setup/setup_page_fixture.h"

#include <QDialog>
#include <QTest>

#include <iostream>
#include <memory>

namespace corvalis::test {
namespace {

// One field of a dialog: how a user reaches it and types into it.
struct Field {
    // The refusal message must begin with this text, and the list of values that must be refused
    // uses it too.
    std::string name;                                       // as the refusal names it
    // Drives real key events into the field, not setText.
    std::function<void(QDialog&, const QString&)> typeInto; // real keys
};

// Types into the dialog's line edit with the given object name. The name is kept as a pointer, so
// callers pass literals.
Field box(const std::string& name, const char* object)
{
    return {name, [object](QDialog& d, const QString& text) { DialogControls::typeKeys(d, object, text); }};
}

// gridOf picks the grid out of the dialog, because each dialog exposes its grid under a different
// accessor. The cell is selected and Delete clears it before the new text is typed.
Field cell(const std::string& name, grid::SpreadGrid* (*gridOf)(QDialog&), int column, int row)
{
    return {name, [=](QDialog& d, const QString& text) {
                grid::SpreadGrid* g = gridOf(d);
                DialogControls::clickCell(g, column, row);
                QTest::keyClick(g->table(), Qt::Key_Delete);
                DialogControls::typeIntoCell(*g, column, row, text);
            }};
}

class FieldChecksTest : public PageSetupTest {
protected:
    void SetUp() override
    {
        // The cross-section sample is copied into the working folder next to the page fixture's
        // own files.
        PageSetupTest::SetUp();
        copyResourceFiles(folder_, {"_cross1.cro"});
        // Typing into a cell replaces its text.
        settings().CellEditMode = "1";
    }

    void openCross() { openSample(2, tsectstart); }
    // Opens the sample boring log and draws it. FileChanged and the messages are then reset, so
    // each turn starts unmarked and silent.
    void openLog()
    {
        docstate().DataFilePath = folder_ + "_bor1.bor";
        ClearBoringArrays();
        // A failed open stops only this helper; the caller carries on.
        ASSERT_TRUE(OpenBoringFile2());
        settings().DataFileKind = 1;
        tborstart();
        docstate().FileChanged = 0;
        ui_->messages.clear();
    }

    // Each field given each value on a freshly opened document: refused by name, or
    // taken and drawn without a "Please contact" message.
    template <typename DialogType>
    void everyValue(const std::function<void()>& open, const std::vector<Field>& fields, const char* ok,
                    const std::vector<std::string>& mustRefuse)
    {
        // Every field meets every one of the four values, each time on a freshly opened document.
        for (const Field& f : fields)
            for (const char* value : {"-1", "0", "1e30", "abc"}) {
                SCOPED_TRACE(f.name + " = " + value);
                open();
                // Snapshots taken before the dialog opens. After a refused OK and a Cancel, they
                // must compare equal.
                const SectionDocuments sections = sectiondocs();
                const BoringTables boring = bor();
                DialogType d;
                d.show();
                f.typeInto(d, QString::fromLatin1(value));
                // Cleared after typing, so only the messages OK produces are judged.
                ui_->messages.clear();
                press(d, ok);
                for (const std::string& m : ui_->messages)
                    EXPECT_EQ(m.find("Please contact"), std::string::npos) << m;
                // An accepted value is recorded as drawn. It must not be one of the pairs listed
                // as must-refuse; values not listed may go either way.
                if (d.result() == QDialog::Accepted) {
                    refusedOrDrawn_.push_back(f.name + " = " + value + ": drawn");
                    EXPECT_EQ(std::find(mustRefuse.begin(), mustRefuse.end(), f.name + " = " + value),
                              mustRefuse.end());
                    continue;
                }
                ASSERT_FALSE(ui_->messages.empty());
                // A refusal must start with the field's name and quote the typed value. The dialog
                // must stay open.
                EXPECT_EQ(ui_->messages.back().rfind(f.name, 0), 0u) << ui_->messages.back();
                EXPECT_NE(ui_->messages.back().find(value == std::string("1e30") ? "1e30" : value), std::string::npos)
                    << ui_->messages.back();
                EXPECT_TRUE(d.isVisible());
                // A refused OK stores nothing: Cancel then leaves the document as it was.
                press(d, "Command2");
                EXPECT_TRUE(sectiondocs() == sections);
                EXPECT_EQ(bor().ReportParts, boring.ReportParts);
                EXPECT_EQ(docstate().FileChanged, 0);
            }
    }

    // What was taken and drawn, for the record of the run.
    void TearDown() override
    {
        for (const std::string& line : refusedOrDrawn_)
            std::cout << "[ taken ] " << line << "\n";
        PageSetupTest::TearDown();
    }

    std::vector<std::string> refusedOrDrawn_;
};

// Each accessor casts to its own dialog type. It is passed only with the matching dialog in
// everyValue.
grid::SpreadGrid* borList(QDialog& d) { return static_cast<setup::frmCrossBorList&>(d).grid(); }
grid::SpreadGrid* fenceBorings(QDialog& d) { return static_cast<setup::frmFence&>(d).boringGrid(); }
grid::SpreadGrid* fenceReport(QDialog& d) { return static_cast<setup::frmFence&>(d).reportGrid(); }
grid::SpreadGrid* soilReport(QDialog& d) { return static_cast<setup::frmSoil&>(d).grid(); }
grid::SpreadGrid* columns(QDialog& d) { return static_cast<setup::frmColumnSetup&>(d).grid(); }

TEST_F(FieldChecksTest, CrossSectionBoringInfo)
{
    // The cells are in column 2, the column of boring B-2, on rows named by CrossField. The boxes
    // are the parameter and label settings below the grid.
    everyValue<setup::frmCrossBorList>(
        [this] { openCross(); },
        {cell("Boring 2 (B-2), Water Depth", borList, 2, CrossField::WaterDepth),
         cell("Boring 2 (B-2), Label X,Y Offset", borList, 2, CrossField::LabelOffset),
         cell("Boring 2 (B-2), Azimuth", borList, 2, CrossField::Azimuth),
         cell("Boring 2 (B-2), Incline", borList, 2, CrossField::Incline),
         cell("Boring 2 (B-2), Surface Elevation", borList, 2, CrossField::SurfaceElevation),
         cell("Boring 2 (B-2), Bottom of Borehole", borList, 2, CrossField::BoreholeBottom),
         cell("Boring 2 (B-2), Screen St., End 1", borList, 2, CrossField::Screen1),
         cell("Boring 2 (B-2), layer 3 (its depth, before the comma)", borList, 2, 21),
         box("Parameter 1: GPn/Pn/GPGn/PGn", "txtParType1"),
         box("Parameter 1, Width of Graph Box (in.)", "txtParWidth1"),
         box("Width of Borehole (in.)", "txtBorWidth"), box("Font Size of Name Label", "txtFontSize")},
        "Command1",
        {"Boring 2 (B-2), Water Depth = -1", "Boring 2 (B-2), Incline = -1",
         "Width of Borehole (in.) = -1", "Width of Borehole (in.) = 0", "Font Size of Name Label = 0",
         "Parameter 1: GPn/Pn/GPGn/PGn = abc"});
}

TEST_F(FieldChecksTest, FenceInformation)
{
    everyValue<setup::frmFence>(
        [this] { openSample(3, tpanelstart); },
        {cell("Boring row 2, X", fenceBorings, 1, 2), cell("Boring row 2, Water Dep.", fenceBorings, 4, 2),
         box("X,Y Scale, Increment", "txtScale(3)"), box("Vertical Scale, Increment", "txtScale(8)"),
         box("X,Y Scale, X End", "txtScale(2)"), box("Vertical Scale, Start Distance", "txtScale(6)"),
         cell("Dir. Facing, Rotation", fenceReport, 1, 7), cell("Page Size (L/T)", fenceReport, 1, 8),
         cell("Draw Layers (Y/N)", fenceReport, 1, 6)},
        "Command1",
        {"X,Y Scale, Increment = -1", "X,Y Scale, Increment = 0", "Vertical Scale, Increment = -1",
         "Dir. Facing, Rotation = abc"});
    // A facing that is no direction, as the issue met it.
    openSample(3, tpanelstart);
    // A direction letter outside N, E, S and W must be refused with the one message that lists the
    // accepted forms.
    setup::frmFence d;
    d.show();
    cell("Dir. Facing, Rotation", fenceReport, 1, 7).typeInto(d, QStringLiteral("Q,45"));
    press(d, "Command1");
    ASSERT_EQ(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0], "Dir. Facing, Rotation: \"Q,45\" is no direction.  Enter N, E, S or W, the direction "
                                "the view faces, followed where the plan turns by a comma and 90, 180 or 270 "
                                "(\"N,90\").");
}

TEST_F(FieldChecksTest, SoilTableInformation)
{
    // Column 1 holds the report settings. Parameter numbers that are negative, zero or huge must
    // be refused.
    everyValue<setup::frmSoil>([this] { openSample(4, tloamstart); },
                               {cell("Parameter #'s", soilReport, 1, 2), cell("Print Graph (Y/N)", soilReport, 1, 5)},
                               "Command1", {"Parameter #'s = -1", "Parameter #'s = 0", "Parameter #'s = 1e30"});
    // A parameter above 16 is refused in the dialog, by its field, before any table is
    // drawn from it.
    for (const char* list : {"1,2,17", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1"}) {
        SCOPED_TRACE(list);
        openSample(4, tloamstart);
        setup::frmSoil d;
        d.show();
        cell("Parameter #'s", soilReport, 1, 2).typeInto(d, QString::fromLatin1(list));
        press(d, "Command1");
        ASSERT_EQ(ui_->messages.size(), 1u);
        EXPECT_EQ(ui_->messages[0].rfind("Parameter #'s: ", 0), 0u) << ui_->messages[0];
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
}

TEST_F(FieldChecksTest, CrossSectionScalesAndLogoSizes)
{
    everyValue<setup::frmCrossTitles>(
        [this] { openCross(); },
        {box("Horizontal Scale, Increment", "txtScale(3)"), box("Vertical Scale, Increment", "txtScale(7)"),
         box("Vertical Scale, Start Distance", "txtScale(5)")},
        "Command1", {"Horizontal Scale, Increment = -1", "Vertical Scale, Increment = 0"});
    everyValue<setup::frmLogo>([this] { openSample(3, tpanelstart); },
                               {box("Logo Text Line 1, Font Size", "Textsz1")}, "Command1",
                               {"Logo Text Line 1, Font Size = 0", "Logo Text Line 1, Font Size = 1e30"});
}

TEST_F(FieldChecksTest, ColumnSetupWidthsAndParameters)
{
    openLog();
    int remarks = 0, blows = 0;
    // Finds the rows of the REMARKS and BLOW COUNT columns by keyword, ignoring case. If a keyword
    // repeats, its last row is taken.
    for (int r = 1; r <= bor().ReportPartCount; ++r) {
        const std::string k = UCase(bor().ReportParts[static_cast<size_t>(r)][ReportPartField::Keyword]);
        remarks = k == "REMARKS" ? r : remarks;
        blows = k == "BLOW COUNT" ? r : blows;
    }
    ASSERT_GT(remarks, 0);
    ASSERT_GT(blows, 0);
    // Column 2 is the width. Only a negative width on the blow-count row must be refused.
    everyValue<setup::frmColumnSetup>(
        [this] { openLog(); },
        {cell("Row " + IntText(remarks) + " (REMARKS), Width", columns, 2, remarks),
         cell("Row " + IntText(blows) + " (BLOW COUNT), Width", columns, 2, blows)},
        "Command1", {"Row " + IntText(blows) + " (BLOW COUNT), Width = -1"});
    // A parameter that does not exist is refused by its row, not drawn as an error.
    for (const char* keyword : {"P17", "GP21", "PG99999"}) {
        SCOPED_TRACE(keyword);
        openLog();
        setup::frmColumnSetup d;
        d.show();
        // userSetCellText puts the unknown parameter in column 1 and a width in column 2 without
        // key events.
        d.grid()->userSetCellText(1, blows, keyword);
        d.grid()->userSetCellText(2, blows, ".5");
        ui_->messages.clear();
        press(d, "Command1");
        ASSERT_FALSE(ui_->messages.empty());
        // The refusal names the row and the keyword typed, in the form "Row N (P17): ".
        EXPECT_EQ(ui_->messages.back().rfind("Row " + IntText(blows) + " (" + keyword + "): ", 0), 0u)
            << ui_->messages.back();
        EXPECT_EQ(ui_->messages.back().find("Please contact"), std::string::npos);
    }
}

// Names this machine does not have are kept and said once, in one message.
TEST_F(FieldChecksTest, UnknownColourInALegendIsSaidOnce)
{
    openCross();
    setup::frmCrossLegend d;
    d.show();
    // Colour names go in column 2 and the fill names in column 3, for rows 1 and 2.
    typeIntoCell(*d.grid(), 2, 1, QStringLiteral("Tomato"));
    typeIntoCell(*d.grid(), 3, 1, QStringLiteral("Sand"));
    typeIntoCell(*d.grid(), 2, 2, QStringLiteral("300 0 0"));
    typeIntoCell(*d.grid(), 3, 2, QStringLiteral("Gravel"));
    press(d, "Command1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Kept as typed even though the machine lacks the colour.
    EXPECT_EQ(sectiondocs().LegendTable[1][LegendField::ColorName], "Tomato");
    ASSERT_GE(ui_->messages.size(), 1u);
    EXPECT_EQ(ui_->messages[0].rfind("These names were kept as typed, but this machine does not have them:\n"
                                     "Row Col 1:1, Color: the colour \"Tomato\" is neither",
                                     0),
              0u)
        << ui_->messages[0];
    // Both unknown colours are in one message: row 1 first, then row 2 on a later line.
    EXPECT_NE(ui_->messages[0].find("\nRow Col 1:2, Color: the colour \"300 0 0\""), std::string::npos);
}

} // namespace
} // namespace corvalis::test
