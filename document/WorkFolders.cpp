/*
 * Chooses the folder each file dialog starts in and keeps files out of the program folder.
 * workFolder tries the document's folder, then LastFolder, skipping any that are empty, that fail
 * its test or that lie in the program folder, and falls back to home. dialogFolder only asks that
 * the folder exist; saveFolder also asks that it be writable. inProgramFolder compares canonical
 * paths element by element, and proposedSaveName and refusedInProgramFolder build on it.
 */
#include "document/WorkFolders.h"

#include "base/AppPaths.h"
#include "base/FileMessages.h"
#include "base/TextHelpers.h"
#include "base/Ui.h"
#include "document/DocumentState.h"
#include "document/Settings.h"

#include <filesystem>
#include <sys/stat.h>

namespace corvalis {

namespace {

namespace fs = std::filesystem;

bool isFolder(const std::string& path)
{
    struct stat st {};
    // An empty path, or one that stat cannot reach, is never a folder.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder where the user works, by `fits`: the document's, the last-used, the home.
template <typename Fits>
std::string workFolder(Fits fits)
{
    for (const std::string& f : {docstate().DocumentFolder, settings().LastFolder})
        if (!f.empty() && fits(f) && !inProgramFolder(f))
            return folderWithSeparator(f);
    return homeFolder();
}

std::string folderPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // The trailing '/' is kept. A path without a slash gives "", which inProgramFolder reads as
    // the current folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

bool inProgramFolder(const std::string& path)
{
    // Until it is set (tests of the parts below the program) there is no program folder.
    if (path.empty() || !appPaths().programFolder().starts_with('/'))
        return false;
    std::error_code ec;
    const fs::path program = fs::weakly_canonical(appPaths().programFolder(), ec);
    if (ec || program.empty())
        return false;
    // A file is judged by its folder, so that one not there yet counts too.
    const std::string folder = path.back() == '/' || isFolder(path) ? path : folderPart(path);
    // weakly_canonical resolves the part that exists, links and "..", so relative paths and linked
    // paths compare with the program folder.
    const fs::path where = fs::weakly_canonical(fs::absolute(folder.empty() ? std::string(".") : folder, ec), ec);
    if (ec)
        return false;
    auto p = program.begin();
    auto w = where.begin();
    // Whole elements are compared, not string prefixes. With program /opt/c, the path
    // /opt/c/samples/x.soi matches, but /opt/cx fails at "cx". An empty element, as a trailing
    // separator gives, ends the comparison.
    for (; p != program.end() && !p->empty(); ++p, ++w)
        if (w == where.end() || *p != *w)
            return false;
    return true;
}

std::string dialogFolder()
{
    return workFolder(isFolder);
}

std::string saveFolder()
{
    return workFolder([](const std::string& f) { return isFolder(f) && canwritefolder(f); });
}

std::string proposedSaveName(const std::string& path)
{
    if (!inProgramFolder(path))
        return path;
    const size_t slash = path.rfind('/');
    // The name alone, for saveFolder() to prefix.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool refusedInProgramFolder(const std::string& path, const std::string& headline)
{
    if (!inProgramFolder(path))
        return false;
    ui::msgbox(fileMessage(headline, path,
                           "it is in the program's own folder, which keeps its samples and support files as "
                           "shipped: choose a folder of your own"));
    return true;
}

} // namespace corvalis
