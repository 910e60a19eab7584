/*
 * Holds one shared hook set; every logHooks call returns that same object.
 */
#include "boringlog/LogHooks.h"

namespace corvalis {

namespace {
LogHooks hooks;
}

// Hooks the main window sets here are seen by all callers.
LogHooks& logHooks() { return hooks; }

} // namespace corvalis
