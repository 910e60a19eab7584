#pragma once
// Files a document names by file name alone (its borings, its GIS table, the data
// files of its parameters) lie beside it, wherever it was opened from: they are looked
// for in the open document's folder first, then in the last-used folder.
#include <string>

namespace corvalis {

// The folder of the open document, ending in '/': DocumentFolder, else the folder of
// DataFilePath; "" for a new document.
std::string documentFolder();

// The file a document names: a name without a folder (or with a relative one) is looked
// for in documentFolder(), then in LastFolder, without regard to case; the first
// existing file is returned, else the name in the first folder looked in. An absolute
// path stands as it is (backslashes accepted); so does a path of another system ("C:").
std::string companionFile(const std::string& name);
// A boring file a section names: ".bor" added to a name without a point, then looked
// for as companionFile does.
std::string companionBoring(const std::string& name);

} // namespace corvalis
