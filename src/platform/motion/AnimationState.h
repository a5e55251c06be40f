#pragma once
// The playback state of one clip inside an Animation: where it stands and whether it plays.
#include <memory>
#include <string>

#include "platform/motion/AnimationClip.h"

namespace pw {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
        : m_name(std::move(name)), m_clip(std::move(clip)), m_wrapMode(m_clip->wrapMode) {}

    const std::string& name() const { return m_name; }
    const AnimationClip& clip() const { return *m_clip; }
    const std::shared_ptr<const AnimationClip>& clipPtr() const { return m_clip; }
    float length() const { return m_clip->length; }

    /// Seconds into the clip.
    float time() const { return m_time; }
    void SetTime(float t) { m_time = t; }
    /// Time over the clip's length: 0 its start, 1 its end (0 for a clip of no length).
    float normalizedTime() const { return length() > 0 ? m_time / length() : 0; }
    void SetNormalizedTime(float t) { m_time = t * length(); }
    /// Playback rate (1 = as authored).
    float speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }
    /// Playing: advanced each frame and applied to the pose.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool e) { m_enabled = e; }
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode w) { m_wrapMode = w; }

private:
    std::string m_name;
    std::shared_ptr<const AnimationClip> m_clip;
    WrapMode m_wrapMode;
    float m_time = 0;
    float m_speed = 1;
    bool m_enabled = false;
};

}  // namespace pw
