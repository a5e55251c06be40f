// Screen helpers: opacity, canvas-group fades, cyclic list steps, whole-tree lists and the tablet test.
#include "framework/CUtils.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/DeviceInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace pw {
namespace {

// An empty behaviour that gives the fades something to run their coroutine on.
class Host : public BehaviourOf<Host> {};

class CUtilsTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(CUtilsTest, OpacityChangesOnlyTheAlpha) {
    auto* image = GameObject::Create("img")->AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    CUtils::SetOpacity(*image, 0.5f);
    EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));

    GameObject* root = GameObject::Create("sprites");
    auto* own = root->AddComponent<SpriteRenderer>();
    auto* child = root->CreateChild("child")->AddComponent<SpriteRenderer>();
    auto* grandchild = child->gameObject().CreateChild("deeper")->AddComponent<SpriteRenderer>();
    // The helper reaches the root and its direct children only, so the grandchild keeps an alpha
    // of 1. A null root is accepted and ignored.
    CUtils::SetSpriteOpacityWithChildren(root, 0.3f);
    CUtils::SetSpriteOpacityWithChildren(nullptr, 0.3f);
    EXPECT_FLOAT_EQ(own->color().a, 0.3f);
    EXPECT_FLOAT_EQ(child->color().a, 0.3f);
    EXPECT_FLOAT_EQ(grandchild->color().a, 1);
}

TEST_F(CUtilsTest, FadeStepsAtFrameEndAndReachesTheAlphaExactly) {
    GameObject* go = GameObject::Create("panel");
    auto* host = go->AddComponent<Host>();
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0.1f);
    host->StartCoroutine(CUtils::FadeIn(group, 0.7f, 0.25f));
    EXPECT_FLOAT_EQ(group->alpha(), 0.1f);  // nothing before the first frame ends

    // Six frames are 0.1 s, or 0.4 of the duration, so the alpha has gone 0.4 of the way from 0.1
    // to 0.7, which is 0.34.
    engine.Frames(6);  // 0.1 s of 0.25
    EXPECT_NEAR(group->alpha(), 0.1f + 0.6f * 0.4f, 1e-4f);
    // Eighteen frames make 0.3 s, past the end of the fade. The comparison is exact, so the last
    // step has to land on the target itself and not on a rounded or overshot value.
    engine.Frames(12);
    EXPECT_EQ(group->alpha(), 0.7f);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);

    // The alpha is checked with no frame stepped, so a fade of zero length has to finish inside
    // StartCoroutine and must not divide by its duration.
    host->StartCoroutine(CUtils::FadeOut(group, 0, 0));  // no duration: at once
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(CUtilsTest, FadeEndsWhenItsGroupIsDestroyed) {
    // The host sits on a separate object, so destroying the panel does not take the coroutine's
    // host with it; the fade itself has to notice that its group is gone.
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    auto* group = GameObject::Create("panel")->AddComponent<CanvasGroup>();
    host->StartCoroutine(CUtils::FadeOut(group, 0, 1));
    engine.Step();
    Destroy(&group->gameObject());
    engine.Frames(3);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST(CUtilsList, NextAndPreviousWrapAround) {
    std::list<std::string> list{"a", "b", "c"};
    auto first = list.begin(), last = std::prev(list.end());
    EXPECT_EQ(*CUtils::Next(list, first), "b");
    EXPECT_EQ(*CUtils::Next(list, last), "a");
    EXPECT_EQ(*CUtils::Previous(list, first), "c");
    EXPECT_EQ(*CUtils::Previous(list, last), "b");
    // A single element is its own neighbour, and an empty list gives back end(), which callers
    // must not dereference.
    std::list<std::string> one{"x"};
    EXPECT_EQ(CUtils::Next(one, one.begin()), one.begin());
    std::list<std::string> none;
    EXPECT_EQ(CUtils::Previous(none, none.begin()), none.end());
}

TEST_F(CUtilsTest, GetAllObjectsFollowsTheStackOrder) {
    GameObject* root = GameObject::Create("root");
    root->CreateChild("A")->CreateChild("A1");
    root->CreateChild("B");
    std::vector<std::string> names;
    for (GameObject* go : CUtils::GetAllObjects(*root)) names.push_back(go->name());
    // Children are pushed in order and popped from the top: root pushes A and B, B comes off
    // first, then A, which pushes A1. Siblings therefore come out last to first, each ahead of its
    // own descendants.
    EXPECT_EQ(names, (std::vector<std::string>{"root", "B", "A", "A1"}));
}

TEST(CUtilsDevice, IsIpadIgnoresCaseAndLeadingBlanks) {
    Engine engine;  // the model set is this engine's
    const std::string saved = DeviceInfo::deviceModel();
    struct Case {
        const char* model;
        bool ipad;
    };
    // Blanks are skipped first and the rest has to begin with the word in either case. "My iPad"
    // has it too late and "ipa" is too short.
    for (const Case& c :
         {Case{"iPad7,5", true}, Case{" iPAD13,1 ", true}, Case{"\tipad", true}, Case{"iPhone10,3", false},
          Case{"My iPad", false}, Case{"ipa", false}, Case{"", false}}) {
        DeviceInfo::SetDeviceModel(c.model);
        EXPECT_EQ(CUtils::IsIpad(), c.ipad) << "'" << c.model << "'";
    }
    DeviceInfo::SetDeviceModel(saved);
}

}  // namespace
}  // namespace pw
