#pragma once
// A loaded scene: a name, its build position and the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace pw {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }
    /// The root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t rootCount() const { return m_roots.size(); }
    /// The root objects without copying the list (hot paths; do not add or remove roots meanwhile).
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    void AddRoot(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> TakeRoot(GameObject* go);
    /// Destroys every root (with callbacks), as an unload does.
    void DestroyAll();

    std::string m_name;
    int m_buildIndex;
    bool m_loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace pw
