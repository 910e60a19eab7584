#pragma once
// Document text keeps every letter up to U+FFFF (base/TextChars.h); a character past
// it (an emoji, a rare ideograph) becomes "?". A dialog says so at OK, naming each
// such character, so that no typed letter is changed silently.
#include <QString>

#include <string>

class QWidget;

namespace corvalis::ui {

// The message for the characters a text lost ("" when lost is empty): each with its
// code, "😀 (U+1F600)".
std::string lettersNotKeptMessage(const QString& lost);

// The characters that the text fields of a window (line edits, memos, grid cells)
// hold and document text cannot keep, each once.
QString lettersNotKeptIn(const QWidget* window);

// At a dialog's OK: the message, through the seam, when the window's fields hold any.
void warnLettersNotKept(const QWidget* window);
// The same for one text (an input box's answer).
void warnLettersNotKept(const QString& text);

} // namespace corvalis::ui
