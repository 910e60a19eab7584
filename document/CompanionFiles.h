#pragma once
// Files a document names by file name alone (its borings, its GIS table, the data
// files of its parameters) lie beside it, wherever it was opened from: they are looked
// for in the open document's folder first, then in the last-used folder.
#include <string>
#include <string_view>
#include <vector>

namespace corvalis {

// The folder of the open document, ending in '/': DocumentFolder, else the folder of
// DataFilePath; "" for a new document.
std::string documentFolder();

// The file a document names (document text: Windows-1252, or the system's bytes of a
// name Windows-1252 cannot hold): a relative name is looked for in documentFolder(),
// then in LastFolder, each of its folders and its file name matched without regard
// to case or code page. A Windows path (backslashes, a drive) is also tried with its
// backslashes as folders and by its file name alone, beside the document. The first
// existing file is returned; else the name where it was looked for first (a Windows
// absolute path as the document has it). A path of this system stands as it is.
std::string companionFile(const std::string& name);
// companionFile for a document in documentFolder (one being read, not yet open).
std::string companionFileBeside(const std::string& documentFolder, const std::string& name);
// One message for the files a document names that are not there, what they are
// ("Boring File") first: "Boring File Not Found: " and the path for one; "Boring Files
// Not Found:" and one path a line for several; "" for none.
std::string notFoundMessage(std::string_view what, const std::vector<std::string>& paths);

// A boring file a section names: ".bor" added to a name without a point, then looked
// for as companionFile does.
std::string companionBoring(const std::string& name);

} // namespace corvalis
