/*
 * Links nested coroutines into a chain and records what they wait for. Every routine in a chain
 * shares the root's RoutineState, whose leaf names the innermost one, the one to resume next.
 * Control passes down on an await and back up at the end by returning the next handle. Each
 * Routine object owns its coroutine frame and destroys it.
 */
#include "platform/motion/Routine.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/motion/RoutineScheduler.h"

namespace pw {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    RoutineState* root = awaiting.promise().root;
    // Set before the nested routine runs, since its own waits find the state through its promise.
    m_handle.promise().root = root;
    m_handle.promise().continuation = awaiting;
    if (root) root->leaf = m_handle;
    return m_handle;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The leaf moves back to the awaiting routine before that one runs. The finished frame
        // stays suspended until its Routine object destroys it.
        if (p.root) p.root->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// The exception ends here: the routine goes on to its final suspend, and one awaiting it resumes
// as after a normal return.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log().error("routine: uncaught exception: {}", e.what());
    } catch (...) {
        Log().error("routine: uncaught exception");
    }
}

namespace Wait {
void Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().root;
    if (!s) return;
    const TimeState& t = Engine::Get().time();
    s->leaf = h;
    s->wait = kind;
    s->frame = t.frameCount;
    s->condition = std::move(condition);
    // Stored as an absolute deadline on the matching clock: 0.3 s awaited at time 10 gives 10.3.
    if (kind == WaitKind::Seconds) s->until = t.time + seconds;
    if (kind == WaitKind::RealSeconds) s->until = t.unscaledTime + seconds;
}
}  // namespace Wait

}  // namespace pw
