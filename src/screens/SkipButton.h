#pragma once
// The rewarded skip button: while a level is played it shows itself from level StartShowLevel on
// whenever a skip video is ready, checked twice a second, never within 2 s of game time of a click.
// An earned video counts the level as won (the level-complete flow follows). The component sits on
// an object that stays active; `Button` is the control it shows and hides.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class GameObject;

class SkipButton final : public BehaviourOf<SkipButton> {
public:
    Ref<GameObject> Button;          ///< the skip control
    float m_lastClickSkipTime = 0;   ///< game time of the last click
    float m_lastCheckVideoTime = 0;  ///< game time of the last readiness check
    bool EnableSkip = false;         ///< set in the template; without it the button never shows
    int StartShowLevel = 3;          ///< first level that may show it

    void Update() override;
    void RemapRefs(const CloneMap& map) override;

    /// Shows the button exactly when the level is high enough and a skip video is ready (the
    /// readiness is not asked below StartShowLevel); touches the object only when that changes.
    void UpdateSkipButton();
    /// Bound to the button: hides it and asks for the skip video.
    void OnClickSkip();
    /// Deactivates the button.
    void Hide();
};

}  // namespace pw
