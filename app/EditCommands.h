#pragma once
// The Edit menu on the drawing canvas: Undo, Cut, Copy, Paste, the z-order commands,
// Group and UnGroup; and the Tools menu's Select command that Paste relies on.
#include "canvasedit/ToolCommands.h"
#include "platform/ui/qt/CommandSink.h"

namespace corvalis::app {

class DrawArea;

using corvalis::NoTool;
using corvalis::SelectTool;

void mnuUndo_Click(DrawArea& window);
void mnuCut_Click(DrawArea& window);
void mnuCopy_Click(DrawArea& window);
void mnuPaste_Click(DrawArea& window);
void mnuGroup_Click(DrawArea& window);
void mnuUnGroup_Click(DrawArea& window);
// ArrangeSelection codes: 2 to back, 3 to front, 4 back one, 5 forward one.
void arrangeSelection(DrawArea& window, int code);
// Select - Move - Resize: toggles the Select tool; nothing is selected afterwards.
void mnuSelect_Click(DrawArea& window);

void registerEditCommands(DrawArea& window, const ui::CommandSink& sink);

} // namespace corvalis::app
