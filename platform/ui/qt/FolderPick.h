#pragma once
// frmFolderPick: choose a folder in a folder tree, or create a new one below it.
#include <QDialog>
#include <QPersistentModelIndex>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace corvalis::ui {

class FolderPick : public QDialog {
    Q_OBJECT
public:
    // start: FolderPickStart, the folder shown and selected at load.
    explicit FolderPick(const QString& start, QWidget* parent = nullptr);

    // FolderPickResult: the chosen folder, "" when nothing was chosen.
    QString FolderPickResult;

    QTreeView* FolderTreeview1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr; // Create New Folder
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel

    void Command4_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Scrolls the tree so that the start folder stands in its middle.
    void showStartFolder();

    QFileSystemModel* model_;
    QPersistentModelIndex startIndex_;
    bool following_ = false; // the start folder is kept in view until the user acts
};

} // namespace corvalis::ui
