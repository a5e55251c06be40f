/*
 * Follows a material from sharing to private ownership, then checks what a renderer reports for
 * drawing. Renderers hold a shared material until material() is called, which swaps in a private
 * copy for that renderer alone, while sharedMaterial() reads without copying. The bounds combine
 * the MeshFilter's shape with the object's transform.
 */
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace pw {
namespace {

class MeshRendererTest : public testing::Test {
protected:
    Engine engine;
};

TEST_F(MeshRendererTest, CopiesShareTheMaterialUntilOneAsksForItsOwn) {
    auto ghost =
        std::make_shared<Material>(Material{.name = "Ghost", .color = {1, 0, 0, 0.4f}, .transparent = true});
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<MeshRenderer>(ghost);
    // The copied component points at the same Material object, not at an equal one.
    GameObject* b = Instantiate(*a);
    auto* rb = b->GetComponent<MeshRenderer>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->sharedMaterial(), ghost);
    EXPECT_FLOAT_EQ(rb->drawColor().a, 0.4f);

    // Asking for write access is what makes the copy, so reads that should keep sharing must go
    // through sharedMaterial().
    rb->material().color = {0, 1, 0, 1};  // b's own copy
    EXPECT_EQ(ghost->color, (Color{1, 0, 0, 0.4f}));
    EXPECT_EQ(ra->drawColor(), (Color{1, 0, 0, 0.4f}));
    EXPECT_EQ(rb->drawColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(rb->sharedMaterial()->name, "Ghost (Instance)");
    Material* own = &rb->material();
    EXPECT_EQ(own, &rb->material());  // made once

    ghost->color = {0, 0, 1, 1};  // an asset change reaches renderers still sharing it
    EXPECT_EQ(ra->drawColor(), (Color{0, 0, 1, 1}));
    rb->SetSharedMaterial(nullptr);
    EXPECT_EQ(rb->drawColor(), Color{});  // white
}

TEST_F(MeshRendererTest, OpaqueMaterialsIgnoreAlphaAndBoundsFollowTheTransform) {
    GameObject* go = GameObject::Create("box");
    go->AddComponent<MeshFilter>(MeshShape{.kind = MeshShape::Kind::Box, .size = {2, 1, 1}});
    auto* r = go->AddComponent<MeshRenderer>(std::make_shared<Material>(Material{.color = {1, 1, 1, 0.2f}}));
    // The material is not marked transparent, so its alpha of 0.2 is drawn as 1.
    EXPECT_FLOAT_EQ(r->drawColor().a, 1.0f);
    go->transform().SetPosition({0, 3, 0});
    go->transform().SetLocalScale({1, 2, 1});
    go->transform().SetRotation(Euler(0, 90, 0));
    // Size (2, 1, 1) scaled by (1, 2, 1) is 2 x 2 x 1, half extents (1, 1, 0.5). The quarter turn
    // about y swaps x and z, giving (0.5, 1, 1).
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.y, 3, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);  // the long side turned onto z
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace pw
