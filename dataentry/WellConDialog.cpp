/*
 * The dialog edits the well-construction items, which are prompt and text pairs in a two-column
 * grid, and the notes, held in a memo that wraps at the printed notes width. load fills both from
 * the boring tables, wires the change signals and clears changed_. Edits, row inserts and deletes,
 * and the margin buttons then set changed_. ok checks the item count and the note line count
 * before anything is stored, writes the items and the trimmed note lines, and closes the dialog.
 * When changed_ is set, it marks the file changed and redraws the WELL C columns or rebuilds the
 * introduction page.
 */
#include "dataentry/WellConDialog.h"

#include "boringlog/Columns.h"
#include "boringlog/IntroPage.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/PageRebuild.h"
#include "dataentry/StoredTexts.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReportParts.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/memo/Memo.h"
#include "base/Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

namespace {

// 3600 twips is 2.5 inches at 1440 twips per inch.
constexpr int MemoHeightTwips = 3600;

} // namespace

frmWellCon::frmWellCon(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWellCon"));
    setWindowTitle(QStringLiteral("Well Construction Information"));
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    EditMenu menu = addEditMenu(this, outer);

    grid_ = new grid::SpreadGrid(2, ItemRows, this);
    grid_->setObjectName(QStringLiteral("SSW"));
    // Row 0 holds the headings, so data rows start at 1, matching the 1-based WellConItems rows.
    grid_->setCellText(1, 0, "Prompt");
    grid_->setCellText(2, 0, "Text");
    memo_ = new memo::Memo(this);
    memo_->setObjectName(QStringLiteral("MemoWcon"));
    memo_->setHeightTwips(MemoHeightTwips);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Formatted Information"), this));
    left->addWidget(grid_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Notes"), this));
    right->addWidget(memo_);
    auto* margins = new QHBoxLayout;
    addMarginButtons(this, margins, memo_, 2, [this] { changed_ = true; });
    margins->addStretch(1);
    right->addLayout(margins);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    outer->addLayout(body, 1);

    const StandardButtons std = addEditModeButtonRow(this, outer, HelpContext, [this] { return grid_; });
    connect(menu.insertRow, &QAction::triggered, this, [this] {
        // The insert is written first so it always runs; with changed_ || insert…, the insert
        // would be skipped once changed_ was already true.
        changed_ = insertRowAtActive(grid_, ItemRows) || changed_;
    });
    connect(menu.deleteRow, &QAction::triggered, this, [this] { changed_ = deleteRowAtActive(grid_) || changed_; });
    connect(std.ok, &QPushButton::clicked, this, &frmWellCon::ok);
    connect(std.cancel, &QPushButton::clicked, this, &QDialog::reject);

    load();
}

std::string frmWellCon::notesText()
{
    const BoringTables& b = bor();
    // The count is clamped to the capacity, so a bad stored count cannot read past WellConNotes.
    const int count = std::clamp<int>(b.WellConNoteCount, 0, BoringTables::WellConNoteCapacity);
    return joinStoredLines(std::vector<std::string>(b.WellConNotes.begin() + 1, b.WellConNotes.begin() + 1 + count));
}

void frmWellCon::load()
{
    // The memo wraps at the printed width of the notes.
    BoringTables& b = bor();
    // The stored box width is brought up to date before the memo width is read. For an
    // introduction page (kind 5) it comes from wellConMemoWidth; for other kinds BorTextChange(0)
    // runs first.
    if (settings().DataFileKind == 5)
        b.WellConBoxWidth = static_cast<int16_t>(wellConMemoWidth());
    else
        BorTextChange(0);
    memo_->setWidthTwips(wellConMemoWidth());

    const int count = std::clamp<int>(b.WellConItemCount, 0, BoringTables::WellConItemCapacity);
    for (int r = 1; r <= count; ++r)
        for (int c = 1; c <= 2; ++c)
            grid_->setCellText(c, r, b.WellConItems[r][c]);
    applyGridSettings(grid_, 2, ItemRows);

    memo_->setText(notesText());
    applyDefaultFont(memo_);

    // The items show their prompts and texts whole; the dialog grows with them and with
    // a memo wider than the design's; it is placed afterwards.
    fitGridToText(grid_);
    showGridCells(grid_, 2, 8);
    adjustSize();
    // The dialog is at least 760 × 420 pixels, even when the grid and memo need less.
    resize(std::max(width(), 760), std::max(height(), 420));
    placeDialog(this);

    // The change signals are connected after the grid and memo are filled, and changed_ is cleared
    // last, so loading never counts as an edit.
    connect(grid_, &grid::SpreadGrid::cellChanged, this, [this](int, int) { changed_ = true; });
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { changed_ = true; });
    changed_ = false;
}

