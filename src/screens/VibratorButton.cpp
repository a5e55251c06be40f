/*
 * Keeps a switch's picture in step with the stored vibration setting. A click inverts the setting
 * first and redraws afterwards, so the picture is read back from the setting and no second copy of
 * the state is held here. Redrawing on enable picks up a change made elsewhere while this object
 * was inactive.
 */
#include "screens/VibratorButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/Game.h"

namespace pw {

void VibratorButton::Start() {
    UpdateVibratorButton();
    if (auto* button = GetComponent<Button>())
        button->onClick.AddListener(this, &VibratorButton::ToggleVibrator);
}

void VibratorButton::RemapRefs(const CloneMap& map) { map.Remap(img); }

void VibratorButton::UpdateVibratorButton() { ShowVibrator(img.get(), onSprite, offSprite); }

void VibratorButton::ToggleVibrator() {
    Game::User().VibratorEnable.SetValue(!Game::User().VibratorEnable.Value());
    UpdateVibratorButton();
}

// Static, so another switch can show the same setting with its own image and sprites.
void VibratorButton::ShowVibrator(Image* image, const Sprite& on, const Sprite& off) {
    if (image) image->SetSprite(Game::User().VibratorEnable.Value() ? on : off);
}

}  // namespace pw
