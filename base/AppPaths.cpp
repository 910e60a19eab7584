/*
 * Works out where the program reads its support files and writes its own, and finds files by name
 * whatever their case or letter encoding. One process-wide AppPaths holds the program, settings,
 * cache, temp and helper folders. Its lookups go through existingIn, then existingPath, then
 * findNoCase, which compares names after shownText and upper-casing. A per-thread memo of folder
 * listings is used only while a FolderListingScope is open. makeFolder and privateFolder drop the
 * whole memo before creating anything, so a listing never misses a new entry. setUserFolders must
 * run before the user folders differ from the program folder.
 */
#include "base/AppPaths.h"

#include "base/Runtime.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>
#include <system_error>

#include <locale.h>
#include <pwd.h>
#include <wctype.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {

namespace {

// New folders: every listing kept is read again.
void forgetFolderListings();

bool isFolder(const std::string& path)
{
    // The error_code overload throws nothing: a missing path or one that cannot be examined gives
    // false.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool makeFolder(const std::string& folder)
{
    // An unset user folder follows the program folder, so there is nothing to create and this
    // counts as success.
    if (folder.empty())
        return true;
    // Creating a folder adds an entry to its parent, so every kept listing is dropped rather than
    // only the parent's.
    forgetFolderListings();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Success is judged by the folder being there afterwards, so a folder that already existed
    // counts as made even though create_directories reports no creation.
    return isFolder(folder);
}

bool exists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

// The existing file folder + name (a support file's name, '\' accepted as in old
// settings), matched as existingPath matches; "" when none.
std::string existingIn(const std::string& folder, std::string_view name)
{
    // The name is tried as written first; only when it holds a backslash is it tried again with
    // '/' in its place, e.g. "fills\a.bmp" as "fills/a.bmp".
    if (std::string found = existingPath(folder + std::string(name)); !found.empty())
        return found;
    if (name.find('\\') == std::string_view::npos)
        return {};
    return existingPath(folder + normalizeSeparators(name));
}

// folder + name, or the existing file that matches it.
std::string inFolder(const std::string& folder, std::string_view name)
{
    std::string found = existingIn(folder, name);
    // With no match, the fallback uses '/' separators, so a file about to be written lands in a
    // real subfolder.
    return found.empty() ? folder + normalizeSeparators(name) : found;
}

// An environment folder as the system has it; "" when unset or relative.
std::string environmentFolder(const char* variable)
{
    const char* value = std::getenv(variable);
    // A relative or unset value is ignored, e.g. "~/conf" does not start with '/' and gives "".
    if (!value || value[0] != '/')
        return {};
    return folderWithSeparator(value);
}

// A name read as characters (see shownText), in upper case: what findNoCase compares.
std::u32string foldedName(std::string_view name)
{
    // The Unicode case rules of the C library, which the plain "C" locale lacks.
    static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    const std::string utf8 = shownText(name);
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte. For 'é' (C3 A9): len 2, cp = 0xC3 & 0x1F =
        // 0x03, then (0x03 << 6) | (0xA9 & 0x3F) = 0xE9. The inner loop stops at the end of the
        // text, so a cut-off sequence cannot read past it.
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += len;
        // Only with the C.UTF-8 locale are letters beyond ASCII folded (ł to Ł); without it only a
        // to z change.
        if (unicode)
            cp = static_cast<char32_t>(::towupper_l(static_cast<wint_t>(cp), unicode));
        else if (cp >= 'a' && cp <= 'z')
            cp -= 'a' - 'A';
        out += cp;
    }
    return out;
}

// A folder of this user alone: made with mode 0700, and kept only when it is a real
// folder (no link) that this user owns and nobody else may enter.
bool privateFolder(const std::string& folder)
{
    std::string fsPath = folder;
    while (fsPath.size() > 1 && fsPath.back() == '/')
        fsPath.pop_back();  // lstat of "link/" would follow the link
    forgetFolderListings();
    ::mkdir(fsPath.c_str(), 0700);
    struct stat st {};
    // lstat does not follow links, so a symbolic link placed at this name fails S_ISDIR. A folder
    // owned by another effective user is refused.
    if (::lstat(fsPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // Any group or other bits are removed, e.g. mode 0755 gives 0755 & 077 = 055, which is not
    // zero, so chmod sets 0700; a failed chmod refuses the folder.
    return (st.st_mode & 077) == 0 || ::chmod(fsPath.c_str(), 0700) == 0;
}

// A stable short key of a text (64-bit FNV-1a in hexadecimal).
std::string textKey(std::string_view text)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    // Sixteen hex digits plus the terminator; %016llx zero-pads, so every key has exactly 16
    // characters.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

} // namespace

AppPaths& appPaths()
{
    // A function-local static, built on first call and shared by every caller.
    static AppPaths paths;
    return paths;
}

void AppPaths::setProgramFolder(std::string folder)
{
    folder_ = folderWithSeparator(folder);
    // An empty folder becomes the current folder, so programFolder always ends in '/'.
    if (folder_.empty())
        folder_ = "./";
}

bool AppPaths::setUserFolders(const UserFolders& folders)
{
    // Empty stays empty here, and the getters then fall back to the program folder.
    config_ = folderWithSeparator(folders.config);
    cache_ = folderWithSeparator(folders.cache);
    temp_ = folderWithSeparator(folders.temp);
    bool ok = true;
    for (const std::string* f : {&config_, &cache_, &temp_})
        ok = makeFolder(*f) && ok;
    problems_.clear();
    problemFolders_.clear();
    // Only the settings and cache folders are checked, and each unset one is skipped. problems_
    // and problemFolders_ are filled together, so equal indexes belong together.
    for (const std::string* f : {&config_, &cache_}) {
        if (f->empty())
            continue;
        FolderProblem problem = whyNoFilesIn(*f);
        if (problem.reason.empty())
            continue;
        problemFolders_.push_back(*f);
        problems_.push_back(std::move(problem));
    }
    return ok;
}

bool AppPaths::inProblemFolder(std::string_view path) const
{
    // A plain prefix test. The folders end in '/', so "/u/cfg/" does not claim "/u/cfg2/x".
    return std::any_of(problemFolders_.begin(), problemFolders_.end(),
                       [path](const std::string& f) { return path.starts_with(f); });
}

namespace {

// The user who owns a file, by name ("root"); "" when unknown.
std::string ownerOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    const passwd* pw = ::getpwuid(st.st_uid);
    // Without a passwd entry the numeric uid is given as text.
    return pw && pw->pw_name ? pw->pw_name : std::to_string(st.st_uid);
}

// The current user's name, for a command to type.
std::string userName()
{
    const passwd* pw = ::getpwuid(::geteuid());
    return pw && pw->pw_name ? pw->pw_name : std::to_string(::geteuid());
}

// A path as a shell command takes it: in single quotes.
std::string shellQuoted(const std::string& path)
{
    // Each ' becomes '\'' (close the quote, an escaped quote, reopen), e.g. it's becomes
    // 'it'\''s'.
    std::string out = "'";
    for (const char c : path)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::string AppPaths::folderNotice() const
{
    if (problems_.empty())
        return {};
    std::string text;
    for (size_t i = 0; i < problems_.size(); ++i) {
        // Whether the notice is about settings or the cache follows from the folder stored at the
        // same index.
        const bool settings = problemFolders_[i] == config_;
        const FolderProblem& p = problems_[i];
        std::string folder = p.folder;
        // Trailing slashes are trimmed for the message and the command, keeping a lone "/".
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        // rfind at position 0 is a prefix test on the reason's text.
        const bool anotherUsers = p.reason.rfind("it belongs to another user", 0) == 0;
        const std::string owner = anotherUsers ? ownerOf(folder) : std::string();
        // The owner's name replaces the general reason when it can be found; otherwise the reason
        // is kept as found.
        const std::string reason = anotherUsers && !owner.empty() ? "it belongs to " + owner +
                                                                        ", who has not allowed you to change it"
                                                                  : p.reason;
        text += std::string(i == 0 ? "" : "\n\n") +
                (settings ? "Settings cannot be kept: the changes made in this run are lost when it ends."
                          : "The fill patterns' copies cannot be kept: they are made in memory at every start.") +
                "\n" + fileMessage("", p.folder, reason) + "\nTo keep them, ";
        // There are three kinds of advice. A folder of another user gets chown. A reason equal to
        // the read-only-disk text gets an environment variable naming another folder. Anything
        // else gets chmod.
        if (anotherUsers)
            text += "make the folder yours again (as run by the administrator, the program made it for its user), "
                    "for example with:\n    sudo chown -R " + userName() + ": " + shellQuoted(folder);
        else if (p.reason == fileReason(EROFS))
            text += std::string("start the program with ") + (settings ? "XDG_CONFIG_HOME" : "XDG_CACHE_HOME") +
                    " naming a folder of yours on a disk that can be written.";
        else
            text += "allow yourself to write in it, for example with:\n    chmod u+w " + shellQuoted(folder);
    }
    return text;
}

void AppPaths::setHelperFolder(std::string folder)
{
    helpers_ = folderWithSeparator(folder);
}

std::string AppPaths::file(std::string_view name) const
{
    // The settings folder is searched first, except when it is the program folder, which is
    // searched next anyway.
    if (!config_.empty() && config_ != folder_)
        if (std::string found = existingIn(config_, name); !found.empty())
            return found;
    // The result is never a miss: an absent file yields its name in the program folder.
    return inFolder(folder_, name);
}

std::string AppPaths::userFile(std::string_view name) const
{
    // configFolder() is the program folder until setUserFolders gives a settings folder.
    return inFolder(configFolder(), name);
}

std::string AppPaths::programFile(std::string_view name) const
{
    return inFolder(folder_, name);
}

std::string AppPaths::helperProgram(std::string_view name) const
{
    // The helper folder is empty when no installed libexec folder was found.
    if (!helpers_.empty())
        if (std::string found = existingIn(helpers_, name); !found.empty())
            return found;
    return inFolder(folder_, name);
}

std::string AppPaths::madeFillFolder(std::string_view fillFolder) const
{
    const std::string fills = folderWithSeparator(fillFolder);
    // Without a cache, the made files sit beside the bitmaps in the fill folder itself.
    if (cache_.empty())
        return fills;
    // The key hashes the fill folder after adding its '/', so "/x/fills" and "/x/fills/" share one
    // folder.
    const std::string made = cache_ + "fills-" + textKey(fills) + "/";
    if (!isFolder(made))
        makeFolder(made);
    return made;
}

std::string homeFolder()
{
    std::string home = environmentFolder("HOME");
    // The account's home is used only when it is absolute; /tmp/ is the last resort.
    if (home.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
            home = folderWithSeparator(pw->pw_dir);
    return home.empty() ? std::string("/tmp/") : home;
}

UserFolders userFoldersFromEnvironment()
{
    UserFolders f;
    const std::string home = homeFolder();
    std::string config = environmentFolder("XDG_CONFIG_HOME");
    std::string cache = environmentFolder("XDG_CACHE_HOME");
    f.config = (config.empty() ? home + ".config/" : config) + "corvalis/";
    f.cache = (cache.empty() ? home + ".cache/" : cache) + "corvalis/";
    std::string tmp = environmentFolder("TMPDIR");
    if (tmp.empty())
        tmp = "/tmp/";
    // The folder is named per effective user, e.g. euid 1000 gives "/tmp/corvalis-1000/".
    f.temp = tmp + "corvalis-" + std::to_string(::geteuid()) + "/";
    if (!privateFolder(f.temp))
        f.temp = f.cache + "tmp/";
    return f;
}

namespace {

// The folder below exeFolder's parent, without "..", when it exists; else "".
std::string installedFolder(std::string_view exeFolder, const char* below)
{
    // The ".." stays in the path unless canonical below removes it.
    const std::string folder = folderWithSeparator(exeFolder) + "../" + below;
    if (!isFolder(folder))
        return {};
    std::error_code ec;
    const fs::path canonical = fs::canonical(folder, ec);
    // If canonical fails, the folder with its ".." is still returned.
    return ec ? folder : folderWithSeparator(canonical.string());
}

} // namespace

std::string supportFolderFor(std::string_view exeFolder)
{
    const std::string exe = folderWithSeparator(exeFolder);
    std::string installed = installedFolder(exe, "share/corvalis");
    // A helper program in libexec/corvalis/.
    const std::string_view helpers = "/libexec/corvalis/";
    // From "/usr/libexec/corvalis/" this looks in "/usr/libexec/corvalis/../../share/corvalis".
    // The size test makes sure something precedes the suffix.
    if (installed.empty() && exe.size() > helpers.size() && exe.ends_with(helpers))
        installed = installedFolder(exe + "../", "share/corvalis");
    return installed.empty() ? exe : installed;
}

std::string executableFolder()
{
    std::error_code ec;
    // /proc/self/exe is Linux's link to the running executable; when it cannot be read, the
    // current folder "./" is used.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : folderWithSeparator(exe.parent_path().string());
}

std::string helperFolderFor(std::string_view exeFolder)
{
    return installedFolder(exeFolder, "libexec/corvalis");
}

std::string normalizeSeparators(std::string_view path)
{
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string folderWithSeparator(std::string_view folder)
{
    std::string out(folder);
    if (!out.empty() && out.back() != '/')
        out += '/';
    return out;
}

bool sameNameNoCase(std::string_view a, std::string_view b)
{
    // Byte-equal names skip folding altogether.
    return a == b || foldedName(a) == foldedName(b);
}

namespace {

// The names of a folder as findNoCase compares them, in the order the system lists them.
struct FolderListing {
    // The folder's modification time when listed, compared on each use to spot a stale listing.
    timespec changed{};
    std::vector<std::pair<std::string, std::u32string>> entries;
};

struct ListingMemo {
    // scopes counts the open FolderListingScope objects of this thread. Folders are keyed by
    // device and inode, so two spellings of one folder share a listing.
    int scopes = 0;
    std::map<std::pair<dev_t, ino_t>, FolderListing> folders;
};

ListingMemo& listingMemo()
{
    // thread_local: a scope open on one thread gives no memo to another.
    static thread_local ListingMemo memo;
    return memo;
}

// The names of folder as findNoCase compares them; nothing when it cannot be listed.
std::optional<FolderListing> readListing(const std::string& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    FolderListing listing;
    for (const auto& entry : it) {
        std::string entryName = entry.path().filename().string();
        std::u32string folded = foldedName(entryName);
        listing.entries.emplace_back(std::move(entryName), std::move(folded));
    }
    return listing;
}

// The listing of folder while a scope is open (read now when it is not kept or the
// folder changed since), else nullptr.
const FolderListing* listedFolder(const std::string& folder)
{
    ListingMemo& memo = listingMemo();
    struct stat st {};
    // Outside any scope, or for a path that is not a folder, nothing is kept and the caller lists
    // the folder itself.
    if (memo.scopes == 0 || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return nullptr;
    const auto key = std::make_pair(st.st_dev, st.st_ino);
    // A kept listing is reused only when both the seconds and nanoseconds of the modification time
    // match.
    if (const auto it = memo.folders.find(key); it != memo.folders.end()
        && it->second.changed.tv_sec == st.st_mtim.tv_sec && it->second.changed.tv_nsec == st.st_mtim.tv_nsec)
        return &it->second;
    // The stale entry is dropped first, so a folder that can no longer be read leaves nothing
    // behind.
    memo.folders.erase(key);
    std::optional<FolderListing> listing = readListing(folder);
    if (!listing)
        return nullptr;
    listing->changed = st.st_mtim;
    // std::map nodes do not move, so this pointer stays valid until the entry is erased or the
    // memo is cleared.
    return &memo.folders.emplace(key, std::move(*listing)).first->second;
}

void forgetFolderListings()
{
    listingMemo().folders.clear();
}

} // namespace

FolderListingScope::FolderListingScope()
{
    ++listingMemo().scopes;
}

FolderListingScope::~FolderListingScope()
{
    ListingMemo& memo = listingMemo();
    // Closing the outermost scope drops every listing, so nested scopes share one memo.
    if (--memo.scopes == 0)
        memo.folders.clear();
}

void forgetFolderListing(const std::string& folder)
{
    ListingMemo& memo = listingMemo();
    struct stat st {};
    // An empty folder means the current folder. Nothing is done outside a scope or when nothing is
    // kept.
    if (memo.scopes > 0 && !memo.folders.empty() && ::stat(folder.empty() ? "." : folder.c_str(), &st) == 0)
        memo.folders.erase(std::make_pair(st.st_dev, st.st_ino));
}

std::string findNoCase(std::string_view folder, std::string_view name)
{
    const std::string path = folder.empty() ? std::string(".") : std::string(folder);
    // Without a scope the folder is listed into readNow, which listed then points into for the
    // rest of the call.
    std::optional<FolderListing> readNow;
    const FolderListing* listed = listedFolder(path);
    if (!listed) {
        readNow = readListing(path);
        if (!readNow)
            return {};
        listed = &*readNow;
    }
    // The name as it stands, else the first in another case.
    const std::u32string wanted = foldedName(name);
    const std::string* found = nullptr;
    // An exact byte match wins even after a case-different entry. E.g. with "A.BMP" listed before
    // "a.bmp", asking for "a.bmp" returns "a.bmp", and asking for "A.bmp" returns "A.BMP".
    for (const auto& [entryName, folded] : listed->entries) {
        if (entryName == name)
            return entryName;
        if (!found && folded == wanted)
            found = &entryName;
    }
    return found ? *found : std::string();
}

std::string existingPath(std::string_view path)
{
    if (path.empty())
        return {};
    const std::string whole(path);
    // When the whole path exists as given, no per-name work is done.
    if (exists(whole))
        return whole;
    // Name by name: each as it stands, in UTF-8, else in another case.
    std::string done = path.front() == '/' ? "/" : "";
    size_t at = done.size();
    while (at < path.size()) {
        const size_t slash = path.find('/', at);
        const std::string_view name = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        at = slash == std::string_view::npos ? path.size() : slash + 1;
        // Empty names from "//" or a trailing '/' are skipped.
        if (name.empty())
            continue;
        std::string next;
        // Each name is tried first as stored, then in its UTF-8 reading (fsPathsOf), and only then
        // by case-blind search in the part matched so far.
        for (const std::string& candidate : fsPathsOf(name))
            if (exists(done + candidate)) {
                next = candidate;
                break;
            }
        if (next.empty())
            next = findNoCase(done.empty() ? "." : done, name);
        // Any missing name makes the whole path unmatched.
        if (next.empty())
            return {};
        done += next;
        // A separator is added only where the input had one after this name, so "a/b" never
        // becomes "a/b/".
        if (slash != std::string_view::npos)
            done += '/';
    }
    return done;
}

std::vector<std::string> filesOfFolder(std::string_view folder, std::string_view extension)
{
    std::vector<std::pair<std::u32string, std::string>> found;
    const std::u32string wanted = foldedName(extension);
    std::error_code ec;
    // With the error_code overload an unreadable folder gives an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(folder.empty() ? std::string(".") : std::string(folder), ec)) {
        std::string name = entry.path().filename().string();
        std::u32string folded = foldedName(name);
        // The name must be longer than the extension, so a file called just ".bor" is left out;
        // ".BOR" matches ".bor" after folding.
        if (folded.size() > wanted.size() && folded.ends_with(wanted) && entry.is_regular_file(ec))
            found.emplace_back(std::move(folded), std::move(name));
    }
    // Pairs sort by folded name, then by the original bytes, so "B.bor" comes before "b.bor".
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& f : found)
        names.push_back(std::move(f.second));
    return names;
}

std::string storedPath(std::string_view fsPath)
{
    const std::string utf8 = shownText(fsPath);
    std::string cp1252 = utf8ToCp1252(utf8);
    // Windows-1252 is kept only when converting back gives the same UTF-8, i.e. no letter was
    // lost.
    if (cp1252ToUtf8(cp1252) == utf8)
        return cp1252;
    return std::string(fsPath);
}

std::vector<std::string> fsPathsOf(std::string_view stored)
{
    std::vector<std::string> out{std::string(stored)};
    // The UTF-8 reading is added only when it differs from the stored bytes.
    if (std::string utf8 = shownText(stored); utf8 != stored)
        out.push_back(std::move(utf8));
    return out;
}

namespace {

// The name of a path below the program folder, relative to it; "" for any other path.
std::string_view programRelative(std::string_view path)
{
    const std::string& program = appPaths().programFolder();
    // Only an absolute program folder counts, and the folder itself is not a file within it.
    if (program.empty() || program.front() != '/' || !path.starts_with(program) || path.size() == program.size())
        return {};
    return path.substr(program.size());
}

} // namespace

std::string resolvePath(std::string_view path)
{
    if (path.empty())
        return {};
    if (path.front() != '/')
        return appPaths().file(path);
    // A support file of the program folder named whole reads as one named alone: the
    // user's copy when there is one.
    if (const std::string_view name = programRelative(path); !name.empty())
        return appPaths().file(name);
    // With an empty folder this is existingPath of the path itself, plus the backslash retry.
    if (std::string found = existingIn("", path); !found.empty())
        return found;
    const std::string asGiven(path);
    // When nothing exists, the path is kept as given if its parent folder exists, e.g.
    // "/home/u/a\b.txt" with "/home/u" present stays as is, backslash and all.
    return isFolder(fs::path(asGiven).parent_path().string()) ? asGiven : normalizeSeparators(path);
}

std::string writablePath(std::string_view path)
{
    if (path.empty())
        return {};
    if (path.front() != '/')
        return appPaths().userFile(path);
    // The program folder's files stay as shipped: the user's copy is written instead.
    if (const std::string_view name = programRelative(path); !name.empty())
        return appPaths().userFile(name);
    // Any other absolute path is written where it would be read.
    return resolvePath(path);
}

} // namespace corvalis
