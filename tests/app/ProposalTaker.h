#pragma once
// A user who takes what the real file dialog proposes: notes where the dialog opened
// and what its name box held, then presses Save as it stands; answers Yes to a
// question and OK to a message, noting their texts.
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace corvalis::test {

class ProposalTaker : public QObject {
public:
    ProposalTaker()
    {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start();
    }
    QString folderShown;
    QString nameProposed;
    QStringList messages;

private:
    void step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (dialog == answered_)
                return;
            // A tick to let the dialog read its folder, then the proposal is taken.
            if (dialog != seen_) {
                seen_ = dialog;
                return;
            }
            answered_ = dialog;
            folderShown = dialog->directory().absolutePath();
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nameProposed = edit ? edit->text() : QString();
            for (auto* view : dialog->findChildren<QAbstractItemView*>())
                if (view->selectionModel())
                    view->selectionModel()->clearSelection();
            if (edit)
                edit->setText(nameProposed);
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
            if (save)
                save->click();
            else
                dialog->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->button(QMessageBox::Ok))->click();
        }
    }
    QPointer<QFileDialog> seen_;
    QPointer<QFileDialog> answered_;
    QTimer timer_;
};

} // namespace corvalis::test
