/*
 * Shows the program's colour table (settings().ColorTable rows 1 to ColorCount, at most GridRows
 * of them) with a name, RGB text and a swatch per grid row, and writes edits back only through a
 * save. Any cell edit, picked colour, inserted row or deleted row sets changed_. Loading, opening
 * and saving clear it, and OK and Open ask to save while it is set. Saving checks the grid, copies
 * it into the settings table and writes that table to settings().ColorFile with writeColorFile.
 * Opening reads a file into the settings table through readColorFile and then refills the grid
 * from it.
 */
#include "setup/ColorTableDialog.h"
#include "base/WriteDoor.h"

#include "boringlog/Colors.h"
#include "dataentry/DialogSupport.h"
#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "document/Settings.h"
#include "document/SettingsFile.h"
#include "platform/grid/SpreadGrid.h"
#include "base/Ui.h"
#include "platform/ui/qt/Placement.h"
#include "platform/ui/qt/QtText.h"
#include "setup/FieldChecks.h"
#include "setup/SetupSupport.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace corvalis::setup {

namespace {
constexpr uint32_t White = 0xFFFFFF;
constexpr const char* ColorFilter = "Color Definition Files (*.col)|*.col";
} // namespace

// Table indices start at 1, with [k][1] the name and [k][2] the RGB text. A ColorCount of 2 gives
// five lines: the count, name 1, RGB 1, name 2, RGB 2.
void writeColorFile(const std::string& path)
{
    const Settings& s = settings();
    LineWriter out(WritePass::of(Writer::ColorFile, writablePath(path)));
    out.line(FormN(s.ColorCount));
    for (int k = 1; k <= s.ColorCount; ++k) {
        out.line(s.ColorTable[static_cast<size_t>(k)][1]);
        out.line(s.ColorTable[static_cast<size_t>(k)][2]);
    }
    // The lines are committed only here, after every colour has been written.
    commitOrRaise(out);
}

frmColor::frmColor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmColor"));
    setModal(true);

    // Row 0 holds the column headings, so grid row i shows table entry i for i from 1 to GridRows.
    SSColor_ = new grid::SpreadGrid(3, GridRows, this);
    SSColor_->setObjectName(QStringLiteral("SSColor"));
    SSColor_->setCellText(1, 0, "Name");
    SSColor_->setCellText(2, 0, "RGB Values");
    SSColor_->setCellText(3, 0, "Color");
    SSColor_->setColumnWidth(1, 20);
    SSColor_->setColumnWidth(2, 14);
    SSColor_->setColumnWidth(3, 8);

    auto* picker = plainButton(this, "Command1", "Use Color Picker");
    auto* refresh = plainButton(this, "Command2", "Refresh");
    auto* ok = plainButton(this, "Command3", "OK");
    ok->setDefault(true);
    auto* cancel = plainButton(this, "Command4", "Cancel");
    auto* help = plainButton(this, "Command5", "Help");
    QPushButton* editMode = dataentry::makeEditModeButton(this);

    auto* tools = new QHBoxLayout;
    tools->addWidget(picker);
    tools->addWidget(refresh);
    tools->addWidget(editMode);
    tools->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSColor_);
    layout->addLayout(tools);
    layout->addLayout(buttons);

    // The File menu goes in front of the Edit menu that addEditMenu made, so it comes first on the
    // menu bar.
    const dataentry::EditMenu edit = dataentry::addEditMenu(this, layout);
    auto* file = new QMenu(QStringLiteral("File"), edit.bar);
    file->setObjectName(QStringLiteral("mnuFile"));
    edit.bar->insertMenu(edit.menu->menuAction(), file);
    QAction* open = file->addAction(QStringLiteral("&Open Color File"));
    open->setObjectName(QStringLiteral("mnuOpenColorFile"));
    QAction* save = file->addAction(QStringLiteral("&Save Color File"));
    save->setObjectName(QStringLiteral("mnuSaveColorFile"));
    QAction* saveAs = file->addAction(QStringLiteral("Save &As"));
    saveAs->setObjectName(QStringLiteral("mnuSaveColorFileAs"));
    edit.insertRow->setText(QStringLiteral("&Insert Row"));
    edit.deleteRow->setText(QStringLiteral("&Delete Row"));

    connect(picker, &QPushButton::clicked, this, &frmColor::Command1_Click);
    connect(refresh, &QPushButton::clicked, this, &frmColor::Command2_Click);
    connect(ok, &QPushButton::clicked, this, &frmColor::asksavecolors);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ui::ui().showHelp(HelpContext); });
    connect(editMode, &QPushButton::clicked, this, [this] { dataentry::toggleEditMode(SSColor_, {SSColor_}); });
    connect(open, &QAction::triggered, this, &frmColor::mnuOpenColorFile_Click);
    connect(save, &QAction::triggered, this, &frmColor::mnuSaveColorFile_Click);
    connect(saveAs, &QAction::triggered, this, &frmColor::mnuSaveColorFileAs_Click);
    connect(edit.insertRow, &QAction::triggered, this, &frmColor::mnuInsertRow_Click);
    connect(edit.deleteRow, &QAction::triggered, this, &frmColor::mnuDeleteRow_Click);
    connect(SSColor_, &grid::SpreadGrid::cellChanged, this, [this] { changed_ = 1; });

    setCaption();
    fillRows();
    dataentry::applyReplaceOnEdit(SSColor_);
    SSColor_->setActiveCell(1, 1);
    // Cleared after filling and setting up the grid, so a freshly opened dialog asks nothing on
    // OK.
    changed_ = 0;
    fitGridToText(SSColor_);
    showGridCells(SSColor_, 3, 15);
    placeAtDesignSize(this, QSize(ui::twips(7770), ui::twips(7320)));
}

