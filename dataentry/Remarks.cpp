#include "dataentry/Remarks.h"

#include "boringlog/Columns.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/StoredTexts.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/MemoLines.h"
#include "document/ReportParts.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "platform/memo/Memo.h"
#include "base/Ui.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

namespace {
constexpr int RemarksAdjust = 3; // TextAdjust entry of the remarks memo
constexpr int MaxRemarkLines = BoringTables::RemarkCapacity;
} // namespace

frmRemarks::frmRemarks(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks"));
    setModal(true);

    BorTextChange(0);
    memo_ = new memo::Memo(this);
    memo_->setObjectName(QStringLiteral("MemoRemarks"));
    memo_->setWidthTwips(remarksMemoWidth());
    memo_->setHeightTwips(5000);

    auto* margins = new QHBoxLayout;
    addMarginButtons(this, margins, memo_, RemarksAdjust, [this] { changed_ = 1; });
    margins->addStretch();

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1054);
    connect(b.ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    layout->addLayout(margins);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { changed_ = 1; });

    adjustSize();
    resize(std::max((memo_->widthTwips() + 1100) / 15, 3435 / 15), height());
    placeDialog(this);
    load();
}

void frmRemarks::load()
{
    const BoringTables& t = bor();
    const int count = std::clamp<int>(t.RemarkLineCount, 0, MaxRemarkLines);
    memo_->setText(joinStoredLines({t.RemarkLines.begin() + 1, t.RemarkLines.begin() + 1 + count}, StoredLines::Remarks));
    applyDefaultFont(memo_);
    changed_ = 0;
}

bool frmRemarks::ok()
{
    const TextFitWarning fit;
    Text2Wrap32(memo_->text(), memo_->widthTwips());
    const SharedTextLines& lines = sharedText();
    int count = lines.TextLineCount;
    if (count > MaxRemarkLines) {
        ui::ui().message("Your remarks exceed 600 lines.  You must reduce the number of lines by " +
                             Str(count - MaxRemarkLines) + ".",
                         ui::Buttons::Ok, ui::Icon::Exclamation, "");
        return false;
    }
    while (count > 0) {
        const std::string last = LTrim(lines.TextLines[static_cast<size_t>(count)]);
        if (!last.empty() && last != std::string(1, Pilcrow))
            break;
        --count;
    }
    BoringTables& t = bor();
    t.RemarkLineCount = static_cast<int16_t>(count);
    for (int i = 1; i <= count; ++i)
        t.RemarkLines[static_cast<size_t>(i)] = lines.TextLines[static_cast<size_t>(i)];
    accept();
    if (changed_) {
        docstate().FileChanged = 1;
        forEachPartStartingWith("REM", [](int part, float width) { drawremarks(width, part); });
        if (count > 0 && !logDrawsColumn("drawremarks"))
            sayKeptNotPrinted("The remarks", true, "this log has no REMARKS column", "the column is added in Column Setup");
    }
    // What of the remarks the log cannot print is said at OK.
    fit.warn(PageText::Remarks);
    return true;
}

void showRemarks()
{
    frmRemarks dialog(dialogParent());
    execDialog(dialog);
}

} // namespace corvalis::dataentry
