// Copying components through their own copy, and the field lists of types that declare them.
#include "framework/ComponentUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace pw {
namespace {

// The field lives in a base class so that copying and listing both have to reach beyond the most
// derived type.
class Tint : public Component, public IFieldList {
public:
    float strength = 1;
    void ListFields(std::vector<FieldInfo>& out) const override {
        out.push_back({"strength", "float", "Tint"});
    }
};

class Glow final : public ComponentOf<Glow, Tint> {
public:
    std::string colour = "white";
    int awakes = 0;
    void Awake() override { ++awakes; }
    void ListFields(std::vector<FieldInfo>& out) const override {
        out.push_back({"colour", "std::string", "Glow"});
        out.push_back({"awakes", "int", "Glow"});
        // The base appends after the derived fields, which fixes the order the listing test
        // expects.
        Tint::ListFields(out);
    }
};

// Declares no field list, so asking for its fields gives an empty result.
class Plain final : public ComponentOf<Plain> {};

class ComponentUtilTest : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(ComponentUtilTest, CopyComponentAddsOrReplacesWithEveryFieldCopied) {
    GameObject* from = GameObject::Create("from");
    auto* glow = from->AddComponent<Glow>();
    glow->colour = "gold";
    glow->strength = 0.25f;

    GameObject* fresh = GameObject::Create("fresh");
    Glow* copy = Utils::ComponentUtil::CopyComponent(*glow, *fresh);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(fresh->GetComponent<Glow>(), copy);
    EXPECT_EQ(copy->colour, "gold");
    EXPECT_FLOAT_EQ(copy->strength, 0.25f);

    GameObject* used = GameObject::Create("used");
    // The reference empties when its component is destroyed. It is checked with no frame stepped,
    // so the old component has to be gone by the time the call returns.
    Ref<Glow> old = used->AddComponent<Glow>();
    Glow* replaced = Utils::ComponentUtil::CopyComponent(*glow, *used);
    EXPECT_FALSE(old);
    // Exactly one component of the type may remain, which shows that the copy took the old one's
    // place and was not added beside it.
    std::vector<Glow*> all;
    used->GetComponents(all);
    EXPECT_EQ(all, std::vector<Glow*>{replaced});
    EXPECT_EQ(replaced->colour, "gold");
    EXPECT_EQ(used->name(), "used");

    // Source and target are the same component here; replacing it would destroy what is being
    // copied, so the same pointer comes back.
    EXPECT_EQ(Utils::ComponentUtil::CopyComponent(*glow, *from), glow);  // onto itself: unchanged
}

TEST_F(ComponentUtilTest, GetAllFieldsListsOwnFieldsThenTheBases) {
    GameObject* go = GameObject::Create("go");
    std::vector<std::string> names;
    for (const FieldInfo& f : Utils::ComponentUtil::GetAllFields(*go->AddComponent<Glow>()))
        names.push_back(f.declaringType + "." + f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Glow.colour", "Glow.awakes", "Tint.strength"}));
    EXPECT_TRUE(Utils::ComponentUtil::GetAllFields(*go->AddComponent<Plain>()).empty());
}

}  // namespace
}  // namespace pw
