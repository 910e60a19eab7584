#include "drawing/Canvases.h"

#include "platform/canvas/Drawing.h"

namespace corvalis {

namespace {
struct Canvases {
    canvas::Drawing main;     // Canvo
    canvas::Drawing palette;  // Canvo3
    canvas::Drawing scratch;  // Canvo2
    CanvasWindowSize mainWindow;
};

Canvases& canvases()
{
    static Canvases all;
    return all;
}
} // namespace

canvas::Drawing& mainCanvas() { return canvases().main; }
canvas::Drawing& paletteCanvas() { return canvases().palette; }
canvas::Drawing& scratchCanvas() { return canvases().scratch; }
CanvasWindowSize& mainCanvasWindow() { return canvases().mainWindow; }

void resetCanvases()
{
    canvases() = Canvases{};
}

} // namespace corvalis
