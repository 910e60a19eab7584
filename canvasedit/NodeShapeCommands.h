#pragma once
// Plugs the node markers and the shapes built from them (canvasedit/NodeShapes.h,
// LensShapes.h) into the toolbar's node commands and the canvas's Add Node click.
#include "platform/ui/qt/CommandSink.h"

namespace corvalis {

// Fills nodeprocedures() (ToolCommands.h) with the node procedures.
void installNodeProcedures();
// The node commands are toolbar buttons, not menu items: no item is handed to the
// sink; the procedures are installed.
void registerNodeShapeCommands(const ui::CommandSink& sink);

} // namespace corvalis