void frmColor::setCaption()
{
    // Without a colour file of the user's own the table is the program's: no name follows.
    const std::string& file = settings().ColorFile;
    setWindowTitle(Trim(file).empty() ? QStringLiteral("Define Colors")
                                      : QStringLiteral("Define Colors - ") + ui::shown(file));
}

void frmColor::setSwatch(int row, const std::string& rgbText)
{
    // getrgbcolor gives a negative value for text it cannot read as a colour.
    const long colour = getrgbcolor(rgbText);
    // A text that names no colour (no blank) shows as an empty, white swatch.
    SSColor_->setBackColor(3, row, colour < 0 ? White : static_cast<uint32_t>(colour));
}

void frmColor::fillRows()
{
    const Settings& s = settings();
    // A table longer than the grid shows only its first GridRows colours.
    const int count = std::min(s.ColorCount, GridRows);
    for (int i = 1; i <= count; ++i) {
        const auto& row = s.ColorTable[static_cast<size_t>(i)];
        SSColor_->setCellText(1, i, row[1]);
        SSColor_->setCellText(2, i, row[2]);
        setSwatch(i, row[2]);
    }
}

bool frmColor::savecolors()
{
    Settings& s = settings();
    // Rows pushed below the last one by an insertion are not part of the table.
    const int k = std::min(SSColor_->usedRowCount(), GridRows);
    // A colour is three whole numbers from 0 to 255; a value the drawing cannot use is
    // refused here, not told again at every drawing.
    for (int i = 1; i <= k; ++i) {
        const std::string rgb = SSColor_->cellText(2, i);
        // A row with neither a name nor RGB text is not checked, but it still counts toward k and
        // is stored as an empty entry.
        if (Trim(SSColor_->cellText(1, i)).empty() && Trim(rgb).empty())
            continue;
        // Text without a blank, such as a single "255", is refused even when colourKnown accepts
        // it.
        if (Trim(rgb).empty() || !colourKnown(rgb) || rgb.find(' ') == std::string::npos) {
            refuse("Row " + IntText(i) + " (" + SSColor_->cellText(1, i) + "), RGB Values: \"" + rgb +
                       "\" is not a colour.  Enter three numbers from 0 to 255 for red, green and blue, separated "
                       "by blanks (\"255 128 0\").",
                   SSColor_, 2, i);
            // Returning before the copy below leaves the settings table and ColorCount untouched
            // whenever any row is refused.
            return false;
        }
    }
    // Entries above k keep their old text but fall outside the count, so writeColorFile leaves
    // them out.
    s.ColorCount = k;
    for (int i = 1; i <= k; ++i) {
        auto& row = s.ColorTable[static_cast<size_t>(i)];
        row[1] = SSColor_->cellText(1, i);
        row[2] = SSColor_->cellText(2, i);
    }
    try {
        // A failed write is reported and returns false, but the settings table already holds the
        // grid's rows.
        writeColorFile(s.ColorFile);
        return true;
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "savecolors"));
        return false;
    }
}

void frmColor::asksavecolors()
{
    if (changed_) {
        const ui::Answer a = ui::ui().message("Would you like to save the current COLOR FILE before exiting?",
                                              ui::Buttons::YesNoCancel, ui::Icon::Question, "");
        if (a == ui::Answer::Cancel)
            return;
        // A save that did not happen (no name chosen, a write error) keeps the
        // dialog open with its edits.
        if (a == ui::Answer::Yes && !mnuSaveColorFile_Click())
            return;
    }
    // Reached on No or after a save that succeeded; on No the grid's edits are never copied into
    // the settings table.
    accept();
}

