#include "platform/memo/Memo.h"

#include "base/MemoLines.h"
#include "base/Runtime.h"
#include "base/TextChars.h"
#include "base/TextHelpers.h"
#include "platform/ui/qt/QtText.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace corvalis::memo {

namespace {

constexpr double TwipsPerPixel = 15.0; // 96 dpi screen
// 8.25 points at 96 dpi, as the memo measurer takes them: both measure the same font.
constexpr int MemoPixelSize = 11;
constexpr int DocumentMargin = 2;
// Room beyond the measured text area for rounding between the measurer's metrics and
// the screen's glyph placement, so a line that fits by the measure is never clipped.
constexpr int SlackPixels = 3;

const QChar SoftBreak = QChar::LineSeparator;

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
    return ui::fromModel(out);
}

// One paragraph with a soft break after each display line but the last.
QString wrapParagraph(const QString& plain, int widthTwips)
{
    const std::vector<std::string> lines = memoDisplayLines(ui::toModel(plain), widthTwips);
    // Each character is one letter of the model text (a byte, or a "\U+XXXX"): line
    // lengths in letters count code points.
    const QList<uint> points = plain.toUcs4();
    QString out;
    qsizetype at = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto n = std::min<qsizetype>(static_cast<qsizetype>(modelCharCount(lines[i])), points.size() - at);
        for (qsizetype k = 0; k < n; ++k)
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[at + k]), 1);
        at += n;
        if (i + 1 < lines.size())
            out += SoftBreak;
    }
    for (; at < points.size(); ++at)
        out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[at]), 1);
    return out;
}

// Document position <-> position in the text without soft breaks.
int withoutBreaks(const QString& raw, int position)
{
    const int end = std::clamp(position, 0, static_cast<int>(raw.size()));
    return end - static_cast<int>(QStringView(raw).left(end).count(SoftBreak));
}

int withBreaks(const QString& raw, int logical)
{
    int seen = 0;
    int q = 0;
    // A position at a break goes after it, to the start of the next line, so the caret
    // follows a word that moved down.
    while (q < raw.size() && (seen < logical || raw[q] == SoftBreak)) {
        if (raw[q] != SoftBreak)
            ++seen;
        ++q;
    }
    return q;
}

} // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent)
{
    // The memo places every line break itself (soft breaks at the measured width), so
    // the editor must not wrap on its own.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::ManualWrap);
    document()->setDocumentMargin(DocumentMargin);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (rewrapping_)
            return;
        dirtyFrom_ = dirtyFrom_ < 0 ? position : std::min(dirtyFrom_, position);
        dirtyTo_ = std::max(dirtyTo_, position + added);
    });
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (rewrapping_ || dirtyFrom_ < 0)
            return;
        const int from = dirtyFrom_;
        const int to = dirtyTo_;
        dirtyFrom_ = dirtyTo_ = -1;
        rewrap(from, to);
    });
    setFontName({});
    setWidthTwips(widthTwips_);
    setHeightTwips(heightTwips_);
}

void Memo::setText(const std::string& text)
{
    setPlainText(toEditorText(text));
    // Undo starts from the loaded text with its breaks in place.
    document()->clearUndoRedoStacks();
}

std::string Memo::text() const
{
    QString t = document()->toRawText();
    t.remove(SoftBreak);
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ui::toModel(t);
}

void Memo::insertText(const std::string& text)
{
    insertPlainText(toEditorText(text));
}

void Memo::setWidthTwips(int twips)
{
    widthTwips_ = twips;
    applyWrapWidth();
}

void Memo::setHeightTwips(int twips)
{
    heightTwips_ = twips;
    setFixedHeight(std::max(1, static_cast<int>(twips / TwipsPerPixel + 0.5)));
}

void Memo::applyWrapWidth()
{
    // The text area is exactly the width the lines are measured against; frame,
    // margins and scroll bar come on top of it.
    const int area = std::max(1, static_cast<int>(std::ceil((widthTwips_ - MemoFrameTwips) / TwipsPerPixel)));
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setFixedWidth(area + SlackPixels + 2 * frameWidth() + 2 * DocumentMargin + scrollBar);
    rewrap(0, document()->characterCount());
}

void Memo::rewrap(int from, int to)
{
    QTextDocument* doc = document();
    const QString rawBefore = doc->toRawText();
    const QTextCursor caret = textCursor();
    const int anchor = withoutBreaks(rawBefore, caret.anchor());
    const int position = withoutBreaks(rawBefore, caret.position());

    rewrapping_ = true;
    // Moving breaks alone is no edit of the text: no textChanged for it.
    const QSignalBlocker quiet(this);
    QTextCursor edit(doc);
    bool editing = false;
    for (QTextBlock block = doc->findBlock(std::max(0, from)); block.isValid(); block = block.next()) {
        if (block.position() > to)
            break;
        const QString raw = block.text();
        QString plain = raw;
        plain.remove(SoftBreak);
        const QString wrapped = wrapParagraph(plain, widthTwips_);
        if (wrapped == raw)
            continue;
        if (!editing) {
            // One undo step with the edit that made the breaks move.
            edit.joinPreviousEditBlock();
            editing = true;
        }
        edit.setPosition(block.position());
        edit.setPosition(block.position() + static_cast<int>(raw.size()), QTextCursor::KeepAnchor);
        edit.insertText(wrapped);
        to += static_cast<int>(wrapped.size() - raw.size());
    }
    if (editing) {
        edit.endEditBlock();
        const QString rawAfter = doc->toRawText();
        QTextCursor restored(doc);
        restored.setPosition(withBreaks(rawAfter, anchor));
        restored.setPosition(withBreaks(rawAfter, position), QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
    rewrapping_ = false;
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

std::vector<std::string> Memo::visibleLines() const
{
    std::vector<std::string> lines;
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (layout)
            layout->ensureBlockLayout(block);
        const QTextLayout* text = block.layout();
        const QString raw = block.text();
        if (!text || text->lineCount() == 0) {
            lines.push_back({});
            continue;
        }
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            QString part = raw.mid(line.textStart(), line.textLength());
            part.remove(SoftBreak);
            lines.push_back(ui::toModel(part));
        }
    }
    return lines;
}

void Memo::setFontName(const std::string& name)
{
    fontName_ = Trim(name).empty() ? std::string("Arial") : name;
    QFont f(ui::fromModel(fontName_));
    f.setPixelSize(MemoPixelSize);
    setFont(f);
    applyWrapWidth();
}

void Memo::keyPressEvent(QKeyEvent* event)
{
    // A soft break is no character to the user: Backspace and Delete act on the
    // character beyond it.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        const QString raw = document()->toRawText();
        const int p = cursor.position();
        if (event->key() == Qt::Key_Backspace && p > 0 && raw[p - 1] == SoftBreak) {
            cursor.movePosition(QTextCursor::PreviousCharacter);
            setTextCursor(cursor);
        } else if (event->key() == Qt::Key_Delete && p < raw.size() && raw[p] == SoftBreak) {
            cursor.movePosition(QTextCursor::NextCharacter);
            setTextCursor(cursor);
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

QMimeData* Memo::createMimeDataFromSelection() const
{
    // The text of the selection as typed: soft breaks dropped, paragraph ends kept.
    QString t = textCursor().selectedText();
    t.remove(SoftBreak);
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    auto* data = new QMimeData;
    data->setText(t);
    return data;
}

} // namespace corvalis::memo
