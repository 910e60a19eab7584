#pragma once
// How many threads a long job of independent parts (the borings of an import, the
// stretches of a large file) spreads over: the machine's, at least one, at most eight,
// past which the disk and the memory, not the processors, set the pace.
#include <algorithm>
#include <thread>

namespace corvalis {

inline unsigned workerThreads()
{
    constexpr unsigned Most = 8;
    return std::clamp(std::thread::hardware_concurrency(), 1u, Most);
}

} // namespace corvalis
