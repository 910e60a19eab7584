/*
 * A modal dialog that edits the 30 Boring Information rows as three grids of ten rows each, with a
 * prompt and a text per row. load copies the rows from the boring tables, remembers each row's
 * joined text to spot edits, and shades the rows the page header does not print. ok writes the
 * grids back and, after any cell edit, marks the file changed, redraws the header blocks that show
 * boring information, and warns about edited rows that will not print. lastGrid_ follows the grid
 * that last had focus, for the edit-mode button.
 */
#include "dataentry/BorInfo.h"

#include "boringlog/Frame.h"
#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/TitleBlocks.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "drawing/PageStamp.h"
#include "base/Runtime.h"
#include "base/Ui.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/ui/qt/QtText.h"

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
    // Grid k holds table rows (k-1)*10+1 to k*10. Grids 1 and 2 sit side by side, grid 3 sits
    // under grid 1, and each label is placed above its grid.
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
    printedLabel_ = new QLabel(this);
    printedLabel_->setObjectName(QStringLiteral("lblPrinted"));
    printedLabel_->setWordWrap(true);
    layout->addWidget(printedLabel_);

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

namespace {

// The shade of the rows the page's header does not print.
constexpr uint32_t NotPrintedShade = 0xE0E0E0;

std::string rowText(const BoringTables& t, int row)
{
    const auto& item = t.BoringInfoTable[static_cast<size_t>(row)];
    // Joining prompt and text with a tab makes a change in either field give a different string.
    return item[BoringInfoField::Prompt] + '\t' + item[BoringInfoField::Text];
}

} // namespace

// Example: rows 1, 2, 3 and 5, 7, 8 give the runs "1-3", "5" and "7-8", joined by listWords. Index
// 0 is ignored, and no printed rows give an empty string.
std::string rowRuns(const std::array<bool, 31>& rows)
{
    std::vector<std::string> runs;
    for (int r = 1; r <= 30; ++r) {
        if (!rows[static_cast<size_t>(r)])
            continue;
        int end = r;
        while (end < 30 && rows[static_cast<size_t>(end + 1)])
            ++end;
        runs.push_back(end > r ? IntText(r) + "-" + IntText(end) : IntText(r));
        // Setting r to the run's end lets the loop's ++r resume just after the run.
        r = end;
    }
    return listWords(runs);
}

void frmBorInfo::load()
{
    const BoringTables& t = bor();
    // The rows the page's header shows; the others are shaded.
    printed_ = borInfoRowsPrinted();
    for (int k = 1; k <= 3; ++k) {
        grid::SpreadGrid* g = grids_[static_cast<size_t>(k)];
        for (int r = 1; r <= 10; ++r) {
            const int row = (k - 1) * 10 + r;
            const auto& item = t.BoringInfoTable[static_cast<size_t>(row)];
            g->setCellText(1, r, item[BoringInfoField::Prompt]);
            g->setCellText(2, r, item[BoringInfoField::Text]);
            loaded_[static_cast<size_t>(row)] = rowText(t, row);
            if (!printed_[static_cast<size_t>(row)])
                for (int c = 1; c <= 2; ++c)
                    g->setBackColor(c, r, NotPrintedShade);
        }
        applyGridSettings(g, 2, 10);
    }
    const std::string runs = rowRuns(printed_);
    printedLabel_->setText(ui::fromModel(
        runs.empty() ? std::string("The page's header shows no boring information: none of these rows is printed.")
                     : "The page's header prints rows " + runs + "; the shaded rows are not printed."));
    // It is cleared after the cells are filled, so nothing the filling set counts as an edit.
    changed_ = 0;
}

void frmBorInfo::editMode()
{
    toggleEditMode(grids_[static_cast<size_t>(lastGrid_)], {grids_[1], grids_[2], grids_[3]});
}

int borInfoSecondRow(int slot)
{
    // On a "P" page size, slots 2, 5 and 8 take the second row; otherwise even slots do. For
    // example, on other sizes slot 4 gives 1 and slot 3 gives 0.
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
    // The grids are written back and the dialog accepted even when nothing changed; the steps
    // below run only after an edit.
    accept();
    if (!changed_)
        return;
    // An edited row the header does not show is kept, and said.
    std::vector<std::string> hidden;
    // A row is listed only if it is not printed, its joined text differs from what load saw, and
    // it is not empty after Trim. Clearing a hidden row therefore lists nothing.
    for (int row = 1; row <= BoringTables::BoringInfoRows; ++row)
        if (!printed_[static_cast<size_t>(row)] && rowText(t, row) != loaded_[static_cast<size_t>(row)] &&
            !Trim(rowText(t, row)).empty())
            hidden.push_back(IntText(row));
    docstate().FileChanged = 1;
    // The old binfo drawing is deleted before the header slots are redrawn. Only codes 4, 5 to 7
    // and 9 draw anything: codes 5 to 7 pass 0 to 2 together with the slot's row from
    // borInfoSecondRow.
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
    if (!hidden.empty()) {
        const std::string runs = rowRuns(printed_);
        // Wording follows the count, for example "row 12 is" or "rows 12, 14 are", and states what
        // the header prints instead.
        ui::msgbox(std::string(hidden.size() == 1 ? "Boring Information row " : "Boring Information rows ") +
                   listWords(hidden) + (hidden.size() == 1 ? " is" : " are") + " kept but not printed: the page's header " +
                   (runs.empty() ? std::string("shows no boring information") : "prints rows " + runs) +
                   ".  Edit Layout chooses the blocks the header shows.");
    }
}

void showBorInfo()
{
    frmBorInfo dialog(dialogParent());
    execDialog(dialog);
}

} // namespace corvalis::dataentry
