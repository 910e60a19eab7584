#include "boringlog/LogPageState.h"

namespace corvalis {

namespace {
LogPageState state;
}

LogPageState& logpage() { return state; }

void resetLogPage() { state = LogPageState{}; }

} // namespace corvalis
