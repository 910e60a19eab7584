#include "boringlog/LogPageState.h"

namespace corvalis {

namespace {
LogPageState state;
}

LogPageState& logpage() { return state; }

void resetLogPage() { state = LogPageState{}; }

LogBuildScope::LogBuildScope()
{
    ++state.BuildScopes;
}

LogBuildScope::~LogBuildScope()
{
    // A reset of the page state inside the scope already dropped the memory.
    if (state.BuildScopes > 0 && --state.BuildScopes == 0)
        state.LogoRead.reset();
}

} // namespace corvalis
