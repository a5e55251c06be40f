#pragma once
// Resumable routines: C++20 coroutines that a behaviour starts and the runtime resumes.
//
//   Routine Blink(...) {
//       co_await Wait::Seconds(0.3f);   // game time (pauses with time scale 0)
//       co_await Wait::NextFrame();
//       co_await OtherRoutine();        // runs the nested routine to its end
//   }
//   StartCoroutine(Blink(...));
//
// A routine runs synchronously up to its first wait when started. It is bound to the behaviour that
// started it and stops when that behaviour's object is deactivated or destroyed (or on
// StopCoroutine / StopAllCoroutines). Waits resume in the routine slot of the frame, except EndOfFrame
// which resumes after rendering.
#include <functional>
#include <memory>
#include "platform/motion/Coroutine.h"

namespace pw {

struct RoutineState;

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        RoutineState* root = nullptr;          // the started routine this one runs under
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    std::coroutine_handle<promise_type> m_handle;
};

/// The things a routine can wait for.
namespace Wait {
struct Awaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};
/// Resume in the next frame.
inline Awaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resume once `s` seconds of game time have passed (never while the time scale is 0).
inline Awaiter Seconds(float s) { return {WaitKind::Seconds, s, {}}; }
/// Resume once `s` seconds of real (unscaled) time have passed.
inline Awaiter RealSeconds(float s) { return {WaitKind::RealSeconds, s, {}}; }
/// Resume at the end of the current frame, after rendering.
inline Awaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
/// Resume in the first frame (from the next one on) in which `pred` is true.
inline Awaiter Until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }
}  // namespace Wait

/// Names one started routine, for StopCoroutine.
struct RoutineHandle {
    unsigned long id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace pw
