// Object lifecycle: creation order, start before the first update, destruction at frame end, Ref,
// templates and re-parenting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"

using namespace pw;

namespace {

// Where spies write. It points into the running fixture and is null between tests, when callbacks
// are dropped.
std::vector<std::string>* g_log = nullptr;

// Records every callback it receives, tagged with its object's name.
class Spy : public BehaviourOf<Spy> {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Tests that care only about creation or destruction turn this off to keep frame callbacks
        // out of the log.
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Called when the object is cloned. It turns a reference to something inside the original into
    // one to its counterpart in the copy.
    void RemapRefs(const CloneMap& m) override { m.Remap(other); }

    bool logUpdates = true;
    Ref<GameObject> other;

private:
    void Note(const char* what) {
        // The entry is built from the object's name at the time of the call, for example
        // "a.Awake".
        if (g_log) g_log->push_back(gameObject().name() + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Clearing the pointer here matters because members are destroyed in reverse order, the log
    // before the engine. Spies still alive when the engine goes would otherwise write into a
    // vector that no longer exists.
    void TearDown() override { g_log = nullptr; }
    Engine engine;
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Spy>();
    // Both callbacks run inside AddComponent on an active object, before any frame. Start waits
    // for the next step.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    log.clear();
    a->SetActive(false);
    engine.Step();
    // The inactive object gets no frame callbacks, so the step adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable"}));
    log.clear();
    a->SetActive(true);
    engine.Step();
    // Start does not come again: it runs once in a component's life, while OnEnable follows each
    // activation.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.Update", "a.LateUpdate"}));
    log.clear();

    Ref<GameObject> ref(a);
    Destroy(a);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_FALSE(ref);
    // The object still gets its full frame after Destroy, and only then is it disabled and
    // destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = root->CreateChild("child");
    // Deactivating the root is enough to hold back the child's Awake, although the child itself
    // was never switched off.
    root->SetActive(false);
    child->AddComponent<Spy>();
    EXPECT_TRUE(log.empty());
    root->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : BehaviourOf<Spawner> {
        void Update() override {
            // Spawns once. Without the check each frame would add another spy.
            if (!made) made = GameObject::Create("late")->AddComponent<Spy>();
        }
        Spy* made = nullptr;
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    engine.Step();
    // The new spy gets neither Start, Update nor even LateUpdate in the frame that made it.
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    log.clear();
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndTheirRefs) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = root->CreateChild("child");
    Spy* spy = child->AddComponent<Spy>();
    spy->logUpdates = false;
    Ref<Spy> spyRef(spy);
    Ref<GameObject> childRef(child);
    Destroy(root);
    engine.Step();
    // Only the root was passed to Destroy, yet references to the child and to its component both
    // go null.
    EXPECT_FALSE(spyRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(log.back(), "child.OnDestroy");
}

// Up the tree parent first, down it children first; destruction disables the whole tree first.
TEST_F(LifecycleTest, TreeOrderParentFirstUpChildrenFirstDown) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = parent->CreateChild("child");
    GameObject* grandchild = child->CreateChild("grandchild");
    // The spies are added while the parent is inactive, so nothing is logged yet and Awake is left
    // for the first case.
    for (GameObject* g : {parent, child, grandchild}) g->AddComponent<Spy>()->logUpdates = false;
    struct Case {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // The cases build on each other and must run in this order: the tree starts inactive, is
    // activated, then deactivated, and the last case activates it again before destroying it.
    const Case cases[] = {
        {"activate",
         [&] { parent->SetActive(true); },
         {"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable", "grandchild.Awake",
          "grandchild.OnEnable"}},
        {"deactivate",
         [&] { parent->SetActive(false); },
         {"grandchild.OnDisable", "child.OnDisable", "parent.OnDisable"}},
        {"destroy",
         [&] {
             parent->SetActive(true);
             engine.Step();
             // Drops the OnEnable and Start entries of the set-up, leaving just what the
             // destruction logs.
             log.clear();
             Destroy(parent);
             engine.Step();
         },
         {"grandchild.OnDisable", "child.OnDisable", "parent.OnDisable", "grandchild.OnDestroy",
          "child.OnDestroy", "parent.OnDestroy"}},
    };
    for (const Case& c : cases) {
        log.clear();
        c.act();
        EXPECT_EQ(log, c.expected) << c.step;
    }
}

#ifdef NDEBUG
// A debug build stops at the assert; a release build logs the caller bug and answers null.
TEST_F(LifecycleTest, DereferencingANoneRefIsLoggedAndNullInRelease) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> gone(a);
    Destroy(a);
    engine.Step();
    // Capturing begins once the object is gone, so the message can only come from the two
    // dereferences below.
    LogCapture capture;
    // The operator is called by name to get at the pointer it returns without going on to access a
    // member through it.
    EXPECT_EQ(gone.operator->(), nullptr);
    EXPECT_EQ(Ref<GameObject>().operator->(), nullptr);
    EXPECT_TRUE(capture.Contains("caller bug: Ref"));
}
#endif

TEST_F(LifecycleTest, InstantiateCopiesTemplateAndRemapsInnerRefs) {
    // Detached objects belong to the caller until they are handed over, here to the engine's
    // templates.
    auto proto = GameObject::CreateDetached("box");
    GameObject* lid = proto->CreateChild("lid");
    lid->transform().SetLocalPosition({0, 1, 0});
    Spy* s = proto->AddComponent<Spy>();
    // Points at the template's own child, the kind of reference that has to be redirected in a
    // copy.
    s->other = lid;
    EXPECT_TRUE(log.empty()) << "a template never runs its components";
    // Ownership moves to the registry. The raw pointers s and lid are still used below, so the
    // registered object must be the same one, not a copy.
    GameObject* tpl = engine.templates().Register("box", std::move(proto));

    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    GameObject* copy = Instantiate(*tpl, &parent->transform());
    EXPECT_EQ(copy->name(), "box");
    // The copy sits under an active parent, so it wakes within Instantiate itself.
    EXPECT_EQ(log, (std::vector<std::string>{"box.Awake", "box.OnEnable"}));
    Spy* cs = copy->GetComponent<Spy>();
    ASSERT_NE(cs, s);
    // Without the remapping, the copy would still point at the template's lid.
    EXPECT_EQ(cs->other.get(), &copy->transform().Find("lid")->gameObject());
    // The parent's x of 10 carries through the copy to its lid, whose own local x is 0.
    EXPECT_FLOAT_EQ(copy->transform().Find("lid")->position().x, 10);
    EXPECT_EQ(s->other.get(), lid) << "the template keeps its own reference";
}

TEST_F(LifecycleTest, ReparentKeepsWorldOrLocalPose) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetLocalScale({2, 2, 2});
    a->transform().SetRotation(Euler(0, 90, 0));
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({5, 5, 5});

    // True keeps the world pose, so the local values have to absorb the parent's: a world scale of
    // 1 under a scale of 2 becomes 0.5.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(glm::length(b->transform().position() - Vector3(5, 5, 5)), 0, 1e-4);
    EXPECT_NEAR(b->transform().localScale().x, 0.5f, 1e-5);

    GameObject* c = GameObject::Create("c");
    c->transform().SetLocalPosition({1, 0, 0});
    // False keeps the local values, so the object moves in the world to wherever the new parent
    // puts them.
    c->transform().SetParent(&a->transform(), false);
    EXPECT_EQ(c->transform().localPosition(), Vector3(1, 0, 0));
    // 90 degrees about y turns local +x to world -z, scaled by 2.
    EXPECT_NEAR(glm::length(c->transform().position() - Vector3(1, 2, 1)), 0, 1e-4);
}

TEST_F(LifecycleTest, ComponentLookupSkipsInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = root->CreateChild("hidden");
    hidden->AddComponent<Spy>()->logUpdates = false;
    hidden->SetActive(false);
    // The sole spy so far is on an inactive object, so the default search finds nothing.
    EXPECT_EQ(root->GetComponentInChildren<Spy>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Spy>(true), nullptr);
    GameObject* leaf = root->CreateChild("leaf")->CreateChild("deeper");
    root->AddComponent<Spy>()->logUpdates = false;
    // The search climbs more than one level, from "deeper" past "leaf" to the root.
    EXPECT_EQ(leaf->GetComponentInParent<Spy>(), root->GetComponent<Spy>());
}

TEST_F(LifecycleTest, ObjectsKeptAcrossSceneLoadsSurvive) {
    engine.scenes().Register("One", [](Scene&) { GameObject::Create("fromOne"); });
    engine.scenes().Register("Two", [](Scene&) { GameObject::Create("fromTwo"); });
    std::vector<std::string> events;
    engine.scenes().AddSceneLoaded([&](Scene& s) { events.push_back("loaded " + s.name()); });
    engine.scenes().AddSceneUnloaded([&](Scene& s) { events.push_back("unloaded " + s.name()); });

    engine.scenes().LoadScene("One");
    // The scene change takes place within the step, so the new scene's objects can be looked up
    // only after it.
    engine.Step();
    GameObject* keeper = GameObject::Create("keeper");
    engine.scenes().DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    // The scene's builder ran before the keeper was created, so its object comes first among the
    // roots.
    Ref<GameObject> one(engine.scenes().GetActiveScene().GetRootGameObjects().front());
    // Scenes are also numbered in the order they were registered, from 0, so this is "Two".
    engine.scenes().LoadScene(1);
    engine.Step();
    EXPECT_TRUE(keep);
    EXPECT_FALSE(one);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Two");

    engine.scenes().LoadScene("One", LoadSceneMode::Additive);
    engine.Step();
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
    EXPECT_EQ(engine.scenes().GetActiveScene().name(), "Two") << "an added scene does not become active";
    engine.scenes().UnloadSceneAsync("One");
    engine.Step();
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    // A single load reports the old scene's unloading before the new one's loading, beginning with
    // the scene the engine starts in. The additive load has no unloading before it.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Untitled", "loaded One", "unloaded One",
                                                "loaded Two", "loaded One", "unloaded One"}));
}

}  // namespace

// Indices count from 0 within the parent: A, B, C becomes B, C, A after the first move and C, B, A
// after the second.
TEST(SiblingOrderTest, LastAndFirstSiblingMoveWithinTheParent) {
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    GameObject* a = parent->CreateChild("A");
    GameObject* b = parent->CreateChild("B");
    GameObject* c = parent->CreateChild("C");
    a->transform().SetAsLastSibling();  // a leaf: its own child count must not matter
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
}
