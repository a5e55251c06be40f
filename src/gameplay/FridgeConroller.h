#pragma once
// The fridge door of a level piece: the first tap on it swings it open (and is consumed); the win
// sequence closes it again. The door's own object needs a collision volume.
#include "gameplay/ITouchListener.h"
#include "platform/core/Behaviour.h"
#include "platform/motion/Routine.h"
#include "platform/motion/TweenHandle.h"

namespace pw {

class FridgeConroller : public BehaviourOf<FridgeConroller>, public ITouchListener {
public:
    float doorOpenDuration = 0.5f;  ///< seconds to swing open or shut
    /// Set by the first tap; stays set while the door closes at the end of the level.
    bool isDoorOpened = false;
    Ref<GameObject> closeParticle;  ///< shown when the door has closed

    /// The door starts closed, its close effect hidden.
    void Awake() override;
    void RemapRefs(const CloneMap& map) override;

    /// Opens a closed door and swallows the touch; an open door lets the touch pass on.
    void OnTouchDown(const RaycastHit& hit, bool& swallow) override;
    void OnTouchDrag(const RaycastHit&, bool, bool&) override {}
    void OnTouchUp(const RaycastHit&, bool, bool&) override {}
    /// Plays the closing sound now and returns the closing swing, so the caller may delay it.
    TweenHandle CloseDoor();
    /// End of the closing swing: shows closeParticle.
    void OnCloseDoorEnd();

    void OpenDoor() {}
    void OnFridgeConrol() {}
    void OnLevelLoad() {}
    void OnDoorClosed() {}
    Routine CloseSeq() { co_return; }
    void CloseDoor(bool) {}
};

}  // namespace pw
