#pragma once
// How many threads a long job of independent parts (a print job's pages, painted beside
// the building of the next) spreads over: the processors this process may run on (a
// process confined to one core gains nothing from threads but their cost), at least
// one, at most eight, past which the disk and the memory, not the processors, set the
// pace.
#include <algorithm>
#include <thread>

#include <sched.h>

namespace corvalis {

inline unsigned workerThreads()
{
    constexpr unsigned Most = 8;
    // The machine's count where the allowed set cannot be read.
    unsigned allowed = std::thread::hardware_concurrency();
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        allowed = static_cast<unsigned>(CPU_COUNT(&set));
    return std::clamp(allowed, 1u, Most);
}

} // namespace corvalis
