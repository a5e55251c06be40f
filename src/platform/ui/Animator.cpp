/*
 * Plays keyframed clips on a UI object by sampling their curves and writing the results relative
 * to a stored rest pose. Play picks the state, sets its start time and shows that pose; Update
 * then advances the time and either applies the next pose, wraps a loop or ends the state. Both go
 * through Apply, the one place that writes to the object.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace pw {

AnimClip AnimClip::Pulse(float peak, float duration) {
    AnimClip c;
    c.duration = duration;
    // With a peak of 1.15 and 0.25 seconds, the scale reaches 1.15 at 0.1 and is back to 1 at
    // 0.25.
    c.scale = {{0, 1}, {duration * 0.4f, peak}, {duration, 1}};
    return c;
}

AnimClip AnimClip::PopIn(float duration) {
    AnimClip c;
    c.duration = duration;
    c.scale = {{0, 0}, {duration * 0.7f, 1.1f}, {duration, 1}};
    c.alpha = {{0, 0}, {duration * 0.4f, 1}};
    return c;
}

AnimClip AnimClip::RiseFade(float distance, float duration) {
    AnimClip c;
    c.duration = duration;
    c.offsetY = {{0, 0}, {duration, distance}};
    // Over 0.8 seconds the object stays opaque until 0.4 and then fades to 0 at the end, while the
    // scale settles to 1 by 0.28.
    c.alpha = {{0, 1}, {duration * 0.5f, 1}, {duration, 0}};
    c.scale = {{0, 0.6f}, {duration * 0.2f, 1.1f}, {duration * 0.35f, 1}};
    return c;
}

float AnimClip::Sample(const Curve& curve, float time, float fallback) {
    if (curve.empty()) return fallback;
    if (time <= curve.front().time) return curve.front().value;
    // Finds the first key at or after the time, so keys must be in ascending time order. Between
    // {0, 1} and {0.1, 1.15}, time 0.05 gives 1.075.
    for (size_t i = 1; i < curve.size(); ++i) {
        const Key& a = curve[i - 1];
        const Key& b = curve[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
        }
    }
    return curve.back().value;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    auto it = m_states.find(state);
    if (it == m_states.end()) {
        Log().warn("UI: animator on '{}' has no state '{}'", gameObject().name(), state);
        return;
    }
    // The rest pose is taken once. Taking it again while a clip runs would make a half-scaled pose
    // the new rest, and the scale would drift with each Play.
    if (!m_hasRest) {
        m_hasRest = true;
        m_restScale = transform().localScale();
        m_restRotation = transform().localRotation();
        if (auto* rt = GetComponent<RectTransform>()) m_restPosition = rt->anchoredPosition();
    }
    m_current = state;
    m_time = std::clamp(normalizedTime, 0.0f, 1.0f) * it->second.duration;
    m_playing = true;
    // Applied at once rather than at the next Update, so a PopIn starts at scale 0 without first
    // showing the object at full size.
    Apply(it->second, m_time);
}

void Animator::OnEnable() {
    if (!m_defaultState.empty()) Play(m_defaultState);
}

float Animator::normalizedTime() const {
    auto it = m_states.find(m_current);
    if (it == m_states.end() || it->second.duration <= 0) return 0;
    return std::min(m_time / it->second.duration, 1.0f);
}

void Animator::Update() {
    if (!m_playing) return;
    auto it = m_states.find(m_current);
    if (it == m_states.end()) {
        m_playing = false;
        return;
    }
    const AnimClip& clip = it->second;
    m_time += m_unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (m_time < clip.duration) {
        Apply(clip, m_time);
        return;
    }
    if (clip.loop && clip.duration > 0) {
        // Keeps the time that ran past the end, so loops do not drift: 0.27 in a 0.25 second clip
        // goes on from 0.02. The duration test above keeps fmod from dividing by zero.
        m_time = std::fmod(m_time, clip.duration);
        Apply(clip, m_time);
        return;
    }
    Apply(clip, clip.duration);
    // Cleared before the event, so a listener that calls Play leaves the new state running.
    m_playing = false;
    onStateEnd.Invoke();
}

// A channel without a curve keeps what the last clip left. After a finished RiseFade the alpha is
// 0, and a Pulse, which has a scale curve alone, does not bring it back.
void Animator::Apply(const AnimClip& clip, float t) {
    Transform& tr = transform();
    if (!clip.scale.empty()) {
        const float s = AnimClip::Sample(clip.scale, t);
        tr.SetLocalScale(Vector3(m_restScale.x * s, m_restScale.y * s, m_restScale.z));
    }
    if (!clip.rotation.empty())
        tr.SetLocalRotation(m_restRotation * Euler(0, 0, AnimClip::Sample(clip.rotation, t, 0)));
    if (!clip.offsetX.empty() || !clip.offsetY.empty())
        if (auto* rt = GetComponent<RectTransform>())
            rt->SetAnchoredPosition(m_restPosition + glm::vec2(AnimClip::Sample(clip.offsetX, t, 0),
                                                               AnimClip::Sample(clip.offsetY, t, 0)));
    if (!clip.alpha.empty()) {
        CanvasGroup* g = GetComponent<CanvasGroup>();
        if (!g) g = gameObject().AddComponent<CanvasGroup>();
        g->SetAlpha(AnimClip::Sample(clip.alpha, t));
    }
}

}  // namespace pw
