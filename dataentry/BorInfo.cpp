#include "dataentry/BorInfo.h"

#include "boringlog/LogPageState.h"
#include "boringlog/TitleBlocks.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "drawing/PageStamp.h"
#include "platform/grid/SpreadGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvalis::dataentry {

frmBorInfo::frmBorInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBorInfo"));
    setWindowTitle(QStringLiteral("Boring Information"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* grids = new QGridLayout;
    for (int k = 1; k <= 3; ++k) {
        auto* g = new grid::SpreadGrid(2, 10, this);
        g->setObjectName(arrayName("SSInfo", k));
        g->setCellText(1, 0, "Prompt");
        g->setCellText(2, 0, "Text");
        g->setColumnWidth(1, 16);
        g->setColumnWidth(2, 22);
        g->setMinimumSize(g->sizeHint());
        grids_[static_cast<size_t>(k)] = g;
        grids->addWidget(new QLabel(QStringLiteral("Boring Information %1").arg(k), this), k == 3 ? 2 : 0, k == 2 ? 1 : 0);
        grids->addWidget(g, k == 3 ? 3 : 1, k == 2 ? 1 : 0);
        connect(g, &grid::SpreadGrid::gotFocus, this, [this, k] { lastGrid_ = k; });
        connect(g, &grid::SpreadGrid::cellChanged, this, [this] { changed_ = 1; });
    }
    layout->addLayout(grids);

    auto* buttons = new QHBoxLayout;
    QPushButton* editModeButton = makeEditModeButton(this);
    buttons->addWidget(editModeButton);
    connect(editModeButton, &QPushButton::clicked, this, [this] { editMode(); });
    const StandardButtons b = addStandardButtons(this, buttons, 1042, QStringLiteral("Edit Layout"));
    connectStandardButtons(this, b, [this] { ok(); }, &FollowOnDialogs::showLayout);
    layout->addLayout(buttons);

    adjustSize();
    placeDialog(this);
    load();
}

void frmBorInfo::load()
{
    const BoringTables& t = bor();
    for (int k = 1; k <= 3; ++k) {
        grid::SpreadGrid* g = grids_[static_cast<size_t>(k)];
        for (int r = 1; r <= 10; ++r) {
            const auto& row = t.BoringInfoTable[static_cast<size_t>((k - 1) * 10 + r)];
            g->setCellText(1, r, row[BoringInfoField::Prompt]);
            g->setCellText(2, r, row[BoringInfoField::Text]);
        }
        applyGridSettings(g, 2, 10);
    }
    changed_ = 0;
}

void frmBorInfo::editMode()
{
    toggleEditMode(grids_[static_cast<size_t>(lastGrid_)], {grids_[1], grids_[2], grids_[3]});
}

int borInfoSecondRow(int slot)
{
    if (logpage().PageSizeCode == "P")
        return (slot == 2 || slot == 5 || slot == 8) ? 1 : 0;
    return slot % 2 == 0 ? 1 : 0;
}

void frmBorInfo::ok()
{
    BoringTables& t = bor();
    for (int k = 1; k <= 3; ++k) {
        grid::SpreadGrid* g = grids_[static_cast<size_t>(k)];
        g->setEditMode(false); // an open editor's text counts
        for (int r = 1; r <= 10; ++r) {
            auto& row = t.BoringInfoTable[static_cast<size_t>((k - 1) * 10 + r)];
            g->getCellText(1, r, row[BoringInfoField::Prompt]);
            g->getCellText(2, r, row[BoringInfoField::Text]);
        }
    }
    accept();
    if (!changed_)
        return;
    docstate().FileChanged = 1;
    deleteobjname("binfo");
    redrawHeaderSlots([](int slot, int code) {
        switch (code) {
        case 4:
            drawlongborinfo();
            break;
        case 5:
        case 6:
        case 7:
            drawborinfo(code - 5, borInfoSecondRow(slot));
            break;
        case 9:
            drawlogplusinfo(1);
            break;
        default:
            break;
        }
    });
}

void showBorInfo()
{
    frmBorInfo dialog(dialogParent());
    execDialog(dialog);
}

} // namespace corvalis::dataentry
