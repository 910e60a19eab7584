#pragma once
// Finding and working the controls of a dialog under test, by object name.
#include "platform/grid/SpreadGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace corvalis::test {

struct DialogControls {
    // The named child; a failed expectation when there is none.
    template <typename T>
    static T* child(QWidget& dialog, const QString& name)
    {
        T* w = dialog.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static void click(QWidget& dialog, const char* name)
    {
        if (auto* b = child<QAbstractButton>(dialog, QString::fromLatin1(name)))
            b->click();
    }
    static void click(QWidget* dialog, const char* name) { click(*dialog, name); }
    // A real mouse click on a named button.
    static void press(QWidget& dialog, const char* name)
    {
        auto* b = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Real keys into a named box: select all, type, no Enter.
    static void typeKeys(QWidget& dialog, const char* name, const QString& text)
    {
        auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keyClicks(box, text);
    }
    // Each letter of text as a keyboard sends it, one key event a letter (any letters,
    // which keyClicks refuses: it sends only Latin-1), to whatever has the focus in
    // `window` at that key, or to `window` itself.
    static void typeLetters(QWidget* window, const QString& text)
    {
        for (const char32_t c : text.toUcs4()) {
            QWidget* to = window->focusWidget() ? window->focusWidget() : window;
            QTest::sendKeyEvent(QTest::Click, to, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
        }
    }
    // Letters typed into a grid cell, each as a keyboard sends it: the first opens the
    // cell's editor (replacing its text or adding to it, as the grid's cell edit
    // setting says), the rest go to the editor; the editor is closed after.
    static void typeIntoCell(grid::SpreadGrid& g, int column, int row, const QString& text)
    {
        g.setActiveCell(column, row);
        g.table()->setFocus();
        for (const char32_t c : text.toUcs4()) {
            QWidget* editor = g.table()->indexWidget(g.table()->currentIndex());
            QTest::sendKeyEvent(QTest::Click, editor ? editor : g.table(), Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                Qt::NoModifier);
        }
        g.setEditMode(false);
    }
    // Where a grid's keys go: its open editor, else the grid.
    static QWidget* keyTarget(grid::SpreadGrid& g)
    {
        QWidget* editor = g.table()->indexWidget(g.table()->currentIndex());
        return editor ? editor : g.table();
    }
    // How a letter made of two keys (a dead key ´ then e gives "é"; a compose
    // sequence) reaches the widget with the focus. From an input method (X11's
    // compose input method, Wayland's, IBus): it takes both keys and hands over the
    // letter as one commit. From a keyboard without one: the dead key comes without
    // text, the next key with the letter it made.
    enum class Made { ByInputMethod, ByKeys };
    static void madeLetter(const std::function<QWidget*()>& focus, Made how, Qt::Key dead, Qt::Key key,
                           const QString& letter)
    {
        if (how == Made::ByInputMethod) {
            commit(focus(), letter);
            return;
        }
        QTest::sendKeyEvent(QTest::Click, focus(), dead, QString(), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, focus(), key, letter, Qt::NoModifier);
    }
    // An input method's commit of letters (a composed letter, the characters a
    // Chinese input method made of its syllables).
    static void commit(QWidget* to, const QString& letters)
    {
        QInputMethodEvent e;
        e.setCommitString(letters);
        QApplication::sendEvent(to, &e);
    }
    // The composition an input method shows while the user types ("n", "ni" of a
    // syllable), before its commit; an empty one ends it without a commit (Escape).
    static void composing(QWidget* to, const QString& shown)
    {
        QInputMethodEvent e(shown, {});
        QApplication::sendEvent(to, &e);
    }
    // Enter in a grid's open editor: the editor hands its text to the cell (a queued
    // step, taken here) and closes.
    static void pressEnter(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A mouse click on a cell of a shown grid.
    static void clickCell(grid::SpreadGrid* g, int column, int row)
    {
        QTableWidget* t = g->table();
        const QModelIndex index = t->model()->index(row - 1, column - 1);
        t->scrollTo(index);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(index).center());
    }
};

} // namespace corvalis::test
