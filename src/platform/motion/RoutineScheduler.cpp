/*
 * Resumes coroutines and fires delayed calls from two frame slots. Start runs a routine at once up
 * to its first wait; from then on RunFrame resumes those whose wait is due and afterwards fires
 * due calls, while RunEndOfFrame resumes those waiting for the end of the frame. Stopping and
 * cancelling only set flags, since they may come from inside a running routine. Sweep, the last
 * step of both slots, removes what is flagged.
 */
#include "platform/motion/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pw {
namespace {
// Time accumulated frame by frame in floats drifts a little below exact sums; 18 frames of 1/60 s
// must satisfy a 0.3 s wait.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    for (auto& s : m_routines) s->stopped = true;
    m_routines.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine r) {
    if (!r.valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = m_nextId++;
    state->owner = owner;
    state->root = std::move(r);
    state->root.m_handle.promise().root = state.get();
    state->leaf = state->root.m_handle;
    // The record lives on the heap, so this reference holds even when the routine starts others
    // and the vector grows.
    RoutineState& s = *state;
    m_routines.push_back(std::move(state));
    Resume(s);
    return {s.id};
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Cleared first, so a wait found after the resumption was set during it.
    s.wait = WaitKind::None;
    s.running = true;
    ++m_depth;
    s.leaf.resume();
    --m_depth;
    s.running = false;
    // Asked of the root, not the leaf: a nested routine may end while the outer one goes on.
    if (s.root.m_handle.done()) s.stopped = true;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& s : m_routines)
        if (s->id == h.id) s->stopped = true;
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    // Routines whose owner is already gone are stopped too, whichever owner was asked for.
    for (auto& s : m_routines)
        if (s->owner.get() == owner || !s->owner) s->stopped = true;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [&](auto& s) { return s->id == h.id && !s->stopped; });
}

size_t RoutineScheduler::RunningCount() const {
    return std::count_if(m_routines.begin(), m_routines.end(), [](auto& s) { return !s->stopped; });
}

// Timed waits also need a later frame, so a wait of 0 s still lasts until the next one. With a
// deadline of 1.3, a clock at 1.29995 counts as due.
bool RoutineScheduler::Due(const RoutineState& s) const {
    const TimeState& t = Engine::Get().time();
    switch (s.wait) {
        case WaitKind::NextFrame:
            return t.frameCount > s.frame;
        case WaitKind::Seconds:
            return t.frameCount > s.frame && t.time + kTimeSlack >= s.until;
        case WaitKind::RealSeconds:
            return t.frameCount > s.frame && t.unscaledTime + kTimeSlack >= s.until;
        case WaitKind::Until:
            return t.frameCount > s.frame && (!s.condition || s.condition());
        // RunEndOfFrame picks these up by their wait kind, without asking here.
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::RunFrame() {
    // Routines started during the loop have already run to their first wait; they are first
    // checked next frame.
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *m_routines[i];
        if (s.stopped || s.running) continue;
        Behaviour* owner = s.owner.get();
        // An inactive object ends its routines for good; activating it again does not continue
        // them.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            s.stopped = true;
            continue;
        }
        if (Due(s)) Resume(s);
    }

    const double now = Engine::Get().time().time;
    const long frame = Engine::Get().time().frameCount;
    const size_t k = m_invokes.size();
    for (size_t i = 0; i < k; ++i) {
        Invocation& inv = m_invokes[i];
        if (inv.cancelled) continue;
        if (!inv.owner) {
            inv.cancelled = true;
            continue;
        }
        if (now + kTimeSlack >= inv.due && frame > inv.frame) {
            // Flagged and moved out before the call: fn may call Invoke, which can reallocate the
            // vector and leave inv dangling.
            inv.cancelled = true;
            auto fn = std::move(inv.fn);
            fn();
        }
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *m_routines[i];
        if (s.stopped || s.running || s.wait != WaitKind::EndOfFrame) continue;
        Behaviour* owner = s.owner.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            s.stopped = true;
            continue;
        }
        Resume(s);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    // A frame must not be freed while a resumption is still on the stack; a later Sweep collects
    // it.
    if (m_depth > 0) return;
    // Freeing a frame may destroy objects whose destructors stop routines: take them out first.
    std::vector<std::unique_ptr<RoutineState>> dead;
    for (auto& s : m_routines)
        if (s->stopped && !s->running) dead.push_back(std::move(s));
    std::erase_if(m_routines, [](auto& s) { return !s; });
    dead.clear();
    std::erase_if(m_invokes, [](auto& i) { return i.cancelled; });
}

void RoutineScheduler::Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn) {
    const TimeState& t = Engine::Get().time();
    // The owner is kept twice: the Ref tells RunFrame when the object is gone, the raw pointer is
    // only compared.
    m_invokes.push_back({owner, owner, std::move(name), t.time + delay, t.frameCount, std::move(fn)});
}

void RoutineScheduler::CancelInvoke(const Behaviour* owner, const std::string& name) {
    for (auto& i : m_invokes)
        if (i.ownerKey == owner && i.name == name) i.cancelled = true;
}

void RoutineScheduler::CancelInvokes(const Behaviour* owner) {
    for (auto& i : m_invokes)
        if (i.ownerKey == owner) i.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [&](auto& i) { return !i.cancelled && i.ownerKey == owner && i.name == name; });
}

}  // namespace pw
