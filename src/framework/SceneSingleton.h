#pragma once
// The "exists once" rule of scene components (the game controller, the analytics catalogue, the ad
// facade, the screen registry...): the first copy claims its static Instance, a copy that arrives
// later (a scene reloaded with the same objects) destroys its own object.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace pw {

/// Call from Awake. Claims `slot` for `self` and returns true; when `slot` is already held by
/// another live component, destroys `self`'s object and returns false (the caller stops there).
/// With `keepAcrossScenes` the winner's root object survives scene loads.
template <class T>
bool ClaimInstance(T*& slot, T* self, bool keepAcrossScenes) {
    if (slot && slot != self) {
        Destroy(&self->gameObject());
        return false;
    }
    slot = self;
    if (keepAcrossScenes) {
        Transform* root = self->transform().root();
        Engine::Get().scenes().DontDestroyOnLoad(&root->gameObject());
    }
    return true;
}

/// Call from OnDestroy: frees `slot` when `self` holds it.
template <class T>
void ReleaseInstance(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace pw
