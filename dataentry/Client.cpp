/*
 * Edits the document's five client lines and the client block's style in a modal dialog. The
 * constructor builds a text box, four style radio buttons (group ids 1..4) and the standard
 * buttons, then calls load, which fills them from bor() and clears the edit flag. ok turns the
 * typed text back into lines through Text2Array and sharedText, keeps the first five, stores the
 * style, marks the document changed, redraws the client block when the document kind or the header
 * calls for it, and names any dropped lines.
 */
#include "dataentry/Client.h"

#include "boringlog/TextNotPrinted.h"
#include "boringlog/TitleBlocks.h"
#include "dataentry/ColumnRedraw.h"
#include "dataentry/DialogSupport.h"
#include "document/BoringTables.h"
#include "document/DocumentState.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

frmClient::frmClient(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClient"));
    setWindowTitle(QStringLiteral("Client Information"));
    setModal(true);

    txtClient_ = new QPlainTextEdit(this);
    txtClient_->setObjectName(QStringLiteral("txtClient"));
    txtClient_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtClient_->setMinimumSize(360, 110);

    auto* styles = new QHBoxLayout;
    styles->addWidget(new QLabel(QStringLiteral("Style:"), this));
    auto* group = new QButtonGroup(this);
    // Slot 0 is empty so that captions, button ids and options_ all use 1..4; options_[0] stays
    // null.
    const char* captions[] = {"", "Open", "1 Line A", "2 Line", "1 Line B"};
    for (int i = 1; i <= 4; ++i) {
        options_[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        options_[i]->setObjectName(QStringLiteral("Option%1").arg(i));
        group->addButton(options_[i], i);
        styles->addWidget(options_[i]);
    }

    auto* buttons = new QHBoxLayout;
    const StandardButtons b = addStandardButtons(this, buttons, 1042, QStringLiteral("Edit Layout"));
    connectStandardButtons(this, b, [this] { ok(); }, &FollowOnDialogs::showLayout);
    // The follow-on "Edit Layout" button shows only when DataFileKind is 1.
    b.followOn->setVisible(settings().DataFileKind == 1);

    // The block prints five lines (in a boring log, only when its header shows it).
    const bool shown = settings().DataFileKind != 1 || headerShowsItem({2});
    // For any DataFileKind other than 1 the label says the lines print; for kind 1 it depends on
    // headerShowsItem({2}).
    auto* printed = new QLabel(shown ? QStringLiteral("The client block prints the first five lines.")
                                     : QStringLiteral("This log's header shows no client block: its lines are kept "
                                                      "but not printed."),
                               this);
    printed->setObjectName(QStringLiteral("lblPrinted"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtClient_);
    layout->addWidget(printed);
    layout->addLayout(styles);
    layout->addLayout(buttons);

    connect(txtClient_, &QPlainTextEdit::textChanged, this, [this] { changed_ = 1; });

    adjustSize();
    placeDialog(this);
    load();
}

void frmClient::load()
{
    const BoringTables& t = bor();
    std::string text;
    // Each of the five lines is followed by CrLf, so "A","B","","","" becomes
    // "A\r\nB\r\n\r\n\r\n\r\n".
    for (int i = 1; i <= 5; ++i) {
        text += t.ClientLines[static_cast<size_t>(i)];
        text += CrLf;
    }
    QString shown = ui::fromModel(text);
    // The editor works in plain line feeds; ok turns them back into CR LF.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtClient_->setPlainText(shown);
    loadedStyle_ = t.ClientStyle;
    // A stored style outside 1..4 checks no button, so selectedStyle returns 0 and ok leaves
    // ClientStyle as it was.
    if (loadedStyle_ >= 1 && loadedStyle_ <= 4)
        options_[loadedStyle_]->setChecked(true);
    applyDefaultFont(txtClient_);
    // Cleared last because setPlainText above fires textChanged, which set the flag to 1.
    changed_ = 0;
}

int frmClient::selectedStyle() const
{
    for (int i = 1; i <= 4; ++i)
        if (options_[i]->isChecked())
            return i;
    return 0;
}

void frmClient::ok()
{
    BoringTables& t = bor();
    QString typed = txtClient_->toPlainText();
    // CR LF again before Text2Array splits the text into sharedText().
    typed.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    std::string text = ui::toModel(typed);
    Text2Array(text);
    const SharedTextLines& lines = sharedText();
    for (int i = 1; i <= 5; ++i)
        t.ClientLines[static_cast<size_t>(i)] =
            i < static_cast<int>(lines.TextLines.size()) && i <= lines.TextLineCount ? lines.TextLines[static_cast<size_t>(i)]
                                                                                    : std::string();
    // Lines past the fifth are not kept: said, each by its number and text.
    std::vector<std::string> dropped;
    for (int i = 6; i <= lines.TextLineCount && i < static_cast<int>(lines.TextLines.size()); ++i)
        if (!Trim(lines.TextLines[static_cast<size_t>(i)]).empty())
            dropped.push_back("line " + IntText(i) + " (\"" + lines.TextLines[static_cast<size_t>(i)] + "\")");
    // With no button checked, the stored style is kept.
    if (const int style = selectedStyle(); style != 0)
        t.ClientStyle = static_cast<int16_t>(style);
    // The dialog closes first; the change mark, redraw and message follow.
    accept();
    // Style is compared with the loaded value: loaded 2 and saved 3 counts as an edit with
    // unchanged text.
    const bool edited = changed_ != 0 || t.ClientStyle != loadedStyle_;
    // Kept also where the log's header shows no client block: the document has changed.
    if (edited)
        docstate().FileChanged = 1;
    // Lines the header does not show are said as the dialog closes, with the log's
    // other items it does not print.
    if (edited && (settings().DataFileKind > 1 || headerShowsItem({2})))
        drawclient(32);
    if (!dropped.empty())
        ui::msgbox("The client block holds five lines: " + listWords(dropped) + (dropped.size() == 1 ? " is" : " are") +
                   " not kept.");
}

void showClient()
{
    frmClient dialog(dialogParent());
    execDialog(dialog);
}

} // namespace corvalis::dataentry
