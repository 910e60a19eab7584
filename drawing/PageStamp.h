#pragma once
// Deletion of the objects of a block by object name, and the date/file stamp.
#include <string>

namespace corvalis {

// Deletes every object of the main canvas whose "objname" equals name; afterwards
// nothing is selected.
void deleteobjname(const std::string& name);
// update 1: replace the text of the existing stamp ("datefile"); else draw a new one.
void drawdatefile(int update);

} // namespace corvalis
