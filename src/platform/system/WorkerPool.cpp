/*
 * Spreads numbered jobs over threads that draw from one shared atomic counter. RunWorkers settles
 * the number of workers, runs the same loop on each and joins them all before it returns, since
 * the loop refers to its local variables.
 */
#include "platform/system/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/system/Threads.h"

namespace pw {

int UsableCores() {
    if constexpr (!kHasThreads) return 1;
#ifndef __EMSCRIPTEN__  // the web's C library has no affinity calls (nor threads)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunWorkers(long count, int workers, const std::function<bool(long)>& job) {
    if (workers <= 0 || !kHasThreads) workers = kHasThreads ? UsableCores() : 1;
    std::atomic<long> next{0};
    std::atomic<bool> stop{false};
    const auto work = [&] {
        while (!stop.load(std::memory_order_relaxed)) {
            const long i = next.fetch_add(1);
            if (count >= 0 && i >= count) return;
            // Other workers see the flag before they draw their next number, so jobs already
            // running still finish.
            if (!job(i)) stop = true;
        }
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread works too: 4 workers mean 3 new threads.
    for (int w = 1; w < workers; ++w) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

}  // namespace pw
