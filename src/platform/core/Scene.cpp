/*
 * Holds the root objects of one scene and moves their ownership in and out. AddRoot and TakeRoot
 * pass a unique_ptr, so a root has one owner at a time, and DestroyAll empties the list when the
 * scene goes.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace pw {

Scene::Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (auto& r : m_roots) out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> go) {
    go->m_transform.m_parent = nullptr;
    // The cached world pose may still include the old parent, so the whole subtree must recompute
    // it.
    go->m_transform.MarkMoved();
    go->SetSceneRecursive(this);
    m_roots.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* go) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](auto& p) { return p.get() == go; });
    if (it == m_roots.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    m_roots.erase(it);
    return out;
}

// The list is read afresh each turn, newest root first, so roots added by callbacks are destroyed
// too.
void Scene::DestroyAll() {
    // Roots are destroyed one by one so that callbacks see a consistent scene.
    while (!m_roots.empty()) DestroyImmediate(m_roots.back().get());
    m_loaded = false;
}

}  // namespace pw
