#pragma once
// The ghost of a placed good, shown briefly where the player tried to drop a good that does not
// fit. One per basket of the level, made by the basket row; the box grid shows it.
//
// On top of the timed visibility, the ghost answers the player: it shakes sideways ("no") and the
// "NoFit" sound plays when it appears, and when its time is up a copy of it fades out where it
// stood, so a quick tap still leaves it on screen long enough to be read. The fading copy is only
// a look: the ghost itself is hidden at the end of Dura as before.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

namespace pw {

class MeshRenderer;

class WrongObject : public BehaviourOf<WrongObject> {
public:
    /// How long the latest Show keeps the ghost visible, in seconds.
    float Dura = 0;

    static constexpr float kShakeSeconds = 0.3f;  ///< the sideways "no"
    static constexpr float kShakeWidth = 0.06f;   ///< its amplitude, in the ghost's parent's units
    static constexpr float kFadeSeconds = 0.45f;  ///< the fading copy after Hide
    static constexpr float kNoFitVolume = 0.8f;   ///< volume of "NoFit"

    void RemapRefs(const CloneMap& map) override;
    void OnDestroy() override;

    /// Activates the ghost and (re)schedules Hide after `dura` seconds, so showing it again
    /// extends its visibility.
    void Show(float dura);
    /// Deactivates the ghost; a visible ghost leaves its fading copy behind.
    void Hide();
    /// Called once the ghost stands at its cell: shakes it when it has just appeared or moved to
    /// another cell, and plays "NoFit" when it has just appeared.
    void Answer();

    /// The fading copy, none before the first Hide of a visible ghost.
    GameObject* echo() const { return m_echo.get(); }

private:
    void FadeEcho();

    bool m_appeared = false;  // the last Show made a hidden ghost visible
    Vector3 m_shakeBase{0};   // local position the shake swings about
    bool m_shaking = false;
    Ref<GameObject> m_echo;
    std::vector<Ref<MeshRenderer>> m_echoRenderers;
    std::vector<float> m_echoAlphas;  // the ghost material's alpha of each, where the fade starts
};

}  // namespace pw
