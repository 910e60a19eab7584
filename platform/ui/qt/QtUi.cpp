#include "platform/ui/qt/QtUi.h"

#include "base/AppPaths.h"
#include "base/AtomicFile.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "base/TextHelpers.h"
#include "platform/ui/qt/FileFilter.h"
#include "platform/ui/qt/FolderPick.h"
#include "platform/ui/qt/HelpWindow.h"
#include "platform/ui/qt/LettersNotKept.h"
#include "platform/ui/qt/ProgressWindow.h"
#include "platform/ui/qt/QtText.h"
#include "platform/ui/qt/ReportBox.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMessageBox>
#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace corvalis::ui {

QtUi::QtUi() = default;

QtUi::~QtUi()
{
    delete progress_.data();
    delete help_.data();
}

namespace {
void setIcon(QMessageBox& box, Icon icon)
{
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
}
} // namespace

Answer QtUi::message(const std::string& text, Buttons buttons, Icon icon, const std::string& title)
{
    QMessageBox box(parent_);
    box.setWindowTitle(shown(title));
    box.setText(shown(text));
    setIcon(box, icon);
    keepTextPlain(box);
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Buttons::YesNoCancelDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::No);
        break;
    }
    // The close box answers as the box's way out: Cancel where there is one, else No or OK.
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    default:
        if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo)
            return Answer::No;
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

int QtUi::choose(const std::string& text, const std::vector<std::string>& buttons, int defaultButton, Icon icon,
                 const std::string& title)
{
    QMessageBox box(parent_);
    // The question names a file: shown as the system names it, like a message.
    box.setWindowTitle(shown(title));
    box.setText(shown(text));
    setIcon(box, icon);
    keepTextPlain(box);
    std::vector<QAbstractButton*> made;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The last button is the way out (Escape and the close box).
        const auto role = i + 1 == buttons.size() && buttons.size() > 1 ? QMessageBox::RejectRole
                                                                          : QMessageBox::AcceptRole;
        QPushButton* b = box.addButton(fromModel(buttons[i]), role);
        made.push_back(b);
        if (static_cast<int>(i) == defaultButton)
            box.setDefaultButton(b);
    }
    if (!made.empty())
        box.setEscapeButton(made.back());
    box.exec();
    const auto it = std::find(made.begin(), made.end(), box.clickedButton());
    return it == made.end() ? static_cast<int>(made.size()) - 1 : static_cast<int>(it - made.begin());
}

void QtUi::report(const std::string& headline, const std::vector<std::string>& details, const std::string& title)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(details.size()));
    // Like a message, an account names files: each shown as the system names it.
    for (const std::string& line : details)
        lines.push_back(shown(line));
    ReportBox box(shown(headline), lines, shown(title), parent_);
    box.exec();
}

int QtUi::chooseWithDetails(const std::string& headline, const std::vector<std::string>& details,
                            const std::vector<std::string>& buttons, int defaultButton, const std::string& title)
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(details.size()));
    for (const std::string& line : details)
        lines.push_back(shown(line));
    QStringList captions;
    for (const std::string& b : buttons)
        captions.push_back(fromModel(b));
    ReportBox box(shown(headline), lines, shown(title), captions, defaultButton, parent_);
    box.exec();
    return box.chosen();
}

