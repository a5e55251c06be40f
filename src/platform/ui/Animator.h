#pragma once
// Named animation states made of short procedural clips (scale pulses, pop-ins, rising fades), for
// UI objects. A clip's curves act on the object relative to its rest pose (captured the first time
// a state plays): scale multiplies the rest scale on x and y, offsets add to the rest anchored
// position, rotation adds degrees about z, alpha sets the object's CanvasGroup alpha (one is added
// when the clip needs it). Clips run on game time unless `useUnscaledTime` is set.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"
#include "platform/ui/UIEvent.h"

namespace pw {

struct AnimClip {
    /// One curve point; values between keys are interpolated linearly, before the first key and
    /// after the last the end values hold. An empty curve leaves its channel alone.
    struct Key {
        float time;
        float value;
    };
    using Curve = std::vector<Key>;

    float duration = 0.25f;  ///< seconds; the state ends (or loops) there
    bool loop = false;
    Curve scale, offsetX, offsetY, rotation, alpha;

    /// Grows to `peak` and back to rest: a press or "ping" feedback.
    static AnimClip Pulse(float peak = 1.15f, float duration = 0.25f);
    /// From nothing to a slight overshoot and rest: something appearing.
    static AnimClip PopIn(float duration = 0.3f);
    /// Rises by `distance` canvas units while fading out: a floating number.
    static AnimClip RiseFade(float distance = 120, float duration = 0.8f);
    /// Value of `curve` at `time` (1 when empty, for scale-like use).
    static float Sample(const Curve& curve, float time, float fallback = 1);
};

class Animator final : public BehaviourOf<Animator> {
public:
    /// Called each time a non-looping state reaches its end (currentState() names it).
    UIEvent<> onStateEnd;

    void AddState(const std::string& name, AnimClip clip) { m_states[name] = std::move(clip); }
    /// State played from its start each time the animator is enabled (none when empty).
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }
    bool HasState(const std::string& name) const { return m_states.count(name) != 0; }
    /// Plays `state` from `normalizedTime` (0 = its start), replacing the one playing. An unknown
    /// state is logged and nothing changes.
    void Play(const std::string& state, float normalizedTime = 0);
    /// Stops where it stands (no end is reported).
    void Stop() { m_playing = false; }

    bool isPlaying() const { return m_playing; }
    const std::string& currentState() const { return m_current; }
    /// Time of the current state over its duration (0..1, beyond 1 never reported).
    float normalizedTime() const;
    bool useUnscaledTime() const { return m_unscaled; }
    void SetUseUnscaledTime(bool b) { m_unscaled = b; }

    void OnEnable() override;
    void Update() override;
    void RemapRefs(const CloneMap& map) override { onStateEnd.Remap(map); }

private:
    void Apply(const AnimClip& clip, float t);

    std::map<std::string, AnimClip> m_states;
    std::string m_current;
    std::string m_defaultState;
    float m_time = 0;
    bool m_playing = false;
    bool m_unscaled = false;
    bool m_hasRest = false;
    Vector3 m_restScale{1, 1, 1};
    glm::vec2 m_restPosition{0, 0};
    Quaternion m_restRotation{1, 0, 0, 0};
};

}  // namespace pw
