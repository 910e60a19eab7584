// The cross-section titles and format dialog: how the stored codes show, what OK
// stores, and whether it draws the whole section, the title block alone or nothing.
#include "setup/CrossTitlesDialog.h"
#include "tests/setup/setup_section_fixture.h"

namespace corvalis::test {

using setup::frmCrossTitles;

namespace {

// Looks up a radio button by its name with the index in parentheses, so option(d, "optPage", 2)
// finds "optPage(2)".
QRadioButton* option(QWidget& d, const char* name, int i)
{
    return d.findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(i));
}

} // namespace

// Adds a sample whose codes OK stores back unchanged, and a way to tell after OK how much of the
// drawing was redrawn.
class CrossTitlesTest : public SectionSetupTest {
protected:
    // The sample with codes that OK stores back unchanged.
    void openPlainSample()
    {
        // The codes are set and tsectstart runs again so the drawing matches them. The marker
        // comes last, so only the dialog's OK can remove it.
        openSample();
        sectiondocs().CrossOptions[1] = "Y";
        sectiondocs().CrossOptions[2] = "L";
        tsectstart();
        ui_->messages.clear();
        addMarker();
    }
    enum class Drawn { Nothing, TitleBlock, Whole };
    // A whole drawing removes the marker, so losing it means Whole. With the marker kept,
    // FileChanged set means the title block was redrawn in place, and 0 (as openSample leaves it)
    // means nothing was drawn.
    Drawn whatWasDrawn()
    {
        if (!markerKept())
            return Drawn::Whole;
        return docstate().FileChanged ? Drawn::TitleBlock : Drawn::Nothing;
    }
};

TEST_F(CrossTitlesTest, LoadsTitlesOptionsAndScales)
{
    openSample();
    SectionDocuments& s = sectiondocs();
    // These are set before the dialog is built, since it reads the tables then. Grid column n
    // shows CrossTitles[n], and box txtScale(n) shows CrossScales[n].
    s.CrossTitles[1] = "Section A-A'";
    s.CrossTitles[7] = "A'";
    s.CrossOptions[3] = "site.gis";
    s.CrossScales[4] = "Distance (ft)";
    s.CrossScales[6] = "250";
    frmCrossTitles d;
    EXPECT_EQ(d.windowTitle(), "Cross Section Titles and Format Information");
    grid::SpreadGrid* g = d.grid();
    EXPECT_EQ(g->cellText(0, 1), "Main Title");
    EXPECT_EQ(g->cellText(0, 7), "Right Corner Label");
    EXPECT_EQ(g->cellText(1, 1), "Section A-A'");
    EXPECT_EQ(g->cellText(1, 7), "A'");
    EXPECT_EQ(g->cellFontName(1, 7), "Arial");
    EXPECT_EQ(child<QLineEdit>(d, "txtGISFile")->text(), "site.gis");
    EXPECT_EQ(child<QLineEdit>(d, "txtScale(4)")->text(), "Distance (ft)");
    EXPECT_EQ(child<QLineEdit>(d, "txtScale(4)")->font().family(), "Arial");
    EXPECT_EQ(child<QLineEdit>(d, "txtScale(6)")->text(), "250");
    EXPECT_FALSE(d.titlesMark());
    EXPECT_FALSE(d.redrawAllMark());
    click(d, "Command3");
    EXPECT_EQ(ui_->helpContexts, std::vector<int>{1028});

    // Stored codes and the options they choose.
    struct Case {
        const char* fill;
        int fillOption;
        const char* page;
        int pageOption;
        const char* pageText;
    };
    // Fill "Y" chooses option 0, "n" option 1, and an empty or unknown code option 2. Page "L"
    // chooses 0 and "t" chooses 1. An empty page or a size such as "14,10" chooses custom option
    // 2, with the size shown in txtPageSize.
    for (const Case& c : {Case{"Y", 0, "L", 0, ""}, Case{"n", 1, "t", 1, ""}, Case{"", 2, "", 2, ""},
                          Case{"X", 2, "14,10", 2, "14,10"}}) {
        SCOPED_TRACE(std::string(c.fill) + "/" + c.page);
        s.CrossOptions[1] = c.fill;
        s.CrossOptions[2] = c.page;
        frmCrossTitles t;
        EXPECT_TRUE(option(t, "optFill", c.fillOption)->isChecked());
        EXPECT_TRUE(option(t, "optPage", c.pageOption)->isChecked());
        EXPECT_EQ(child<QLineEdit>(t, "txtPageSize")->text(), c.pageText);
        EXPECT_FALSE(t.titlesMark());
    }
}

