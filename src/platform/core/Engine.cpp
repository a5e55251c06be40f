/*
 * Owns the subsystems and drives them frame by frame. Step advances the clocks, runs the phases in
 * a fixed order and leaves queued destruction to the end, so objects stay valid through the frame
 * that queued them. Live behaviours sit in one list; leaving it nulls the entry, and the gaps are
 * closed after the frame, which lets callbacks change the list while loops walk it by index.
 * Engines made or taken over on a thread are linked together, so that a surviving one can become
 * current when another goes.
 */
#include "platform/core/Engine.h"

#include <cassert>

#include "platform/core/CallerCheck.h"

#include "platform/audio/AudioOut.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/math/RandomGenerator.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/motion/TweenManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdk/AnalyticsSdkStandIn.h"
#include "platform/sdk/AttributionSdkStandIn.h"
#include "platform/sdk/RemoteConfigStandIn.h"
#include "platform/sdk/SocialSdkStandIn.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/system/DeviceServices.h"

namespace pw {
namespace {
// The engines made on this thread, newest first (linked through m_older): one going away hands
// "current" to the newest one still alive, in whatever order they go.
thread_local Engine* t_newest = nullptr;
// A long stall (debugger, slow load) must not turn into a burst of physics steps.
constexpr int kMaxFixedSteps = 8;
}  // namespace

Engine::Engine()
    : m_time(std::make_unique<TimeState>()),
      m_scenes(std::make_unique<SceneManager>()),
      m_physics(std::make_unique<PhysicsWorld>()),
      m_tweens(std::make_unique<TweenManager>()),
      m_routines(std::make_unique<RoutineScheduler>()),
      m_input(std::make_unique<Input>()),
      m_prefs(std::make_unique<MemoryPrefStore>()),
      m_random(std::make_unique<RandomGenerator>()),
      m_templates(std::make_unique<Templates>()),
      m_remoteConfig(std::make_unique<RemoteConfigStandIn>()),
      m_analytics(std::make_unique<AnalyticsSdkStandIn>(AnalyticsQueue::Open({}))),
      m_attribution(std::make_unique<AttributionSdkStandIn>()),
      m_social(std::make_unique<SocialSdkStandIn>()) {
    m_owner = std::this_thread::get_id();
    m_slots.assign(slots::Count(), nullptr);
    m_owned.assign(slots::Count(), nullptr);
    m_older = t_newest;
    t_newest = this;
    s_current = this;
    // Made once this engine is current, unlike the members in the initialiser list, which are
    // built before that.
    m_device = std::make_unique<DeviceServices>();
}

Engine::~Engine() {
    // Torn down as the current engine, so what its objects do on destruction reaches this engine.
    const bool here = Unlink();
    // Unlink has already run, so t_newest is a surviving engine or null. With A made before B,
    // destroying the current B hands over to A, while destroying A leaves B current.
    Engine* const outer = s_current == this ? t_newest : s_current;
    s_current = this;
    // Scene objects go first, while every subsystem they call into on destruction still exists.
    m_scenes->Shutdown();
    m_templates->Clear();
    DestroyOwned();
    m_tweens.reset();
    // A behaviour's destructor calls the scheduler, so scenes and templates have to be emptied
    // before it goes.
    m_routines.reset();
    m_physics.reset();
    m_audio.reset();
    m_remoteConfig.reset();  // cancels a fetch under way and waits for its worker
    // Calls still waiting are dropped without being run.
    m_posted.clear();
    s_current = here ? outer : nullptr;
}

bool Engine::Unlink() {
    // e points at the link leading to an engine, either t_newest or another engine's m_older, so
    // removing the newest needs no special case.
    for (Engine** e = &t_newest; *e; e = &(*e)->m_older)
        if (*e == this) {
            *e = m_older;
            m_older = nullptr;
            return true;
        }
    return false;
}

Engine& Engine::Get() {
    assert(s_current && "no pw::Engine current on this thread: create one first");
    CallerCheck(s_current->OnOwnerThread(), "an engine used on a thread that does not own it");
    return *s_current;
}

// Each scope restores the engine it found, so nested scopes must end in reverse order.
Engine::Scope::Scope(Engine& engine) : m_previous(s_current) { s_current = &engine; }

Engine::Scope::~Scope() { s_current = m_previous; }

void Engine::Release() {
    // Unlink searches the calling thread's list, so on another thread it would not find this
    // engine.
    if (!CallerCheck(OnOwnerThread(), "Engine::Release on a thread that does not own the engine")) return;
    Unlink();
    if (s_current == this) s_current = t_newest;
    // The default id belongs to no running thread; MoveToThisThread takes it as the sign that the
    // engine was released.
    m_owner = std::thread::id();
}

void Engine::MoveToThisThread() {
    if (m_owner == std::this_thread::get_id()) return;
    CallerCheck(m_owner == std::thread::id(), "an engine taken over before its owner released it");
    m_owner = std::this_thread::get_id();
    m_older = t_newest;
    t_newest = this;
    s_current = this;
}

void Engine::SetSlot(uint32_t id, void* p) {
    // Grows for an id beyond the size set at construction: id 5 with 3 entries resizes to 6.
    if (id >= m_slots.size()) m_slots.resize(id + 1, nullptr);
    m_slots[id] = p;
}

// Takes over p, which DestroyOwned later passes to destroy. m_owned gives access by id, while
// m_ownedOrder remembers the order of creation.
void Engine::Keep(uint32_t id, void* p, void (*destroy)(void*)) {
    if (id >= m_owned.size()) m_owned.resize(id + 1, nullptr);
    m_owned[id] = p;
    m_ownedOrder.push_back({p, destroy, id});
}

void Engine::DestroyOwned() {
    // Newest first: a module made while another was being made may be used by it to the end.
    while (!m_ownedOrder.empty()) {
        const Owned o = m_ownedOrder.back();
        // Popped and cleared before the call, so a destroy function finds null under its own id,
        // and an object kept during the call is destroyed by this same loop.
        m_ownedOrder.pop_back();
        m_owned[o.id] = nullptr;
        o.destroy(o.object);
    }
}

uint64_t Engine::HierarchyRevision() { return s_current ? s_current->m_hierarchyRevision : 0; }

void Engine::NoteHierarchyChange() {
    if (s_current) ++s_current->m_hierarchyRevision;
}

void Engine::SetAudio(std::unique_ptr<AudioOut> audio) { m_audio = std::move(audio); }

void Engine::SetRemoteConfig(std::unique_ptr<RemoteConfig> service) { m_remoteConfig = std::move(service); }

void Engine::SetPrefStore(std::unique_ptr<PrefStore> store) { m_prefs = std::move(store); }

void Engine::SetAnalytics(std::unique_ptr<AnalyticsSdk> sdk) { m_analytics = std::move(sdk); }
void Engine::SetAttribution(std::unique_ptr<AttributionSdk> sdk) { m_attribution = std::move(sdk); }
void Engine::SetSocial(std::unique_ptr<SocialSdk> sdk) { m_social = std::move(sdk); }

void Engine::Post(std::function<void()> fn) {
    if (!CallerCheck(OnOwnerThread(), "Engine::Post from a thread that does not own the engine")) return;
    m_posted.push_back(std::move(fn));
}

void Engine::RunPosted() {
    // The list is taken first, so a call posted by one of these waits for the next RunPosted
    // instead of prolonging this loop.
    auto due = std::move(m_posted);
    m_posted.clear();
    for (auto& fn : due) fn();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == m_applicationPaused) return;
    m_applicationPaused = paused;
    // A handler may create or destroy behaviours; those made now are not told.
    const size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = m_behaviours[i]) b->OnApplicationPause(paused);
}

