#include "document/CompanionFiles.h"

#include "base/AppPaths.h"
#include "document/DocumentState.h"
#include "document/Settings.h"

#include <cctype>
#include <vector>

namespace corvalis {

namespace {

bool hasDrive(std::string_view name)
{
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// A path as a Windows program stored it: backslashes, or a drive.
bool isWindowsPath(std::string_view name)
{
    return name.find('\\') != std::string_view::npos || hasDrive(name);
}

// A Windows path from a drive or the drive's top: of another machine.
bool isWindowsAbsolute(std::string_view name)
{
    return hasDrive(name) || name.starts_with('\\');
}

// The names to look for in a folder, most likely first: the name as stored (a name may
// hold a backslash as a letter); an old relative path with its backslashes as folders;
// the file name alone of any Windows path (the project moved from that machine).
std::vector<std::string> namesToTry(const std::string& name)
{
    std::vector<std::string> out{name};
    if (!isWindowsPath(name))
        return out;
    if (!isWindowsAbsolute(name))
        out.push_back(normalizeSeparators(name));
    const size_t last = name.find_last_of("\\/:");
    if (last != std::string::npos && last + 1 < name.size())
        out.push_back(name.substr(last + 1));
    return out;
}

} // namespace

std::string documentFolder()
{
    const DocumentState& doc = docstate();
    if (!doc.DocumentFolder.empty())
        return folderWithSeparator(doc.DocumentFolder);
    const size_t slash = doc.DataFilePath.rfind('/');
    return slash == std::string::npos ? std::string() : doc.DataFilePath.substr(0, slash + 1);
}

std::string companionFile(const std::string& name)
{
    return companionFileBeside(documentFolder(), name);
}

std::string companionFileBeside(const std::string& documentFolder, const std::string& name)
{
    if (name.empty())
        return {};
    // A path of this system stands, found in another case or code page too.
    if (name.front() == '/') {
        const std::string found = existingPath(name);
        return found.empty() ? name : found;
    }
    std::vector<std::string> folders{documentFolder.empty() ? std::string() : folderWithSeparator(documentFolder)};
    if (const std::string last = folderWithSeparator(settings().LastFolder); last != folders.front())
        folders.push_back(last);
    const std::vector<std::string> names = namesToTry(name);
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        for (const std::string& n : names)
            if (std::string found = existingPath(folder + n); !found.empty())
                return found;
    }
    // Not found: a Windows path is told as the document has it; a name, where it was
    // looked for first.
    if (isWindowsAbsolute(name))
        return name;
    const std::string& first = folders.front().empty() ? folders.back() : folders.front();
    return first + (isWindowsPath(name) ? normalizeSeparators(name) : name);
}

std::string notFoundMessage(std::string_view what, const std::vector<std::string>& paths)
{
    if (paths.size() <= 1)
        return paths.empty() ? std::string() : std::string(what) + " Not Found: " + paths.front();
    std::string text = std::string(what) + "s Not Found:";
    for (const std::string& p : paths)
        text += "\n" + p;
    return text;
}

std::string companionBoring(const std::string& name)
{
    return companionFile(name.find('.') == std::string::npos ? name + ".bor" : name);
}

} // namespace corvalis
