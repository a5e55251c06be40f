#pragma once
// Small operations on an object's place in the hierarchy: children, single coordinates, UI anchored
// positions, copies of poses and paths.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Transform.h"

namespace pw {

class GameObject;

class TransformExtension {
public:
    /// Destroys the object of every direct child, in child order. The children go at the end of the
    /// frame, as every destruction does; until then they are still counted.
    static void DestroyChildren(Transform& trans);

    /// Sets the y of the object's RectTransform anchored position, keeping x. Logged and ignored on
    /// an object without a RectTransform.
    static void SetAnchoredPosY(Transform& trans, float y);
    /// Adds `offset` to the y of the object's RectTransform anchored position.
    static void SetAnchoredPosYOffset(Transform& trans, float offset);

    /// `root` and all its descendants (inactive ones too), collected with a stack: `root` first, then
    /// depth first, the last child of each object visited first.
    static std::vector<Transform*> GetAllChildren(Transform& root);

    /// Copies local position, rotation and scale of `other`.
    static void MatchLocal(Transform& trans, const Transform& other);
    /// Copies world position and rotation of `other`; with `scale` also sets the local scale to
    /// `other`'s world scale.
    static void MatchWorld(Transform& trans, const Transform& other, bool scale);

    /// A copy of the template `prefab` under `trans`, keeping the template's local values, renamed to
    /// `name` unless it is empty.
    static GameObject* AddChildFromPrefab(Transform& trans, const GameObject& prefab,
                                          std::string_view name = {});

    // One world coordinate.
    static void SetWorldX(Transform& trans, float x) { SetWorld(trans, 0, x); }
    static void SetWorldY(Transform& trans, float y) { SetWorld(trans, 1, y); }
    static void SetWorldZ(Transform& trans, float z) { SetWorld(trans, 2, z); }
    // One local coordinate.
    static void SetLocalX(Transform& trans, float x) { SetLocal(trans, 0, x); }
    static void SetLocalY(Transform& trans, float y) { SetLocal(trans, 1, y); }
    static void SetLocalZ(Transform& trans, float z) { SetLocal(trans, 2, z); }
    // One component of the local scale.
    static void SetScaleX(Transform& trans, float x) { SetScale(trans, 0, x); }
    static void SetScaleY(Transform& trans, float y) { SetScale(trans, 1, y); }
    static void SetScaleZ(Transform& trans, float z) { SetScale(trans, 2, z); }
    // Adds to one local coordinate.
    static void SetLocalXOffset(Transform& trans, float dx) {
        SetLocal(trans, 0, trans.localPosition().x + dx);
    }
    static void SetLocalYOffset(Transform& trans, float dy) {
        SetLocal(trans, 1, trans.localPosition().y + dy);
    }
    static void SetLocalZOffset(Transform& trans, float dz) {
        SetLocal(trans, 2, trans.localPosition().z + dz);
    }
    // Adds to one world coordinate.
    static void SetWorldXOffset(Transform& trans, float dx) { SetWorld(trans, 0, trans.position().x + dx); }
    static void SetWorldYOffset(Transform& trans, float dy) { SetWorld(trans, 1, trans.position().y + dy); }
    /// Adds `offset` to the world z; x and y unchanged.
    static void SetWorldZOffset(Transform& trans, float offset) {
        SetWorld(trans, 2, trans.position().z + offset);
    }

    /// "/" followed by the names from the root down to `current`, joined by "/" ("/Canvas/Hud/Coins").
    static std::string GetPath(const Transform& current);

private:
    static void SetWorld(Transform& trans, int axis, float v);
    static void SetLocal(Transform& trans, int axis, float v);
    static void SetScale(Transform& trans, int axis, float v);
};

}  // namespace pw
