#pragma once
// The drawings the application owns: one place for all three.
#include <memory>

namespace corvalis::canvas {
class Drawing;
class TextLayoutCache;
}

namespace corvalis {

// The main drawing canvas (every plot command draws on it; NewDrawing clears it).
canvas::Drawing& mainCanvas();
// The narrow fill-palette strip beside the main canvas.
canvas::Drawing& paletteCanvas();
// The hidden scratch canvas of the fill chooser (recoloured pattern copies).
canvas::Drawing& scratchCanvas();
// The texts of the main canvas as shaped for drawing, kept: its view and its printed
// pages draw the same glyph runs, each text shaped once.
canvas::TextLayoutCache& mainCanvasTexts();

// The main canvas window's size in pixels, kept up to date by the view widget
// (the zoom commands read it).
struct CanvasWindowSize {
    int clientWidth = 0;
    int clientHeight = 0;
    int controlWidth = 0;
    int controlHeight = 0;
};
CanvasWindowSize& mainCanvasWindow();

// While one lives, the plot commands draw on an empty drawing of their own: the main
// canvas (what the window shows, prints and saves) is set aside untouched and comes
// back whole (the pages of a log built only to learn what they hold).
class MainCanvasAside {
public:
    MainCanvasAside();
    ~MainCanvasAside();
    MainCanvasAside(const MainCanvasAside&) = delete;
    MainCanvasAside& operator=(const MainCanvasAside&) = delete;

private:
    std::unique_ptr<canvas::Drawing> kept_;
};

// Fresh, empty drawings (tests).
void resetCanvases();

} // namespace corvalis
