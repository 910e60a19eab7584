#pragma once
// Deletion of the objects of a block by object name, and the date/file stamp.
#include <string>

namespace corvalis {

// Deletes every object of the main canvas whose "objname" equals name; afterwards
// nothing is selected.
void deleteobjname(const std::string& name);
// The stamp's text for the settings' kind: today's date, the document's path or both.
// The path keeps every letter: one Windows-1252 has no byte for stands as "\U+XXXX",
// which the page shows as the letter itself ("Łódź" reads as named, not as "?").
std::string stampText();
// update 1: replace the text of the existing stamp ("datefile"); else draw a new one.
void drawdatefile(int update);

} // namespace corvalis