void frmWellCon::ok()
{
    // fit is made before anything is stored and is used only at the end, after the dialog has
    // closed.
    const TextFitWarning fit;
    // Both checks come before anything is stored, so a refused OK leaves the
    // document as it was.
    if (!rowsFit(grid_, BoringTables::WellConItemCapacity, "well construction items"))
        return;
    // The notes are wrapped at the memo's width, so the stored lines are the lines the memo shows.
    // The 60-line check uses the untrimmed count: 58 text lines plus 3 trailing empty lines make
    // 61, which is refused.
    Text2Wrap32(memo_->text(), memo_->widthTwips());
    const SharedTextLines& lines = sharedText();
    int n = lines.TextLineCount;
    if (n > MaxNoteLines) {
        ui::ui().message("Your notes exceed 60 lines.  You must reduce the number of lines by " + Str(n - MaxNoteLines) +
                             ".",
                         ui::Buttons::Ok, ui::Icon::Exclamation, "");
        return;
    }

    BoringTables& b = bor();
    std::vector<PartRedraw> redraws;
    // The WELL C parts and their widths are gathered before the tables are written; each redraw
    // takes its own copies of the width and part number.
    if (settings().DataFileKind == 1) {
        const int parts = drawnPartCount();
        for (int p = 1; p <= parts; ++p) {
            if (UCase(b.ReportParts[p][ReportPartField::Keyword]).rfind("WELL C", 0) == 0) {
                const float width = static_cast<float>(Val(b.ReportParts[p][ReportPartField::Width]));
                redraws.push_back({p, "wellcon", [width, p] { drawwcon(width, p); }});
            }
        }
    }
    // rowsFit has already confirmed that the used rows fit WellConItemCapacity.
    const int items = grid_->usedRowCount();
    b.WellConItemCount = static_cast<int16_t>(items);
    for (int r = 1; r <= items; ++r)
        for (int c = 1; c <= 2; ++c)
            grid_->getCellText(c, r, b.WellConItems[r][c]);
    // Trailing lines that are empty or a lone pilcrow are dropped, as wrapNoteLines does. Example:
    // "a¶", "", "¶" leaves n = 1.
    while (n >= 1) {
        const std::string last = LTrim(lines.TextLines[static_cast<size_t>(n)]);
        if (!last.empty() && last != std::string(1, Pilcrow))
            break;
        --n;
    }
    b.WellConNoteCount = static_cast<int16_t>(n);
    for (int i = 1; i <= n; ++i)
        b.WellConNotes[i] = lines.TextLines[static_cast<size_t>(i)];

    accept();
    // Only kind 1 redraws the collected WELL C parts in place and only kind 5 rebuilds from
    // tborintrostart; other kinds just mark the file changed.
    if (changed_) {
        docstate().FileChanged = 1;
        if (settings().DataFileKind == 1) {
            redrawPartsInPlace(redraws);
        } else if (settings().DataFileKind == 5) {
            rebuildPage(tborintrostart);
        }
    }
    // What of the notes the log's box cannot hold is said at OK.
    if (settings().DataFileKind == 1)
        fit.warn(PageText::WellConstruction);
}

void showWellCon(QWidget* parent)
{
    frmWellCon dialog(parent);
    execDialog(dialog);
}

} // namespace corvalis::dataentry
