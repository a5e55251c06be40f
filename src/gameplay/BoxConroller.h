#pragma once
// A box of the level: a tap flies it out of the fridge to its viewing pose in front of the camera,
// where the player fills it; closing flies it back. Only one box is open at a time. The object that
// carries this component needs a collision volume, so that touch rays reach it.
#include "gameplay/ITouchListener.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace pw {

class BaseBoxGrid;
class Transform;

class BoxConroller : public BehaviourOf<BoxConroller>, public ITouchListener {
public:
    /// The object that moves when the box opens and closes (the box itself).
    Ref<Transform> parentTransform;
    Vector3 position{0, 0, 0};    ///< world position of the open box
    Vector3 angle{0, 0, 0};       ///< world Euler angles of the open box
    float travelDuration = 0.5f;  ///< seconds for opening and for closing
    /// World pose of parentTransform recorded at start (the closed pose).
    Vector3 startPos{0, 0, 0}, startAngle{0, 0, 0};
    bool IsBoxActive = false;  ///< open or opening
    bool IsReady = false;      ///< the opening has finished; the grid acts only while true
    /// The grid of this box, found at creation on this object or its ancestors.
    Ref<BaseBoxGrid> BoxGrid;

    void Awake() override;
    void Start() override;
    void RemapRefs(const CloneMap& map) override;

    /// Opens the box and swallows the touch, unless this or another box is already open.
    void OnTouchDown(const RaycastHit& hit, bool& swallow) override;
    void OnTouchDrag(const RaycastHit&, bool, bool&) override {}
    void OnTouchUp(const RaycastHit&, bool, bool&) override {}
    /// Closes the box: it flies back to its closed pose from wherever it stands.
    void InActive();
    /// End of the opening flight.
    void OnActiveComplete() { IsReady = true; }
    /// The world rotation `t` (the box or a part of it) has once the box stands open.
    Quaternion OpenRotationOf(const Transform& t) const;

    void Initialize(bool) {}
    void SetBoxPosition() {}
    void ResetBoxPosition() {}
    void OnBoxControl() {}
    void OnLevelLoad() {}
    void OnGridSet() {}
    void OnBoxResetControl() {}

private:
    Transform& Mover() const;
};

}  // namespace pw
