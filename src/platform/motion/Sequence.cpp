/*
 * Chaining layer over TweenManager: an edit looks up the sequence's record, passes the change on
 * and returns the same sequence. If the record is gone, nothing changes. Append and Join differ
 * only in the time they hand to AddTween.
 */
#include "platform/motion/Sequence.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/motion/TweenManager.h"

namespace pw {

Sequence Sequence::Create() {
    TweenState& s = Engine::Get().tweens().Create(TweenState::Kind::Sequence);
    return Sequence(TweenHandle(s.index, s.generation));
}

Sequence Sequence::AddTween(float at, TweenHandle t, bool prepend) const {
    TweenState* s = state();
    if (!s) return *this;
    if (TweenState* c = t.state())
        Engine::Get().tweens().Insert(*s, at, *c, prepend);
    else
        Log().error("tweens: a completed or killed tween cannot join a sequence");
    return *this;
}

Sequence Sequence::Append(TweenHandle t) const {
    const TweenState* s = state();
    // The 0 is a mere filler: without a record AddTween returns before using it.
    return AddTween(s ? s->duration : 0, t, false);
}

Sequence Sequence::Join(TweenHandle t) const {
    const TweenState* s = state();
    // After a 0.1 s tween and a 0.2 s interval, lastInsert is 0.1 and duration 0.3, so Join starts
    // at 0.1 and Append at 0.3.
    return AddTween(s ? s->lastInsert : 0, t, false);
}

Sequence Sequence::Insert(float at, TweenHandle t) const { return AddTween(at, t, false); }

// The manager places a prepended tween at 0 itself.
Sequence Sequence::Prepend(TweenHandle t) const { return AddTween(0, t, true); }

Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenState* s = state()) Engine::Get().tweens().AddInterval(*s, seconds, false);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (TweenState* s = state()) Engine::Get().tweens().AddInterval(*s, seconds, true);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    TweenState* s = state();
    return InsertCallback(s ? s->duration : 0, std::move(fn));
}

Sequence Sequence::InsertCallback(float at, std::function<void()> fn) const {
    if (TweenState* s = state()) Engine::Get().tweens().InsertCallback(*s, at, std::move(fn));
    return *this;
}

}  // namespace pw
