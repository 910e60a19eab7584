#pragma once
// Calls from the log driver into the main window, filled in by the main window.
// An empty hook does nothing (headless runs and tests).
#include <functional>

namespace corvalis {

struct LogHooks {
    // Prints the page just built during a batch print (PrintDrawArea).
    std::function<void()> printPage;
    // Runs after the page was built and zoomed (the window shows it).
    std::function<void()> afterDraw;
};

LogHooks& logHooks();

} // namespace corvalis
