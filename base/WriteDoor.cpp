/*
 * Decides how each of the program's file writes may go ahead and hands out the WritePass that
 * carries that decision. lookAt inspects a target with lstat and stat to tell absent names, files,
 * links, dangling links, folders and other entries apart. It also records the FileIdentity of what
 * it found. clear() turns that look into a Keep Both / Replace / Cancel question for one file,
 * while refusedInRun and runPass judge a batch run's files without asking. Each pass stores the
 * path finally chosen, the identity it expects to still find there and a note about names other
 * systems reject.
 */
#include "base/WriteDoor.h"

#include "base/AppPaths.h"
#include "base/Ui.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {

const char* const ChangedMeanwhile = "it was changed on the disk after it was looked at";

const std::vector<WriterInfo>& writers()
{
    // A function-local static, built once on first use and in the same order as the Writer
    // enumerators; writerInfo searches it linearly, so the order matters only to callers of
    // writers().
    static const std::vector<WriterInfo> list = {
        {Writer::Document, "document", Aim::Dialog},
        {Writer::DrawingFile, "drawing file", Aim::Dialog},
        {Writer::PrintFile, "PDF print file", Aim::Dialog},
        {Writer::GisFile, "GIS file", Aim::Dialog},
        {Writer::GisExport, "ArcView or EVS export", Aim::Dialog},
        {Writer::TextAdjustFile, "text-box adjustment file", Aim::Dialog},
        {Writer::ColorFile, "colour file", Aim::Dialog},
        {Writer::DesItemFile, "description item file", Aim::Dialog},
        {Writer::EnhancedDxf, "enhanced DXF file", Aim::Derived},
        {Writer::ExportFile, "export file", Aim::Derived},
        {Writer::ImportedBoring, "imported boring", Aim::Batch},
        {Writer::ImportLog, "import log", Aim::Batch},
        {Writer::Settings, "settings", Aim::Own},
        {Writer::FirstStartMark, "first-start mark", Aim::Own},
        {Writer::LogoFile, "logo file", Aim::Own},
        {Writer::PaletteFile, "fill palette", Aim::Own},
        {Writer::PatternCopy, "fill pattern copy", Aim::Own},
        {Writer::DxfCommandFile, "drawing command file", Aim::Own},
    };
    return list;
}

const WriterInfo& writerInfo(Writer writer)
{
    for (const WriterInfo& w : writers())
        if (w.writer == writer)
            return w;
    // All 18 enumerators are listed, so this is reached only by a value cast into Writer from
    // outside the enum.
    throw std::logic_error("a writer missing from the list of writers");
}

bool FileIdentity::operator==(const FileIdentity& o) const
{
    // Two absent identities are equal whatever their other fields hold; present ones must match in
    // every field, nanoseconds included, so a rewrite of the same size within the same second
    // still differs by its times.
    if (exists != o.exists)
        return false;
    return !exists || (device == o.device && inode == o.inode && size == o.size &&
                       modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
                       changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec);
}

FileIdentity identityOf(const std::string& path)
{
    FileIdentity id;
    struct stat st {};
    // stat follows links, so a link's identity is that of its end; an empty path, a dangling link
    // or a failed stat all give exists == false.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return id;
    id.exists = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modified = st.st_mtim;
    id.changed = st.st_ctim;
    return id;
}

