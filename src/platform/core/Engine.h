#pragma once
// The runtime's root: it owns every subsystem and runs the frame. A program runs one engine; a test
// may run two side by side.
//
// Where state lives: every piece of run state belongs to an engine. The subsystems are its members;
// a class's one live instance (`GamePlay::Instance`, `Ads::Instance`, ...) is an InstanceSlot, an
// entry in the engine's slot table indexed by a per-type id; the game's modules (`Game::User()`, ...)
// and the services' run state are objects the engine owns (Own<T>), made on first use and destroyed
// with it. Code finds "its" engine as the one current on the calling thread: the constructor makes a
// new engine current, Step and the destructor make it current while they run, and Scope switches
// for a test that drives two. Objects are numbered in the engine's handle table, and a Ref names its
// engine, so it resolves to null in any other. Process-wide and mutable are only identities and
// outlets that keep no game state: the slot ids' counter (moved while the program starts), the
// engine numbers' counter and the log's sinks (docs/architecture.md, "Where state lives").
//
// Threads: an engine and everything in it belong to one thread at a time, its owner, which Step,
// Post and Get check (CallerCheck). Three threads take part at start-up:
//   - the game is made and started on a worker (the engine is made there, so the worker owns it);
//     when it is done it lets go (Release) and the main thread, once it has joined the worker, takes
//     the engine over (MoveToThisThread);
//   - the font is loaded on a third thread that touches no engine state and hands the font back
//     through its future;
//   - the remote configuration fetches on a worker of its own that never touches the engine: it
//     posts its result into the service's locked queue, which Step drains on the owner (step 5).
// Anything else that would reach the engine from another thread is a caller bug. Inside an engine
// the only lock is framework/Event.h's, which keeps listener registration safe from any thread.
//
// Frame order (Step):
//   1. scene loads and unloads requested during the previous frame
//   2. input events (to the pointer handler: the UI event system)
//   3. fixed physics steps of 0.02 s of game time (FixedUpdate, then the physics world), capped
//   4. Start for behaviours that have not started, then Update
//   5. completions of the outside services (remote configuration), then routines and delayed calls,
//      then the calls posted since the previous frame (Post)
//   6. tweens
//   7. LateUpdate
//   8. render (when a renderer is attached)
//   9. end-of-frame routines
//  10. pending destruction
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/HandleTable.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace pw {

class SceneManager;
class PhysicsWorld;
class TweenManager;
class RoutineScheduler;
class Input;
class PrefStore;
class RandomGenerator;
class Templates;
class AudioOut;
class Behaviour;
class GameObject;
class Component;
class RemoteConfig;
class DeviceServices;
class AnalyticsSdk;
class AttributionSdk;
class SocialSdk;

class Engine {
public:
    /// Makes this the current engine on this thread (Engine::Get()), owned by this thread. The one it
    /// replaces is current again once this one is destroyed.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine current on this thread. Asserts when none is, or when it is owned by another thread.
    static Engine& Get();
    static bool Exists() { return s_current != nullptr; }
    /// The engine current on this thread, or null. Inline: every Ref resolves through it.
    static Engine* Current() { return s_current; }

    /// Makes an engine current on this thread for its lifetime, then restores the one before.
    class Scope {
    public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Engine* m_previous;
    };

    /// The hand-over between threads, in two halves. The owner, when done with the engine: it stops
    /// being current there and has no owner. The taker, after joining the owner (or waiting for it
    /// through a future): it becomes the owner and the engine is current here. A no-op on the owner.
    void Release();
    void MoveToThisThread();
    /// True on the owner thread.
    bool OnOwnerThread() const { return std::this_thread::get_id() == m_owner; }

    /// The table that numbers this engine's objects (what a Ref resolves in).
    const HandleTable& handles() const { return m_handles; }
    HandleTable& handles() { return m_handles; }

    /// Entry `id` of the instance table (see InstanceSlot); null when never set.
    void* slot(uint32_t id) const { return id < m_slots.size() ? m_slots[id] : nullptr; }
    void SetSlot(uint32_t id, void* p);

    /// The engine's own T, made (default-constructed) on first use and destroyed with the engine,
    /// newest first, after its scenes are gone and while its subsystems still exist.
    template <class T>
    T& Own() {
        const uint32_t id = SlotId<T>::value;
        if (void* p = owned(id)) return *static_cast<T*>(p);
        T* made = new T();  // its constructor may own others first
        Keep(id, made, [](void* q) { delete static_cast<T*>(q); });
        return *made;
    }

    /// Counts the changes of the object tree that can change what a UI widget inherits from its
    /// ancestors: components added, removed, enabled or disabled, objects (de)activated or
    /// re-parented, canvas groups made (non-)interactable. A widget keeps the count it last saw and
    /// looks its inherited state up again only when the count moved. Never 0 while an engine exists;
    /// 0 without one (callers then look up every time).
    static uint64_t HierarchyRevision();
    /// Moves that count on (no-op without an engine). Called by the runtime's tree edits.
    static void NoteHierarchyChange();

    /// Runs one frame of `unscaledDt` real seconds (headless runs pass 1/60).
    void Step(float unscaledDt = 1.0f / 60.0f);
    /// Runs `n` frames of 1/60 s.
    void Frames(int n);

    TimeState& time() { return *m_time; }
    SceneManager& scenes() { return *m_scenes; }
    PhysicsWorld& physics() { return *m_physics; }
    TweenManager& tweens() { return *m_tweens; }
    RoutineScheduler& routines() { return *m_routines; }
    Input& input() { return *m_input; }
    PrefStore& prefs() { return *m_prefs; }
    RandomGenerator& random() { return *m_random; }
    /// Makes the run repeatable (`--seed`): restarts random() with `seed`, and every generator the
    /// game would seed from the wall clock takes it instead (Random::ClockSeed()). None: clock seeds.
    void SetRunSeed(std::optional<uint32_t> seed);
    std::optional<uint32_t> runSeed() const { return m_runSeed; }
    Templates& templates() { return *m_templates; }
    /// The remote-configuration service (the stand-in over the shipped document, nothing kept, unless
    /// replaced).
    RemoteConfig& remoteConfig() { return *m_remoteConfig; }
    /// False only while the engine is being destroyed.
    bool hasRemoteConfig() const { return m_remoteConfig != nullptr; }
    /// Replaces the remote-configuration service; the old one's pending completions are dropped.
    void SetRemoteConfig(std::unique_ptr<RemoteConfig> service);

    /// Replaces the preference store (the default is an in-memory one).
    void SetPrefStore(std::unique_ptr<PrefStore> store);

    /// The sound output, when the game runs with one (null headless).
    AudioOut* audio() { return m_audio.get(); }
    void SetAudio(std::unique_ptr<AudioOut> audio);

    /// The device's outside services (haptics, vibration, notifications, URL opening): stand-ins
    /// that reach nothing until the window enables the desktop.
    DeviceServices& device() { return *m_device; }

    /// The outside SDKs. Each starts as its in-memory stand-in; the app replaces them with the ones
    /// that keep their data in the data folder before the first scene loads.
    AnalyticsSdk& analytics() { return *m_analytics; }
    void SetAnalytics(std::unique_ptr<AnalyticsSdk> sdk);
    AttributionSdk& attribution() { return *m_attribution; }
    void SetAttribution(std::unique_ptr<AttributionSdk> sdk);
    SocialSdk& social() { return *m_social; }
    void SetSocial(std::unique_ptr<SocialSdk> sdk);

    /// Runs `fn` on the main loop in the next frame, after the routines: how SDK completions reach
    /// the game. Calls posted while posted calls run wait for the frame after.
    void Post(std::function<void()> fn);

    /// The application went to the background (true: focus lost or minimised) or came back
    /// (false). On a change, every live behaviour's OnApplicationPause is called with it.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return m_applicationPaused; }

    /// Called once per frame in the render slot; the window installs it.
    void SetRenderHook(std::function<void()> hook) { m_render = std::move(hook); }

    // Behaviour registry used by the frame loop (called by Behaviour itself).
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    size_t BehaviourCount() const;

    /// Destruction queue, emptied at the end of the frame (called by Destroy).
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    /// Carries out every queued destruction now (the end-of-frame slot; tests may call it).
    void FlushDestroyed();

private:
    void RunStarts();
    void RunUpdates(bool late);
    void RunFixed();
    void RunPosted();
    void Compact();
    void* owned(uint32_t id) const { return id < m_owned.size() ? m_owned[id] : nullptr; }
    void Keep(uint32_t id, void* p, void (*destroy)(void*));
    void DestroyOwned();
    bool Unlink();  // from this thread's list of engines; false when not on it

    // Each thread sees its own current engine, so two engines side by side never read each other's
    // state.
    static inline constinit thread_local Engine* s_current = nullptr;

    HandleTable m_handles;  // first: made before any object, gone after every one
    std::unique_ptr<TimeState> m_time;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<PrefStore> m_prefs;
    std::unique_ptr<RandomGenerator> m_random;
    std::unique_ptr<Templates> m_templates;
    std::unique_ptr<AudioOut> m_audio;
    std::unique_ptr<RemoteConfig> m_remoteConfig;
    std::unique_ptr<DeviceServices> m_device;
    std::function<void()> m_render;
    std::unique_ptr<AnalyticsSdk> m_analytics;
    std::unique_ptr<AttributionSdk> m_attribution;
    std::unique_ptr<SocialSdk> m_social;
    std::vector<std::function<void()>> m_posted;
    bool m_applicationPaused = false;
    uint64_t m_hierarchyRevision = 1;

    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<Behaviour*> m_behaviours;  // removed entries are null until the next compaction
    size_t m_nullBehaviours = 0;
    float m_fixedAccumulator = 0;
    std::optional<uint32_t> m_runSeed;

    std::thread::id m_owner;
    Engine* m_older = nullptr;   // made before this one on the constructing thread
    std::vector<void*> m_slots;  // by slot id
    std::vector<void*> m_owned;  // by slot id
    struct Owned {
        void* object;
        void (*destroy)(void*);
        uint32_t id;
    };
    std::vector<Owned> m_ownedOrder;  // in the order made
};

}  // namespace pw
