#pragma once
// The open document's state, kept for the main window but read and written by the
// readers, writers and drivers below it. One instance.
#include <string>

namespace corvalis {

struct DocumentState {
    std::string DataFilePath;   // full path of the open document ("" for a new one)
    std::string DocumentFolder; // folder of the open document's file, ending in '/' ("" for a new one);
                                // kept when a reader clears DataFilePath (a converted older file)
    std::string DataFileTitle;  // file name without folder and four-character extension
    std::string DrawingFilePath; // the drawing file shown ("" when the drawing was built from the document)
    int FileChanged = 0;        // 1 = the document changed since it was saved
    int DrawingChanged = 0;     // 1 = the drawing changed since it was saved
    int CurrentPage = 1;        // boring-log page to draw, from 1
    int PageJump = 0;           // 1 = recompute the page ranges from page 1
    int BatchPrint = 0;         // 1 while a batch print opens and draws its files
    int BatchNotFirst = 0;      // 0 before the first page of a batch, 1 later
    int FormRequest = 0;        // form code left by a canvas click for the poll timer
    int CurrentLithLayer = 0;   // lithology layer the lithology dialog shows: set by a click on a
                                // drawn layer and by the dialog's own layer moves
    int HeaderDataTab = 0;      // custom-header tab the requested dialog shows first
};

DocumentState& docstate();
void resetDocumentState();

} // namespace corvalis
