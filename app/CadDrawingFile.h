#pragma once
// DXF drawing files of CAD programs in the Drawing menu: opening one behind a progress
// window that can be cancelled, the word at opening about what is not shown (content
// this program cannot show, layers that are off or frozen, a file that ends early), and
// what a save over the file would change of what it holds besides the user's edits.
#include <string>
#include <vector>

#include "platform/canvas/dxf/DxfFile.h"

namespace corvalis::app {

// Reads the DXF file into the drawing, the progress window with Cancel shown while it
// reads. False when it was not read: *error says why, or is empty when the user
// cancelled; the drawing is then unchanged.
bool openCadDrawing(canvas::Drawing& drawing, const std::string& path, std::string* error,
                    canvas::DxfImportReport& report);
// The word to the user after opening: what is not shown and why ("" when everything is).
std::string cadOpenMessage(const canvas::Drawing& drawing, const std::string& path,
                           const canvas::DxfImportReport& report);
// Remembers what a later save over the file needs to know (DrawingFilesState), for the
// drawing just opened from it. (The drawing itself holds the file as it was read and
// where each of its objects came from: Drawing::dxfSource.)
void rememberCadDrawing(const std::string& path, const canvas::DxfImportReport& report);

// What writing the drawing over the DXF file it was opened from would change of what
// the file holds besides the user's edits, one item each (empty: nothing; the file
// would hold all it held, and the edits). A drawing that holds the file as read writes
// it back, and what that would still change is read back from the bytes it would write;
// else (a file cut short) the file and the DXF written anew are compared entity by
// entity.
std::vector<std::string> whatSavingOverWouldChange(const canvas::Drawing& drawing, const std::string& path);

} // namespace corvalis::app
