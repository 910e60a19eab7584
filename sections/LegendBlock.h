#pragma once
// The fill-pattern legend of the title band, shared by cross sections and fence
// diagrams: up to five columns of six rows from sectiondocs().LegendTable, drawn to
// the right of the title block. Group and object name "crosslegend".
namespace corvalis {

// redraw 0: draws at the current point (the title block's top-right corner) and saves
// it as origin slot 2. Non-zero: deletes the objects named "crosslegend" and draws the
// block again at the saved origin. No error handler of its own: errors pass to the
// caller (the frame during a build).
void drawcrosslegend(int redraw);

// The in-place redraw a set-up dialog asks for: drawcrosslegend(1) with its errors
// reported as " in drawcrosslegend.".
void redrawcrosslegend();

} // namespace corvalis
