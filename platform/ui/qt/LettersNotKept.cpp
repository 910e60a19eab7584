/*
 * Finds the characters in a window's text fields, or in one text, that document text cannot keep,
 * and warns about them through ui().message. lettersNotKeptIn joins the text of every line edit,
 * plain and rich text edit and table cell under the window, lettersNotKept picks out the unkept
 * characters, and lettersNotKeptMessage names each with its code point; an empty result shows
 * nothing.
 */
#include "platform/ui/qt/LettersNotKept.h"

#include "base/Ui.h"
#include "platform/ui/qt/QtText.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

namespace corvalis::ui {

std::string lettersNotKeptMessage(const QString& lost)
{
    if (lost.isEmpty())
        return {};
    // Counting code points rather than UTF-16 units keeps a character past U+FFFF, held as a
    // surrogate pair, as one entry.
    const QList<uint> codes = lost.toUcs4();
    QString named;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const auto c = static_cast<char32_t>(codes[i]);
        if (i > 0)
            named += QStringLiteral(", ");
        // Only the code part is upper-cased, padded to at least four hex digits: 0xE9 gives "é
        // (U+00E9)", 0x1F600 gives "(U+1F600)".
        named += QString::fromUcs4(&c, 1) + QStringLiteral(" (U+%1)").arg(codes[i], 4, 16, QLatin1Char('0')).toUpper();
    }
    // The message is shown as UTF-8 where it is well formed (ui::shown), so the
    // characters themselves can be named.
    return std::string(codes.size() == 1 ? "This character cannot be kept in the document and is kept as \"?\": "
                                         : "These characters cannot be kept in the document and are kept as \"?\": ") +
           named.toStdString() + ".";
}

QString lettersNotKeptIn(const QWidget* window)
{
    QString all;
    for (const QLineEdit* e : window->findChildren<QLineEdit*>()) {
        // A grid's editor that has handed its text to its cell and closed (hidden,
        // about to go) holds nothing of its own.
        const QWidget* viewport = e->parentWidget();
        if (e->isHidden() && viewport && qobject_cast<const QAbstractItemView*>(viewport->parentWidget()))
            continue;
        all += e->text();
    }
    for (const QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>())
        all += e->toPlainText();
    for (const QTextEdit* e : window->findChildren<QTextEdit*>())
        all += e->toPlainText();
    for (const QTableWidget* t : window->findChildren<QTableWidget*>())
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (const QTableWidgetItem* item = t->item(r, c))
                    all += item->text();
    // Characters repeated across fields collapse here, since lettersNotKept lists each one once.
    return lettersNotKept(all);
}

void warnLettersNotKept(const QWidget* window)
{
    if (const std::string text = lettersNotKeptMessage(lettersNotKeptIn(window)); !text.empty())
        ui().message(text, Buttons::Ok, Icon::Exclamation);
}

void warnLettersNotKept(const QString& text)
{
    if (const std::string message = lettersNotKeptMessage(lettersNotKept(text)); !message.empty())
        ui().message(message, Buttons::Ok, Icon::Exclamation);
}

} // namespace corvalis::ui
