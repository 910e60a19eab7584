#include "base/AppPaths.h"

#include "base/Runtime.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace corvalis {

namespace {

bool isFolder(const std::string& modelPath)
{
    std::error_code ec;
    return fs::is_directory(toFsPath(modelPath), ec);
}

bool makeFolder(const std::string& folder)
{
    if (folder.empty())
        return true;
    std::error_code ec;
    fs::create_directories(toFsPath(folder), ec);
    return isFolder(folder);
}

// The existing file folder + name, matched without regard to case, or "".
std::string existingIn(const std::string& folder, std::string_view name)
{
    std::string p = folder + normalizeSeparators(name);
    std::error_code ec;
    if (fs::exists(toFsPath(p), ec))
        return p;
    const size_t slash = p.rfind('/');
    const std::string found = findNoCase(p.substr(0, slash + 1), p.substr(slash + 1));
    return found.empty() ? std::string() : p.substr(0, slash + 1) + found;
}

// folder + name, or the existing file that matches it without regard to case.
std::string inFolder(const std::string& folder, std::string_view name)
{
    std::string found = existingIn(folder, name);
    return found.empty() ? folder + normalizeSeparators(name) : found;
}

// An environment folder as model text; "" when unset or relative.
std::string environmentFolder(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/')
        return {};
    return folderWithSeparator(utf8ToCp1252(value));
}

std::string homeFolder()
{
    std::string home = environmentFolder("HOME");
    if (home.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
            home = folderWithSeparator(utf8ToCp1252(pw->pw_dir));
    return home.empty() ? std::string("/tmp/") : home;
}

// A folder of this user alone: made with mode 0700, and kept only when it is a real
// folder (no link) that this user owns and nobody else may enter.
bool privateFolder(const std::string& folder)
{
    std::string fsPath = toFsPath(folder);
    while (fsPath.size() > 1 && fsPath.back() == '/')
        fsPath.pop_back();  // lstat of "link/" would follow the link
    ::mkdir(fsPath.c_str(), 0700);
    struct stat st {};
    if (::lstat(fsPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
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
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

} // namespace

AppPaths& appPaths()
{
    static AppPaths paths;
    return paths;
}

void AppPaths::setProgramFolder(std::string folder)
{
    folder_ = folderWithSeparator(folder);
    if (folder_.empty())
        folder_ = "./";
}

bool AppPaths::setUserFolders(const UserFolders& folders)
{
    config_ = folderWithSeparator(folders.config);
    cache_ = folderWithSeparator(folders.cache);
    temp_ = folderWithSeparator(folders.temp);
    bool ok = true;
    for (const std::string* f : {&config_, &cache_, &temp_})
        ok = makeFolder(*f) && ok;
    return ok;
}

void AppPaths::setHelperFolder(std::string folder)
{
    helpers_ = folderWithSeparator(folder);
}

std::string AppPaths::file(std::string_view name) const
{
    if (!config_.empty() && config_ != folder_)
        if (std::string found = existingIn(config_, name); !found.empty())
            return found;
    return inFolder(folder_, name);
}

std::string AppPaths::userFile(std::string_view name) const
{
    return inFolder(configFolder(), name);
}

std::string AppPaths::programFile(std::string_view name) const
{
    return inFolder(folder_, name);
}

std::string AppPaths::helperProgram(std::string_view name) const
{
    if (!helpers_.empty())
        if (std::string found = existingIn(helpers_, name); !found.empty())
            return found;
    return inFolder(folder_, name);
}

std::string AppPaths::madeFillFolder(std::string_view fillFolder) const
{
    const std::string fills = folderWithSeparator(fillFolder);
    if (cache_.empty())
        return fills;
    const std::string made = cache_ + "fills-" + textKey(fills) + "/";
    if (!isFolder(made))
        makeFolder(made);
    return made;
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
    f.temp = tmp + "corvalis-" + std::to_string(::geteuid()) + "/";
    if (!privateFolder(f.temp))
        f.temp = f.cache + "tmp/";
    return f;
}

namespace {

// The folder below exeFolder's parent, without "..", when it exists; else "".
std::string installedFolder(std::string_view exeFolder, const char* below)
{
    const std::string folder = folderWithSeparator(exeFolder) + "../" + below;
    if (!isFolder(folder))
        return {};
    std::error_code ec;
    const fs::path canonical = fs::canonical(toFsPath(folder), ec);
    return ec ? folder : folderWithSeparator(utf8ToCp1252(canonical.string()));
}

} // namespace

std::string supportFolderFor(std::string_view exeFolder)
{
    const std::string exe = folderWithSeparator(exeFolder);
    std::string installed = installedFolder(exe, "share/corvalis");
    // A helper program in libexec/corvalis/.
    const std::string_view helpers = "/libexec/corvalis/";
    if (installed.empty() && exe.size() > helpers.size() && exe.ends_with(helpers))
        installed = installedFolder(exe + "../", "share/corvalis");
    return installed.empty() ? exe : installed;
}

std::string executableFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : folderWithSeparator(utf8ToCp1252(exe.parent_path().string()));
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
    std::string out = normalizeSeparators(folder);
    if (!out.empty() && out.back() != '/')
        out += '/';
    return out;
}

std::string findNoCase(std::string_view folder, std::string_view name)
{
    const std::string wanted = UCase(name);
    std::error_code ec;
    fs::directory_iterator it(toFsPath(folder.empty() ? "." : folder), ec);
    if (ec)
        return {};
    for (const auto& entry : it) {
        const std::string entryName = utf8ToCp1252(entry.path().filename().string());
        if (UCase(entryName) == wanted)
            return entryName;
    }
    return {};
}

std::string resolvePath(std::string_view path)
{
    const std::string p = normalizeSeparators(path);
    if (p.empty())
        return p;
    if (p.front() != '/')
        return appPaths().file(p);
    const size_t slash = p.rfind('/');
    return inFolder(p.substr(0, slash + 1), p.substr(slash + 1));
}

std::string writablePath(std::string_view path)
{
    const std::string p = normalizeSeparators(path);
    if (p.empty() || p.front() == '/')
        return resolvePath(p);
    return appPaths().userFile(p);
}

} // namespace corvalis
