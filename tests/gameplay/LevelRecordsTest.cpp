// The level records: when hand-placed basket poses are used, and pose records on transforms.
#include <gtest/gtest.h>

#include "gameplay/BasketData.h"
#include "gameplay/TransformData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace pw;

namespace {

TEST(BasketDataTest, HandPlacedPosesNeedTheSwitchAndOnePosePerGood) {
    struct Case {
        bool enabled;
        int poses, count;
        bool manual;
    } cases[] = {
        {true, 3, 3, true},   {true, 5, 3, true},  // extra poses are simply not used
        {true, 2, 3, false},                       // too few: every good is dropped at random
        {false, 3, 3, false}, {true, 0, 0, true},  // an empty basket needs no pose
    };
    for (const Case& c : cases) {
        BasketData d;
        d.EnableManualTransform = c.enabled;
        d.ObjectTransforms.resize(c.poses);
        d.CorrespondingObjectLevelCount = c.count;
        EXPECT_EQ(d.CanManualTransform(), c.manual) << c.enabled << " " << c.poses << " " << c.count;
    }
}

TEST(TransformDataTest, AppliesAndReadsLocalPoses) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({5, 0, 0});
    GameObject* child = parent->CreateChild("child");
    const TransformData pose{{1, 2, 3}, Euler(0, 30, 0), {2, 1, 1}};
    pose.ApplyLocal(child->transform());
    EXPECT_EQ(child->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(child->transform().position().x, 6, 1e-5f) << "local, under the parent";
    EXPECT_EQ(child->transform().localScale(), Vector3(2, 1, 1));
    const TransformData back = TransformData::FromLocal(child->transform());
    EXPECT_EQ(back.Position(), pose.Position());
    EXPECT_NEAR(glm::dot(back.Rotation(), pose.Rotation()), 1, 1e-5f);
    EXPECT_EQ(back.Scale(), pose.Scale());
}

}  // namespace
