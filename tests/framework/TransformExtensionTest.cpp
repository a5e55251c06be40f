// Hierarchy helpers: child destruction at frame end, the stack order of the whole-tree walk, single
// coordinates, pose copies, template children and paths.
#include "framework/TransformExtension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace pw {
namespace {

// Compares each axis with an absolute tolerance, because rotation, scaling and changes between
// world and local space round in float.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformExtensionTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(TransformExtensionTest, DestroyChildrenTakesEveryChildAtTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    // A Ref turns false once its object is destroyed, so it can be tested after the frame, when a
    // raw pointer would dangle.
    std::vector<Ref<GameObject>> children;
    for (const char* n : {"a", "b", "c"}) children.emplace_back(parent->CreateChild(n));
    // Not a direct child of parent: it must go because its own parent b goes.
    Ref<GameObject> grandchild = children[1]->CreateChild("b1");

    TransformExtension::DestroyChildren(parent->transform());
    EXPECT_EQ(parent->transform().childCount(), 3);  // still there for the rest of the frame
    for (auto& c : children) EXPECT_TRUE(c && c->destroyPending());

    // The end of the frame carries out the pending destruction. Code that refills a parent within
    // the same frame still counts the old children.
    engine.Step();
    EXPECT_EQ(parent->transform().childCount(), 0);
    for (auto& c : children) EXPECT_FALSE(c);
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(parent->destroyPending());
}

TEST_F(TransformExtensionTest, GetAllChildrenVisitsTheLastChildFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = root->CreateChild("A");
    a->CreateChild("A1");
    a->CreateChild("A2")->SetActive(false);  // inactive objects are part of the tree too
    root->CreateChild("B")->CreateChild("B1");

    std::vector<std::string> names;
    // The order is that of a stack: root puts down A, then B, so B and its B1 come off before A,
    // and A2 before A1.
    for (Transform* t : TransformExtension::GetAllChildren(root->transform()))
        names.push_back(t->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"root", "B", "B1", "A", "A2", "A1"}));
}

TEST_F(TransformExtensionTest, GetPathNamesTheChainFromTheRoot) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* coins = root->CreateChild("Hud")->CreateChild("Coins");
    // The path opens with a slash and includes both the root and the object itself.
    EXPECT_EQ(TransformExtension::GetPath(coins->transform()), "/Canvas/Hud/Coins");
    EXPECT_EQ(TransformExtension::GetPath(root->transform()), "/Canvas");
}

TEST_F(TransformExtensionTest, SingleCoordinatesLeaveTheOthersAlone) {
    // Under a rotated, scaled parent world and local values differ, which catches a mixed-up space.
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({1, 2, 3});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    Transform& t = parent->CreateChild("child")->transform();
    t.SetLocalPosition({1, 1, 1});

    // A copy taken before the moves, so later expectations can build on the starting point while t
    // changes.
    const Vector3 world = t.position();
    // Under the 90 degree turn the world z axis runs along the child's local x axis, and the scale
    // doubles local steps. An offset applied in local space would therefore miss in both direction
    // and length.
    TransformExtension::SetWorldZOffset(t, 0.5f);
    ExpectNear(t.position(), world + Vector3(0, 0, 0.5f));
    TransformExtension::SetWorldX(t, -4);
    TransformExtension::SetWorldYOffset(t, 1);
    ExpectNear(t.position(), {-4, world.y + 1, world.z + 0.5f});

    // Back to known local values: y is replaced by 5, z becomes 1 - 2 = -1, and x stays 1.
    t.SetLocalPosition({1, 1, 1});
    TransformExtension::SetLocalY(t, 5);
    TransformExtension::SetLocalZOffset(t, -2);
    ExpectNear(t.localPosition(), {1, 5, -1});

    TransformExtension::SetScaleZ(t, 3);
    ExpectNear(t.localScale(), {1, 1, 3});
}

TEST_F(TransformExtensionTest, MatchWorldCopiesPoseAndOptionallyWorldScale) {
    GameObject* big = GameObject::Create("big");
    big->transform().SetLocalScale({2, 2, 2});
    Transform& other = big->CreateChild("other")->transform();
    other.SetLocalPosition({1, 0, 0});
    other.SetLocalScale({1.5f, 1, 1});
    // This object has no parent, so its local scale is also its world scale. The parent's factor
    // of 2 puts other at world x 2 * 1 = 2 with world scale (3, 2, 2).
    Transform& t = GameObject::Create("t")->transform();

    TransformExtension::MatchWorld(t, other, false);
    ExpectNear(t.position(), {2, 0, 0});
    ExpectNear(t.localScale(), {1, 1, 1});
    TransformExtension::MatchWorld(t, other, true);
    ExpectNear(t.localScale(), {3, 2, 2});

    // MatchLocal copies the plain local numbers and ignores both parents: t ends at x 1, although
    // other stands at world x 2.
    TransformExtension::MatchLocal(t, other);
    ExpectNear(t.localPosition(), {1, 0, 0});
    ExpectNear(t.localScale(), {1.5f, 1, 1});
}

TEST_F(TransformExtensionTest, AddChildFromPrefabKeepsTheTemplatesLocalValues) {
    auto prefab = GameObject::CreateDetached("Coin");
    prefab->transform().SetLocalPosition({1, 2, 3});
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});

    GameObject* named = TransformExtension::AddChildFromPrefab(parent->transform(), *prefab, "Coin 1");
    GameObject* plain = TransformExtension::AddChildFromPrefab(parent->transform(), *prefab);
    ASSERT_TRUE(named && plain);
    EXPECT_EQ(named->name(), "Coin 1");
    // Without a name argument the copy keeps the template's name.
    EXPECT_EQ(plain->name(), "Coin");
    EXPECT_EQ(named->transform().parent(), &parent->transform());
    // The local position survives the parenting, so under a parent at x 10 the copy stands at
    // world x 11; keeping the world position would have given local x -9.
    ExpectNear(named->transform().localPosition(), {1, 2, 3});
}

TEST_F(TransformExtensionTest, AnchoredPositionYNeedsARectTransform) {
    GameObject* go = GameObject::Create("bar");
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({7, 1});
    TransformExtension::SetAnchoredPosY(go->transform(), 40);
    TransformExtension::SetAnchoredPosYOffset(go->transform(), -15);
    // Set and offset add up to 40 - 15 = 25 in y, while x keeps its 7.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(7, 25));

    LogCapture log;
    GameObject* plain = GameObject::Create("plain");
    // With no RectTransform there is no anchored position to set: the call logs the object's name
    // and leaves the ordinary position untouched.
    TransformExtension::SetAnchoredPosY(plain->transform(), 40);
    EXPECT_TRUE(log.Contains("'plain' has no RectTransform"));
    ExpectNear(plain->transform().localPosition(), {0, 0, 0});
}

}  // namespace
}  // namespace pw
