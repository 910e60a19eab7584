#pragma once
// How the main window hands its canvases and toolbar to the interactive editing, and
// the menu commands the editing serves.
#include "canvasedit/EditingState.h"
#include "platform/ui/qt/CommandSink.h"

namespace corvalis {

// Keeps the controls, connects the canvases' events, the toolbar buttons (every
// button's click runs Toolbar1_ButtonClick with its key, the page buttons 21 to 23
// excepted) and Timer1. The fill chooser is loaded (hidden) by loadFillChooser
// (FillChooser.h) once the settings have named the fill folder.
void attachCanvasEditing(const EditingControls& controls);

// "mnuAddNodes", "mnuChooseFill", "mnuChooseColor".
void registerCanvasEditCommands(const ui::CommandSink& sink);

} // namespace corvalis
