/*
 * Dialog for the general notes: a memo sized to the notes box (taller when NotesBoxTall is 1),
 * with margin buttons, loaded from GenNotes entries 1 to 10. At OK the memo text is wrapped at the
 * memo's width, the wrapped lines are read from sharedText, and the first 10 are stored. Any edit,
 * either of the text or through the margin buttons, marks the document changed, and the notes are
 * redrawn when the header shows item 10 or 11.
 */
#include "dataentry/GenNotes.h"

#include "boringlog/LogPageState.h"
#include "boringlog/TextNotPrinted.h"
#include "boringlog/TitleBlocks.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DialogSupport.h"
#include "dataentry/StoredTexts.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "document/Settings.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "platform/memo/Memo.h"
#include "base/Ui.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

namespace {
constexpr int NotesAdjust = 4; // TextAdjust entry of the notes memo
}

frmGenNotes::frmGenNotes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGenNotes"));
    setWindowTitle(QStringLiteral("General Notes"));
    setModal(true);

    memo_ = new memo::Memo(this);
    memo_->setObjectName(QStringLiteral("MemoBottNotes"));
    memo_->setWidthTwips(genNotesMemoWidth());
    // Heights are in twips: 2250 for the tall notes box, 1215 for the short one.
    memo_->setHeightTwips(logpage().NotesBoxTall == 1 ? 2250 : 1215);

    auto* margins = new QHBoxLayout;
    addMarginButtons(this, margins, memo_, NotesAdjust, [this] { changed_ = 1; });
    margins->addStretch();

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1048, QStringLiteral("Edit Layout"));
    connectStandardButtons(this, b, [this] { ok(); }, &FollowOnDialogs::showLayout);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    layout->addLayout(margins);
    layout->addLayout(buttons);

    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { changed_ = 1; });

    adjustSize();
    placeDialog(this);
    load();
}

void frmGenNotes::load()
{
    const BoringTables& t = bor();
    memo_->setText(joinStoredLines({t.GenNotes.begin() + 1, t.GenNotes.end()}));
    applyDefaultFont(memo_);
    // Setting the text in load can fire textChanged, so the flag is cleared after it, leaving only
    // the user's edits to count.
    changed_ = 0;
}

void frmGenNotes::ok()
{
    // Made before wrapping and drawing, so the warning at the end covers what drawbottnotes could
    // not fit.
    const TextFitWarning fit;
    Text2Wrap32(memo_->text(), memo_->widthTwips());
    const SharedTextLines& lines = sharedText();
    if (lines.TextLineCount > 10)
        ui::ui().message("Your general notes exceed 10 lines.  Only the first 10 lines will be saved.", ui::Buttons::Ok,
                         ui::Icon::Exclamation, "");
    BoringTables& t = bor();
    // Slots past the wrapped line count are cleared, so lines from older and longer notes do not
    // remain.
    for (int i = 1; i <= 10; ++i)
        t.GenNotes[static_cast<size_t>(i)] =
            i <= lines.TextLineCount ? lines.TextLines[static_cast<size_t>(i)] : std::string();
    accept();
    // Kept also where the header shows no notes: the document has changed.
    if (changed_)
        docstate().FileChanged = 1;
    if (changed_ && headerShowsItem({10, 11}))
        drawbottnotes(31);
    // The notes box holds 5 or 10 lines: what it cannot hold is said at OK.
    if (headerShowsItem({10, 11}))
        fit.warn(PageText::GeneralNotes);
}

void showGenNotes()
{
    frmGenNotes dialog(dialogParent());
    execDialog(dialog);
}

} // namespace corvalis::dataentry
