#pragma once
// Named scenes built by builder functions. Loads and unloads requested during a frame take effect
// at the start of the next frame (as an engine's asynchronous load would), then the loaded/unloaded
// listeners are told.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace pw {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Listener = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    /// Registers a scene; its build position is the order of registration (first = 0).
    void Register(const std::string& name, Builder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(m_builders.size()); }

    /// Requests a load by name or build position. Single unloads every loaded scene first (objects
    /// kept across loads survive). Unknown scenes are logged and ignored.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Requests the unload of a loaded scene, in the background.
    void UnloadSceneAsync(const std::string& name);
    /// Loads at once, for start-up and tests.
    Scene& LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    /// Moves a root object to the scene that is never unloaded.
    void DontDestroyOnLoad(GameObject* go);

    Scene& GetActiveScene();
    Scene* GetSceneByName(const std::string& name);
    int sceneCount() const { return static_cast<int>(m_loaded.size()); }
    Scene& GetSceneAt(int i) { return *m_loaded[i]; }
    Scene& dontDestroyScene() { return *m_persistent; }
    /// Every scene that holds live objects (the loaded ones and the persistent one).
    std::vector<Scene*> AllScenes();
    /// Calls `f(Scene&)` for the same scenes, in the same order, without building a list.
    template <class F>
    void ForEachScene(F&& f) {
        for (auto& s : m_loaded) f(*s);
        f(*m_persistent);
    }

    /// Listeners; the returned id removes them.
    int AddSceneLoaded(Listener l);
    int AddSceneUnloaded(Listener l);
    void RemoveListener(int id);

    /// Engine slot: carries out the pending requests.
    void ProcessPending();
    /// Unloads everything (engine shutdown).
    void Shutdown();

private:
    struct Request {
        enum Kind { Load, Unload } kind;
        std::string name;
        LoadSceneMode mode;
    };
    void DoUnload(Scene& s);
    int IndexOf(const std::string& name) const;

    std::vector<std::pair<std::string, Builder>> m_builders;
    std::vector<std::unique_ptr<Scene>> m_loaded;
    std::unique_ptr<Scene> m_persistent;
    std::vector<Request> m_pending;
    struct Entry {
        int id;
        bool loaded;
        Listener fn;
    };
    std::vector<Entry> m_listeners;
    int m_nextListener = 1;
};

}  // namespace pw
