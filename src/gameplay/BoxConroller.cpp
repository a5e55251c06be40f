/*
 * Flies a box between a closed pose, recorded in Start, and an open one. A touch claims the level
 * manager's ActiveBox slot, which must be empty, and starts the flight; IsReady turns true only
 * when the rotation tween completes. InActive sends the box back but leaves ActiveBox as it is.
 */
#include "gameplay/BoxConroller.h"

#include "device/AudioManager.h"
#include "gameplay/BaseBoxGrid.h"
#include "gameplay/HudAccess.h"
#include "gameplay/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/motion/Tween.h"

namespace pw {

namespace {
void Play(const char* sound) {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(sound, 0.75f);
}
}  // namespace

Transform& BoxConroller::Mover() const {
    Transform* t = parentTransform.get();
    return t ? *t : transform();
}

// With the mover at yaw 30, `t` at yaw 50 and an open yaw of 90, the relative turn of 20 is kept
// and the result is yaw 110.
Quaternion BoxConroller::OpenRotationOf(const Transform& t) const {
    // What `t` turns relative to the mover stays; the mover ends its flight at `angle`.
    return Euler(angle) * glm::inverse(Mover().rotation()) * t.rotation();
}

void BoxConroller::Awake() { BoxGrid = GetComponentInParent<BaseBoxGrid>(); }

void BoxConroller::Start() {
    startPos = Mover().position();
    startAngle = Mover().eulerAngles();
}

void BoxConroller::RemapRefs(const CloneMap& map) {
    map.Remap(parentTransform);
    map.Remap(BoxGrid);
}

void BoxConroller::OnTouchDown(const RaycastHit&, bool& swallow) {
    LevelManager* lm = LevelManager::Instance;
    if (IsBoxActive || !lm || lm->ActiveBox) return;
    lm->ActiveBox = this;
    IsBoxActive = true;
    IsReady = false;
    Transform& t = Mover();
    // A closing flight may still be running; it is ended first so that two flights don't pull the
    // mover at once.
    Tween::Kill(&t);
    Tween::Move(t, position, travelDuration);
    Ref<BoxConroller> self(this);
    Tween::Rotate(t, Euler(angle), travelDuration).OnComplete([self] {
        if (BoxConroller* b = self.get()) b->OnActiveComplete();
    });
    swallow = true;
    if (GuideScreen* g = CurrentGuide()) g->OnOpenBox();
    Play("box open");
}

void BoxConroller::InActive() {
    IsBoxActive = false;
    IsReady = false;
    Transform& t = Mover();
    Tween::Kill(&t);
    Tween::Move(t, startPos, travelDuration);
    Tween::Rotate(t, Euler(startAngle), travelDuration);
    Play("box close");
}

}  // namespace pw
