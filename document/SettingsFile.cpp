#include "document/SettingsFile.h"

#include "document/ReadHelpers.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/Runtime.h"
#include "document/Settings.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace corvalis {

namespace {

constexpr const char* DeviceFileName = "DEVICE.CFG";

bool exists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// A support file a setting names that is there in any form: a folder or a device in
// its place is read, and refused with its reason, rather than taken for no file.
bool there(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool folderExists(const std::string& folder)
{
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec);
}

// A 16-bit setting: a value that is not one (overflow) takes the default.
int settingNumber(const std::string& line, int fallback)
{
    try {
        return CInt(Val(line));
    } catch (const CorvalisError&) {
        return fallback;
    }
}

float limitMargin(double value)
{
    if (!(value <= 2.0))  // also catches NaN
        return value < -2.0 ? -2.0f : 2.0f;
    return value < -2.0 ? -2.0f : static_cast<float>(value);
}

// A margin offset accepts any text: a number beyond double range is limited like
// any other, by its sign.
float marginValue(std::string_view text)
{
    try {
        return limitMargin(Val(text));
    } catch (const CorvalisError&) {
        const size_t first = text.find_first_not_of(" \t\n");
        return first != std::string_view::npos && text[first] == '-' ? -2.0f : 2.0f;
    }
}

// A folder setting as read, with one trailing '/'. A backslash may be a letter of a
// folder's name; a folder that is there only with backslashes as separators (a
// setting written by the old program) is that one.
std::string folderSetting(const std::string& line)
{
    const std::string asRead = folderWithSeparator(line);
    if (line.find('\\') == std::string::npos || folderExists(asRead))
        return asRead;
    const std::string separated = folderWithSeparator(normalizeSeparators(line));
    return folderExists(separated) ? separated : asRead;
}

// Reads one count line and at most capacity rows of `fields` lines each; the kept
// count never exceeds the rows actually read. A count above capacity is error 9
// once the rows that fit are in.
template <typename Store>
void readCountedRows(LineReader& in, int capacity, int& count, Store store)
{
    // A count is a number written alone: a line of text there is a line stray or missing
    // before it.
    const std::string line = in.next();
    if (numberLength(line) == 0 || !Trim(line.substr(numberLength(line))).empty())
        throw FileValueError(ErrOverflow, "line " + std::to_string(in.lineNumber()) +
                                              " should hold a number of rows but holds \"" + line +
                                              "\": a line is missing or stray before it");
    const int wanted = CInt(Val(line));
    count = 0;
    const int rows = std::min(wanted, capacity);
    for (int i = 1; i <= rows; ++i) {
        store(i);
        count = i;
    }
    if (wanted > capacity)
        raiseError(ErrSubscript, "count above the table's capacity");
}

// The lines of DEVICE.CFG a start-up reads; a file of fewer lines is another build's.
constexpr int DeviceLines = 20;

// The lines SaveDevice writes, line 1 first.
std::array<std::string, DeviceLines> deviceLines()
{
    const Settings& s = settings();
    return {s.LastFolder,       s.MarginOffsetText,    s.DefaultFont,     s.TextAdjustFile,
            s.FillFolder,       s.SymbolFolder,        s.CentralFolder,   s.HeadingFile,
            s.DesItemFile,      s.ColorFile,           s.PromptFile,      s.ZoomAfterOpen,
            s.DateFileLabel,    FormN(s.BitmapWidth),  FormN(s.BitmapHeight), s.DrawingSizeText,
            FormN(s.DataFileKind), s.ExportFlags,      s.CellEditMode,    s.ThickDashed};
}

// Whether a setting the user chooses differs between two sets of lines: the last-used
// folder, the last drawing size and the last document's kind follow the documents, and
// an empty export setting ticks every box, as "1111111111" does.
bool userChanged(const std::array<std::string, DeviceLines>& now, const std::array<std::string, DeviceLines>& before)
{
    constexpr size_t LastFolderLine = 0, DrawingSizeLine = 15, KindLine = 16, ExportLine = 17;
    auto exportTicks = [](const std::string& flags) { return flags.empty() ? std::string(10, '1') : flags; };
    for (size_t i = 0; i < now.size(); ++i) {
        if (i == LastFolderLine || i == DrawingSizeLine || i == KindLine)
            continue;
        if (i == ExportLine ? exportTicks(now[i]) != exportTicks(before[i]) : now[i] != before[i])
            return true;
    }
    return false;
}

// Holds the settings folder locked against another copy of the program's save.
class SettingsLock {
public:
    explicit SettingsLock(const std::string& folder)
        : fd_(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~SettingsLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

private:
    int fd_;
};

// The lines to write: this window's changes since it last read or wrote the file, over
// what the file holds now. A file that cannot be read whole takes this window's lines.
std::array<std::string, DeviceLines> mergedWithDisk(const std::array<std::string, DeviceLines>& mine)
{
    const Settings& s = settings();
    if (!s.DeviceSynced)
        return mine;
    LineReader in(deviceConfigPath());
    if (!in.isOpen() || !whyNotWhole(in, DeviceLines).empty())
        return mine;
    std::array<std::string, DeviceLines> merged = mine;
    std::string line;
    for (size_t i = 0; i < DeviceLines && in.readLine(line); ++i)
        if (mine[i] == s.DeviceLinesSynced[i])
            merged[i] = line;
    return merged;
}

} // namespace

std::string deviceConfigPath()
{
    return appPaths().userFile(DeviceFileName);
}

void parseMarginOffsets()
{
    Settings& s = settings();
    const size_t comma = s.MarginOffsetText.find(',');
    if (comma == std::string::npos) {
        s.MarginX = 0;
        s.MarginY = 0;
        return;
    }
    s.MarginX = marginValue(s.MarginOffsetText);
    s.MarginY = marginValue(std::string_view(s.MarginOffsetText).substr(comma + 1));
}

void setStartupFiles()
{
    Settings& s = settings();
    static constexpr const char* names[] = {"", "_bor1.bor", "_cross1.cro", "_fence1.fen", "_soil1.soi",
                                            "_intro1.int"};
    for (int k = 1; k <= 5; ++k)
        s.StartupFiles[static_cast<size_t>(k)] = s.LastFolder + names[k];
}

void readTextAdjustFile(const std::string& path)
{
    LineReader in(resolvePath(path), FileKind::TextAdjust);
    if (!in.isOpen())
        throw FileError(openErrorNumber(in), in.path(), in.problem());
    if (const std::string why = whyNotWhole(in, 7); !why.empty())
        throw FileError(ErrPastEnd, in.path(), why);
    std::string last;
    if (!in.readLine(last))
        return;  // an empty file holds no adjustments
    // Taken over only when the whole file was read.
    std::array<int, 7> adjust = settings().TextAdjust;
    std::string line;
    try {
        for (int i = 1; i <= 6; ++i) {
            if (in.readLine(line))
                last = line;
            adjust[static_cast<size_t>(i)] = CInt(Val(last));
        }
    } catch (const CorvalisError& e) {
        raiseReadError(e, in);
    }
    settings().TextAdjust = adjust;
}

void writeTextAdjustFile(const std::string& path)
{
    const Settings& s = settings();
    LineWriter out(WritePass::of(Writer::TextAdjustFile, writablePath(path)));
    out.line(s.DefaultFont);
    for (int i = 1; i <= 6; ++i)
        out.line(FormN(s.TextAdjust[static_cast<size_t>(i)]));
    commitOrRaise(out);
}

namespace {

// Why DEVICE.CFG is not the program's settings file: bytes that are not text, a last
// line cut short, or a document copied over it (its first line a document's version
// line). "" when it may be.
std::string whyNotSettings(const LineReader& in)
{
    if (std::string why = whyNotWhole(in, DeviceLines); !why.empty())
        return why;
    const std::string_view bytes = in.bytes();
    const std::string_view first = bytes.substr(0, bytes.find_first_of("\r\n"));
    if (const std::string_view document = documentOfVersionLine(first); !document.empty())
        return "it is " + std::string(document) + ", not a settings file";
    return {};
}

} // namespace

bool initializesystem()
{
    Settings& s = settings();
    const std::string program = appPaths().programFolder();
    bool ok = true;

    // A settings or cache folder that takes no files is told once, here, with what to
    // do; the writes that then fail into it (the settings, the first-start mark, the
    // fill patterns' copies) say nothing more.
    if (const std::string notice = appPaths().folderNotice(); !notice.empty()) {
        ui::msgbox(notice);
        ok = false;
    }

    // 1. DEVICE.CFG: every line on its own; a missing line keeps its default. One that
    // is there but cannot be read, or is damaged, gives none of its lines.
    s.LastFolder.clear();
    s.MarginOffsetText = "0,0";
    s.UnreadDeviceFile.clear();
    LineReader in(appPaths().file(DeviceFileName), FileKind::Settings);
    std::string unreadable;
    if (!in.isOpen() && in.problem() != fileReason(ENOENT))
        unreadable = fileMessage("The settings file could not be read.", in.path(),
                                 readReason(openErrorNumber(in), in));
    else if (const std::string why = in.isOpen() ? whyNotSettings(in) : std::string(); !why.empty())
        unreadable = fileMessage("The settings file is damaged: none of its settings were taken.", in.path(), why);
    if (!unreadable.empty()) {
        ui::msgbox(unreadable + "\nThe program runs on its own settings meanwhile; the file is left as it is until a "
                                "setting is changed.");
        ok = false;
        // Only the file the settings are written to is kept from being written over.
        if (in.path() == deviceConfigPath())
            s.UnreadDeviceFile = in.path();
    } else if (in.isOpen()) {
        std::string line;
        if (in.readLine(line))
            s.LastFolder = folderSetting(line);
        if (in.readLine(line))
            s.MarginOffsetText = line;
        std::string* texts[] = {nullptr, nullptr, nullptr, &s.DefaultFont, &s.TextAdjustFile, &s.FillFolder,
                                &s.SymbolFolder, &s.CentralFolder, &s.HeadingFile, &s.DesItemFile, &s.ColorFile,
                                &s.PromptFile, &s.ZoomAfterOpen, &s.DateFileLabel, nullptr, nullptr,
                                &s.DrawingSizeText, nullptr, &s.ExportFlags, &s.CellEditMode, &s.ThickDashed};
        for (int n = 3; n <= DeviceLines && in.readLine(line); ++n) {
            switch (n) {
            case 5:
            case 6:
                *texts[n] = line.empty() ? line : folderSetting(line);
                break;
            case 14: s.BitmapWidth = settingNumber(line, 0); break;
            case 15: s.BitmapHeight = settingNumber(line, 0); break;
            case 17: s.DataFileKind = settingNumber(line, 0); break;
            default: *texts[n] = line; break;
            }
        }
        // A file of fewer lines is an older build's or one cut short: its lines are
        // taken, the others are the defaults, and it is said once (the file is then
        // written whole). Lines after the last setting (a newer build's) are kept.
        if (const long held = in.lineNumber(); held < DeviceLines && !in.isEmpty())
            ui::msgbox(fileMessage("The settings file holds fewer lines than the program writes.", in.path(),
                                   "it holds " + std::to_string(held) + " of its " + std::to_string(DeviceLines) +
                                       " lines (it may be cut short, or come from an older version): the settings "
                                       "of lines " + std::to_string(held + 1) + " to " + std::to_string(DeviceLines) +
                                       " are the program's own"));
        s.DeviceLinesAfter.clear();
        while (in.readLine(line))
            s.DeviceLinesAfter.push_back(line);
        while (!s.DeviceLinesAfter.empty() && s.DeviceLinesAfter.back().empty())
            s.DeviceLinesAfter.pop_back();
    }
    // What this window holds of the file as read: its own changes are told from these.
    s.DeviceLinesSynced = deviceLines();
    s.DeviceSynced = unreadable.empty();
    if (s.LastFolder.empty())
        s.LastFolder = program;
    parseMarginOffsets();

    // 2. Defaults. The settings outlive a program folder: a fill or symbol folder
    // that is gone (the program moved or was installed anew) is the default too.
    if (s.DefaultFont.empty())
        s.DefaultFont = "Arial";
    if (s.FillFolder.empty() || !folderExists(s.FillFolder))
        s.FillFolder = program + "fills/";
    if (s.SymbolFolder.empty() || !folderExists(s.SymbolFolder))
        s.SymbolFolder = program + "symbols/";
    if (s.PromptFile.empty())
        s.PromptFile = "prompt.txt";

    // 3. The last-used folder must take new documents: else the program folder, or, when
    // that is read-only too (an installed program), the user's home.
    if (!canwritefolder(s.LastFolder))
        s.LastFolder = canwritefolder(program) ? program : homeFolder();

    // 4, 5.
    setStartupFiles();
    if (s.DataFileKind < 1 || s.DataFileKind > 5)
        s.DataFileKind = 1;

    // 6. Text-box adjustments. A file that cannot be read is told once and forgotten,
    // so that later starts do not say it again.
    if (!s.TextAdjustFile.empty() && there(resolvePath(s.TextAdjustFile))) {
        try {
            readTextAdjustFile(s.TextAdjustFile);
        } catch (const CorvalisError& e) {
            s.TextAdjustFile.clear();
            ui::msgbox(failureMessageAbout(e, "The text-box adjustment file could not be read.")
                       + "\nIt is no longer used: text boxes are not adjusted until another adjustment file is "
                         "opened in Graphics/System Setup.");
            ok = false;
        }
    }

    // 9 before 7: a colour file forgotten is forgotten in the settings written. The
    // caption (8) and the fill chooser (10) belong to the main window.
    ok = loadcolors() && ok;
    if (!s.UnreadDeviceFile.empty())
        s.DeviceLinesRunOn = deviceLines();
    // What a start writes back is what it read and derived, which the next start derives
    // again: it is not waited for to reach the disk (a first start's defaults would
    // keep the window from showing until the disk has them).
    ok = SaveDevice(Durability::Deferred) && ok;
    return ok;
}

bool SaveDevice(Durability durability)
{
    Settings& s = settings();
    const std::array<std::string, DeviceLines> lines = deviceLines();
    if (!s.UnreadDeviceFile.empty()) {
        if (!userChanged(lines, s.DeviceLinesRunOn)) {
            s.TextAdjustChanged = 0;
            return true;
        }
        s.UnreadDeviceFile.clear(); // a setting chosen since: the file takes them all
    }
    // Another window may have written the file since this one read it: held while the
    // file is read and written, so that two windows saving at once each see the other's.
    const SettingsLock lock(appPaths().configFolder());
    const std::array<std::string, DeviceLines> merged = mergedWithDisk(lines);
    std::string text;
    for (const std::string& line : merged) {
        text += line;
        text += CrLf;
    }
    // What another build keeps after the settings stays for it.
    for (const std::string& line : s.DeviceLinesAfter) {
        text += line;
        text += CrLf;
    }
    // Nothing to write: a file the user may not change (another user's) says nothing.
    if (const LineReader old(deviceConfigPath(), FileKind::Settings); old.isOpen() && old.bytes() == text) {
        s.DeviceLinesSynced = lines;
        s.DeviceSynced = true;
        s.TextAdjustChanged = 0;
        return true;
    }
    LineWriter out(WritePass::of(Writer::Settings, deviceConfigPath()), durability);
    out.raw(text);
    if (!out.commit()) {
        if (!appPaths().inProblemFolder(out.path()))
            ui::msgbox(fileMessage("The settings could not be saved: the next start will not have them.",
                                   out.path(), writeReason(ErrPathAccess, out)));
        return false;
    }
    s.DeviceLinesSynced = lines;
    s.DeviceSynced = true;
    s.TextAdjustChanged = 0;
    return true;
}

namespace {

// Reads a list with readRows into a scratch copy of its table, which takeOver puts in
// place: a file that cannot be read to its end changes nothing, and is said under
// `unreadable` (the procedure's error when that is empty); one that lists more rows
// than the table holds gives the rows that fit, said as the procedure's error.
template <typename ReadRows, typename TakeOver>
ListRead readListApart(const std::string& path, FileKind kind, std::string_view procedure,
                       std::string_view unreadable, std::string& message, ReadRows readRows, TakeOver takeOver)
{
    LineReader in(path, kind);
    try {
        if (!in.isOpen())
            raiseError(openErrorNumber(in));
        // Bytes that are no text are refused; a list's own counts tell where it ends.
        if (const std::string why = whyNotWhole(in, 0); !why.empty()) {
            message = fileMessage(unreadable.empty() ? errorMessage(ErrPastEnd, procedure) : std::string(unreadable),
                                  path, why);
            return ListRead::NotRead;
        }
        readRows(in);
        // Only blank lines may follow the rows its counts name.
        std::string line;
        while (in.readLine(line))
            if (!Trim(line).empty())
                throw FileValueError(ErrOverflow, "line " + std::to_string(in.lineNumber()) +
                                                      " follows the last row its counts name: a stray line, or a "
                                                      "count that is too small");
    } catch (const FileValueError& e) {
        message = fileMessage(unreadable.empty() ? readHeadline(kind) : std::string(unreadable), path, e.message());
        return ListRead::NotRead;
    } catch (const CorvalisError& e) {
        message = e.number() == ErrSubscript || unreadable.empty() ? readFailure(e.number(), procedure, in)
                                                                   : fileMessage(unreadable, path, readReason(e.number(), in));
        if (e.number() != ErrSubscript)
            return ListRead::NotRead;
        takeOver();
        return ListRead::Cut;
    }
    takeOver();
    return ListRead::Whole;
}

using ListReader = ListRead (*)(const std::string&, std::string_view, std::string&, std::string_view);

// The list file a setting remembers, read; when it is there but cannot be read, it is
// forgotten (the setting cleared, said in the one message with `forgotten`) and the
// program's own list `ownName` is read in its place, so the next start is quiet. With
// neither file there, `notFound` is told (nothing when it is empty). A file that cannot
// be read is the user's to mend, said under the plain headline `unreadable`.
bool loadList(std::string& setting, ListReader read, std::string_view procedure, std::string_view unreadable,
              const char* ownName, const std::string& forgotten, const std::string& notFound)
{
    std::string message;
    if (!Trim(setting).empty())
        if (const std::string named = resolvePath(setting); there(named)) {
            const ListRead result = read(named, procedure, message, unreadable);
            if (result != ListRead::NotRead) {
                if (result == ListRead::Cut)
                    ui::msgbox(message);
                return result == ListRead::Whole;
            }
            setting.clear();
            message += "\nIt is no longer used: " + forgotten;
        }
    const std::string own = appPaths().file(ownName);
    if (!exists(own)) {
        if (!message.empty() || !notFound.empty())
            ui::msgbox(message.empty() ? notFound : message);
        return message.empty() && notFound.empty();
    }
    std::string ownMessage;
    if (read(own, procedure, ownMessage, unreadable) != ListRead::Whole)
        message += (message.empty() ? "" : "\n\n") + ownMessage;
    if (!message.empty())
        ui::msgbox(message);
    return message.empty();
}

} // namespace

ListRead readColorFile(const std::string& path, std::string_view procedure, std::string& message,
                       std::string_view unreadable)
{
    Settings& s = settings();
    auto table = std::make_unique<decltype(s.ColorTable)>(s.ColorTable);
    int count = 0;
    return readListApart(
        path, FileKind::ColorList, procedure, unreadable, message,
        [&](LineReader& in) {
            readCountedRows(in, Settings::ColorCapacity, count, [&](int i) {
                auto& row = (*table)[static_cast<size_t>(i)];
                row[1] = in.next();
                row[2] = in.next();
            });
        },
        [&] {
            s.ColorTable = std::move(*table);
            s.ColorCount = count;
        });
}

ListRead readDesItemFile(const std::string& path, std::string_view procedure, std::string& message,
                         std::string_view unreadable)
{
    Settings& s = settings();
    auto items = std::make_unique<decltype(s.DesItems)>(s.DesItems);
    auto counts = s.DesItemCounts;
    return readListApart(
        path, FileKind::DesItemList, procedure, unreadable, message,
        [&](LineReader& in) {
            for (size_t k = 1; k <= 4; ++k)
                readCountedRows(in, Settings::DesItemCapacity, counts[k],
                                [&](int i) { (*items)[k][static_cast<size_t>(i)] = in.next(); });
        },
        [&] {
            s.DesItems = std::move(*items);
            s.DesItemCounts = counts;
        });
}

bool loadcolors()
{
    Settings& s = settings();
    return loadList(s.ColorFile, readColorFile, "loadcolors", "The colour file could not be read.", "defcolor.col",
                    "the program's own colours (defcolor.col) stand in its place until another colour file is "
                    "opened in Define Colors.",
                    "Color File not Found: " + s.ColorFile);
}

bool loaddeslists()
{
    return loadList(settings().DesItemFile, readDesItemFile, "loaddeslists",
                    "The description item file could not be read.", "desitem.des",
                    "the program's own description items (desitem.des) stand in its place until another item file "
                    "is opened in the Description Item Editor.",
                    {});
}

bool checkiffirst()
{
    const std::string path = appPaths().userFile("first.txt");
    if (exists(path) || appPaths().inProblemFolder(path))
        return false;
    LineWriter out(WritePass::of(Writer::FirstStartMark, path));
    out.line("yes");
    if (!out.commit()) {
        ui::msgbox(fileMessage("The mark of the first start could not be written: the welcome window shows again "
                               "at the next start.",
                               out.path(), writeReason(ErrPathAccess, out)));
        return false;
    }
    return true;
}

} // namespace corvalis
