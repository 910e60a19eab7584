#pragma once
// The conversions between the program's texts and QString: model text (Windows-1252
// bytes, the text of documents), file paths (the system's own bytes), paths stored in
// documents, and texts shown to the user that may hold both (messages, captions).
#include <QString>

class QWidget;

#include <string>
#include <string_view>

namespace corvalis::ui {

// Model text: the text of documents. Every letter the user types or pastes is kept:
// one Windows-1252 has no byte for is kept as "\U+XXXX" (base/TextChars.h) and shown
// back as the letter, and a typed backslash reads back as typed. Only a character past
// U+FFFF becomes '?'.
QString fromModel(std::string_view text);
std::string toModel(const QString& text);
// The characters of a text that toModel cannot keep, each once, in order ("" when it
// keeps all).
QString lettersNotKept(const QString& text);

// A text shown to the user that may name files (a message, a window caption, a list
// of file names): document text and file names each read as a person reads them.
QString shown(std::string_view text);

// Shows every label of a window of the seam (a message box, a question, a report, the
// progress and input windows) as plain text: the names of files and borings they show
// are never taken as markup ("<img src=...>" is shown as it is written). Run on each
// such window once its labels are made.
void keepTextPlain(QWidget& window);

// A file path as the system has it, for Qt's own file functions and back. A name the
// system holds in other bytes than UTF-8 (an old archive's Latin-1 name) has no exact
// QString: toPath finds such an existing entry again by the name it shows.
QString fromPath(std::string_view path);
std::string toPath(const QString& path);

// A path a document stores (a map picture, a boring file), shown in a text box, and
// the text box's path as the document stores it (see storedPath).
QString fromStoredPath(std::string_view stored);
std::string toStoredPath(const QString& path);

} // namespace corvalis::ui
