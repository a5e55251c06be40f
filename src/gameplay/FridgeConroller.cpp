/*
 * Swings a fridge door open on the first touch and shut on request. isDoorOpened is set once and
 * not cleared here, not even by CloseDoor, so later touches pass through unswallowed and can't
 * reopen the door during the closing swing. The end of that swing shows the close effect, which
 * Awake had hidden.
 */
#include "gameplay/FridgeConroller.h"

#include "device/AudioManager.h"
#include "gameplay/GamePlay.h"
#include "gameplay/HudAccess.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Tween.h"

namespace pw {

void FridgeConroller::RemapRefs(const CloneMap& map) { map.Remap(closeParticle); }

void FridgeConroller::Awake() {
    if (GameObject* fx = closeParticle.get()) fx->SetActive(false);
    transform().SetLocalEulerAngles({0, 0, 0});
}

void FridgeConroller::OnTouchDown(const RaycastHit&, bool& swallow) {
    if (isDoorOpened) return;
    isDoorOpened = true;
    Tween::LocalRotate(transform(), Euler(0, GamePlay::Config().DoorOpenAngle, 0), doorOpenDuration);
    swallow = true;
    if (GuideScreen* g = CurrentGuide()) g->OnOpenDoor();
    if (AudioManager* a = AudioManager::Instance) a->PlaySound("fridge open", 0.75f);
}

TweenHandle FridgeConroller::CloseDoor() {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound("fridge close", 0.75f);
    // The callback runs after the swing, when the door may already be gone; the reference is
    // checked then instead of keeping a raw pointer.
    Ref<FridgeConroller> self(this);
    return Tween::LocalRotate(transform(), Identity(), doorOpenDuration).OnComplete([self] {
        if (FridgeConroller* door = self.get()) door->OnCloseDoorEnd();
    });
}

void FridgeConroller::OnCloseDoorEnd() {
    if (GameObject* fx = closeParticle.get()) fx->SetActive(true);
}

}  // namespace pw
