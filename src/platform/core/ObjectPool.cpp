/*
 * Recycles spawned objects through one stack per template. Spawn notes which template each new
 * copy came from, Park uses that note to choose the stack, and a later Spawn pops the copy and
 * places it again.
 */
#include "platform/core/ObjectPool.h"

#include "platform/core/GameObject.h"

namespace pw {

void ObjectPool::Awake() {
    // The first pool to wake keeps the slot; a later one leaves it alone.
    if (!Instance) Instance = this;
}

void ObjectPool::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

GameObject* ObjectPool::Spawn(const GameObject& prefab, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
    auto& parked = m_parked[&prefab];
    while (!parked.empty()) {
        GameObject* go = parked.back().get();
        parked.pop_back();
        // A parked object can be destroyed while it waits, so dead entries are dropped until a
        // usable one turns up.
        if (!go || go->destroyPending()) continue;
        // Placed before activation, so code that activation runs sees the new pose.
        go->transform().SetParent(parent, true);
        go->transform().SetPosition(position);
        go->transform().SetRotation(rotation);
        go->SetActive(true);
        return go;
    }
    GameObject* go = GameObject::Instantiate(prefab, position, rotation, parent);
    m_origin[{go->handleIndex(), go->handleGeneration()}] = &prefab;
    return go;
}

void ObjectPool::Despawn(GameObject* go) {
    if (!go) return;
    if (Instance)
        Instance->Park(go);
    else
        Destroy(go);
}

void ObjectPool::Park(GameObject* go) {
    auto it = m_origin.find({go->handleIndex(), go->handleGeneration()});
    if (it == m_origin.end()) {
        Destroy(go);
        return;
    }
    go->SetActive(false);
    go->transform().SetParent(&transform(), true);
    m_parked[it->second].emplace_back(go);
}

int ObjectPool::parkedCount() const {
    int n = 0;
    for (auto& [t, v] : m_parked)
        for (auto& r : v)
            if (r) ++n;
    return n;
}

}  // namespace pw
