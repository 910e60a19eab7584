#pragma once
// How the dialogs and tools below the main window plug their commands into its menu
// items without depending on the window: each module offers a register function that
// hands (menu item name, command) pairs to a sink; the main window passes its own.
#include <QString>

#include <functional>

namespace corvalis::ui {

using Command = std::function<void()>;
using CommandSink = std::function<void(const QString& itemName, Command command)>;

} // namespace corvalis::ui
