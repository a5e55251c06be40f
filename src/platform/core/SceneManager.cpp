/*
 * Keeps the loaded scenes in a list whose front entry is the active one, and one persistent scene
 * outside that list. LoadScene and UnloadSceneAsync only queue requests; ProcessPending later
 * carries them out in the order they were made. Loads run through LoadSceneNow and unloads through
 * DoUnload, and both tell the listeners last, when the scene is built or emptied.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace pw {

// The persistent scene stays out of m_loaded, so neither a Single load nor an unload by name
// reaches it. Position -1 means that no builder belongs to the scene.
SceneManager::SceneManager() : m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // Objects made before any scene is loaded go to an empty default scene.
    m_loaded.push_back(std::make_unique<Scene>("Untitled", -1));
}

SceneManager::~SceneManager() = default;

void SceneManager::Shutdown() {
    for (auto& s : m_loaded) s->DestroyAll();
    // Kept objects go after those of the loaded scenes, so they still exist while the others are
    // destroyed. Unload listeners are not told here, since DoUnload is bypassed.
    m_persistent->DestroyAll();
    m_loaded.clear();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    m_builders.emplace_back(name, std::move(builder));
}

// The first registration of a name wins; -1 means there is none.
int SceneManager::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < m_builders.size(); ++i)
        if (m_builders[i].first == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (IndexOf(name) < 0) {
        Log().error("scenes: no scene named '{}' is registered", name);
        return;
    }
    m_pending.push_back({Request::Load, name, mode});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_builders.size())) {
        Log().error("scenes: no scene at build position {}", buildIndex);
        return;
    }
    m_pending.push_back({Request::Load, m_builders[buildIndex].first, mode});
}

// The name is not checked yet, because a load still waiting in the queue may bring the scene in
// first.
void SceneManager::UnloadSceneAsync(const std::string& name) {
    m_pending.push_back({Request::Unload, name, {}});
}

void SceneManager::DoUnload(Scene& s) {
    s.DestroyAll();
    for (size_t i = 0; i < m_listeners.size(); ++i)
        if (!m_listeners[i].loaded) {
            // A listener may add or remove listeners, which can move or erase its entry. The copy
            // keeps the running function alive, and the index loop survives a reallocation.
            auto fn = m_listeners[i].fn;
            fn(s);
        }
}

Scene& SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    const int index = IndexOf(name);
    if (mode == LoadSceneMode::Single) {
        // The old scenes leave the list before they unload, so a callback that asks for the active
        // scene gets a fresh "Untitled" one and not a scene being torn down.
        std::vector<std::unique_ptr<Scene>> old = std::move(m_loaded);
        m_loaded.clear();
        for (auto& s : old) DoUnload(*s);
    }
    auto scene = std::make_unique<Scene>(name, index);
    // The scene lives on the heap, so this reference stays valid while the list shifts. An
    // additive load puts it in front for building, then rotates it to the back: [new, A, B]
    // becomes [A, B, new].
    Scene& s = *scene;
    // The new scene becomes active before it is built, so objects its builder makes land in it.
    m_loaded.insert(m_loaded.begin(), std::move(scene));
    // An unregistered name gives an empty scene, with no builder to run.
    if (index >= 0) m_builders[index].second(s);
    // An added scene does not take over as the active one.
    if (mode == LoadSceneMode::Additive && m_loaded.size() > 1)
        std::rotate(m_loaded.begin(), m_loaded.begin() + 1, m_loaded.end());
    for (size_t i = 0; i < m_listeners.size(); ++i)
        if (m_listeners[i].loaded) {
            auto fn = m_listeners[i].fn;
            fn(s);
        }
    return s;
}

void SceneManager::ProcessPending() {
    // Requests made by builders, callbacks or listeners during this pass land in the emptied queue
    // and wait for the next call.
    std::vector<Request> todo = std::move(m_pending);
    m_pending.clear();
    for (auto& r : todo) {
        if (r.kind == Request::Load) {
            LoadSceneNow(r.name, r.mode);
            continue;
        }
        auto it =
            std::find_if(m_loaded.begin(), m_loaded.end(), [&](auto& s) { return s->name() == r.name; });
        if (it == m_loaded.end()) {
            Log().warn("scenes: unload of '{}', which is not loaded", r.name);
            continue;
        }
        std::unique_ptr<Scene> s = std::move(*it);
        m_loaded.erase(it);
        // There must be an active scene before the callbacks run, as they may create objects.
        if (m_loaded.empty()) m_loaded.push_back(std::make_unique<Scene>("Untitled", -1));
        DoUnload(*s);
    }
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->transform().parent()) {
        Log().warn("scenes: DontDestroyOnLoad only works for root objects ('{}')", go->name());
        return;
    }
    Scene* from = go->scene();
    // An object outside every scene, such as a template prototype, has no root list to be taken
    // from.
    if (!from || from == m_persistent.get()) return;
    m_persistent->AddRoot(from->TakeRoot(go));
}

Scene& SceneManager::GetActiveScene() {
    if (m_loaded.empty()) m_loaded.push_back(std::make_unique<Scene>("Untitled", -1));
    return *m_loaded.front();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : m_loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    for (auto& s : m_loaded) out.push_back(s.get());
    out.push_back(m_persistent.get());
    return out;
}

int SceneManager::AddSceneLoaded(Listener l) {
    // Both kinds of listener draw ids from one counter, so RemoveListener needs no kind to find
    // the right entry.
    m_listeners.push_back({m_nextListener, true, std::move(l)});
    return m_nextListener++;
}

int SceneManager::AddSceneUnloaded(Listener l) {
    m_listeners.push_back({m_nextListener, false, std::move(l)});
    return m_nextListener++;
}

void SceneManager::RemoveListener(int id) {
    std::erase_if(m_listeners, [&](auto& e) { return e.id == id; });
}

}  // namespace pw
