#pragma once
// A timeline of tweens and callbacks that runs as one tween:
//
//   Sequence::Create()
//       .Append(Tween::Scale(t, big, 0.1f))        // 0.0 .. 0.1
//       .Join(Tween::LocalMove(t, up, 0.1f))       // 0.0 .. 0.1, beside the one before
//       .AppendInterval(0.2f)                      // 0.1 .. 0.3
//       .AppendCallback([] { ... })                // at 0.3
//       .Append(Tween::Scale(t, s, 0.1f))          // 0.3 .. 0.4
//       .SetLink(&t.gameObject());
//
// Members are added in the frame the sequence is made, before it runs, and only tweens that have
// not run yet join; a member's delay and duration count as they are when it is added. Each member
// captures its start value when the sequence reaches it, and its OnComplete runs at its end.
// Killing the sequence kills its members; killing a member (or its target) leaves the rest running.
#include <functional>

#include "platform/motion/TweenHandle.h"

namespace pw {

class Sequence : public TweenHandle {
public:
    Sequence() = default;
    /// An empty sequence (Linear ease, no target).
    static Sequence Create();

    /// At the end of the sequence so far.
    Sequence Append(TweenHandle t) const;
    /// At the start of the member, interval or callback added last.
    Sequence Join(TweenHandle t) const;
    /// At `at` seconds from the sequence's start (the sequence grows when it ends later).
    Sequence Insert(float at, TweenHandle t) const;
    /// At the start; everything added so far moves back by its length.
    Sequence Prepend(TweenHandle t) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(float at, std::function<void()> fn) const;

    // The handle's setters, answering the sequence so that chains go on.
    Sequence SetEase(Ease e) const {
        TweenHandle::SetEase(e);
        return *this;
    }
    Sequence SetDelay(float s) const {
        TweenHandle::SetDelay(s);
        return *this;
    }
    Sequence OnComplete(std::function<void()> fn) const {
        TweenHandle::OnComplete(std::move(fn));
        return *this;
    }
    Sequence SetTarget(Object* o) const {
        TweenHandle::SetTarget(o);
        return *this;
    }
    Sequence SetLink(GameObject* go) const {
        TweenHandle::SetLink(go);
        return *this;
    }
    Sequence SetUpdate(bool ignoreTimeScale) const {
        TweenHandle::SetUpdate(ignoreTimeScale);
        return *this;
    }

private:
    explicit Sequence(TweenHandle h) : TweenHandle(h) {}
    Sequence AddTween(float at, TweenHandle t, bool prepend) const;
};

}  // namespace pw
