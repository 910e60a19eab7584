#pragma once
// The Drawing menu: New Drawing, Open Drawing, Save Drawing, Save Drawing As (the
// five drawing-file formats) and Save As DXF (enhanced) through the converter.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/qt/CommandSink.h"

namespace corvalis::canvas {
class Drawing;
}

namespace corvalis::app {

class DrawArea;

// The drawing-file formats with the old control's format codes.
struct DrawingFormat {
    const char* extension;       // ".VDF": compared with a name's last four characters, upper case
    const char* appended;        // ".vdf": appended to a name without it
    int code;                    // 10 native, 13 DXF, 1 BMP, 2 WMF, 4 EMF
    const char* description;     // "Varnel Drawing Format (*.vdf)"
    const char* pattern;         // "*.vdf"
};
const std::array<DrawingFormat, 5>& drawingFormats();   // in the order of the Save As filter
const DrawingFormat* formatForPath(const std::string& path);   // nullptr: none of the five
std::string saveDrawingFilter();   // the five entries
std::string openDrawingFilter();   // the five and "All Drawing Files"

// The converter's file name in the program folder (this platform has no ".exe").
inline constexpr const char* ConverterProgram = "kvDXF";
// The drawing command file, in a folder of each export's own within the user's temporary
// folder, and the target without a document.
inline constexpr const char* CommandFileName = "tempdxf.txt";
inline constexpr const char* TempDxfName = "temp.dxf";

// The commands' own state, one instance.
struct DrawingFilesState {
    int NewDrawingOk = 0;
    // The bitmap output of the canvas: the size a bitmap is written at. 0 until set;
    // then the BitmapWidth/BitmapHeight settings are taken.
    int OutputOptions = 0;
    int OutputLeft = 0;
    int OutputTop = 0;
    int OutputWidth = 0;
    int OutputHeight = 0;
    // The DXF file the drawing was opened from or last saved to as DXF: before each save
    // over it, Save Drawing compares what it would write with what the file on the disk
    // holds and, when anything but the user's edits would change (a CAD program's
    // elevations, blocks, MTEXT, widths, ...), says what and offers Save As or Replace.
    // Only while the drawing shown is the one opened from it.
    std::string CadFilePath;
    std::string LossyContent;                    // not shown at all: "1 XLINE"
    // What the reading never reached ("78 entities after line 1,204, where ..."): a file
    // whose lines fell out of step.
    std::string NeverRead;
    std::vector<std::string> RewrittenContent;   // shown, written otherwise: "4 block inserts written as ..."
    // The entities whose change RewrittenContent already tells (a file that cannot be
    // written back as it was read: one cut short).
    std::set<int> CadNamedElsewhere;
    // The file that holds the drawing as it is now (it was opened from it or saved to it)
    // and the drawing's fingerprint then: a Save with no change since writes nothing.
    std::string FiledPath;
    std::size_t FiledFingerprint = 0;
    // How long the enhanced DXF converter may run before it is stopped.
    int ConverterTimeLimitMs = 120000;
    // frmNewDrawing, the paper-size dialog of the set-up dialogs: shown modally, it sets
    // PageWidth/PageHeight and NewDrawingOk := 1 on OK. Until one is plugged in, New
    // Drawing ends at that step as after Cancel.
    std::function<void()> showNewDrawing;
    // frmBitmapSize; empty = the real dialog (tests script it).
    std::function<void()> showBitmapSize;
};
DrawingFilesState& drawingfiles();
void resetDrawingFilesState();

// The old control's ImportFile and ExportFile for the whole drawing with a format code.
// False, with a reason in *error, when nothing was read or written; importing leaves
// the drawing unchanged then. Bitmaps are written at widthPx x heightPx.
bool exportDrawingFile(const canvas::Drawing& drawing, const std::string& path, int code, int widthPx,
                       int heightPx, std::string* error);
// What could not be opened is described in *notKept ("2 DIMENSION, 1 IMAGE"; "" when
// everything was), what a DXF written back would hold otherwise in *rewritten.
bool importDrawingFile(canvas::Drawing& drawing, const std::string& path, int code, std::string* error,
                       std::string* notKept = nullptr, std::string* rewritten = nullptr);
// A fingerprint of the drawing's page and objects: equal fingerprints, no change.
std::size_t drawingFingerprint(const canvas::Drawing& drawing);
// The drawing as it goes out to other programs (DXF, bitmaps, metafiles): without the
// node markers, which are editing aids.
canvas::Drawing drawingForExport(const canvas::Drawing& drawing);

// The menu commands. Save Drawing and Save Drawing As return true when the drawing
// was written.
void mnuNewDrawing_Click(DrawArea& window);
void mnuOpen_Click(DrawArea& window);
bool mnuSave_Click(DrawArea& window);
bool mnuSaveAs_Click(DrawArea& window);
void mnuSaveDXFspecial_Click(DrawArea& window);

// Plugs the commands into the window: its Drawing menu items and its Save Drawing
// (run by the drawing questions of the file commands and of shutdown).
void registerDrawingFileCommands(DrawArea& window, const ui::CommandSink& sink);

} // namespace corvalis::app
