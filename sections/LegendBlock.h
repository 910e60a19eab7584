#pragma once
// The fill-pattern legend of the title band, shared by cross sections and fence
// diagrams: up to five columns of six rows from sectiondocs().LegendTable, drawn to
// the right of the title block. Group and object name "crosslegend".
#include <string>
#include <vector>

namespace corvalis {

// Each row's text is fitted to its place beside its box (wrapped, smaller, else cut);
// what is cut, and the rows of columns the page does not hold, are added to the
// drawing's note.
// redraw 0: draws at the current point (the title block's top-right corner) and saves
// it as origin slot 2. Non-zero: deletes the objects named "crosslegend" and draws the
// block again at the saved origin. No error handler of its own: errors pass to the
// caller (the frame during a build).
void drawcrosslegend(int redraw);

// The in-place redraw a set-up dialog asks for: drawcrosslegend(1) with its errors
// reported as " in drawcrosslegend.", and what it cannot print said at once.
void redrawcrosslegend();

// The legend's rows stand in columns of six; "Col 2:3" names row 9 by its place.
std::string legendRowCaption(int row);
// How many of the legend's five columns fit between its left border, where the
// drawing on the canvas put it, and the frame.
int legendColumnsHeld();
// The rows with text that the drawing does not print (their columns do not fit).
std::vector<int> legendRowsNotPrinted();

} // namespace corvalis