void Engine::RegisterBehaviour(Behaviour* b) {
    if (b->m_slot != static_cast<size_t>(-1)) return;
    b->m_slot = m_behaviours.size();
    m_behaviours.push_back(b);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
    if (b->m_slot == static_cast<size_t>(-1)) return;
    // Erasing would shift later entries under a running loop and make their m_slot wrong.
    m_behaviours[b->m_slot] = nullptr;
    b->m_slot = static_cast<size_t>(-1);
    ++m_nullBehaviours;
}

size_t Engine::BehaviourCount() const { return m_behaviours.size() - m_nullBehaviours; }

void Engine::Compact() {
    if (m_nullBehaviours == 0) return;
    // Survivors move down in order and learn their new index: [A, null, B] becomes [A, B], and B's
    // slot goes from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < m_behaviours.size(); ++r) {
        Behaviour* b = m_behaviours[r];
        if (!b) continue;
        b->m_slot = w;
        m_behaviours[w++] = b;
    }
    m_behaviours.resize(w);
    m_nullBehaviours = 0;
}

void Engine::RunStarts() {
    // Start may create behaviours; those also start before this frame's updates.
    for (size_t i = 0; i < m_behaviours.size(); ++i) {
        Behaviour* b = m_behaviours[i];
        if (b && !b->m_started && b->isActiveAndEnabled()) {
            // Set before the call and not cleared on disabling, so a behaviour that is enabled
            // again gets no second Start.
            b->m_started = true;
            b->Start();
        }
    }
}

