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

// Whether the drawing holds the CAD file it was opened from (or last saved to) as it
// stands, so that a save writes that file back (Drawing::dxfSource).
bool holdsCadFile(const canvas::Drawing& drawing);

// A save of a drawing that holds its CAD file, made once: the bytes it writes, what
// each entity of them is, and what writing them over `path` would change of what the
// file on the disk holds besides the user's edits, one item each (empty: nothing), read
// back from those very bytes.
struct CadSave {
    std::string bytes;
    std::vector<canvas::DxfWritten> written;
    std::vector<std::string> changes;
};
CadSave prepareCadSave(const canvas::Drawing& drawing, const std::string& path);
// Writes the prepared bytes to `path` (whole or not at all); the drawing then holds
// that file as it stands, so that the next save is judged against it. False, with the
// system's reason in *error, when it could not be written.
bool writeCadSave(canvas::Drawing& drawing, const std::string& path, const CadSave& save, std::string* error);

// What writing a drawing that does not hold its CAD file (one cut short) over that file
// would change of what it holds besides the user's edits: the file and the DXF written
// anew compared entity by entity (empty: nothing).
std::vector<std::string> whatSavingOverWouldChange(const canvas::Drawing& drawing, const std::string& path);

} // namespace corvalis::app
