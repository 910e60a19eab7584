#pragma once
// The interactive editing's own state: the freehand tool armed last, the symbol and
// text size of the tools, the palette's click state and the choosers' results. One
// instance, plain data: the window's controls, the palette timer and the fill
// chooser belong to the window (EditingWindow.h).
#include "canvasedit/EditingWindow.h"

#include <string>

namespace corvalis {

struct CanvasEditingState {
    int FreeToolKind = 0;          // 1 polygon .. 7 picture: the freehand tool armed last
    std::string SymbolFile;        // the symbol bitmap of the Free Image tool
    int ToolTextSize = 10;         // points of text drawn with the text tool
    int PaletteClickPending = 0;   // 1 while a first palette click waits for Timer1
    int PaletteSlot = 0;           // slot whose chooser a double click asked for
    std::string ChosenFill;        // fill chooser result ("" = nothing chosen)
    long ChosenColor = -1;         // colour chooser result (-1 = cancelled)
    int ImageFrameId = 0;          // frame just drawn by the picture tool (0: none)
    int ToolShapeId = 0;           // shape the armed freehand tool just drew (0: none)
};

CanvasEditingState& editingstate();
// Program-start values (tests); the attached window's part is let go too.
void resetEditingState();

} // namespace corvalis
