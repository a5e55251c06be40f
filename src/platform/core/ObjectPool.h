#pragma once
// Reuse of short-lived objects (particle puffs): Spawn hands out a parked copy of a template or
// makes a new one; Despawn parks an object, inactive, under the pool for the next Spawn. One pool
// per scene, reached through Instance; without a pool, Despawn destroys the object.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/math/Math.h"

namespace pw {

class ObjectPool final : public BehaviourOf<ObjectPool> {
public:
    /// The scene's pool, or null.
    static constexpr InstanceSlot<ObjectPool> Instance{};

    void Awake() override;
    void OnDestroy() override;

    /// An active copy of `prefab` at the world pose, under `parent` (null: the scene root).
    GameObject* Spawn(const GameObject& prefab, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    /// Parks `go`, inactive, for reuse. Objects the pool did not make (or any object when there is
    /// no pool) are destroyed instead.
    static void Despawn(GameObject* go);
    /// Parked objects waiting for reuse.
    int parkedCount() const;

private:
    void Park(GameObject* go);

    std::map<const GameObject*, std::vector<Ref<GameObject>>> m_parked;  // by template
    // Spawned copy (by handle, which never names a later object) -> its template.
    std::map<std::pair<uint32_t, uint32_t>, const GameObject*> m_origin;
};

}  // namespace pw