std::optional<std::string> QtUi::inputBox(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText)
{
    QInputDialog dialog(parent_);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(fromModel(title));
    dialog.setLabelText(fromModel(prompt));
    dialog.setTextValue(fromModel(defaultText));
    keepTextPlain(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString answer = dialog.textValue();
    warnLettersNotKept(answer);
    return toModel(answer);
}

namespace {

bool isFolder(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether Qt's file functions reach the path itself: a name in other bytes than UTF-8
// (an old archive's Latin-1 folder) has no QString that stands for it exactly.
bool reachable(const std::string& path)
{
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// The nearest folder of `folder` (itself included) that the dialog can show.
std::string nearestShownFolder(std::string folder)
{
    while (!folder.empty() && !(isFolder(folder) && reachable(folder))) {
        if (folder.back() == '/')
            folder.pop_back();
        const size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    }
    return folder.empty() ? homeFolder() : folder;
}

// What the dialog was given to propose, to tell the path the user accepted: the
// proposed file as the dialog shows it and as the system names it.
struct Proposal {
    QString shown;           // the proposed file as the dialog holds it
    std::string path;        // the same file in the system's bytes
    QString shownFolder;     // a folder the dialog cannot show, as it holds it ("" for none)
    std::string folder;      // that folder in the system's bytes
};

// Where the dialog opens and what it proposes. The folder is that of the proposed name
// when it has one, else request.folder; a folder that is gone opens request.folder, else
// the home folder. A save dialog never opens in a folder that cannot take new files (a
// document in a read-only share, an installed program's sample): it proposes the name in
// request.folder when that takes them, else in the home folder. A folder whose name the
// dialog cannot show (Latin-1 bytes) opens its nearest folder that it can, with the name
// proposed by its way from there, so that accepting it saves in place.
Proposal prepare(QFileDialog& dialog, const FileDialogRequest& request, bool save)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setWindowTitle(fromModel(request.title));
    const QStringList filters = qtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(fromModel(request.defaultExtension));

    std::string name = request.fileName;
    std::string folder = request.folder;
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) {
        folder = name.substr(0, slash + 1);
        name = name.substr(slash + 1);
    }
    const auto usable = [save](const std::string& f) { return isFolder(f) && (!save || canwritefolder(f)); };
    // A file reached through a symbolic link is saved into the folder of the file the
    // link names: that folder must take files, whatever the link's own folder takes.
    const auto savable = [&](const std::string& f) {
        if (!usable(f))
            return false;
        if (!save || name.empty())
            return true;
        const std::string real = fileLinkedTo(folderWithSeparator(f) + name);
        const size_t slash = real.rfind('/');
        return slash == std::string::npos || canwritefolder(real.substr(0, slash + 1));
    };
    if (!savable(folder))
        folder = savable(request.folder) ? request.folder : homeFolder();
    folder = folderWithSeparator(folder);

    Proposal proposal;
    const std::string shownFolder = reachable(folder) ? folder : nearestShownFolder(folder);
    dialog.setDirectory(fromPath(shownFolder));
    if (shownFolder != folder) {
        proposal.folder = folder;
        proposal.shownFolder = QDir::cleanPath(fromPath(folder));
    }
    if (!name.empty() && (save || shownFolder == folder)) {
        proposal.path = folder + name;
        proposal.shown = fromPath(proposal.path);
        // Given whole, the name stands in the dialog's name box by its way from the
        // folder shown ("café/site.bor").
        dialog.selectFile(proposal.shown);
    }
    if (!request.fileNames.empty() && !save) {
        // Each name in double quotes, by its way from the folder shown.
        const QDir shown(fromPath(shownFolder));
        QString text;
        for (const std::string& n : request.fileNames)
            text += (text.isEmpty() ? "" : " ") + (u'"' + shown.relativeFilePath(fromPath(n)) + u'"');
        if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(text);
    }
    return proposal;
}

// The path the user accepted, in the system's bytes: the proposed file, or one in the
// folder the dialog could not show, keeps that folder's very bytes.
std::string acceptedPath(const QString& chosen, const Proposal& proposal)
{
    if (!proposal.shown.isEmpty() && QDir::cleanPath(chosen) == QDir::cleanPath(proposal.shown))
        return proposal.path;
    if (!proposal.shownFolder.isEmpty() && chosen.startsWith(proposal.shownFolder + u'/')) {
        const QByteArray rest = QFile::encodeName(chosen.mid(proposal.shownFolder.size() + 1));
        return proposal.folder + std::string(rest.constData(), static_cast<size_t>(rest.size()));
    }
    return toPath(chosen);
}

// The entry the user chose. With the filter details hidden, selectedNameFilter()
// returns the shortened text the list shows, which is none of the filters set, so
// the entry is read from the list's own position first.
int chosenFilterIndex(const QFileDialog& dialog)
{
    const QStringList filters = dialog.nameFilters();
    if (const auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        combo && combo->currentIndex() >= 0 && combo->currentIndex() < filters.size())
        return combo->currentIndex() + 1;
    const QString chosen = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen || filters[i].startsWith(chosen.trimmed() + u' '))
            return static_cast<int>(i) + 1;
    return 1;
}
void storeFilterIndex(const QFileDialog& dialog, const FileDialogRequest& request)
{
    if (request.selectedFilterIndex)
        *request.selectedFilterIndex = chosenFilterIndex(dialog);
}

// The names the user gave in the name box, as the dialog reads them: each in double
// quotes when there are several, else the whole text; each in the folder shown unless
// it is a whole path ("~/" the home folder).
QStringList typedNames(const QFileDialog& dialog)
{
    const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString text = edit ? edit->text().trimmed() : QString();
    QStringList names;
    if (text.contains(u'"')) {
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
        for (const QRegularExpressionMatch& m : quoted.globalMatch(text))
            names << m.captured(1);
    } else if (!text.isEmpty()) {
        names << text;
    }
    QStringList paths;
    const QDir shown = dialog.directory();
    for (QString name : names) {
        if (name.isEmpty())
            continue;
        if (name == u'~' || name.startsWith(QStringLiteral("~/")))
            name = QDir::homePath() + name.mid(1);
        paths << QDir::cleanPath(QDir::isAbsolutePath(name) ? name : shown.absoluteFilePath(name));
    }
    return paths;
}

// Every file the user named: the dialog passes over, without a word, a typed name it
// does not find among several, which the command must say; those come back too, in
// the order given.
QStringList namedFiles(const QFileDialog& dialog)
{
    const QStringList selected = dialog.selectedFiles();
    const QStringList typed = typedNames(dialog);
    QStringList cleanSelected;
    for (const QString& f : selected)
        cleanSelected << QDir::cleanPath(f);
    const bool typedHoldsAll = !typed.isEmpty()
                               && std::all_of(cleanSelected.begin(), cleanSelected.end(),
                                              [&](const QString& f) { return typed.contains(f); });
    if (typedHoldsAll)
        return typed;
    QStringList all = selected;
    for (const QString& name : typed)
        if (!cleanSelected.contains(name))
            all << name;
    return all;
}
} // namespace

