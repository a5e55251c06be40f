#pragma once
// A button for a rewarded video that follows whether its placement has a video ready: shining and
// pressable when one is, showing a loading mark and refusing presses when none is. Readiness is
// asked when the button is made (so its first drawn frame is right), when it starts, and then at
// most every 0.5 s of game time.
#include <string>

#include "ads/AdTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace pw {

class Button;
class GameObject;
class Text;

class VideoButton final : public BehaviourOf<VideoButton> {
public:
    AdPlacement Placement = AdPlacement::Revive;
    Ref<::pw::Button> Button;
    Ref<GameObject> Shine;    ///< shown while a video is ready
    Ref<GameObject> Loading;  ///< shown while none is
    Ref<Text> NumText;        ///< "+{0}"
    static constexpr float kCheckInterval = 0.5f;

    bool IsEnable() const { return m_enable; }
    void SetNum(int num);
    void UpdateVideoButton(bool force);
    void Enable(bool force);
    void Disable(bool force);

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapRefs(const CloneMap& map) override;

private:
    void Apply(bool enable);
    bool m_enable = false;
    double m_lastCheckVideoTime = 0;
};

}  // namespace pw
