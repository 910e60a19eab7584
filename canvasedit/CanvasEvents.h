#pragma once
// The main canvas's events: a change of the selected objects (the undo snapshot), a
// click on an object (node markers, or the request that opens a block's dialog), a
// key (Delete, Escape) and a mouse-up (node placement, symbols). The handlers are
// plain functions taking the event's data; connectCanvasEvents turns the view's mouse
// and key signals into them, acting as the canvas's interactive tools (select and
// move, freehand shapes, text) on the way.
namespace corvalis::canvas {
class CanvasView;
class Drawing;
}

namespace corvalis {

// Mouse buttons and shift states as the handlers take them.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int ShiftMask = 1;
inline constexpr int KeyDelete = 46;
inline constexpr int KeyEscape = 27;

// code 1: a change of the selection begins; 3, 4: objects moved or resized; 6 other.
void Canvo_ObjectChanged(int code);
// The clicked object is the main canvas's current object.
void Canvo_ObjectClick();
void Canvo_KeyDown(int keyCode, int shift);
// (x, y) in canvas units of the main canvas.
void Canvo_MouseUp(int button, int shift, double x, double y);

// The top-level object under a point (canvas units) as the renderer paints it
// (canvas::objectAt), with a tolerance of a few screen pixels; 0 when none.
int objectAt(const canvas::Drawing& drawing, double x, double y);

// Connects the main canvas's and the palette strip's signals to the handlers of the
// canvas events and the palette. Either view may be nullptr.
void connectCanvasEvents(canvas::CanvasView* Canvo, canvas::CanvasView* Canvo3);

} // namespace corvalis
