/*
 * Builds a dialog with a wrapping headline, a read-only details text and a button box, then sizes
 * it to its text. With no buttons given there is a single OK; otherwise each button records its
 * own index in chosen_ before accepting. The constructor measures the widest detail line and
 * counts the lines before calling sizeFor, which reads both. done fills in chosen_ when the box
 * closes without a button press.
 */
#include "platform/ui/qt/ReportBox.h"

#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace corvalis::ui {

ReportBox::ReportBox(const QString& headline, const QStringList& details, const QString& title, QWidget* parent)
    : ReportBox(headline, details, title, {}, 0, parent)
{
}

ReportBox::ReportBox(const QString& headline, const QStringList& details, const QString& title,
                     const QStringList& buttons, int defaultButton, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReportBox"));
    setWindowTitle(title);
    headline_ = new QLabel(headline, this);
    headline_->setObjectName(QStringLiteral("ReportHeadline"));
    headline_->setWordWrap(true);
    headline_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_ = new QPlainTextEdit(this);
    details_->setObjectName(QStringLiteral("ReportDetails"));
    details_->setReadOnly(true);
    details_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    details_->setPlainText(details.join(QLatin1Char('\n')));
    details_->setVisible(!details.isEmpty());
    auto* box = new QDialogButtonBox(this);
    if (buttons.isEmpty()) {
        box->setStandardButtons(QDialogButtonBox::Ok);
        ok_ = box->button(QDialogButtonBox::Ok);
        buttons_ = {ok_};
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    } else {
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            // Only the last of two or more buttons takes the reject role; a lone button accepts.
            const bool last = i + 1 == buttons.size() && buttons.size() > 1;
            QPushButton* b = box->addButton(buttons[i], last ? QDialogButtonBox::RejectRole : QDialogButtonBox::AcceptRole);
            buttons_.push_back(b);
            connect(b, &QPushButton::clicked, this, [this, i] {
                chosen_ = static_cast<int>(i);
                accept();
            });
        }
        // Clamps the default into range: with 5 buttons, 9 becomes 4 and -1 becomes 0.
        ok_ = buttons_.value(std::clamp(defaultButton, 0, static_cast<int>(buttons_.size()) - 1));
    }
    for (QPushButton* b : buttons_) {
        // Without auto-default a focused button does not take Return, so only ok_ answers it.
        b->setAutoDefault(false);
        b->setDefault(b == ok_);
    }

    auto* page = new QVBoxLayout(this);
    page->addWidget(headline_);
    page->addWidget(details_, 1);
    page->addWidget(box);

    // These measurements must come before the resize below, because sizeFor reads longestLine_ and
    // lineCount_.
    const QFontMetrics metrics(details_->font());
    for (const QString& line : details)
        longestLine_ = std::max(longestLine_, metrics.horizontalAdvance(line));
    lineCount_ = static_cast<int>(details.size());

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Falls back to a 1024 by 768 area when there is no primary screen.
    resize(sizeFor(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768)));
    placeOnScreen(this);
    keepTextPlain(*this);
    ok_->setFocus();
}

void ReportBox::done(int result)
{
    // Escape and the close box answer as the way out, the last button.
    if (chosen_ < 0)
        chosen_ = static_cast<int>(buttons_.size()) - 1;
    QDialog::done(result);
}

QSize ReportBox::sizeFor(const QRect& available) const
{
    const QMargins margins = layout()->contentsMargins();
    // Room beside the text: both frame borders, the vertical scroll bar's width and 8 pixels of
    // slack.
    const int frame = 2 * details_->frameWidth() + details_->verticalScrollBar()->sizeHint().width() + 8;
    const int maxWidth = available.width() * 3 / 5;
    // On a 1920-pixel-wide area the width lies between 420 and 1152, so a text needing 300 pixels
    // still gets 420.
    const int width = std::clamp(std::max(longestLine_ + frame, headline_->sizeHint().width()) + margins.left() +
                                     margins.right(),
                                 std::min(420, maxWidth), maxWidth);
    const int headlineHeight = headline_->heightForWidth(width - margins.left() - margins.right());
    // An empty list adds no height; the details text is hidden in that case.
    const int detailsHeight = lineCount_ == 0 ? 0 : lineCount_ * QFontMetrics(details_->font()).lineSpacing() + frame;
    const int wanted = margins.top() + headlineHeight + detailsHeight + ok_->sizeHint().height() + margins.bottom() +
                       2 * layout()->spacing();
    // The height is capped at 7/10 of the area, so on a 1080-pixel-high area it is at most 756.
    return {width, std::min(wanted, available.height() * 7 / 10)};
}

} // namespace corvalis::ui
