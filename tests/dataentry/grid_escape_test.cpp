// Escape in a grid of a data-entry dialog ends the cell's edit and closes the dialog as
// cancelled, as Escape in any box does: also after Tab has opened the next cell's
// editor, and in every dialog that edits a grid.
#include "dataentry/BorInfo.h"
#include "dataentry/CuttingsDialog.h"
#include "dataentry/FormationsDialog.h"
#include "dataentry/GenParDialog.h"
#include "dataentry/SampleParDialog.h"
#include "dataentry/WellDiagramDialog.h"
#include "tests/support/qt/EventWait.h"
#include "tests/support/qt/sample_boring_fixture.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace corvalis::test {
namespace {

using namespace corvalis::dataentry;

class GridEscapeTest : public SampleBoringDialogTest {};

TEST_F(GridEscapeTest, EscapeAfterTabClosesTheDialogAndStoresNothing)
{
    struct Case {
        const char* grid;
        std::function<std::unique_ptr<QDialog>()> open;
    };
    const Case cases[] = {
        {"SSFormations", [] { return std::make_unique<frmFormations>(); }},
        {"SSSamp", [] { return std::make_unique<frmSamplePar>(); }},
        {"SSPar", [] { return std::make_unique<frmGenPar>(); }},
        {"SSCuttings", [] { return std::make_unique<frmCuttings>(); }},
        {"SSOuterLay", [] { return std::make_unique<frmWellDiagram>(); }},
        {"SSInfo(1)", [] { return std::make_unique<frmBorInfo>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid);
        openSampleBoring();
        const BoringTables before = bor();
        std::unique_ptr<QDialog> d = c.open();
        d->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        auto* g = d->findChild<grid::SpreadGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(g, nullptr);
        g->setActiveCell(1, 1);
        g->table()->setFocus();
        QTest::keyClicks(g->table(), QStringLiteral("12"));
        QWidget* editor = keyTarget(*g);
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
        // Tab went to the next cell, whose editor is open now.
        QTest::keyClicks(keyTarget(*g), QStringLiteral("7"));
        QTest::keyClick(keyTarget(*g), Qt::Key_Escape);
        waitUntil([&] { return !d->isVisible(); });
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_TRUE(bor() == before);
    }
}

} // namespace
} // namespace corvalis::test
