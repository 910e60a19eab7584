/*
 * Holds the three drawings, the main window size and the main text cache in one function-local
 * static, created on first use. Each accessor returns a reference into it. MainCanvasAside swaps
 * the main drawing out and back. resetCanvases rebuilds everything but keeps the same cache
 * object.
 */
#include "drawing/Canvases.h"

#include "platform/canvas/Drawing.h"
#include "platform/canvas/Renderer.h"

#include <memory>

namespace corvalis {

namespace {
struct Canvases {
    canvas::Drawing main;     // Canvo
    canvas::Drawing palette;  // Canvo3
    canvas::Drawing scratch;  // Canvo2
    CanvasWindowSize mainWindow;
    std::unique_ptr<canvas::TextLayoutCache> mainTexts = std::make_unique<canvas::TextLayoutCache>();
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
canvas::TextLayoutCache& mainCanvasTexts() { return *canvases().mainTexts; }

// The drawing is moved into kept_, and main is then assigned an empty one, because a moved-from
// drawing is not guaranteed to be empty.
MainCanvasAside::MainCanvasAside() : kept_(std::make_unique<canvas::Drawing>(std::move(canvases().main)))
{
    canvases().main = canvas::Drawing{};
}

MainCanvasAside::~MainCanvasAside()
{
    // Whatever was drawn while this lived is discarded.
    canvases().main = std::move(*kept_);
}

void resetCanvases()
{
    // The views keep the text cache they were given: it stays, emptied.
    std::unique_ptr<canvas::TextLayoutCache> texts = std::move(canvases().mainTexts);
    canvases() = Canvases{};
    texts->clear();
    canvases().mainTexts = std::move(texts);
}

} // namespace corvalis
