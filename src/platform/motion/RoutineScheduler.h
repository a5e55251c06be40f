#pragma once
// Runs the started routines and the delayed named calls of every behaviour.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/motion/Routine.h"

namespace pw {

class Behaviour;

struct RoutineState {
    unsigned long id = 0;
    Ref<Behaviour> owner;
    Routine root;                  // owns the coroutine frame (and nested ones)
    std::coroutine_handle<> leaf;  // innermost routine, resumed when the wait ends
    WaitKind wait = WaitKind::None;
    double until = 0;  // deadline for Seconds / RealSeconds
    long frame = 0;    // frame in which the wait began
    std::function<bool()> condition;
    bool stopped = false;
    bool running = false;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    /// Starts `r` on `owner`, running it now up to its first wait.
    RoutineHandle Start(Behaviour* owner, Routine r);
    void Stop(RoutineHandle h);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle h) const;
    size_t RunningCount() const;

    /// Calls `fn` after `delay` seconds of game time under `name`, bound to `owner`.
    void Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn);
    void CancelInvoke(const Behaviour* owner, const std::string& name);
    void CancelInvokes(const Behaviour* owner);
    bool IsInvoking(const Behaviour* owner, const std::string& name) const;

    /// Frame slots (called by the Engine).
    void RunFrame();
    void RunEndOfFrame();

private:
    void Resume(RoutineState& s);
    void Sweep();
    bool Due(const RoutineState& s) const;

    std::vector<std::unique_ptr<RoutineState>> m_routines;
    unsigned long m_nextId = 1;
    int m_depth = 0;  // resumptions in progress; frames are freed only at depth 0

    struct Invocation {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string name;
        double due;
        long frame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    std::vector<Invocation> m_invokes;
};

}  // namespace pw
