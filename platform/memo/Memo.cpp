#include "platform/memo/Memo.h"

#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"

#include <QTextCursor>

#include <algorithm>

namespace corvalis::memo {

namespace {

constexpr double TwipsPerPixel = 15.0; // 96 dpi screen
constexpr double MemoPointSize = 8.25;

QString fromModelText(const std::string& text)
{
    return QString::fromUtf8(cp1252ToUtf8(text));
}

std::string toModelText(const QString& text)
{
    return utf8ToCp1252(text.toStdString());
}

// Model text with CR LF pairs -> the editor's text with one newline per break.
QString toEditorText(const std::string& text)
{
    std::string t = normalizeLineBreaks(text);
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
            continue;
        out += t[i];
    }
    return fromModelText(out);
}

} // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFontName({});
    setWidthTwips(widthTwips_);
    setHeightTwips(heightTwips_);
}

void Memo::setText(const std::string& text)
{
    setPlainText(toEditorText(text));
}

std::string Memo::text() const
{
    QString t = toPlainText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toModelText(t);
}

void Memo::insertText(const std::string& text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(toEditorText(text));
    setTextCursor(cursor);
}

void Memo::setWidthTwips(int twips)
{
    widthTwips_ = twips;
    setFixedWidth(std::max(1, static_cast<int>(twips / TwipsPerPixel + 0.5)));
}

void Memo::setHeightTwips(int twips)
{
    heightTwips_ = twips;
    setFixedHeight(std::max(1, static_cast<int>(twips / TwipsPerPixel + 0.5)));
}

std::vector<std::string> Memo::displayLines() const
{
    return memoDisplayLines(text(), widthTwips_);
}

int Memo::lineCount() const
{
    return static_cast<int>(displayLines().size());
}

std::string Memo::displayLine(int index) const
{
    const std::vector<std::string> lines = displayLines();
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return {};
    return lines[static_cast<size_t>(index)];
}

void Memo::setFontName(const std::string& name)
{
    fontName_ = Trim(name).empty() ? std::string("Arial") : name;
    QFont f(fromModelText(fontName_));
    f.setPointSizeF(MemoPointSize);
    setFont(f);
}

} // namespace corvalis::memo
