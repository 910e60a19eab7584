#include "dataentry/Remarks.h"

#include "boringlog/Columns.h"
#include "boringlog/TextNotPrinted.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DepthChecks.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/StoredTexts.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/ReadHelpers.h"
#include "base/MemoLines.h"
#include "document/ReportParts.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "platform/memo/Memo.h"
#include "base/Ui.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

namespace {
constexpr int RemarksAdjust = 3; // TextAdjust entry of the remarks memo
constexpr int MaxRemarkLines = BoringTables::RemarkCapacity;

// Line i of TextLines when it places the remarks below it at a depth (it begins with
// a minus sign), without its paragraph mark; "" for any other line.
std::string depthLine(int i)
{
    std::string line = sharedText().TextLines[static_cast<size_t>(i)];
    if (line.empty() || line[0] != '-')
        return {};
    if (line.back() == Pilcrow)
        line.pop_back();
    return line;
}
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

// Selects display line n (1-based) of the memo, as TextLines holds it: each line's
// text, a paragraph mark standing for the break after it.
void frmRemarks::selectLine(int n)
{
    const SharedTextLines& lines = sharedText();
    int at = 0;
    for (int i = 1; i < n; ++i) {
        const std::string& line = lines.TextLines[static_cast<size_t>(i)];
        at += static_cast<int>(line.size());
    }
    std::string line = lines.TextLines[static_cast<size_t>(n)];
    if (!line.empty() && line.back() == Pilcrow)
        line.pop_back();
    QTextCursor cursor(memo_->document());
    cursor.setPosition(std::min(at, memo_->document()->characterCount() - 1));
    cursor.setPosition(std::min(at + static_cast<int>(line.size()), memo_->document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    memo_->setTextCursor(cursor);
    memo_->setFocus();
}

// A line that begins with a minus sign places the remarks below it at the depth that
// follows the sign: that depth is checked as a depth field is, and the depths follow
// each other down the boring. Lines 1..count of TextLines.
bool frmRemarks::refusesMarkers(int count)
{
    DepthSequence sequence("remark depths", true);
    for (int i = 1; i <= count; ++i) {
        const std::string line = depthLine(i);
        if (line.empty())
            continue;
        const std::string field = "Remarks, line " + IntText(i) + " (\"" + line + "\")";
        const std::string rest = line.substr(1);
        const size_t length = numberLength(rest);
        std::string refusal;
        if (length == 0)
            refusal = field + ": a line that begins with a minus sign gives the depth of the remarks below it, but \"" +
                      rest + "\" is no depth.  Write the depth after the minus sign (-12.5), or begin the line "
                      "with other text.";
        else
            refusal = numberRefusal(field + ", its depth", rest.substr(0, rest.find(' ', length)), depthRange());
        if (refusal.empty())
            refusal = sequence.next(field, fieldValue(rest.substr(0, length)), rest.substr(0, length));
        if (!refusal.empty()) {
            ui::msgbox(refusal);
            selectLine(i);
            return true;
        }
    }
    return false;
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
    if (refusesMarkers(count))
        return false;
    while (count > 0) {
        const std::string last = LTrim(lines.TextLines[static_cast<size_t>(count)]);
        if (!last.empty() && last != std::string(1, Pilcrow))
            break;
        --count;
    }
    BoringTables& t = bor();
    // Depths new in this OK that the log does not show are said once it is drawn.
    OutsideLog outside;
    for (int i = 1; i <= count; ++i) {
        const std::string line = depthLine(i);
        if (line.empty())
            continue;
        const auto first = t.RemarkLines.begin() + 1;
        const auto last = first + std::clamp<int>(t.RemarkLineCount, 0, MaxRemarkLines);
        if (std::none_of(first, last, [&line](const std::string& old) { return old.rfind(line, 0) == 0; }))
            outside.add("Remarks at " + line, fieldValue(line.substr(1, numberLength(line.substr(1)))));
    }
    t.RemarkLineCount = static_cast<int16_t>(count);
    for (int i = 1; i <= count; ++i)
        t.RemarkLines[static_cast<size_t>(i)] = lines.TextLines[static_cast<size_t>(i)];
    accept();
    if (changed_) {
        docstate().FileChanged = 1;
        forEachPartStartingWith("REM", [](int part, float width) { drawremarks(width, part); });
        outside.tell();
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
