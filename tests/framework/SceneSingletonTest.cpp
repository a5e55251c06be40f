// The singleton slot's policies: who holds it when a second copy wakes, and what happens to the loser.
#include "framework/SceneSingleton.h"

#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace pw {
namespace {

template <InstancePolicy P>
class Single : public BehaviourOf<Single<P>> {
public:
    static constexpr InstanceSlot<Single> Instance{};
    void Awake() override { ClaimInstance(Instance, this, P); }
    void OnDestroy() override { ReleaseInstance(Instance, this); }
};

template <class T>
class SceneSingletonTest : public ::testing::Test {
protected:
    Engine engine;
};

template <InstancePolicy P>
struct Expect {
    static constexpr InstancePolicy policy = P;
};
using Policies =
    ::testing::Types<Expect<InstancePolicy::FirstStays>, Expect<InstancePolicy::FirstStaysAcrossScenes>,
                     Expect<InstancePolicy::LatestWins>>;
TYPED_TEST_SUITE(SceneSingletonTest, Policies);

TYPED_TEST(SceneSingletonTest, TheSlotGoesByThePolicy) {
    constexpr InstancePolicy P = TypeParam::policy;
    using S = Single<P>;
    S* first = GameObject::Create("first")->AddComponent<S>();
    S* second = GameObject::Create("second")->AddComponent<S>();
    const Ref<GameObject> firstObj(&first->gameObject()), secondObj(&second->gameObject());
    this->engine.Step();
    const bool latest = P == InstancePolicy::LatestWins;
    EXPECT_EQ(S::Instance, latest ? second : first);
    EXPECT_TRUE(firstObj);
    EXPECT_EQ(static_cast<bool>(secondObj), latest) << "a losing copy destroys its own object";
    EXPECT_EQ(firstObj->scene() == &this->engine.scenes().dontDestroyScene(),
              P == InstancePolicy::FirstStaysAcrossScenes)
        << "only the across-scenes policy keeps the holder through scene loads";
    Destroy(S::Instance);
    this->engine.Step();
    EXPECT_EQ(S::Instance, nullptr) << "the holder frees the slot";
}

#ifdef NDEBUG
// A claim without an object is a caller bug: a debug build stops at the assert; a release build
// logs it, keeps the holder and answers false.
TYPED_TEST(SceneSingletonTest, AClaimWithoutAnObjectKeepsTheSlotInRelease) {
    using S = Single<TypeParam::policy>;
    S* holder = GameObject::Create("holder")->AddComponent<S>();
    this->engine.Step();
    LogCapture log;
    EXPECT_FALSE(ClaimInstance(S::Instance, static_cast<S*>(nullptr), TypeParam::policy));
    EXPECT_EQ(S::Instance, holder);
    EXPECT_TRUE(log.Contains("caller bug: ClaimInstance"));
    Destroy(holder);
    this->engine.Step();
}
#endif

}  // namespace
}  // namespace pw
