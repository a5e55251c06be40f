/*
 * Each call resolves the handle through state(), which gives the live record or null, and acts
 * only on a record. Setters write straight into it, and the manager reads the new values when it
 * next steps the tween; Kill alone asks the manager to act at once.
 */
#include "platform/motion/TweenHandle.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/motion/TweenManager.h"

namespace pw {

TweenState* TweenHandle::state() const {
    // Generation 0 belongs to a default handle; Die skips that number when the count wraps.
    if (m_generation == 0 || !Engine::Exists()) return nullptr;
    return Engine::Get().tweens().Find(m_index, m_generation);
}

bool TweenHandle::IsActive() const { return state() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const TweenState* s = state();
    return s && !s->paused;
}

float TweenHandle::Duration() const {
    const TweenState* s = state();
    return s ? s->duration : 0;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenState* s = state()) Engine::Get().tweens().Kill(*s, complete);
}

void TweenHandle::Pause() const {
    if (TweenState* s = state()) s->paused = true;
}

void TweenHandle::Play() const {
    if (TweenState* s = state()) s->paused = false;
}

TweenHandle TweenHandle::SetEase(Ease e) const {
    if (TweenState* s = state()) s->ease = e;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    assert(seconds >= 0 && "a tween's delay cannot be negative");
    // Fixed once started: Goto subtracts the delay from the position at each step, so a later
    // change would make the tween jump.
    if (TweenState* s = state(); s && !s->started) s->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    // Replaces an earlier callback; they do not add up.
    if (TweenState* s = state()) s->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::SetTarget(Object* target) const {
    if (TweenState* s = state()) s->target = target;
    return *this;
}

TweenHandle TweenHandle::SetLink(GameObject* go) const {
    if (TweenState* s = state()) s->link = go;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    if (TweenState* s = state()) s->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

}  // namespace pw
