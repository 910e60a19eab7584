/*
 * Builds a fixed-size folder chooser over a QFileSystemModel that lists only folders and drives,
 * with every tree column but the name hidden. Selecting a row writes its native path into Text1,
 * and OK returns Text1 in FolderPickResult, while Cancel and the close box clear it. A start
 * folder that resolves to a model index is selected without touching Text1 and kept centred while
 * the model loads, until the user clicks, scrolls or types in the tree.
 */
#include "platform/ui/qt/FolderPick.h"

#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"

#include <QCloseEvent>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace corvalis::ui {

FolderPick::FolderPick(const QString& start, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFolderPick"));
    setWindowTitle(QStringLiteral("Select a Folder"));
    // twips() divides by 15, so 6750 x 5670 twips become 450 x 378 pixels.
    setFixedSize(twips(6750), twips(5670));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());

    FolderTreeview1 = new QTreeView(this);
    FolderTreeview1->setObjectName(QStringLiteral("FolderTreeview1"));
    FolderTreeview1->setGeometry(twips(480), twips(240), twips(5775), twips(3660));
    FolderTreeview1->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        FolderTreeview1->hideColumn(column);
    FolderTreeview1->header()->hide();

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(480), twips(3960), twips(5775), twips(285));
    Label1 = new QLabel(QStringLiteral("New Folder Name"), this);
    Label1->setGeometry(twips(480), twips(4590), twips(1575), twips(255));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(twips(1920), twips(4560), twips(2535), twips(285));
    Command4 = new QPushButton(QStringLiteral("Create New Folder"), this);
    Command4->setGeometry(twips(4680), twips(4560), twips(1575), twips(255) + 4);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(twips(2400), twips(5280), twips(975), twips(255) + 4);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setGeometry(twips(3480), twips(5280), twips(975), twips(255) + 4);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);
    Command2->setFont(bold);
    // Auto-default is off on all three, so focusing a button does not make it the dialog's
    // default.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    Command4->setAutoDefault(false);

    connect(Command4, &QPushButton::clicked, this, &FolderPick::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &FolderPick::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FolderPick::Command2_Click);
    connect(FolderTreeview1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid())
                    Text1->setText(QDir::toNativeSeparators(model_->filePath(index)));
            });

    // StartFolder: shown and selected, Text1 still empty.
    if (!start.isEmpty()) {
        // The start path gets '/' separators and is cleaned before lookup; a path the model cannot
        // resolve gives an invalid index, leaving the tree unselected and nothing followed.
        const QModelIndex index = model_->index(QDir::cleanPath(QDir::fromNativeSeparators(start)));
        if (index.isValid()) {
            startIndex_ = index;
            // Blocked so the currentChanged handler above does not copy the start folder into
            // Text1.
            FolderTreeview1->selectionModel()->blockSignals(true);
            FolderTreeview1->setCurrentIndex(index);
            FolderTreeview1->selectionModel()->blockSignals(false);
            // The folders above it are read and sorted in the background, which moves
            // its row: it is brought into view again until the user takes the tree over.
            following_ = true;
            connect(model_, &QFileSystemModel::directoryLoaded, this, &FolderPick::showStartFolder);
            connect(model_, &QAbstractItemModel::rowsInserted, this, &FolderPick::showStartFolder);
            connect(model_, &QAbstractItemModel::layoutChanged, this, &FolderPick::showStartFolder);
            // The viewport gets mouse and wheel events and the view gets keys, so both are watched
            // for the user taking over.
            FolderTreeview1->viewport()->installEventFilter(this);
            FolderTreeview1->installEventFilter(this);
        }
    }
    placeOnScreen(this);
}

void FolderPick::showStartFolder()
{
    // Model signals also fire before the dialog is shown; then nothing scrolls, and showEvent
    // makes the first call that takes effect.
    if (following_ && isVisible() && startIndex_.isValid())
        FolderTreeview1->scrollTo(startIndex_, QAbstractItemView::PositionAtCenter);
}

bool FolderPick::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // The event is passed on to the base filter, not consumed here.
        following_ = false;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void FolderPick::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showStartFolder();
}

void FolderPick::Command4_Click()
{
    // A separator is added only when Text1 lacks a trailing one, so "/home/a" and "/home/a/" with
    // name "x" both give "/home/a/x".
    QString path = Text1->text();
    if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    path += Text2->text();
    if (Text2->text().isEmpty()) {
        msgbox("Enter a New Folder Name and try again.");
        return;
    }
    // When canwritefolder accepts the joined path, the name is treated as taken and nothing is
    // created.
    if (canwritefolder(toPath(path))) {
        msgbox("The New Folder Name that you have entered already exists.  Edit it and try again.");
        return;
    }
    // One new folder below an existing one; a name with a separator or a parent that
    // does not exist is refused like any other invalid path.
    const QString name = Text2->text();
    const QFileInfo parentInfo(Text1->text());
    const bool plainName = !name.contains(u'/') && !name.contains(u'\\') && name != QStringLiteral(".")
                           && name != QStringLiteral("..");
    // mkdir runs last, only after the name and parent checks pass, and its failure gives the same
    // message; on success the dialog stays open without a message.
    if (!plainName || Text1->text().isEmpty() || !parentInfo.isDir() || !QDir().mkdir(path))
        msgbox("Invalid Path or Folder Already Exists -- you cannot create new folder here");
}

void FolderPick::Command1_Click()
{
    // Text1 is returned as it stands, edited or not; an empty text reads as nothing chosen.
    FolderPickResult = Text1->text();
    done(QDialog::Accepted);
}

void FolderPick::Command2_Click()
{
    FolderPickResult.clear();
    done(QDialog::Rejected);
}

void FolderPick::closeEvent(QCloseEvent* event)
{
    FolderPickResult.clear();
    QDialog::closeEvent(event);
}

} // namespace corvalis::ui