namespace {

// The open dialog of several files: a list typed into its name box that names a folder
// among files comes back whole, for the command to say what it cannot take, rather
// than the dialog going into the folder and dropping the list.
class NamesDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        if (fileMode() == QFileDialog::ExistingFiles) {
            const QStringList typed = typedNames(*this);
            if (typed.size() > 1 &&
                std::any_of(typed.begin(), typed.end(), [](const QString& n) { return QFileInfo(n).isDir(); })) {
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }
};

} // namespace

std::vector<std::string> QtUi::openFiles(const FileDialogRequest& request)
{
    NamesDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const Proposal proposal = prepare(dialog, request, false);
    std::vector<std::string> out;
    if (dialog.exec() != QDialog::Accepted)
        return out;
    for (const QString& file : request.multiSelect ? namedFiles(dialog) : dialog.selectedFiles())
        out.push_back(acceptedPath(file, proposal));
    storeFilterIndex(dialog, request);
    return out;
}

std::optional<std::string> QtUi::saveFile(const FileDialogRequest& request)
{
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    const Proposal proposal = prepare(dialog, request, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    storeFilterIndex(dialog, request);
    return acceptedPath(dialog.selectedFiles().first(), proposal);
}

std::optional<std::string> QtUi::chooseFolder(const std::string& title, const std::string& start)
{
    FolderPick pick(fromPath(start), parent_);
    if (!title.empty())
        pick.setWindowTitle(fromModel(title));
    pick.exec();
    if (pick.FolderPickResult.isEmpty())
        return std::nullopt;
    return toPath(pick.FolderPickResult);
}

std::optional<long> QtUi::chooseColor(long initialRgb, const std::string& title)
{
    const QColor initial(initialRgb & 0xFF, (initialRgb >> 8) & 0xFF, (initialRgb >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(initial, parent_, fromModel(title));
    if (!chosen.isValid())
        return std::nullopt;
    return static_cast<long>(chosen.red()) | (static_cast<long>(chosen.green()) << 8)
           | (static_cast<long>(chosen.blue()) << 16);
}

std::optional<FontChoice> QtUi::chooseFont(const FontChoice& initial)
{
    QFont font(fromModel(initial.name));
    if (initial.size > 0)
        font.setPointSizeF(initial.size);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikethrough);
    QFontDialog dialog(parent_);
    dialog.setCurrentFont(font);
    // The dialog shows a family it has in place of one it lacks ("Arial" on a machine
    // without it) and whole sizes only: what it shows at first stands for the initial
    // values, so that accepting it untouched gives them back unchanged.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    FontChoice out = initial;
    if (chosen.family() != shown.family())
        out.name = toModel(chosen.family());
    if (chosen.pointSizeF() != shown.pointSizeF())
        out.size = chosen.pointSizeF();
    if (chosen.bold() != shown.bold())
        out.bold = chosen.bold();
    if (chosen.italic() != shown.italic())
        out.italic = chosen.italic();
    if (chosen.underline() != shown.underline())
        out.underline = chosen.underline();
    if (chosen.strikeOut() != shown.strikeOut())
        out.strikethrough = chosen.strikeOut();
    return out;
}

HelpWindow* QtUi::helpWindow()
{
    if (!help_)
        help_ = new HelpWindow(parent_);
    return help_;
}

void QtUi::showHelp(int context)
{
    HelpWindow* window = helpWindow();
    window->showContext(context);
    window->show();
    window->raise();
}

void QtUi::closeHelp()
{
    if (help_)
        help_->close();
}

ProgressWindow* QtUi::progressWindow()
{
    if (!progress_)
        progress_ = new ProgressWindow(parent_);
    return progress_;
}

ProgressWindow* QtUi::cancellableProgress() const { return task_ ? progress_.data() : nullptr; }

void QtUi::progressShow()
{
    ProgressWindow* window = progressWindow();
    window->show();
    window->repaint();
}

void QtUi::progressHide()
{
    task_ = false;
    if (!progress_)
        return;
    progress_->hide();
    progress_->setCancellable(false);
}

void QtUi::progressSet(int percent, const std::string& label) { progressWindow()->setProgress(percent, shown(label)); }

void QtUi::progressNote(const std::string& label) { progressWindow()->setNote(shown(label)); }

void QtUi::progressShowCancellable(const std::string& label, ProgressStart start)
{
    ProgressWindow* window = progressWindow();
    if (!window->isVisible())
        window->setCancellable(true);
    window->setProgress(0, QStringLiteral("% Complete: 0"));
    window->setNote(shown(label));
    task_ = true;
    taskStarted_.reset();
    if (start == ProgressStart::AfterAMoment && !window->isVisible()) {
        // Shown by progressStep once the task has taken a moment: a short one shows nothing.
        taskStarted_ = steady();
        return;
    }
    window->show();
    window->raise();
}

bool QtUi::progressStep(int percent)
{
    if (!task_ || !progress_)
        return true;
    const int share = std::clamp(percent, 0, 100);
    progress_->setProgress(share, QStringLiteral("% Complete: %1").arg(share));
    if (taskStarted_ && steady() - *taskStarted_ >= Moment) {
        taskStarted_.reset();
        progress_->show();
        progress_->raise();
    }
    // The window is mapped, drawn and redrawn, and its Cancel answers, only while the
    // events wait here to be handled. Until it stands in front, clicks and keys wait:
    // they must not start another command in the middle of this one. Once it shows, it
    // keeps them from the other windows and takes its own.
    QCoreApplication::processEvents(progress_ && progress_->isVisible() ? QEventLoop::AllEvents
                                                                        : QEventLoop::ExcludeUserInputEvents);
    return !(task_ && progress_ && progress_->cancelled());
}

DateTime QtUi::now()
{
    const QDateTime t = QDateTime::currentDateTime();
    return DateTime{t.date().year(), t.date().month(), t.date().day(),
                    t.time().hour(), t.time().minute(), t.time().second()};
}

namespace {
// The program's file: one named without a folder is one of the program folder's, never
// a name looked up on the search path.
std::string programPath(const std::string& program)
{
    return normalizeSeparators(program).find('/') == std::string::npos ? appPaths().file(program)
                                                                         : resolvePath(program);
}

void startProgram(QProcess& process, const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingFolder)
{
    QStringList arguments;
    for (const std::string& a : args)
        arguments.append(fromPath(a));
    process.setWorkingDirectory(workingFolder.empty() ? fromPath(appPaths().programFolder())
                                                      : fromPath(workingFolder));
    process.start(fromPath(programPath(program)), arguments);
}
} // namespace

int QtUi::runProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workingFolder, bool wait)
{
    if (!wait) {
        QStringList arguments;
        for (const std::string& a : args)
            arguments.append(fromPath(a));
        const QString folder =
            workingFolder.empty() ? fromPath(appPaths().programFolder()) : fromPath(workingFolder);
        return QProcess::startDetached(fromPath(programPath(program)), arguments, folder) ? 0 : -1;
    }
    QProcess process;
    startProgram(process, program, args, workingFolder);
    if (!process.waitForStarted())
        return -1;
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

namespace {
// Ends a program and every process it started: it leads a process group of its own.
void endProcessGroup(QProcess& process, qint64 group)
{
    if (group > 0)
        ::kill(static_cast<pid_t>(-group), SIGTERM);
    if (!process.waitForFinished(500) && group > 0)
        ::kill(static_cast<pid_t>(-group), SIGKILL);
    // What it started and that outlived it (or ignored the request) goes now too.
    if (group > 0)
        ::kill(static_cast<pid_t>(-group), SIGKILL);
    process.waitForFinished(-1);
}
} // namespace

ProgramRun QtUi::runProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& workingFolder, int timeLimitMs, const std::string& waiting)
{
    ProgramRun run;
    QProcess process;
    // The program leads a process group of its own, so that stopping it stops what it
    // started as well.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    startProgram(process, program, args, workingFolder);
    if (!process.waitForStarted()) {
        const std::string path = programPath(program);
        const std::string why = whyNotReadable(path);
        run.reason = !why.empty() ? why : "it is not a program this system can run";
        return run;
    }
    const qint64 group = process.processId();

    // The window goes on answering while the program runs; a short run shows nothing.
    bool cancelled = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QProgressDialog wait(parent_);
    wait.setObjectName(QStringLiteral("programWait"));
    wait.setWindowTitle(QString());
    const std::string path = normalizeSeparators(programPath(program));
    const std::string label =
        waiting.empty() ? "Waiting for " + path.substr(path.find_last_of('/') + 1) + " to finish..." : waiting;
    wait.setLabelText(fromModel(label));
    keepTextPlain(wait);
    wait.setCancelButtonText(QStringLiteral("Cancel"));
    wait.setRange(0, 0);
    wait.setAutoClose(false);
    wait.setAutoReset(false);
    wait.setWindowModality(Qt::ApplicationModal);
    wait.setMinimumDuration(0);
    wait.reset();
    wait.hide();
    QObject::connect(&wait, &QProgressDialog::canceled, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    // The time limit and the moment before the wait shows are read on the steady
    // clock, looked at a few times a second.
    const std::chrono::milliseconds started = steady(), limit{std::max(0, timeLimitMs)};
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        const std::chrono::milliseconds ran = steady() - started;
        if (ran >= limit)
            loop.quit();
        else if (ran >= Moment && !wait.isVisible())
            wait.show();
    });
    look.start();
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    look.stop();
    wait.hide();

    if (process.state() != QProcess::NotRunning) {
        endProcessGroup(process, group);
        run.end = cancelled ? ProgramRun::End::Cancelled : ProgramRun::End::TimedOut;
        return run;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        run.end = ProgramRun::End::Signalled;
        // On this platform the exit code of a crashed process is the signal's number.
        run.signal = process.exitCode();
        return run;
    }
    run.end = ProgramRun::End::Exited;
    run.exitCode = process.exitCode();
    // A program that failed says why on its error output: its last line.
    const QList<QByteArray> said = process.readAllStandardError().trimmed().split('\n');
    run.lastError = said.back().trimmed().toStdString();
    return run;
}

QtUi& installQtUi()
{
    static QtUi instance;
    setUi(&instance);
    return instance;
}

} // namespace corvalis::ui
