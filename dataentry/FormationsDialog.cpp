#include "dataentry/FormationsDialog.h"

#include "boringlog/Columns.h"
#include "boringlog/LogPage.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "platform/grid/SpreadGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

namespace {

constexpr int DesignWidthTwips = 4815;
constexpr int DesignHeightTwips = 6375;
constexpr int TwipsPerPixel = 15;

} // namespace

frmFormations::frmFormations(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFormations"));
    setWindowTitle(QStringLiteral("Formations"));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    EditMenu menu = addEditMenu(this, outer);

    grid_ = new grid::SpreadGrid(2, GridRows, this);
    grid_->setObjectName(QStringLiteral("SSFormations"));
    grid_->setCellText(1, 0, "Depth");
    grid_->setCellText(2, 0, "Descripton, Abrev.");
    grid_->setColumnWidth(2, 34); // room for a name and its short name
    outer->addWidget(grid_, 1);

    const StandardButtons std = addEditModeButtonRow(this, outer, HelpContext, [this] { return grid_; });
    // Moved rows are an edit of the table, which reaches the document only on OK.
    connect(menu.insertRow, &QAction::triggered, this, [this] {
        changed_ = insertRowAtActive(grid_, BoringTables::FormationCapacity) || changed_;
    });
    connect(menu.deleteRow, &QAction::triggered, this, [this] { changed_ = deleteRowAtActive(grid_) || changed_; });
    connect(std.ok, &QPushButton::clicked, this, &frmFormations::ok);
    connect(std.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cells marked the document as they changed; Cancel stores none of them.
    restoreChangedMarkOnCancel(this);

    load();

    resize(DesignWidthTwips / TwipsPerPixel, DesignHeightTwips / TwipsPerPixel);
    placeDialog(this);
}

void frmFormations::load()
{
    const BoringTables& b = bor();
    const int count = std::clamp<int>(b.FormationCount, 0, BoringTables::FormationCapacity);
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= 2; ++c)
            grid_->setCellText(c, r, b.FormationTable[r][c]);
    applyDefaultFont(grid_, 2, 2, GridRows);
    applyReplaceOnEdit(grid_);

    connect(grid_, &grid::SpreadGrid::cellChanged, this, [this](int, int) {
        docstate().FileChanged = 1;
        changed_ = true;
    });
    changed_ = false;
}

// Each formation's depth is its bottom: the formations follow each other down the
// boring, two never at one depth.
bool frmFormations::refusesFields(int count)
{
    DepthColumns depths;
    depths.start = 1;
    depths.lastColumn = 2;
    return refusesDepthRows(grid_, "Formations", "formations", depths, count);
}

void frmFormations::ok()
{
    if (!rowsFit(grid_, BoringTables::FormationCapacity, "formations"))
        return;
    const int count = grid_->usedRowCount();
    if (refusesFields(count))
        return;
    BoringTables& b = bor();
    std::vector<PartRedraw> redraws;
    const int parts = drawnPartCount();
    for (int p = 1; p <= parts; ++p)
        if (UCase(b.ReportParts[p][ReportPartField::Keyword]).rfind("FORM", 0) == 0)
            redraws.push_back({p, "formation", [p] { drawformation(p); }});
    // What is said of the rows the user changed, once they are drawn.
    OutsideLog outside;
    double top = 0;
    for (int r = 1; r <= count; ++r) {
        if (!rowUsed(grid_, r, 2))
            continue;
        const double bottom = fieldValue(grid_->cellText(1, r));
        if (grid_->cellText(1, r) != b.FormationTable[r][1] || r > b.FormationCount)
            outside.add("Formation " + IntText(r) + " (" + Trim(grid_->cellText(2, r)) + ")", top, bottom);
        top = bottom;
    }

    b.FormationCount = static_cast<int16_t>(count);
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= 2; ++c)
            grid_->getCellText(c, r, b.FormationTable[r][c]);

    accept();
    if (!changed_)
        return;
    docstate().FileChanged = 1;

    process_sam_con_form();
    redrawPartsInPlace(redraws);
    // A formation reaches down to its depth from the one above: one the log shows only
    // in part, or not at all, is said.
    outside.tell();
}

void showFormations(QWidget* parent)
{
    frmFormations dialog(parent);
    execDialog(dialog);
}

} // namespace corvalis::dataentry
