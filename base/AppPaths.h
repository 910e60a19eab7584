#pragma once
// The program folder (where the support files live), the user's own folders (where
// the program keeps what it writes) and the case-blind lookup of support files. The
// process's current folder is never changed: a support file named without a folder
// is read from the user's settings folder when it is there, else from the program
// folder; it is written into the user's settings folder. The program folder is
// never written. Every path here is the system's own bytes (UTF-8 on Linux), whatever
// letters its names hold; only a path stored inside a document is document text, and
// it reaches the file system through the lookups below.
#include "base/FileMessages.h"

#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// The user's own folders, each ending in '/'.
struct UserFolders {
    std::string config;  // settings and the support files the program writes
    std::string cache;   // files made from the program folder's (fill screen copies)
    std::string temp;    // temporary files (the drawing command file)
};

class AppPaths {
public:
    // The folder, always ending in '/'.
    const std::string& programFolder() const { return folder_; }
    void setProgramFolder(std::string folder);

    // Until setUserFolders, each user folder is the program folder: a writable,
    // portable program folder then keeps everything in one place.
    const std::string& configFolder() const { return config_.empty() ? folder_ : config_; }
    const std::string& cacheFolder() const { return cache_.empty() ? folder_ : cache_; }
    const std::string& tempFolder() const { return temp_.empty() ? folder_ : temp_; }
    // Sets the user folders (an empty one follows the program folder again) and
    // creates those that are missing; false when one could not be created. Then looks
    // whether the settings and cache folders take files (see folderProblems).
    bool setUserFolders(const UserFolders& folders);

    // The settings and cache folders that take no files (another user's, left by a run
    // as the administrator; read-only; on a read-only disk; not to be made), each with
    // the folder that stands in the way and why, as setUserFolders found them.
    const std::vector<FolderProblem>& folderProblems() const { return problems_; }
    // Whether path lies in one of those folders: its writes fail, and were told.
    bool inProblemFolder(std::string_view path) const;
    // The one notice of them, given at start-up: each folder, why, and what to do; ""
    // when every folder takes files.
    std::string folderNotice() const;

    // The folder of the helper programs (the DXF converter); the program folder
    // until set.
    const std::string& helperFolder() const { return helpers_.empty() ? folder_ : helpers_; }
    void setHelperFolder(std::string folder);

    // A support file to read: the settings folder's file whose name matches without
    // regard to case, else the program folder's, else the name in the program folder.
    std::string file(std::string_view name) const;
    // A support file to write: the settings folder's matching file, else the name
    // in the settings folder.
    std::string userFile(std::string_view name) const;
    // A file of the program folder alone (matched without regard to case).
    std::string programFile(std::string_view name) const;
    // A helper program: the helper folder's, else the program folder's.
    std::string helperProgram(std::string_view name) const;

    // The folder that holds the files made from the bitmaps of fillFolder (screen
    // copies, the recoloured copy): one folder of the cache for each fill folder, so
    // two fill folders never share a copy. Created when missing. Before
    // setUserFolders it is fillFolder itself.
    std::string madeFillFolder(std::string_view fillFolder) const;

private:
    std::string folder_ = "./";
    std::string config_;
    std::string cache_;
    std::string temp_;
    std::string helpers_;
    std::vector<FolderProblem> problems_;
    std::vector<std::string> problemFolders_; // the user folders that have a problem
};

AppPaths& appPaths();

// The user folders of the environment: $XDG_CONFIG_HOME/corvalis (else
// $HOME/.config/corvalis), $XDG_CACHE_HOME/corvalis (else $HOME/.cache/corvalis) and
// a folder of this user alone in $TMPDIR (else /tmp), which falls back to the cache's
// tmp/ when another user holds that name. Relative XDG values are ignored.
UserFolders userFoldersFromEnvironment();
// The support folder of an executable in exeFolder: exeFolder/../share/corvalis/
// when that folder exists (an installed program; from a helper program in
// libexec/corvalis/, the share/corvalis/ of the same prefix), else exeFolder itself.
std::string supportFolderFor(std::string_view exeFolder);
// The folder of the running executable.
std::string executableFolder();
// The helper folder of an executable in exeFolder: exeFolder/../libexec/corvalis/
// when it exists, else "" (the program folder).
std::string helperFolderFor(std::string_view exeFolder);

// The user's home folder, ending in '/': $HOME, else the account's, else /tmp/.
std::string homeFolder();

// The folder with one trailing '/' (empty stays empty). A backslash is a letter of a
// name here, as the system has it.
std::string folderWithSeparator(std::string_view folder);
// Path text with '/' in place of '\': a path as a Windows program wrote it.
std::string normalizeSeparators(std::string_view path);
// A relative name is read as a support file (AppPaths::file), and so is a file of the
// program folder named whole; any other absolute one names the file itself. In both cases the existing file that matches (existingPath) is
// returned; a path with backslashes is also tried with them as separators. When
// nothing matches, the path as it stands if its folder exists, else with '/' separators.
std::string resolvePath(std::string_view path);
// As resolvePath, for writing: a relative name is taken in the settings folder, and so
// is a file of the program folder named whole (which stays as shipped; resolvePath
// reads the user's copy from then on).
std::string writablePath(std::string_view path);
// The entry of folder whose name equals name, else one whose name reads the same
// without regard to case, each read as shownText (so a Windows-1252 name of an old
// document matches the same name on the disk in UTF-8, in any case of any letters);
// "" when none.
std::string findNoCase(std::string_view folder, std::string_view name);
// While one is open on a thread, findNoCase lists each folder once and looks names up
// in that list: a start-up or a page build asks for many support files and patterns
// that are not there as named (a screen copy not made yet, a name in another case),
// each of which would read the same folder again. A folder is listed anew once it has
// changed, and once this program writes or makes a file in it. Scopes nest.
class FolderListingScope {
public:
    FolderListingScope();
    ~FolderListingScope();
    FolderListingScope(const FolderListingScope&) = delete;
    FolderListingScope& operator=(const FolderListingScope&) = delete;
};
// A file is about to be written or made in folder: its listing is read again.
void forgetFolderListing(const std::string& folder);
// Whether two names read the same without regard to case, as findNoCase compares them:
// "łódź-1" in Windows-1252 or UTF-8 is "ŁÓDŹ-1".
bool sameNameNoCase(std::string_view a, std::string_view b);
// The existing file or folder a path names, each of its names taken as it stands, else
// in UTF-8 (a Windows-1252 name of a document), else without regard to case; "" when a
// name on the way is missing. An absolute path, or one relative to the current folder.
std::string existingPath(std::string_view path);

// The names of the files of folder whose names end in extension (".bor") without
// regard to case, in the order of their names without regard to case; each name the
// system's bytes, whatever its letters.
std::vector<std::string> filesOfFolder(std::string_view folder, std::string_view extension);

// A file path the system gave (a dialog's choice) as a document stores it: in
// Windows-1252 when every letter has a place there (so the old program reads it), else
// the system's own bytes unchanged (a name in Cyrillic or Chinese keeps its letters).
std::string storedPath(std::string_view fsPath);
// The file-system names a path stored in a document may stand for, most likely first:
// its bytes as they stand (what storedPath kept, an old archive's Latin-1 name), then
// in UTF-8 (a Windows-1252 name of an old document, as the disk has it now).
std::vector<std::string> fsPathsOf(std::string_view stored);

} // namespace corvalis