TEST_F(CrossTitlesTest, OkDrawsWhatTheChangesNeed)
{
    struct Case {
        const char* what;
        std::function<void(frmCrossTitles&)> edit;
        Drawn drawn;
    };
    // The outcome follows what was edited, not the final values. A main title redraws only the
    // title block, while a corner label, scale, page size or GIS file draws the whole section.
    const std::vector<Case> cases = {
        {"nothing touched", [](frmCrossTitles&) {}, Drawn::Nothing},
        {"main title", [](frmCrossTitles& d) { d.grid()->userSetCellText(1, 1, "New Title"); }, Drawn::TitleBlock},
        {"corner label", [](frmCrossTitles& d) { d.grid()->userSetCellText(1, 6, "B"); }, Drawn::Whole},
        {"scale typed and restored",
         [](frmCrossTitles& d) {
             // Typing a scale and restoring the old text still counts as a change.
             QLineEdit* box = d.findChild<QLineEdit*>("txtScale(3)");
             const QString old = box->text();
             box->setText("7");
             box->setText(old);
         },
         Drawn::Whole},
        {"fill option there and back",
         [](frmCrossTitles& d) {
             // Leaving fill option 0 and returning is still not "nothing": OK redraws the title
             // block.
             option(d, "optFill", 1)->click();
             option(d, "optFill", 0)->click();
         },
         Drawn::TitleBlock},
        {"other fill option", [](frmCrossTitles& d) { option(d, "optFill", 2)->click(); }, Drawn::Whole},
        {"page size typed", [](frmCrossTitles& d) { d.findChild<QLineEdit*>("txtPageSize")->setText("14,10"); },
         Drawn::Whole},
        {"GIS file", [](frmCrossTitles& d) { d.findChild<QLineEdit*>("txtGISFile")->setText("x.gis"); }, Drawn::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts from the plain sample with a fresh marker, so one case cannot decide
        // another's outcome.
        openPlainSample();
        frmCrossTitles d;
        c.edit(d);
        click(d, "Command1");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(whatWasDrawn(), c.drawn);
        EXPECT_EQ(docstate().FileChanged, c.drawn == Drawn::Nothing ? 0 : 1);
    }
}

TEST_F(CrossTitlesTest, OkStoresTheValuesAndRedrawsTheTitleBlockInPlace)
{
    openPlainSample();
    frmCrossTitles d;
    d.grid()->userSetCellText(1, 2, "Line One Changed");
    child<QLineEdit>(d, "txtScale(8)")->setText("Elevation (ft)");
    child<QLineEdit>(d, "txtScale(5)")->setText("330");
    click(d, "Command1");
    const SectionDocuments& s = sectiondocs();
    EXPECT_EQ(s.CrossTitles[2], "Line One Changed");
    EXPECT_EQ(s.CrossScales[8], "Elevation (ft)");
    EXPECT_EQ(s.CrossScales[5], "330");
    EXPECT_EQ(s.CrossOptions[1], "Y");
    EXPECT_EQ(s.CrossOptions[2], "L");
    EXPECT_TRUE(drawn("Line One Changed", "crosstitle"));
    EXPECT_TRUE(drawn("Elevation (ft)"));

    // A title alone: the block is drawn again in place, once.
    addMarker();
    frmCrossTitles t;
    t.grid()->userSetCellText(1, 1, "Only The Title");
    click(t, "Command1");
    EXPECT_TRUE(markerKept());
    // Each text appears once, because the in-place redraw replaces the block from the first OK.
    const std::vector<std::string> texts = textsNamed("crosstitle");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Only The Title"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Line One Changed"), 1);
    EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(CrossTitlesTest, OldOrEmptyCodesAreStoredInTheirNewForm)
{
    struct Case {
        const char* fill;
        const char* page;
        const char* storedFill;
        const char* storedPage;
        bool whole;
    };
    // OK with nothing edited rewrites old codes. An empty fill becomes "I" and page "t" becomes
    // "T", each drawing the whole section. An empty page, or "I" with "17,11", is stored as read
    // and draws nothing.
    for (const Case& c : {Case{"", "L", "I", "L", true}, Case{"Y", "", "Y", "", false},
                          Case{"Y", "t", "Y", "T", true}, Case{"I", "17,11", "I", "17,11", false}}) {
        SCOPED_TRACE(std::string(c.fill) + "/" + c.page);
        // Here the codes are set after openSample, so they are what the dialog reads; the marker
        // follows them.
        openSample();
        sectiondocs().CrossOptions[1] = c.fill;
        sectiondocs().CrossOptions[2] = c.page;
        addMarker();
        frmCrossTitles d;
        click(d, "Command1");
        EXPECT_EQ(sectiondocs().CrossOptions[1], c.storedFill);
        EXPECT_EQ(sectiondocs().CrossOptions[2], c.storedPage);
        EXPECT_EQ(markerKept(), !c.whole);
        EXPECT_EQ(docstate().FileChanged, c.whole ? 1 : 0);
    }
}

TEST_F(CrossTitlesTest, TypingAPageSizeChoosesCustomAndCancelStoresNothing)
{
    openPlainSample();
    frmCrossTitles d;
    ASSERT_TRUE(option(d, "optPage", 0)->isChecked());
    // Typing a size alone moves the choice from option 0 to custom option 2.
    child<QLineEdit>(d, "txtPageSize")->setText("14");
    EXPECT_TRUE(option(d, "optPage", 2)->isChecked());
    d.grid()->userSetCellText(1, 1, "Not Kept");
    click(d, "Command2");
    // Cancel keeps the stored page code and title, leaves FileChanged at 0 and draws nothing.
    EXPECT_EQ(sectiondocs().CrossOptions[2], "L");
    EXPECT_NE(sectiondocs().CrossTitles[1], "Not Kept");
    EXPECT_EQ(docstate().FileChanged, 0);
    EXPECT_TRUE(markerKept());
}

} // namespace corvalis::test
