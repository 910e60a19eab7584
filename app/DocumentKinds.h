#pragma once
// The five document kinds and what the file commands do with each: extension,
// captions, dialog filter, reader, writer, driver and the tables a new document
// empties. Index 1..5 is DataFileKind.
#include <array>
#include <functional>
#include <string>

namespace corvalis::app {

struct DocumentKind {
    int kind = 0;
    std::string extension;          // ".BOR": the last four characters of a path, upper case
    std::string openCaption;        // "TarnBore 2002 - ": Open File and New File
    std::string saveAsCaption;      // "TarnBore v. 2002 - ": Save File As
    std::string filterDescription;  // Save File As filter
    std::string filterPattern;
    std::string defaultExtension;   // "bor"
    // The file at path -> the open document's tables, which change only when the whole
    // file was read; DataFilePath then names it (empty for an older file saved under a
    // new name). False (reported) when it was not read.
    std::function<bool(const std::string& path)> read;
    std::function<void()> opened;        // once read: what a new document of the kind starts with
    std::function<bool()> write;         // tables -> DataFilePath; false when nothing was saved
    std::function<void()> clearForNew;   // New File: the kind's tables emptied
    std::function<void()> draw;          // builds the whole drawing from the tables
};

// The table; tests may replace entries and call resetDocumentKinds() after.
std::array<DocumentKind, 6>& documentKinds();
void resetDocumentKinds();

// The kind of a path by its last four characters in any case; nullptr when none.
const DocumentKind* kindForPath(const std::string& path);
// The kind of DataFileKind, nullptr outside 1..5.
const DocumentKind* kindFor(int dataFileKind);

// The file name of a path the system gave (its file title), and the folder before it
// (ending in '/'; "" for a bare name).
std::string fileTitleOf(const std::string& path);
std::string folderOf(const std::string& path);

// The filter of the Open File dialog (and Batch Print).
extern const char* const OpenFileFilter;

} // namespace corvalis::app
