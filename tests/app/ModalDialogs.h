#pragma once
// Working a modal dialog that a command of the real window opens: the dialog handed
// to the test while it is shown, its buttons pressed and its boxes typed into as a
// user does.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace corvalis::test {

// Runs `command`; the first modal dialog it opens is handed to `act` (which closes
// it). Returns the dialog's title ("" when none opened).
inline QString withModal(const std::function<void()>& command, const std::function<void(QDialog&)>& act)
{
    QString title;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !title.isEmpty())
            return;
        poll.stop();
        title = dialog->windowTitle();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        act(*dialog);
    });
    poll.start();
    command();
    poll.stop();
    QApplication::processEvents();
    return title;
}

inline QAbstractButton* buttonReading(QDialog& dialog, const QString& text)
{
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(QLatin1Char('&')) == text)
            return b;
    ADD_FAILURE() << "no button " << text.toStdString() << " on " << dialog.windowTitle().toStdString();
    return nullptr;
}

inline void press(QDialog& dialog, const QString& text)
{
    if (QAbstractButton* b = buttonReading(dialog, text))
        QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces the text of a box as a user does: click into it, select all, type.
inline void typeInto(QDialog& dialog, const char* name, const QString& text)
{
    auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

inline QString boxText(QDialog& dialog, const char* name)
{
    auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    return box ? box->text() : QStringLiteral("(none)");
}

} // namespace corvalis::test
