#pragma once
// A stand-alone vibration switch for any place in the UI (needs a Button on its object). Every
// haptic call that honours the setting reads User.VibratorEnable at the moment it is made.
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Sprite.h"

namespace pw {

class Image;

class VibratorButton final : public BehaviourOf<VibratorButton> {
public:
    Ref<Image> img;
    Sprite onSprite, offSprite;

    void Start() override;
    void OnEnable() override { UpdateVibratorButton(); }
    void RemapRefs(const CloneMap& map) override;

    /// The picture from User.VibratorEnable.
    void UpdateVibratorButton();
    /// Inverts User.VibratorEnable (saved at once) and updates the picture, without analytics.
    void ToggleVibrator();

    /// Shows `on` or `off` on `image` (when there is one) from User.VibratorEnable.
    static void ShowVibrator(Image* image, const Sprite& on, const Sprite& off);
};

}  // namespace pw