void frmColor::Command1_Click()
{
    // An empty answer or a negative value means no colour was chosen, and the grid stays as it is.
    const std::optional<long> picked = ui::ui().chooseColor(0);
    if (!picked || *picked < 0)
        return;
    const long c = *picked;
    // With no active row the colour goes to row 1.
    const int row = std::max(SSColor_->activeRow(), 1);
    SSColor_->setBackColor(3, row, static_cast<uint32_t>(c));
    // Red is taken from the low byte, green from the next and blue from above them. For example,
    // 33023 gives blue 0, rest 33023, green 128 (32768) and red 255, which becomes "255 128 0".
    const long b = c > 65535 ? c / 65536 : 0;
    const long rest = c - b * 65536;
    const long g = rest >= 256 ? rest / 256 : 0;
    const long r = rest - g * 256;
    SSColor_->setCellText(2, row, std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
    changed_ = 1;
}

void frmColor::Command2_Click()
{
    // Redraws each swatch from its current RGB text, so typed values can be seen without saving.
    const int used = SSColor_->usedRowCount();
    for (int i = 1; i <= used; ++i)
        setSwatch(i, SSColor_->cellText(2, i));
    // Rows below the last used one turn white, clearing swatches of rows that no longer hold text.
    for (int i = used + 1; i <= GridRows; ++i)
        SSColor_->setBackColor(3, i, White);
}

bool frmColor::mnuSaveColorFile_Click()
{
    // No colour file named yet (a fresh install): ask for one.
    if (Trim(settings().ColorFile).empty())
        return mnuSaveColorFileAs_Click();
    // asksavecolors keeps the dialog open when this returns false.
    const bool saved = savecolors();
    changed_ = 0;
    return saved;
}

bool frmColor::mnuSaveColorFileAs_Click()
{
    try {
        ui::FileDialogRequest request = centralFileRequest("Save Color Definition File", ColorFilter, "col");
        // With overwritePrompt set, the file dialog asks before it replaces an existing file.
        request.overwritePrompt = true;
        const std::optional<std::string> chosen = ui::ui().saveFile(request);
        if (!chosen || chosen->empty())
            return false;
        // A link is asked about by the file it leads to.
        const std::optional<std::string> name = WriteDoor(Writer::ColorFile).chosen(*chosen);
        if (!name)
            return false;
        // ColorFile is set before savecolors because writeColorFile writes to it. It stays set
        // even when the save then fails.
        settings().ColorFile = *name;
        const bool saved = savecolors();
        setCaption();
        changed_ = 0;
        return saved;
    } catch (const CorvalisError& e) {
        ui::msgbox(failureMessage(e, "DesItems Save"));
        return false;
    }
}

void frmColor::mnuOpenColorFile_Click()
{
    try {
        if (changed_) {
            const ui::Answer a = ui::ui().message("Would you like to save the current COLOR FILE before opening another?",
                                                  ui::Buttons::YesNoCancel, ui::Icon::Question, "");
            if (a == ui::Answer::Cancel)
                return;
            // Yes saves first, asking for a name when none is set, and then the open dialog
            // appears.
            if (a == ui::Answer::Yes)
                mnuSaveColorFile_Click();
        }
        const std::vector<std::string> chosen =
            ui::ui().openFiles(centralFileRequest("Open Color Definition File", ColorFilter, "col"));
        // Cancelling the open dialog keeps the grid and the file as they are, but it refreshes the
        // caption and clears the changed flag.
        if (chosen.empty() || chosen.front().empty()) {
            setCaption();
            changed_ = 0;
            return;
        }
        // The file is read before anything changes: one that cannot be read (no
        // permission, a folder, a device) leaves the table, the grid, the remembered file
        // and the caption as they were, and says why. Only a name that is not there yet
        // starts a new colour file from the program's own colours.
        const std::string& name = chosen.front();
        std::string path = resolvePath(name);
        // A name that does not exist yet, or whose folder is missing, reads the program's
        // defcolor.col instead. ColorFile still takes the chosen name, so the next save creates
        // that file.
        if (const std::string why = whyNotReadable(path); why == fileReason(ENOENT) || why == fileReason(ENOTDIR))
            path = appPaths().file("defcolor.col");
        std::string message;
        const ListRead read = readColorFile(path, "OpenColorFile menu", message);
        if (read != ListRead::NotRead) {
            settings().ColorFile = name;
            // The whole grid is cleared and whitened first because fillRows writes only rows 1 to
            // the new count. A shorter file would otherwise leave rows of the old table below its
            // own.
            SSColor_->clearBlock(1, 1, 3, GridRows);
            for (int i = 1; i <= GridRows; ++i)
                SSColor_->setBackColor(3, i, White);
            fillRows();
            setCaption();
            changed_ = 0;
        }
        // Told with the grid as it now stands, never an empty one.
        if (!message.empty())
            ui::msgbox(message);
    } catch (const CorvalisError& e) {
        // Errors raised while opening are reported by their number under the menu's name.
        ui::msgbox(errorMessage(e.number(), "OpenColorFile menu"));
    }
}

// Inserting or deleting a row changes the table as much as an edit does.
void frmColor::mnuInsertRow_Click()
{
    // insertRowWithinTable reports whether a row was inserted; a refused insertion leaves the flag
    // alone.
    if (insertRowWithinTable(SSColor_))
        changed_ = 1;
}

void frmColor::mnuDeleteRow_Click()
{
    // Without an active row nothing is deleted and the changed flag stays as it was.
    if (SSColor_->activeRow() < 1)
        return;
    dataentry::deleteRowAtActive(SSColor_);
    changed_ = 1;
}

void showColor(QWidget* parent)
{
    // The dialog lives on the stack for the length of the modal run.
    frmColor dialog(parent);
    dataentry::execDialog(dialog);
}

} // namespace corvalis::setup
