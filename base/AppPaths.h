#pragma once
// The program folder (where the executable and its support files live) and the
// case-blind lookup of support files. The process's current folder is never changed:
// a support file named without a folder is taken from the program folder.
#include <string>
#include <string_view>

namespace corvalis {

class AppPaths {
public:
    // The folder, always ending in '/'. Model text (Windows-1252).
    const std::string& programFolder() const { return folder_; }
    void setProgramFolder(std::string folder);

    // A support file of the program folder: the existing file whose name matches
    // without regard to case, else the name as given.
    std::string file(std::string_view name) const;

private:
    std::string folder_ = "./";
};

AppPaths& appPaths();

// Folder text with '/' in place of '\' and one trailing '/' (empty stays empty).
std::string folderWithSeparator(std::string_view folder);
// Path text with '/' in place of '\'.
std::string normalizeSeparators(std::string_view path);
// A relative name is taken in the program folder; an absolute one is kept. In both
// cases the existing file that matches without regard to case is returned.
std::string resolvePath(std::string_view path);
// The existing entry of folder whose name equals name without regard to case, or "".
std::string findNoCase(std::string_view folder, std::string_view name);

} // namespace corvalis
