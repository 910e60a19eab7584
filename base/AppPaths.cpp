#include "base/AppPaths.h"

#include "base/Runtime.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace corvalis {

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

std::string AppPaths::file(std::string_view name) const
{
    return resolvePath(name);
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
    std::string p = normalizeSeparators(path);
    if (p.empty())
        return p;
    const bool absolute = p.front() == '/';
    if (!absolute)
        p = appPaths().programFolder() + p;
    std::error_code ec;
    if (fs::exists(toFsPath(p), ec))
        return p;
    const size_t slash = p.rfind('/');
    const std::string folder = p.substr(0, slash + 1);
    const std::string name = p.substr(slash + 1);
    const std::string found = findNoCase(folder, name);
    return found.empty() ? p : folder + found;
}

} // namespace corvalis
