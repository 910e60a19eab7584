#include "base/WorkerThreads.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>
#include <vector>

using namespace corvalis;

// A job confined to some cores (taskset, a container's share) spreads over those alone:
// more threads than cores only add their cost. Each case runs on a thread of its own,
// whose allowed cores are set, so the test's other threads keep theirs.
TEST(WorkerThreads, AsManyAsTheCoresTheProcessMayUse)
{
    cpu_set_t mine;
    ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &mine))
            cores.push_back(c);
    ASSERT_FALSE(cores.empty());
    for (size_t count : {size_t{1}, size_t{2}, cores.size()}) {
        if (count > cores.size())
            continue;
        unsigned got = 0;
        std::thread([&] {
            cpu_set_t some;
            CPU_ZERO(&some);
            for (size_t i = 0; i < count; ++i)
                CPU_SET(cores[i], &some);
            if (sched_setaffinity(0, sizeof some, &some) == 0)
                got = workerThreads();
        }).join();
        EXPECT_EQ(got, std::min<unsigned>(static_cast<unsigned>(count), 8)) << count << " cores allowed";
    }
}
