#pragma once
// The title block of a section's title band: main title and four title lines in a
// block 2.4 inches wide, to the right of the client block.
namespace corvalis {

// Cross section. redraw 0: the current origin (the band's top-left corner) is saved
// as origin slot 1. Non-zero: the objects named "crosstitle" are deleted and the block
// is drawn again at the saved origin. Leaves the current point at the block's top-right
// corner. Errors pass to the caller.
void drawcrosstitle(int redraw);
// The in-place redraw a set-up dialog asks for, reporting its own errors.
void redrawcrosstitle();

// Fence diagram: the same block with group name "fenceinfo" and no object name of its
// own, drawn from the current origin. Errors pass to the caller.
void drawfenceinfo(int redraw);

} // namespace corvalis
