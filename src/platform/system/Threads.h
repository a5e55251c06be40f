#pragma once
// Where work may leave the main thread. The web build has no threads (a page would need
// SharedArrayBuffer and cross-origin isolation for them), so there the same work runs on the
// calling thread: a future is deferred to its get(), a worker's body runs at once.
#include <functional>
#include <future>
#include <thread>

namespace pw {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

/// std::launch::async where threads exist, else deferred (the task runs inside get()).
constexpr std::launch AsyncLaunch() { return kHasThreads ? std::launch::async : std::launch::deferred; }

/// Runs `body` on a new thread; without threads runs it here and returns an empty (unjoinable) thread.
inline std::thread StartWorker(std::function<void()> body) {
    if constexpr (kHasThreads) {
        return std::thread(std::move(body));
    } else {
        body();
        return {};
    }
}

}  // namespace pw
