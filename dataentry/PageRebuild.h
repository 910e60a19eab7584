#pragma once
// Drawing the page of the open document again: a dialog's OK whose change moves
// columns or depths, a command that converts the document, the enhanced DXF export
// (which captures the redraw), a move to another page of a log. The drivers draw the
// page from the document alone; what the user drew on it by hand (texts, shapes,
// symbols, pictures) is not part of the document, so every such redraw passes through
// rebuildPage, which puts the user's own objects back where they stood.
#include <functional>

namespace corvalis::dataentry {

// The open document drawn again through the driver of its kind (DataFileKind).
void redrawOpenDocument();

// Asked before the page is drawn again over a drawing the program did not build (one
// opened from a file, a new one): what is on it cannot be told from the page, so it
// would be given up. The main window installs its question (save the drawing first:
// Yes, No, Cancel); true to go on. Without one, always.
std::function<bool()>& replacedDrawingQuestion();

// The page drawn again by `driver` (by default the open document's own; a page move
// changes CurrentPage in it). Every object of the user's on the old page is put back on
// the new one at its place, behind the page or in front of it as it stood. Where what
// the program drew under an addition moved, the user is asked whether the additions
// stay where they are; No takes them off (Edit > Undo puts them back). A log shows one
// page at a time: the additions of the page left wait with the drawing and come back
// with their page. While the redraw is captured for the enhanced DXF, the additions
// put back are written into the command file too.
void rebuildPage(const std::function<void()>& driver = redrawOpenDocument);

} // namespace corvalis::dataentry
