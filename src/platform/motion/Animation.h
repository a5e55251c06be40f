#pragma once
// The legacy animation player: named clips, one of them the default, each with a state that can be
// moved to any time, played, stopped and sampled. Playing states advance with game time and pose the
// object every frame. Unlike the UI Animator it poses absolutely (curves hold local values).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/motion/AnimationState.h"

namespace pw {

class Animation final : public BehaviourOf<Animation> {
public:
    /// Plays the default clip when the object starts.
    bool playAutomatically = true;

    bool IsScript() const override { return false; }

    /// The default clip (null when none); setting one adds its state when missing.
    const std::shared_ptr<const AnimationClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    /// Adds a state for `clip` under `name` (the clip's own name when empty), replacing one of that name.
    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name = "");
    int GetClipCount() const { return static_cast<int>(m_states.size()); }

    /// The state named `name`, or null. Valid until the next AddClip / SetClip.
    AnimationState* GetState(const std::string& name);
    AnimationState* operator[](const std::string& name) { return GetState(name); }

    /// Plays the default clip. False (logged) when there is none.
    bool Play();
    /// Plays `name` from its current time, stopping (and rewinding) every other state. False (logged)
    /// when no state has that name.
    bool Play(const std::string& name);
    /// Stops every state and rewinds it to 0. The pose is not touched: the object stays where the
    /// last sample left it.
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    /// Poses the object now from every playing state at its current time (later states win).
    void Sample();

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<const AnimationClip> m_clip;
    std::vector<AnimationState> m_states;
};

}  // namespace pw
