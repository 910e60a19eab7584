#pragma once
// A user at the real windows: each modal window that asks something (a file dialog, a
// message box, a question over a list, the folder chooser) is noted as it really shows,
// then answered by the next step given; with no step left, by Escape. A file dialog is
// noted by the folder it shows (its directory()) and its name box, the folder chooser
// by the folder it shows selected, a box by its text.
#include "platform/ui/qt/FolderPick.h"
#include "platform/ui/qt/ReportBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <deque>
#include <functional>

namespace corvalis::test {

class DialogRobot : public QObject {
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit DialogRobot(std::deque<Step> steps = {}) : steps_(std::move(steps))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
    }

    // Steps. Return, as the user presses it: the default button, or the file dialog's
    // Open or Save with the name box as it stands.
    static Step pressReturn()
    {
        return [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); };
    }
    // Types text into the file dialog's name box, then Return.
    static Step type(const QString& text)
    {
        return [text](QWidget* modal) {
            if (auto* edit = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(text);
            QTest::keyClick(modal, Qt::Key_Return);
        };
    }
    // Clicks the button of that caption.
    static Step press(const QString& caption)
    {
        return [caption](QWidget* modal) {
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (b->text() == caption && b->isVisible()) {
                    b->click();
                    return;
                }
            QTest::keyClick(modal, Qt::Key_Escape);
        };
    }
    // Saves a picture of the window for a person to look at, then takes `then`.
    static Step pictured(const QString& path, Step then)
    {
        return [path, then](QWidget* modal) {
            modal->grab().save(path);
            then(modal);
        };
    }
    static Step escape()
    {
        return [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); };
    }

    void add(Step step) { steps_.push_back(std::move(step)); }

    // What was shown, in order: "folder: <directory shown> | name: <name box>" for a
    // file dialog, the text of a box (a question over a list: headline, then details).
    QStringList seen;
    // The folder each file dialog showed.
    QStringList folders;

private:
    void tick()
    {
        // Windows the user does not answer (the progress window of a batch) are left be.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered_
            || !(qobject_cast<QFileDialog*>(modal) || qobject_cast<QMessageBox*>(modal)
                 || qobject_cast<ui::ReportBox*>(modal) || qobject_cast<ui::FolderPick*>(modal)))
            return;
        // A tick for the window to settle, then it is read as it shows.
        if (modal != settling_) {
            settling_ = modal;
            return;
        }
        answered_ = modal;
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            const auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            folders << dialog->directory().absolutePath() + u'/';
            seen << QStringLiteral("folder: ") + folders.back() + QStringLiteral(" | name: ")
                        + (edit ? edit->text() : QString());
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->text();
        } else if (auto* pick = qobject_cast<ui::FolderPick*>(modal)) {
            const auto* model = qobject_cast<const QFileSystemModel*>(pick->FolderTreeview1->model());
            folders << model->filePath(pick->FolderTreeview1->currentIndex()) + u'/';
            seen << QStringLiteral("folder pick: ") + folders.back();
        } else if (auto* report = qobject_cast<ui::ReportBox*>(modal)) {
            seen << report->headline()->text() + u'\n' + report->details()->toPlainText();
        }
        Step step = steps_.empty() ? escape() : std::move(steps_.front());
        if (!steps_.empty())
            steps_.pop_front();
        // Answered outside the tick: an answer may open a window of its own.
        QTimer::singleShot(0, modal, [step, modal] { step(modal); });
    }

    std::deque<Step> steps_;
    QPointer<QWidget> settling_;
    QPointer<QWidget> answered_;
    QTimer timer_;
};

} // namespace corvalis::test
