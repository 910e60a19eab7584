#include "document/CompanionFiles.h"

#include "base/AppPaths.h"
#include "base/TextHelpers.h"
#include "document/DocumentState.h"
#include "document/Settings.h"

namespace corvalis {

std::string documentFolder()
{
    const DocumentState& doc = docstate();
    if (!doc.DocumentFolder.empty())
        return folderWithSeparator(doc.DocumentFolder);
    const std::string path = normalizeSeparators(doc.DataFilePath);
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string companionFile(const std::string& name)
{
    const std::string p = normalizeSeparators(name);
    if (p.empty() || p.front() == '/')
        return resolvePath(p);
    if (p.find(':') != std::string::npos)
        return p;
    const std::string folders[] = {documentFolder(), folderWithSeparator(settings().LastFolder)};
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        // An absolute folder (as every folder of the program is) also finds the name in another case.
        std::string found = folder + p;
        if (found.front() == '/')
            found = resolvePath(found);
        if (fileexists(found))
            return found;
    }
    return (folders[0].empty() ? folders[1] : folders[0]) + p;
}

std::string companionBoring(const std::string& name)
{
    return companionFile(name.find('.') == std::string::npos ? name + ".bor" : name);
}

} // namespace corvalis