namespace {

// "a/b.txt" gives "b.txt"; a path with no slash is returned whole.
std::string nameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the trailing slash: "a/b.txt" gives "a/", "b.txt" gives "".
std::string folderPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Whether path lies inside folder, both taken as the system finds them (links of the
// folder's own path followed).
bool inside(const std::string& path, const std::string& folder)
{
    std::error_code ec;
    // An empty folder means the current directory; trailing slashes are trimmed except for the
    // root "/" itself.
    std::string base = folder.empty() ? std::string(".") : folder;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::string within = fs::weakly_canonical(base, ec).string();
    // Any error resolving either side counts as not inside, which lookAt reports as outside.
    if (ec)
        return false;
    const std::string full = fs::weakly_canonical(path, ec).string();
    if (ec)
        return false;
    // The added slash keeps "/data/run" from matching "/data/run2/x".
    if (!within.ends_with('/'))
        within += '/';
    return full.starts_with(within);
}

// The file a chain of links finally leads to (relative links from their own folder).
std::string linkEnd(const std::string& path)
{
    std::error_code ec;
    fs::path p = path;
    // At most 40 hops, so a cycle of links ends; a relative target is joined to the folder of the
    // link that held it, and a read error stops at the last path reached.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.lexically_normal().string();
}

// Only ASCII letters are changed; other bytes pass through unchanged.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

} // namespace

TargetLook lookAt(const std::string& path, const std::string& folder)
{
    TargetLook look;
    look.real = path;
    struct stat own {};
    // Nothing at the name: the default look is Absent, with real equal to path and a non-existing
    // identity.
    if (::lstat(path.c_str(), &own) != 0)
        return look; // Absent
    look.identity = identityOf(path);
    if (S_ISLNK(own.st_mode)) {
        look.real = linkEnd(path);
        // Computed only for links; with no folder given, the link's own folder is the bound.
        look.outside = !inside(look.real, folder.empty() ? folderPart(path) : folder);
        if (!look.identity.exists) {
            look.kind = TargetLook::Kind::DanglingLink;
            return look;
        }
    }
    struct stat st {};
    // lstat succeeded but following the name failed, so the name is treated as a link with no end.
    if (::stat(path.c_str(), &st) != 0) {
        look.kind = TargetLook::Kind::DanglingLink;
        return look;
    }
    if (S_ISDIR(st.st_mode))
        look.kind = TargetLook::Kind::Folder;
    else if (!S_ISREG(st.st_mode))
        look.kind = TargetLook::Kind::NotAFile;
    else
        look.kind = S_ISLNK(own.st_mode) ? TargetLook::Kind::Link : TargetLook::Kind::File;
    // Only regular files with no write bit for owner, group or others count as read-only; the
    // permission of the running user is not consulted.
    look.readOnly = S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
    return look;
}

std::string unportableName(std::string_view name)
{
    if (name.empty())
        return {};
    // Checked first, so ".con" is reported as hidden rather than as a device.
    if (name.front() == '.')
        return "a name that begins with a point is hidden on Linux and macOS";
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // The first offending byte decides the message: below 32 it is a control character,
        // otherwise one of the listed punctuation marks.
        if (u < 32 || std::string_view("<>:\"\\|?*").find(c) != std::string_view::npos)
            return u < 32 ? std::string("Windows allows no control character in a name")
                          : "Windows allows no \"" + std::string(1, c) + "\" in a name";
    }
    if (name.back() == '.' || name.back() == ' ')
        return std::string("Windows drops the ") + (name.back() == '.' ? "point" : "blank") + " at the end of a name";
    // The device names, with any extension: CON, PRN, AUX, NUL, COM1-9, LPT1-9.
    const std::string stem = upper(name.substr(0, name.find('.')));
    const std::string trimmed = stem.substr(0, stem.find_last_not_of(' ') + 1);
    static constexpr std::array<const char*, 4> Devices = {"CON", "PRN", "AUX", "NUL"};
    bool device = std::find(Devices.begin(), Devices.end(), trimmed) != Devices.end();
    // Only COM1 to COM9 and LPT1 to LPT9 match; "COM0" and "COM10" do not.
    if (trimmed.size() == 4 && (trimmed.starts_with("COM") || trimmed.starts_with("LPT")) && trimmed[3] >= '1' &&
        trimmed[3] <= '9')
        device = true;
    if (device)
        return trimmed + " is the name of a device on Windows";
    return {};
}

std::string freeNameBeside(const std::string& path, const std::function<bool(const std::string&)>& taken)
{
    const std::string folder = folderPart(path);
    const std::string name = nameOf(path);
    const size_t dot = name.rfind('.');
    // A name with no point, or only a leading one like ".profile", is all stem; "B1.dxf" tries "B1
    // (2).dxf", then "B1 (3).dxf", and so on.
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    for (int k = 2;; ++k) {
        const std::string candidate = folder + stem + " (" + std::to_string(k) + ")" + ext;
        struct stat st {};
        // lstat also sees dangling links; the loop has no bound and returns the first k that
        // neither this check nor taken() rejects.
        if (::lstat(candidate.c_str(), &st) == 0 || !findNoCase(folder, nameOf(candidate)).empty())
            continue;
        if (taken && taken(candidate))
            continue;
        return candidate;
    }
}

WritePass WritePass::of(Writer writer, std::string path)
{
    WritePass pass(writer, std::move(path));
    const Aim aim = writerInfo(writer).aim;
    // Derived and Batch writers get a refused pass from here, since their names must go through a
    // WriteDoor; expected_ stays unset.
    pass.refused_ = aim != Aim::Dialog && aim != Aim::Own;
    // Only dialog names get the portability note, since Own names come from the program itself.
    if (aim == Aim::Dialog)
        if (const std::string why = unportableName(nameOf(pass.path_)); !why.empty())
            pass.note_ = nameOf(pass.path_) + " cannot be opened on every computer: " + why + ".";
    return pass;
}

WriteDoor::WriteDoor(Writer writer, std::string folder) : writer_(writer), folder_(std::move(folder)) {}

