#pragma once
// Weak handle to one tween or sequence. Cheap to copy and safe to keep: once the tween has
// completed, been killed or died with its target, every query answers "not active" and every edit
// does nothing. The setters return the handle, so they chain:
//
//   Tween::LocalMove(t, to, 0.3f).SetEase(Ease::Linear).SetDelay(0.1f).OnComplete([] { ... });
//
// Set a tween up in the frame it is made: its delay is only read before it starts, and a tween
// joins a sequence only before it has run. A handle belongs to the engine that made it.
#include <cstdint>
#include <functional>

#include "platform/motion/Ease.h"

namespace pw {

class Object;
class GameObject;
struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}

    /// Not yet completed, killed, or dead with its target or linked object.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds it runs, its delay not included (a sequence: up to the end of its last member).
    float Duration() const;

    /// Stops the tween where it stands; with `complete`, first jumps to the end value (a sequence
    /// runs its remaining members and callbacks) and calls OnComplete.
    void Kill(bool complete = false) const;
    /// Holds a tween that runs on its own (a sequence drives its members regardless).
    void Pause() const;
    void Play() const;

    /// Curve of the tween (default OutQuad; sequences Linear, applied to their whole timeline; a
    /// shake applies it to each swing).
    TweenHandle SetEase(Ease e) const;
    /// Seconds to wait before starting; the start value is captured when the wait is over.
    TweenHandle SetDelay(float seconds) const;
    /// Called once, right after the end value was set. It may start or kill tweens, this one too.
    TweenHandle OnComplete(std::function<void()> fn) const;
    /// What Tween::Kill(target) matches; the tween dies when it is destroyed.
    TweenHandle SetTarget(Object* target) const;
    /// The tween dies when `go` is destroyed.
    TweenHandle SetLink(GameObject* go) const;
    /// Run on real time, through pauses (time scale 0).
    TweenHandle SetUpdate(bool ignoreTimeScale) const;

    bool operator==(const TweenHandle&) const = default;

protected:
    TweenState* state() const;

private:
    friend class Sequence;  // reads its members' records
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

}  // namespace pw
