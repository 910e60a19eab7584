// The file dialogs of the Qt seam: title, filters, default extension, selection mode,
// and no overwrite question of their own unless asked for.
#include "platform/ui/qt/QtUi.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace corvalis::ui {
namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// Runs check on the file dialog once it is up, however long that takes, then types
// name and accepts.
void onDialog(std::function<void(QFileDialog*)> check, QString name)
{
    QTimer::singleShot(5, [check, name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return onDialog(check, name); // not up yet: look again
        check(dialog);
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // Typed as a user types, into the box that has the focus: the dialog rewrites a
        // box without it from the files it selects.
        QApplication::setActiveWindow(dialog);
        edit->setFocus();
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(FileDialog, SaveAddsTheDefaultExtensionAndAsksNothingOfItsOwn)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("old.bor")));
    QtUi qt;
    FileDialogRequest request;
    request.title = "Save";
    request.folder = dir.path().toStdString();
    request.filter = "TarnBore Files (*.bor)|*.bor";
    request.defaultExtension = "bor";
    onDialog(
        [](QFileDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Save"));
            EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_TRUE(d->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(d->defaultSuffix(), QStringLiteral("bor"));
        },
        QStringLiteral("log"));
    EXPECT_EQ(qt.saveFile(request), dir.filePath(QStringLiteral("log.bor")).toStdString());

    onDialog([](QFileDialog*) {}, QStringLiteral("old.bor"));
    EXPECT_EQ(qt.saveFile(request), dir.filePath(QStringLiteral("old.bor")).toStdString());

    onDialog([](QFileDialog*) {}, QString());
    EXPECT_EQ(qt.saveFile(request), std::nullopt);

    request.overwritePrompt = true;
    onDialog([](QFileDialog* d) { EXPECT_FALSE(d->testOption(QFileDialog::DontConfirmOverwrite)); }, QString());
    qt.saveFile(request);
}

TEST(FileDialog, AFolderThatIsGoneOpensTheHomeFolder)
{
    QTemporaryDir dir;
    QtUi qt;
    FileDialogRequest request;
    request.title = "Open";
    request.filter = "TarnBore Files (*.bor)|*.bor";
    request.folder = dir.path().toStdString();
    QString shown;
    onDialog([&shown](QFileDialog* d) { shown = d->directory().absolutePath(); }, QString());
    qt.openFiles(request);
    EXPECT_EQ(shown, dir.path());
    request.folder = dir.path().toStdString() + "/removed since";
    onDialog([&shown](QFileDialog* d) { shown = d->directory().absolutePath(); }, QString());
    qt.openFiles(request);
    EXPECT_EQ(shown, QDir::homePath());
    // A folder named in Latin-1 bytes, which the dialog cannot show: the nearest folder
    // that it can, not the home folder.
    const std::string archive = dir.path().toStdString() + "/caf\xE9/1998";
    std::filesystem::create_directories(archive);
    request.folder = archive + "/";
    onDialog([&shown](QFileDialog* d) { shown = d->directory().absolutePath(); }, QString());
    qt.openFiles(request);
    EXPECT_EQ(shown, dir.path());
}

TEST(FileDialog, OpenSelectsOneOrManyAndStartsOnTheChosenFilter)
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("A.BOR")));
    touch(dir.filePath(QStringLiteral("b.bor")));
    QtUi qt;
    FileDialogRequest request;
    request.title = "Open";
    request.folder = dir.path().toStdString();
    request.filter = "All (*.x)|*.x|TarnBore Files (*.bor)|*.bor";
    request.filterIndex = 2;
    onDialog(
        [](QFileDialog* d) {
            EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
            EXPECT_TRUE(d->selectedNameFilter().startsWith(QStringLiteral("TarnBore Files (*.bor)")));
        },
        QStringLiteral("A.BOR"));
    EXPECT_EQ(qt.openFiles(request), (std::vector<std::string>{dir.filePath(QStringLiteral("A.BOR")).toStdString()}));

    request.multiSelect = true;
    onDialog([](QFileDialog* d) { EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFiles); },
             QStringLiteral("\"A.BOR\" \"b.bor\""));
    EXPECT_EQ(qt.openFiles(request).size(), 2u);

    onDialog([](QFileDialog*) {}, QString());
    EXPECT_TRUE(qt.openFiles(request).empty());
}

// The dialog takes several typed names when it finds one of them and passes over the
// others without a word: every name given comes back, in the order given (a whole
// path, one in another folder, "~/" the home folder), for the command to take or say.
TEST(FileDialog, EveryNameTypedForSeveralFilesComesBackFoundOrNot)
{
    QTemporaryDir dir;
    QTemporaryDir home;
    touch(dir.filePath(QStringLiteral("A.BOR")));
    touch(dir.filePath(QStringLiteral("b 2.bor")));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QtUi qt;
    FileDialogRequest request;
    request.title = "Select One or More Files to Batch Print";
    request.folder = dir.path().toStdString();
    request.filter = "TarnBore Files (*.bor)|*.bor";
    request.multiSelect = true;
    const QString other = home.filePath(QStringLiteral("gone.bor"));
    onDialog([](QFileDialog*) {}, QStringLiteral("\"b 2.bor\" \"B-404.bor\" \"A.BOR\" \"%1\" \"~/x.bor\"").arg(other));
    const std::vector<std::string> expected = {
        dir.filePath(QStringLiteral("b 2.bor")).toStdString(), dir.filePath(QStringLiteral("B-404.bor")).toStdString(),
        dir.filePath(QStringLiteral("A.BOR")).toStdString(), other.toStdString(),
        home.filePath(QStringLiteral("x.bor")).toStdString()};
    EXPECT_EQ(qt.openFiles(request), expected);
    qputenv("HOME", oldHome);
}

} // namespace
} // namespace corvalis::ui