std::optional<WritePass> WriteDoor::clear(const std::string& path, bool changedMeanwhile)
{
    const Aim aim = writerInfo(writer_).aim;
    WritePass pass(writer_, path);
    const std::string folder = folder_.empty() ? folderPart(path) : folder_;
    const TargetLook look = lookAt(path, folder);
    using Kind = TargetLook::Kind;
    // Links are always asked about; an existing file is asked about only when no dialog already
    // asked (aim other than Dialog) or when it changed since that question.
    const bool ask = look.kind == Kind::Link || look.kind == Kind::DanglingLink ||
                     (look.kind == Kind::File && (aim != Aim::Dialog || changedMeanwhile));
    if (ask) {
        std::string text = changedMeanwhile ? path + " was changed on the disk after you were asked about it.\n" : "";
        std::string replace;
        switch (look.kind) {
        case Kind::Link:
            text += path + " is a link to " + look.real + ".";
            replace = "the new file is written into " + look.real + "; the link stays";
            break;
        case Kind::DanglingLink:
            text += path + " is a link to " + look.real + ", which does not exist.";
            replace = look.real + " is made";
            break;
        default:
            text += path + " already exists" + (look.readOnly ? " and is read-only." : ".");
            replace = "the new file replaces it";
            break;
        }
        // Computed before the question so the text can name it; Keep Both is index 0 and is passed
        // as the default.
        const std::string beside = freeNameBeside(path);
        text += "\n\nKeep Both: the new file is written as " + nameOf(beside) + " beside it; " + nameOf(path) +
                " keeps its bytes.";
        std::vector<std::string> buttons = {"Keep Both"};
        // Without Replace the buttons are only Keep Both and Cancel, so the answer is looked up in
        // the vector rather than by a fixed number: a read-only file answered with 1 means Cancel.
        if (!look.readOnly) {
            text += "\nReplace: " + replace + ".";
            buttons.push_back("Replace");
        }
        text += "\nCancel: nothing is written.";
        buttons.push_back("Cancel");
        const int chosen = ui::ui().choose(text, buttons, 0, ui::Icon::Question, "");
        if (chosen == 0) {
            pass.path_ = beside;
            // The free name was empty when found, so an absent identity is what must still be
            // there at commit.
            pass.expected_ = FileIdentity{};
            pass.note_ = nameOf(path) + " was kept as it was; the new file is " + beside + ".";
        } else if (buttons[static_cast<size_t>(chosen)] == "Replace") {
            // For a link this is the identity of the file it leads to, since identityOf follows
            // links.
            pass.expected_ = look.identity;
        } else {
            return std::nullopt;
        }
    } else if (look.kind == Kind::Absent || look.kind == Kind::File) {
        // Nothing to ask: the file as it is now (or its absence) is what is replaced.
        pass.expected_ = look.identity;
    }
    // Appended after any Keep Both note, on a new line, and checked against the name finally
    // written.
    if (const std::string why = unportableName(nameOf(pass.path_)); !why.empty())
        pass.note_ += (pass.note_.empty() ? "" : "\n") + nameOf(pass.path_) +
                      " cannot be opened on every computer: " + why + ".";
    return pass;
}

std::optional<std::string> WriteDoor::chosen(const std::string& path)
{
    const TargetLook look = lookAt(path, folder_);
    std::string name = path;
    // Plain files are not asked about again because the dialog already asked; only links go
    // through clear(), whose Keep Both answer changes the name to write.
    if (look.kind == TargetLook::Kind::Link || look.kind == TargetLook::Kind::DanglingLink) {
        const std::optional<WritePass> pass = clear(path);
        if (!pass)
            return std::nullopt;
        name = pass->path();
    }
    if (const std::string why = unportableName(nameOf(name)); !why.empty())
        ui::msgbox(nameOf(name) + " cannot be opened on every computer: " + why + ".");
    return name;
}

std::string WriteDoor::refusedInRun(const TargetLook& look) const
{
    using Kind = TargetLook::Kind;
    switch (look.kind) {
    case Kind::Absent:
    case Kind::File: return {};
    case Kind::Link:
        // A link that stays inside the chosen folder is accepted and written through.
        return look.outside ? "it is a link to " + look.real + ", outside the folder chosen" : std::string();
    case Kind::DanglingLink: return "it is a link to " + look.real + ", which does not exist";
    case Kind::Folder: return "it is a folder";
    case Kind::NotAFile: return "it is not a regular file";
    }
    // Reached only by a Kind value outside the enumerators.
    return {};
}

WritePass WriteDoor::runPass(const std::string& path, const TargetLook& look) const
{
    WritePass pass(writer_, path);
    // The refusal travels inside the pass instead of withholding one, and expected_ ties the write
    // to the identity the run's question saw.
    pass.refused_ = !refusedInRun(look).empty();
    pass.expected_ = look.identity;
    if (const std::string why = unportableName(nameOf(path)); !why.empty())
        pass.note_ = nameOf(path) + " cannot be opened on every computer: " + why + ".";
    return pass;
}

} // namespace corvalis
