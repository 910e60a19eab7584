/*
 * Holds the single Settings instance; resetSettings restores every default.
 */
#include "document/Settings.h"

namespace corvalis {

namespace {
Settings state;
}

Settings& settings() { return state; }
void resetSettings() { state = Settings{}; }

} // namespace corvalis
