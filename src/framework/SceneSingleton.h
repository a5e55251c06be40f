#pragma once
// The "exists once" rule of scene components (the game controller, the analytics catalogue, the ad
// facade, the screen registry, the level manager...): each claims its Instance slot (kept by the
// engine) in Awake under a named policy and frees it in OnDestroy.
#include "platform/core/CallerCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/SceneManager.h"

namespace pw {

/// Who holds a singleton's slot when a second copy wakes.
enum class InstancePolicy {
    /// The first copy stays; a later one (a scene reloaded with the same objects) destroys its own
    /// object. For services that live for the whole run but are built by a scene.
    FirstStays,
    /// As FirstStays, and the holder's root object survives scene loads (the boot-built services).
    FirstStaysAcrossScenes,
    /// The newest copy takes the slot: objects rebuilt with each game scene (level manager, basket
    /// row, sound player), where the old copy is on its way out.
    LatestWins,
};

/// Call from Awake. Claims `slot` for `self` under `policy` and returns true; false when `self` lost
/// to an earlier live holder (its object is then destroyed and the caller stops there). A null
/// `self` is a caller bug: in release the slot stays as it was and the answer is false.
template <class T>
bool ClaimInstance(const InstanceSlot<T>& slot, T* self, InstancePolicy policy) {
    if (!self) return CallerBug("ClaimInstance: no object to claim the slot for");
    if (policy != InstancePolicy::LatestWins && slot && slot != self) {
        Destroy(&self->gameObject());
        return false;
    }
    slot = self;
    if (policy == InstancePolicy::FirstStaysAcrossScenes) {
        Transform* root = self->transform().root();
        Engine::Get().scenes().DontDestroyOnLoad(&root->gameObject());
    }
    return true;
}

/// Call from OnDestroy: frees `slot` when `self` holds it.
template <class T>
void ReleaseInstance(const InstanceSlot<T>& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace pw
