/*
 * Edits the four description-item lists, one item a line, in four plain-text boxes. The lists
 * themselves live in the shared settings (DesItems, DesItemCounts), and the file is the one
 * DesItemFile names. The constructor builds the menu bar and the boxes, runs loaddeslists, and
 * then runs fillBoxes, which copies settings into the boxes. savedesitems works the other way:
 * boxes into settings, then the whole file. Open changes the lists, boxes and DesItemFile only
 * after a read that is not refused, and Save As keeps the new name only when the write succeeds.
 */
#include "dataentry/DesItemsDialog.h"
#include "base/WriteDoor.h"

#include "dataentry/DialogSupport.h"
#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "platform/ui/qt/LettersNotKept.h"
#include "platform/ui/qt/QtText.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalis::dataentry {

namespace {

constexpr int HelpContext = 1052;
// Bounds both reading (fillBoxes clamps to it) and saving (savedesitems cuts longer boxes to it),
// so neither indexes past the settings arrays.
constexpr int ItemsPerList = Settings::DesItemCapacity;

const std::string DesFilter = "Description Item Files (*.des)|*.des";

// The file the editor writes: DesItemFile, a bare name taken in the settings folder.
std::string itemFilePath()
{
    const std::string& name = settings().DesItemFile;
    // A name of only blanks counts as empty because of the Trim, and falls back to desitem.des.
    return writablePath(Trim(name).empty() ? std::string("desitem.des") : name);
}

// Adds a File menu entry whose object name lets it be found by name as well as by caption.
QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

frmDesItems::frmDesItems(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDesItems"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    // Keeps the menu bar inside the dialog instead of handing it to a platform-wide menu bar.
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(menuItem(file, "mnuOpenDesItem", QStringLiteral("Open Description Item File")), &QAction::triggered,
            this, [this] { openItemFile(); });
    connect(menuItem(file, "mnuSaveDesItem", QStringLiteral("Save Description Item File")), &QAction::triggered,
            this, [this] { saveItemFile(); });
    connect(menuItem(file, "mnuSaveAsDesItem", QStringLiteral("Save &As")), &QAction::triggered, this,
            [this] { saveItemFileAs(); });
    file->addSeparator();
    connect(menuItem(file, "mnuExit", QStringLiteral("Exit")), &QAction::triggered, this, [this] { reject(); });
    QAction* help = bar->addAction(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [] { ui::ui().showHelp(HelpContext); });
    layout->setMenuBar(bar);

    auto* row = new QHBoxLayout;
    // Boxes are stored at indexes 1 to 4 so that box k matches list k in DesItems and
    // DesItemCounts; slot 0 of boxes_ stays null.
    for (int k = 1; k <= 4; ++k) {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QStringLiteral("Text(%1)").arg(k));
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setMinimumSize(180, 360);
        row->addWidget(box);
        boxes_[static_cast<size_t>(k)] = box;
    }
    layout->addLayout(row);

    // The dialog must have its final size before placeDialog, which positions it from that size.
    adjustSize();
    placeDialog(this);
    // loaddeslists runs before fillBoxes, so the boxes show whatever it leaves in DesItems and
    // DesItemCounts.
    loaddeslists();
    for (int k = 1; k <= 4; ++k)
        applyDefaultFont(box(k));
    fillBoxes();
    updateCaption();
}

