// Every set-up dialog at its opening size: captions, headings, grid cells and short
// grids' rows whole, grids resizable. Each dialog is also written as a PNG (to
// $CORVALIS_SETUP_SHOTS, else the test output folder) to be looked at.
#include "tests/setup/setup_page_fixture.h"

#include "boringlog/IntroPage.h"
#include "boringlog/LogPage.h"
#include "document/BoringFile.h"
#include "document/CrossFile.h"
#include "document/SettingsFile.h"
#include "sections/CrossSection.h"
#include "sections/FenceDiagram.h"
#include "setup/ColorChooser.h"
#include "setup/ColorTableDialog.h"
#include "setup/ColumnLegendDialog.h"
#include "setup/CrossBorListDialog.h"
#include "setup/CrossTitlesDialog.h"
#include "setup/FenceSetupDialog.h"
#include "setup/GraphicsSystemDialog.h"
#include "setup/IntroPageDialog.h"
#include "setup/LegendDialog.h"
#include "setup/LogoDialog.h"
#include "setup/NewDrawingDialog.h"
#include "setup/PageLayoutDialog.h"
#include "setup/ReportPartsDialog.h"
#include "setup/SoilSetupDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace corvalis::test {

namespace {

// Uses $CORVALIS_SETUP_SHOTS if set, else a setup-shots folder under the test output folder,
// creates it, and ends the path with a slash so a file name can be appended.
std::string shotFolder()
{
    const QByteArray env = qgetenv("CORVALIS_SETUP_SHOTS");
    const QString folder = env.isEmpty() ? QString::fromStdString(testOutputFolder() + "/setup-shots") : QString::fromLocal8Bit(env);
    QDir().mkpath(folder);
    return folder.toStdString() + "/";
}

// Text that fits its widget: a label's, button's or box's text, a grid's headings, captions
// and cells; the rows of a grid of at most ten rows all in view.
void expectReadable(QDialog& d)
{
    for (QLabel* label : d.findChildren<QLabel*>()) {
        // Hidden, empty and word-wrapped labels are skipped, since wrapped text may be wider than
        // one line by design.
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
            continue;
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << d.objectName().toStdString() << ": " << label->text().toStdString();
    }
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->text().isEmpty())
            continue;
        // A button must be at least as wide as its own minimum size hint, so its text is not
        // clipped.
        EXPECT_GE(b->width(), b->minimumSizeHint().width()) << d.objectName().toStdString() << ": " << b->text().toStdString();
    }
    for (QLineEdit* box : d.findChildren<QLineEdit*>()) {
        // Line edits inside an item view are the grid's cell editors, checked with the grid's
        // cells instead.
        if (!box->isVisible() || box->text().isEmpty() || box->parent()->inherits("QAbstractItemView"))
            continue;
        // Eight pixels of the box's width are kept out of the room the text may fill.
        EXPECT_GE(box->width() - 8, box->fontMetrics().horizontalAdvance(box->text()))
            << d.objectName().toStdString() << ": " << box->objectName().toStdString();
    }
    for (grid::SpreadGrid* g : d.findChildren<grid::SpreadGrid*>()) {
        QTableWidget* t = g->table();
        const std::string where = d.objectName().toStdString() + "/" + g->objectName().toStdString();
        const int captionWidth = t->verticalHeader()->width();
        // Grid coordinates are 1-based with row and column 0 as caption and heading, while the
        // QTableWidget is 0-based, hence the r - 1 and c - 1.
        for (int r = 1; r <= g->gridRows(); ++r)
            EXPECT_LE(t->verticalHeader()->fontMetrics().horizontalAdvance(QString::fromLatin1(g->cellText(0, r).c_str())),
                      captionWidth - 6)
                << where << " row caption " << r;
        for (int c = 1; c <= g->gridColumns(); ++c) {
            const int width = t->columnWidth(c - 1);
            EXPECT_LE(t->horizontalHeader()->fontMetrics().horizontalAdvance(QString::fromLatin1(g->cellText(c, 0).c_str())),
                      width - 6)
                << where << " heading " << c;
            for (int r = 1; r <= g->gridRows(); ++r)
                if (const QTableWidgetItem* item = t->item(r - 1, c - 1); item && !item->text().isEmpty())
                    EXPECT_LE(QFontMetrics(item->font()).horizontalAdvance(item->text()), width - 6)
                        << where << " cell " << c << "," << r << " " << item->text().toStdString();
        }
        // Columns in view: all of them, or (the fifty borings) at least five.
        const int columnsInView = std::min(g->gridColumns(), 5);
        // The first five columns, or all of a narrower grid, must fit the viewport side by side.
        int right = 0;
        for (int c = 0; c < columnsInView; ++c)
            right += t->columnWidth(c);
        EXPECT_LE(right, t->viewport()->width()) << where;
        // A grid of up to ten rows must show every row; a longer one must show at least eight rows
        // of the first row's height.
        if (g->gridRows() <= 10) {
            int bottom = 0;
            for (int r = 0; r < g->gridRows(); ++r)
                bottom += t->rowHeight(r);
            EXPECT_LE(bottom, t->viewport()->height()) << where << " rows";
        } else {
            EXPECT_GE(t->viewport()->height(), 8 * t->rowHeight(0)) << where << " at least eight rows";
        }
    }
    // Any dialog with a grid must have a size grip and a width range, and must take a 100 by 80
    // pixel enlargement exactly; it is sized back so nothing after sees the change.
    if (!d.findChildren<grid::SpreadGrid*>().isEmpty()) {
        EXPECT_TRUE(d.isSizeGripEnabled()) << d.objectName().toStdString();
        EXPECT_LT(d.minimumWidth(), d.maximumWidth());
        const QSize before = d.size();
        d.resize(before + QSize(100, 80));
        EXPECT_EQ(d.size(), before + QSize(100, 80)) << d.objectName().toStdString() << " resizable";
        d.resize(before);
    }
}