void Engine::RunUpdates(bool late) {
    // Behaviours added during this pass wait for the next frame.
    const size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        // A behaviour registered after RunStarts is in the list by the late pass but has not
        // started, so it gets no LateUpdate this frame.
        if (!b || !b->m_started) continue;
        if (late)
            b->LateUpdate();
        else
            b->Update();
    }
}

void Engine::RunFixed() {
    m_fixedAccumulator += m_time->deltaTime;
    int steps = 0;
    // With a fixed step of 0.02, a 0.05 frame runs two steps and carries 0.01 over. The 1e-6 lets
    // a sum that rounding left just short of a step still count as one.
    while (m_fixedAccumulator + 1e-6f >= m_time->fixedDeltaTime && steps < kMaxFixedSteps) {
        m_fixedAccumulator -= m_time->fixedDeltaTime;
        ++steps;
        const size_t n = m_behaviours.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = m_behaviours[i]; b && b->m_started) b->FixedUpdate();
        m_physics->Step(m_time->fixedDeltaTime);
    }
    // At the cap the backlog is dropped: with 0.02 steps, a 1 s stall simulates 0.16 s and forgets
    // the other 0.84 s.
    if (steps == kMaxFixedSteps) m_fixedAccumulator = 0;
}

void Engine::SetRunSeed(std::optional<uint32_t> seed) {
    m_runSeed = seed;
    // An empty seed clears the stored one but leaves the generator's state alone.
    if (seed) m_random->InitState(*seed);
}

void Engine::Step(float unscaledDt) {
    if (!CallerCheck(OnOwnerThread(), "Engine::Step on a thread that does not own the engine")) return;
    // Callbacks that ask Engine::Get reach this engine even if another was current, and that one
    // returns when Step ends.
    const Scope current(*this);
    TimeState& t = *m_time;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    // At timeScale 0 the fixed accumulator stops growing, while unscaledTime runs on and silent
    // audio still ends.
    t.deltaTime = unscaledDt * t.timeScale;
    t.time += t.deltaTime;

    m_scenes->ProcessPending();
    m_input->Dispatch();
    // Runs before RunStarts, so a behaviour that has just gone live gets its first FixedUpdate
    // next frame at the earliest.
    RunFixed();
    RunStarts();
    RunUpdates(false);
    m_remoteConfig->DeliverCompletions();
    m_routines->RunFrame();
    RunPosted();
    m_tweens->Update();
    RunUpdates(true);
    if (m_render) m_render();
    m_routines->RunEndOfFrame();
    FlushDestroyed();
    // Slots may move here because the frame's loops over the list are done; coming after
    // FlushDestroyed, it also closes the gaps left by destruction.
    Compact();
}

void Engine::Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
}

void Engine::QueueDestroy(GameObject* go) { m_destroyObjects.emplace_back(go); }

void Engine::QueueDestroy(Component* c) { m_destroyComponents.emplace_back(c); }

void Engine::FlushDestroyed() {
    // Destruction callbacks may destroy more; loop until the queues stay empty.
    while (!m_destroyComponents.empty() || !m_destroyObjects.empty()) {
        auto comps = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        // The handle is resolved just before use, since an earlier destruction in the batch may
        // already have removed its target.
        for (auto& c : comps)
            if (Component* p = c.get()) DestroyImmediate(p);
        auto objs = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& o : objs)
            if (GameObject* p = o.get()) DestroyImmediate(p);
    }
}

}  // namespace pw
