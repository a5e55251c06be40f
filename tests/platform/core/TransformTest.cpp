// Transform: the cached world pose follows every change above it, and its version says when.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace pw;

namespace {

// The world matrix computed afresh from the local values up the chain.
Matrix4 Fresh(const Transform& t) {
    // Local pose as one matrix, the same product the cached path has to reproduce.
    const Matrix4 m = TRS(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix goes on the left, so a chain a, b, c groups as (a * b) * c. The exact
    // comparison below depends on this grouping, because float products grouped another way can
    // differ in their last bits.
    return t.parent() ? Fresh(*t.parent()) * m : m;
}

TEST(TransformTest, CachedWorldPoseFollowsEveryChangeAbove) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = a->CreateChild("b");
    GameObject* c = b->CreateChild("c");
    GameObject* other = GameObject::Create("other");
    other->transform().SetPosition({0, 5, 0});
    c->transform().SetLocalPosition({1, 0, 0});
    Transform& t = c->transform();

    // Handed to each step because a plain function pointer accepts only lambdas without captures.
    struct Tree {
        GameObject *root, *parent, *self, *other;
    } tree{a, b, c, other};
    struct Step {
        const char* name;
        void (*change)(Tree&);
    };
    const Step steps[] = {
        {"root moved",
         [](Tree& k) {
             k.root->transform().SetPosition({2, 0, 0});
         }},
        {"parent turned",
         [](Tree& k) {
             k.parent->transform().SetLocalEulerAngles({0, 90, 0});
         }},
        {"root scaled",
         [](Tree& k) {
             k.root->transform().SetLocalScale({2, 2, 2});
         }},
        {"parent turned in world space", [](Tree& k) { k.parent->transform().SetRotation(Euler(30, 0, 0)); }},
        {"self moved in world space",
         [](Tree& k) {
             k.self->transform().SetPosition({0, 1, 0});
         }},
        {"parent moved under another root",
         [](Tree& k) { k.parent->transform().SetParent(&k.other->transform(), false); }},
    };
    // The steps build on each other: the root is already moved and scaled when later ones run, so
    // their order is part of the test.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Taken before the change, since most steps touch only an ancestor and t's version must
        // rise all the same.
        const uint64_t before = t.worldVersion();
        EXPECT_EQ(t.worldVersion(), before) << "reading does not count as a change";
        s.change(tree);
        EXPECT_GT(t.worldVersion(), before);
        EXPECT_EQ(t.localToWorldMatrix(), Fresh(t)) << "bit for bit the uncached product";
        const Matrix4 m = Fresh(t);
        // Column 3 of the matrix holds the translation.
        EXPECT_NEAR(glm::length(t.position() - Vector3(m[3])), 0, 1e-4);
    }
    // A sibling's move leaves this one alone.
    const uint64_t settled = t.worldVersion();
    a->transform().SetPosition({9, 9, 9});  // no longer above c
    // Adding and moving another child of b must not bump t's version either, as neither lies on
    // t's parent chain.
    GameObject* sibling = b->CreateChild("sibling");
    sibling->transform().SetPosition({3, 3, 3});
    EXPECT_EQ(t.worldVersion(), settled);
}

}  // namespace
