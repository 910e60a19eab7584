#pragma once
// The interactive editing's own state: the freehand tool armed last, the symbol and
// text size of the tools, the palette's click state and the choosers' results, and
// the main window's controls the handlers act on. One instance. The undo snapshot and
// the node list live in canvasedit() (drawing/kormain/CanvasHousekeeping.h).
#include "platform/canvas/view/CanvasView.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QTimer;
class QToolButton;

namespace corvalis {

class frmFill;

// What the editing needs of the main window, in plain Qt types. Once the window is
// gone the functions below are no longer called.
struct EditingControls {
    QPointer<canvas::CanvasView> Canvo;     // the drawing
    QPointer<canvas::CanvasView> Canvo3;    // the fill palette strip
    QPointer<QWidget> window;               // owner of the toolbar; parent of the choosers
    std::function<QToolButton*(int)> button;         // toolbar button 1..23 (nullptr: separator)
    std::function<QIcon(const QString&)> image;      // toolbar picture by key ("hidenode")
    std::function<bool()> zoomWindowPending;         // a Zoom Window drag is armed
    // The colour chooser of the palette's Choose Colors: the chosen colour, or -1
    // when cancelled. Empty: the colour dialog of the ui seam.
    std::function<long(long initial)> chooseColor;
};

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

    EditingControls controls;
    QPointer<QTimer> Timer1;       // 250 ms: tells a single palette click from a double
    QPointer<frmFill> fillChooser; // loaded hidden, kept until the program ends
};

CanvasEditingState& editingstate();
// Program-start values (tests); the controls are forgotten too.
void resetEditingState();

} // namespace corvalis
