// Engine-owned state: instance slots, owned modules and object handles live in the engine current on
// the thread, so two engines side by side never see each other's; the hand-over moves an engine
// between threads.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Object.h"

using namespace pw;

namespace {

class Solo : public BehaviourOf<Solo> {
public:
    static constexpr InstanceSlot<Solo> Instance{};
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

std::vector<int>* g_destroyed = nullptr;

struct Counter {
    int value = 0;
};

struct Noted {
    ~Noted() {
        if (g_destroyed) g_destroyed->push_back(id);
    }
    int id = 0;
};

}  // namespace

TEST(EngineState, EachEngineKeepsItsOwnInstancesAndModules) {
    Engine a;
    GameObject::Create("solo")->AddComponent<Solo>();
    Solo* inA = Solo::Instance;
    ASSERT_NE(inA, nullptr);
    a.Own<Counter>().value = 7;

    Engine b;  // current from here on this thread
    EXPECT_EQ(Solo::Instance, nullptr);
    EXPECT_EQ(b.Own<Counter>().value, 0);
    GameObject::Create("solo")->AddComponent<Solo>();
    Solo* inB = Solo::Instance;
    EXPECT_NE(inB, inA);
    b.Frames(2);

    {
        Engine::Scope scope(a);
        EXPECT_EQ(Solo::Instance, inA);
        EXPECT_EQ(&Engine::Get(), &a);
        a.Frames(2);
    }
    EXPECT_EQ(Solo::Instance, inB);
    EXPECT_EQ(a.Own<Counter>().value, 7);
    // Step makes its engine current while it runs, and the one before is current again after.
    a.Step();
    EXPECT_EQ(&Engine::Get(), &b);
}

TEST(EngineState, OwnedModulesGoWithTheirEngineNewestFirst) {
    std::vector<int> destroyed;
    g_destroyed = &destroyed;
    {
        Engine e;
        e.Own<Noted>().id = 1;
        e.Own<Counter>();
        GameObject::Create("solo")->AddComponent<Solo>();
    }
    EXPECT_EQ(destroyed, std::vector<int>{1});
    g_destroyed = nullptr;
    // The next engine starts with none of the last one's state.
    Engine fresh;
    EXPECT_EQ(Solo::Instance, nullptr);
    EXPECT_EQ(fresh.Own<Noted>().id, 0);
}

TEST(EngineState, AnEngineGoingAwayHandsCurrentToTheNewestLeft) {
    for (const bool olderFirst : {false, true}) {
        auto a = std::make_unique<Engine>();
        auto b = std::make_unique<Engine>();
        Engine* const left = olderFirst ? b.get() : a.get();
        (olderFirst ? a : b).reset();
        EXPECT_EQ(Engine::Current(), left) << olderFirst;
        (olderFirst ? b : a).reset();
        EXPECT_EQ(Engine::Current(), nullptr) << olderFirst;
    }
}

TEST(EngineState, HandOverMovesTheEngineToTheThreadThatTakesIt) {
    std::unique_ptr<Engine> made;
    std::thread worker([&] {
        made = std::make_unique<Engine>();
        made->Own<Counter>().value = 3;
        GameObject::Create("solo")->AddComponent<Solo>();
        made->Release();
        EXPECT_EQ(Engine::Current(), nullptr);
    });
    worker.join();
    EXPECT_EQ(Engine::Current(), nullptr);
    made->MoveToThisThread();
    EXPECT_TRUE(made->OnOwnerThread());
    EXPECT_EQ(&Engine::Get(), made.get());
    EXPECT_NE(Solo::Instance, nullptr);
    EXPECT_EQ(made->Own<Counter>().value, 3);
    made->Frames(1);
    made.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}

TEST(EngineState, AHandleResolvesOnlyInTheEngineItsObjectWasMadeIn) {
    auto a = std::make_unique<Engine>();
    GameObject* inA = GameObject::Create("same");
    Engine b;
    GameObject* inB = GameObject::Create("same");
    // Each engine numbers its own objects from the same start, so the entries coincide.
    ASSERT_EQ(inB->handleIndex(), inA->handleIndex());
    ASSERT_EQ(inB->handleGeneration(), inA->handleGeneration());
    const Ref<GameObject> refA(inA), refB(inB);

    struct Case {
        Engine* current;
        const Ref<GameObject>& ref;
        GameObject* expected;
    };
    for (const Case& c : {Case{a.get(), refA, inA}, Case{a.get(), refB, nullptr}, Case{&b, refA, nullptr},
                          Case{&b, refB, inB}}) {
        const Engine::Scope current(*c.current);
        EXPECT_EQ(c.ref.get(), c.expected) << (c.current == &b ? "b" : "a") << " " << c.ref.assigned();
    }

    // An engine gone: its handles never name an object of one made after it in the same entry.
    a.reset();
    Engine later;
    GameObject* inLater = GameObject::Create("same");
    ASSERT_EQ(inLater->handleIndex(), inB->handleIndex());  // inA's entry, as inB's is
    ASSERT_EQ(inLater->handleGeneration(), inB->handleGeneration());
    EXPECT_EQ(refA.get(), nullptr);
    EXPECT_EQ(Ref<GameObject>(inLater).get(), inLater);
}
