#pragma once
// The menu commands that live below the main window (dialogs, printing, drawing
// files, editing), plugged into its menu items in one place.
namespace corvalis::app {

class DrawArea;
void plugInCommands(DrawArea& window);

} // namespace corvalis::app
