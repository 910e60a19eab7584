#pragma once
// logo.txt, the logo of every drawing's title block: its one reader and writer, shared
// by the page that draws the logo and the dialog that edits it.
#include <string>

namespace corvalis {

// logo.txt: eight lines, one value each (text lines 1-3, "1"/"0" logo type, logo
// bitmap, font sizes 1-3 as typed). Missing lines read empty.
struct LogoFileContents {
    std::string lines[3];
    int useGraphicLogo = 0;
    bool hasLogoFile = false;
    std::string logoFile;
    std::string sizes[3];
};

// The logo file read: the user's copy, else the program folder's.
std::string logoFilePath();

// Reads logo.txt. A file that is not there, cannot be read or is damaged (whyNotWhole)
// reads as empty lines and the text logo, and *problem then names it and says why ("" for
// a file that is not there, when missingIsAProblem is false).
LogoFileContents readLogoFile(std::string* problem = nullptr, bool missingIsAProblem = false);
// Writes logo.txt whole (temporary file renamed over it); a line break inside a text
// line becomes a blank, so every value keeps its line. False when it could not be
// written; *problem then says why.
bool writeLogoFile(const LogoFileContents& contents, std::string* problem = nullptr);

} // namespace corvalis
