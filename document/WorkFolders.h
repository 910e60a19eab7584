#pragma once
// Where the user works, for every file dialog: the open document's own folder, else
// the last-used folder, never the program's folder (its samples and support files stay
// as shipped, whatever its permissions), else the home folder. A document opened from
// the program folder is saved in the user's folder under its own name.
#include <string>

namespace corvalis {

// Whether path (a file or folder) lies in the program folder or below it.
bool inProgramFolder(const std::string& path);

// The folder an open dialog starts in, ending in '/'.
std::string dialogFolder();
// The folder a save dialog starts in: as dialogFolder, each folder taking new files.
std::string saveFolder();
// The name a save dialog proposes for a file at path: the path itself, or, for a file of
// the program folder, its name alone (proposed in saveFolder()).
std::string proposedSaveName(const std::string& path);

// True, once it is said under headline, when path lies in the program folder: nothing
// is saved there.
bool refusedInProgramFolder(const std::string& path, const std::string& headline);

} // namespace corvalis