void frmDesItems::fillBoxes()
{
    const Settings& s = settings();
    for (size_t k = 1; k <= 4; ++k) {
        std::string text;
        // A count outside 0..ItemsPerList is clamped, so a damaged count never reads beyond the
        // item array; a negative one gives an empty box.
        const int count = std::clamp(s.DesItemCounts[k], 0, ItemsPerList);
        for (int i = 1; i <= count; ++i)
            text += s.DesItems[k][static_cast<size_t>(i)] + std::string(CrLf);
        // Each item ends in CR LF in the model text, then in a bare line feed in the box: items
        // sand and clay give sand\nclay\n.
        boxes_[k]->setPlainText(ui::fromModel(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

void frmDesItems::updateCaption()
{
    // Without an item file of the user's own the lists are the program's: no name follows.
    const std::string& file = settings().DesItemFile;
    setWindowTitle(ui::shown(Trim(file).empty() ? std::string("Description Item Editor")
                                                : "Description Item Editor - " + file));
}

bool frmDesItems::savedesitems()
{
    // The warning comes before toModel converts the box text, naming characters the conversion
    // will not keep.
    ui::warnLettersNotKept(this);
    Settings& s = settings();
    for (size_t k = 1; k <= 4; ++k) {
        std::string text = ui::toModel(boxes_[k]->toPlainText());
        // Text2Array leaves its lines in the shared sharedText() buffer, read at once before the
        // next box overwrites it; lines are taken from index 1.
        Text2Array(text);
        const SharedTextLines& lines = sharedText();
        int count = lines.TextLineCount;
        // Lines past ItemsPerList are dropped, with one message for each box that overflows.
        if (count > ItemsPerList) {
            ui::msgbox("There is a limit of 50 items per box.");
            count = ItemsPerList;
        }
        for (int i = 1; i <= count; ++i) {
            const auto at = static_cast<size_t>(i);
            // A count larger than the lines actually stored gives empty items rather than reading
            // past TextLines.
            s.DesItems[k][at] = at < lines.TextLines.size() ? lines.TextLines[at] : std::string();
        }
        // Settings already hold the new lists here, whether or not the file write below succeeds.
        s.DesItemCounts[k] = count;
    }
    try {
        // The file is four blocks in list order, each a count line followed by that many items: a
        // box with sand and clay writes 2, sand, clay.
        LineWriter out(WritePass::of(Writer::DesItemFile, itemFilePath()));
        for (size_t k = 1; k <= 4; ++k) {
            out.line(Str(s.DesItemCounts[k]));
            for (int i = 1; i <= s.DesItemCounts[k]; ++i)
                out.line(s.DesItems[k][static_cast<size_t>(i)]);
        }
        // A failed write arrives as CorvalisError, which becomes the message and a false return.
        commitOrRaise(out);
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "DesItems Save"));
        return false;
    }
    return true;
}

void frmDesItems::openItemFile()
{
    try {
        ui::FileDialogRequest request;
        request.title = "Open Description Item File";
        request.filter = DesFilter;
        request.defaultExtension = "des";
        request.folder = settings().CentralFolder;
        const std::vector<std::string> chosen = ui::ui().openFiles(request);
        // A cancelled dialog or an empty name does nothing.
        if (chosen.empty() || chosen.front().empty())
            return;
        // Read before anything changes: a file that cannot be read leaves the lists, the
        // boxes, the remembered file and the caption as they were, so that Save never
        // writes the old lists under the name of the file that was refused.
        std::string message;
        // The resolved path is read, but DesItemFile keeps the name as chosen. The message is
        // shown whatever the outcome, so a read that succeeds with a warning still reports it.
        if (readDesItemFile(resolvePath(chosen.front()), "DesItems Open", message) != ListRead::NotRead) {
            settings().DesItemFile = chosen.front();
            fillBoxes();
            updateCaption();
        }
        if (!message.empty())
            ui::msgbox(message);
    } catch (const CorvalisError& e) {
        // An error thrown while choosing or reading is reported by its number.
        ui::msgbox(errorMessage(e.number(), "DesItems Open"));
    }
}

void frmDesItems::saveItemFile()
{
    // loaddeslists runs again only after the file was written.
    if (savedesitems())
        loaddeslists();
}

void frmDesItems::saveItemFileAs()
{
    ui::FileDialogRequest request;
    request.title = "Save Description Item File";
    request.filter = DesFilter;
    request.defaultExtension = "des";
    request.folder = settings().CentralFolder;
    // The file dialog asks before replacing an existing file.
    request.overwritePrompt = true;
    const std::optional<std::string> answer = ui::ui().saveFile(request);
    if (!answer || answer->empty())
        return;
    // A link is asked about by the file it leads to.
    const std::optional<std::string> chosen = WriteDoor(Writer::DesItemFile).chosen(*answer);
    // No answer from WriteDoor means the file is not to be written, and nothing changes.
    if (!chosen)
        return;
    // A file that could not be written is not named as the item file afterwards.
    const std::string previous = settings().DesItemFile;
    // savedesitems writes to itemFilePath, which reads DesItemFile, so the new name must be set
    // before the save.
    settings().DesItemFile = *chosen;
    if (!savedesitems()) {
        settings().DesItemFile = previous;
        return;
    }
    loaddeslists();
    // The caption changes only on success, to the new name.
    updateCaption();
}

void showDesItems(QWidget* parent)
{
    // A dialog on the stack: exec blocks until it closes, and the dialog is destroyed on return.
    frmDesItems dialog(parent);
    dialog.exec();
}

} // namespace corvalis::dataentry
