/*
 * Keeps a list of named clip states; each Update advances the enabled ones by scaled game time and
 * writes their poses to the object's transform. Play and Stop change only the states' flags and
 * times, so the pose moves in Update or Sample. States are applied in list order, and a later one
 * overwrites the channels it shares with an earlier one.
 */
#include "platform/motion/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace pw {

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    m_clip = std::move(clip);
    if (m_clip && !GetState(m_clip->name)) AddClip(m_clip);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) {
        Log().error("Animation '{}': AddClip without a clip", gameObject().name());
        return;
    }
    const std::string key = name.empty() ? clip->name : name;
    if (AnimationState* s = GetState(key)) {
        *s = AnimationState(key, std::move(clip));
        return;
    }
    m_states.emplace_back(key, std::move(clip));
}

AnimationState* Animation::GetState(const std::string& name) {
    for (AnimationState& s : m_states)
        if (s.name() == name) return &s;
    return nullptr;
}

bool Animation::Play() {
    if (!m_clip) {
        Log().warn("Animation '{}': no default clip to play", gameObject().name());
        return false;
    }
    return Play(m_clip->name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log().warn(
            "Animation '{}': the animation state '{}' could not be played because it couldn't be found",
            gameObject().name(), name);
        return false;
    }
    // States that are already off keep the time they were set to.
    for (AnimationState& s : m_states)
        if (&s != target && s.enabled()) s.SetEnabled(false), s.SetTime(0);
    target->SetEnabled(true);
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : m_states) s.SetEnabled(false), s.SetTime(0);
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) s->SetEnabled(false), s->SetTime(0);
}

bool Animation::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const AnimationState& s) { return s.enabled(); });
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const AnimationState& s : m_states)
        if (s.name() == name) return s.enabled();
    return false;
}

void Animation::Sample() {
    for (const AnimationState& s : m_states)
        if (s.enabled()) s.clip().SampleAnimation(transform(), s.time());
}

void Animation::Start() {
    if (playAutomatically && m_clip) Play();
}

void Animation::Update() {
    const float dt = Time::deltaTime();
    for (AnimationState& s : m_states) {
        if (!s.enabled()) continue;
        float t = s.time() + dt * s.speed();
        const float len = s.length();
        // The test for t < 0 catches clips played backwards at a negative speed. A clip without
        // length has ended at once.
        const bool ended = len <= 0 || t >= len || t < 0;
        if (ended && s.wrapMode() == WrapMode::Loop && len > 0) {
            // The remainder carries the overshoot into the next round: with length 1, 1.25 becomes
            // 0.25. fmod keeps the sign, so -0.25 needs the length added to become 0.75. The len >
            // 0 condition above keeps a zero divisor out.
            t = std::fmod(t, len);
            if (t < 0) t += len;
        } else if (ended) {
            // Once and ClampForever both land on the end pose here; ClampForever stays enabled and
            // applies it again every frame.
            t = std::clamp(t, 0.0f, std::max(len, 0.0f));
        }
        s.SetTime(t);
        s.clip().SampleAnimation(transform(), t);
        // A clip played once ends on its last pose, then rewinds, as the player does.
        if (ended && s.wrapMode() == WrapMode::Once) s.SetEnabled(false), s.SetTime(0);
    }
}

}  // namespace pw