// Shows the dialog, waits until it is exposed and pending events are handled so layout is final,
// saves the PNG under the dialog's object name, then checks readability and closes it by
// rejecting.
void showAndShoot(QDialog& d)
{
    d.show();
    // A failed wait returns from this function at once, so neither the shot nor the checks run on
    // an unexposed window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QApplication::processEvents();
    const QString path = QString::fromStdString(shotFolder() + d.objectName().toStdString() + ".png");
    EXPECT_TRUE(d.grab().save(path)) << path.toStdString();
    expectReadable(d);
    d.reject();
}

} // namespace

// Each group of dialogs is built only after its data is loaded: boring file, colors, cross
// section, then the sample documents.
TEST_F(PageSetupTest, SetupDialogsReadableAtTheirOpeningSize)
{
    // Boring log.
    copyResourceFiles(folder_, {"_cross1.cro"});
    docstate().DataFilePath = folder_ + "_bor1.bor";
    ClearBoringArrays();
    ASSERT_TRUE(OpenBoringFile2());
    settings().DataFileKind = 1;
    tborstart();
    setup::frmColumnSetup columns;
    showAndShoot(columns);
    setup::frmColumnLegend legend;
    showAndShoot(legend);
    setup::frmLayout layout;
    showAndShoot(layout);
    setup::frmLogo logo;
    showAndShoot(logo);
    {
        // Its folder and file boxes as a user's settings fill them: the test's own
        // folder is as long as the machine's temporary folder makes it.
        Settings& s = settings();
        // The dialog takes the paths when it is built, so the settings are restored before it is
        // shown and later dialogs see the originals.
        const Settings kept = s;
        s.FillFolder = "/home/user/Corvalis/fills/";
        s.SymbolFolder = "/home/user/Corvalis/symbols/";
        s.CentralFolder = "/srv/projects/central/";
        s.TextAdjustFile = "/home/user/Corvalis/textadj.txt";
        s.HeadingFile = "/home/user/Corvalis/heading.txt";
        setup::frmGraphicsSystem graphics;
        s = kept;
        showAndShoot(graphics);
    }
    setup::frmNewDrawing newDrawing;
    showAndShoot(newDrawing);
    // The colors dialog needs a loaded color file, so it is read from the test folder first.
    settings().ColorFile = folder_ + "defcolor.col";
    loadcolors();
    setup::frmColor colors;
    showAndShoot(colors);
    setup::frmChooseColor chooser;
    showAndShoot(chooser);

    // Cross section.
    docstate().DataFilePath = folder_ + "_cross1.cro";
    ASSERT_TRUE(OpenCrossFile());
    settings().DataFileKind = 2;
    setup::frmCrossBorList borings;
    showAndShoot(borings);
    setup::frmCrossTitles titles;
    showAndShoot(titles);
    setup::frmCrossLegend crossLegend;
    showAndShoot(crossLegend);

    openSample(3, tpanelstart);
    setup::frmFence fence;
    showAndShoot(fence);
    openSample(4, tloamstart);
    setup::frmSoil soil;
    showAndShoot(soil);
    openSample(5, tborintrostart);
    setup::frmIntroInfo intro;
    showAndShoot(intro);
}

} // namespace corvalis::test
