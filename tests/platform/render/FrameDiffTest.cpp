// The frame difference on plain lists: no GL context.
#include "platform/render/FrameDiff.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <vector>

namespace pw {
namespace {

// Corners are in pixels, lower left first, with y counted upwards.
PixelRect R(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y1}}; }

// A cube of side 0.5 about its origin; under the test's view (x and y straight to the target's
// [-1, 1]) one at (0.5, 0.5) covers pixels 62.5..87.5 of a 100-pixel side, 61..89 with the spare pixel.
const MeshCache::GpuMesh kCube{.boundsMin = glm::vec3(-0.25f), .boundsMax = glm::vec3(0.25f)};
constexpr glm::ivec2 kTarget{100, 100};

// The draw stores the address of the one kCube, so two frames built separately still name the same
// mesh.
MeshDraw Cube(glm::vec2 at, glm::vec4 color = {1, 1, 1, 1}) {
    return {&kCube, glm::translate(glm::mat4(1), glm::vec3(at, 0)), color, 0};
}

SceneView FlatView() {
    SceneView v;
    v.projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -10.0f, 10.0f);
    return v;
}

// The quad has the same 0.5 side as a cube, so a particle and a cube at the same place cover the
// same pixels and share an expected rectangle.
void AddParticle(SceneLists& s, glm::vec2 at) {
    const glm::vec3 c[4] = {{at.x - 0.25f, at.y - 0.25f, 0},
                            {at.x + 0.25f, at.y - 0.25f, 0},
                            {at.x + 0.25f, at.y + 0.25f, 0},
                            {at.x - 0.25f, at.y + 0.25f, 0}};
    SceneLists::PushQuad(s.particleVerts, c, {1, 1, 1, 1}, true);
}

// Two cubes, lower left and upper right.
SceneLists BaseScene() {
    SceneLists s;
    s.opaque = {Cube({-0.5f, -0.5f}), Cube({0.5f, 0.5f})};
    return s;
}

TEST(FrameDiffTest, SceneDrawsAgainOnlyWhereItsListsDiffer) {
    // The cube at -0.5 spans -0.75..-0.25, which maps to pixels 12.5..37.5. Rounded outwards that
    // is 12..38, and one spare pixel on each side makes 11..39.
    const PixelRect lowerLeft = R(11, 11, 39, 39), upperRight = R(61, 61, 89, 89),
                    lowerRight = R(61, 11, 89, 39);
    const PixelRect whole = PixelRect::Whole(kTarget), none{};
    struct Case {
        const char* what;
        // Each change edits a copy of the kept frame: its lists, its view, or the generation
        // number that goes with the target.
        std::function<void(SceneLists&, SceneView&, uint64_t&)> change;
        PixelRect want;
    };
    // The moved cube shows how the old and new places join. At y = 0 it covers 37.5..62.5, widened
    // to 36..64, and together with the old 61..89 this gives 36..89 in y, while x stays 61..89.
    // Erasing the first cube shifts the second from index 1 to 0, and it still must not count as
    // changed.
    const Case cases[] = {
        {"the same frame again", [](SceneLists&, SceneView&, uint64_t&) {}, none},
        {"a cube moves down: where it was and where it is",
         [](SceneLists& s, SceneView&, uint64_t&) {
             s.opaque[1] = Cube({0.5f, 0});
         },
         R(61, 36, 89, 89)},
        {"a cube changes colour",
         [](SceneLists& s, SceneView&, uint64_t&) {
             s.opaque[0].color = {1, 0, 0, 1};
         },
         lowerLeft},
        {"a cube is added after the others",
         [](SceneLists& s, SceneView&, uint64_t&) {
             s.opaque.push_back(Cube({0.5f, -0.5f}));
         },
         lowerRight},
        {"the first cube goes: the one kept at the end is not drawn again",
         [](SceneLists& s, SceneView&, uint64_t&) { s.opaque.erase(s.opaque.begin()); }, lowerLeft},
        {"a cube turns translucent: it leaves one list and joins the other",
         [](SceneLists& s, SceneView&, uint64_t&) {
             // The copy has to come before pop_back, which destroys the element it is taken from.
             // The draw itself is unchanged, so only its move between the lists can mark the
             // rectangle.
             s.translucent.push_back(s.opaque[1]);
             s.opaque.pop_back();
         },
         upperRight},
        {"a particle shows",
         [](SceneLists& s, SceneView&, uint64_t&) {
             AddParticle(s, {0.5f, -0.5f});
         },
         lowerRight},
        {"the camera moves",
         [](SceneLists&, SceneView& v, uint64_t&) {
             // A view change shifts everything on screen, so no rectangle of a single draw would
             // be enough.
             v.view = glm::translate(glm::mat4(1), {0.1f, 0, 0});
         },
         whole},
        {"the fog changes", [](SceneLists&, SceneView& v, uint64_t&) { v.fog.mode = Fog::Mode::Linear; },
         whole},
        {"the target was rebuilt", [](SceneLists&, SceneView&, uint64_t& generation) { ++generation; },
         whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDiff diff;
        SceneLists last = BaseScene();
        // KeepScene swaps the lists out of its argument, so last no longer holds the base scene
        // after this call. The frame to compare is therefore built anew below.
        diff.KeepScene(last, FlatView(), 1, true);
        SceneLists now = BaseScene();
        SceneView view = FlatView();
        // Equal to the generation kept above, so only the case that increments it looks like a
        // rebuilt target.
        uint64_t generation = 1;
        c.change(now, view, generation);
        EXPECT_EQ(diff.SceneChanges(now, view, kTarget, generation), c.want);
    }
}

// Walks one FrameDiff through its states: nothing kept, kept but marked not valid, kept and valid,
// forgotten. Only the valid state may give an empty answer for an equal scene, and the others ask
// for the whole target.
TEST(FrameDiffTest, SceneWithNothingToCompareWithDrawsAll) {
    FrameDiff diff;
    const SceneLists scene = BaseScene();
    EXPECT_EQ(diff.SceneChanges(scene, FlatView(), kTarget, 1), PixelRect::Whole(kTarget)) << "no last scene";
    SceneLists kept = BaseScene();
    diff.KeepScene(kept, FlatView(), 1, false);
    EXPECT_EQ(diff.SceneChanges(scene, FlatView(), kTarget, 1), PixelRect::Whole(kTarget))
        << "kept as not valid";
    // The first KeepScene swapped this list's contents away, so it must be filled again before it
    // is kept a second time.
    kept = BaseScene();
    diff.KeepScene(kept, FlatView(), 1, true);
    EXPECT_TRUE(diff.SceneChanges(scene, FlatView(), kTarget, 1).Empty());
    diff.ForgetScene();
    EXPECT_EQ(diff.SceneChanges(scene, FlatView(), kTarget, 1), PixelRect::Whole(kTarget)) << "forgotten";
}

TEST(FrameDiffTest, KeepingAFrameSwapsItsListsWithoutCopying) {
    FrameDiff diff;
    SceneLists first = BaseScene();
    // The address of the vector's buffer identifies it. Swapping vectors hands buffers over
    // without moving elements, whereas a copy would show a different address.
    const MeshDraw* storage = first.opaque.data();
    diff.KeepScene(first, FlatView(), 1, true);
    EXPECT_TRUE(first.opaque.empty()) << "the caller gets the old (empty) lists back";
    SceneLists second = BaseScene();
    diff.KeepScene(second, FlatView(), 1, true);
    // The first call left the first frame's buffer inside diff, and the second call exchanges it
    // for the second frame's. Two buffers thus alternate from frame to frame without new
    // allocations for the draws.
    EXPECT_EQ(second.opaque.data(), storage) << "the first frame's storage comes back to be reused";
}

TEST(FrameDiffTest, AMeshCountsOnlyWhereItIsInFrontOfTheEye) {
    // Looking down -z with a 90 degree view: x = -z at the right edge.
    SceneView view;
    // The tangent of half of 90 degrees is 1, so at depth d the view reaches d to each side.
    view.projection = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f);
    const glm::mat4 clip = view.projection * view.view;
    // The scale applies before the translation, so a stretched cube stays centred on p.
    auto at = [](glm::vec3 p, glm::vec3 scale = glm::vec3(1)) {
        return MeshDraw{&kCube, glm::scale(glm::translate(glm::mat4(1), p), scale), {1, 1, 1, 1}, 0};
    };
    struct Case {
        const char* what;
        MeshDraw draw;
        PixelRect want;
    };
    // For the first case 0.25 / 4.75 is about 0.053 of the half width, or 2.6 pixels each side of
    // 50: 47.4..52.6, rounded outwards to 47..53 and with the spare pixel 46..54. The cube at x =
    // 20 is far outside, since at depth 5 the view ends at x = 5.
    const Case cases[] = {
        // x and y in [-0.25, 0.25] at depths 4.75..5.25: at most 0.25 / 4.75 of the half width.
        {"in front, in the middle", at({0, 0, -5}), R(46, 46, 54, 54)},
        {"behind the eye", at({0, 0, 5}), {}},
        {"off to the side", at({20, 0, -5}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrameDiff::DrawRect(c.draw, clip, kTarget), c.want);
    }
    // A bar from behind the eye to in front of it, off to the right: what is in front lands right of
    // the middle, not on the whole target.
    const PixelRect bar = FrameDiff::DrawRect(at({1, 0, 0}, {1, 1, 40}), clip, kTarget);
    // Scaled by 40 the bar reaches from z = -10 to 10, with x in 0.75..1.25. Its leftmost visible
    // point is at the far end, 0.75 / 10 of the half width, near pixel 53.8. Dividing by w for the
    // corners behind the eye would flip them to the wrong side, so the bar has to be cut before it
    // is projected.
    EXPECT_FALSE(bar.Empty());
    EXPECT_GE(bar.lo.x, 50);
    EXPECT_FALSE(bar.Covers(kTarget));
}

// A window of 100x200 pixels under a canvas of 50x100 units: two pixels a unit, y flipped.
constexpr glm::ivec2 kWindow{100, 200};
constexpr glm::vec2 kCanvas{50, 100};
// The 3-D view is drawn at half the window's size, so one of its pixels covers two window pixels
// each way.
constexpr glm::ivec2 kScene{50, 100};

// Ten units a side make 20 window pixels. Equal positions give equal lists, so any difference a
// test sees comes from pos or from an absent panel.
UiList Panel(glm::vec2 pos) {
    UiList ui;
    ui.AddQuad({.pos = pos, .size = {10, 10}}, {.texture = 1}, 0);
    return ui;
}

// The order of a region's rectangles is not part of what is tested, so they are put in order of
// their left edge. That is enough here because rectangles expected together start at different x.
std::vector<PixelRect> Sorted(const PixelRegion& region) {
    std::vector<PixelRect> rects(region.Rects().begin(), region.Rects().end());
    std::sort(rects.begin(), rects.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.lo.x < b.lo.x; });
    return rects;
}

TEST(FrameDiffTest, WindowDrawsAgainWhereTheUiOrTheSceneChanged) {
    const std::vector<PixelRect> whole{PixelRect::Whole(kWindow)};
    // The panel at (10, 10) covers pixels x 20..40 and, counted from the bottom, y 160..180.
    const PixelRect panelAt10 = R(19, 159, 41, 181);
    struct Case {
        const char* what;
        UiList ui;
        glm::ivec2 drawable;
        glm::vec2 canvas;
        PixelRect sceneDirty;
        std::vector<PixelRect> want;
    };
    // The scene change 10..20 grows by two target pixels to 8..22, doubles to 16..44 in the window
    // and gets one more pixel, 15..45. After a resize the answer is the whole of the new size, not
    // of the kept one.
    const Case cases[] = {
        {"nothing changed", Panel({10, 10}), kWindow, kCanvas, {}, {}},
        {"the panel moves: where it was and where it is",
         Panel({30, 10}),
         kWindow,
         kCanvas,
         {},
         {panelAt10, R(59, 159, 81, 181)}},
        {"the panel goes", UiList{}, kWindow, kCanvas, {}, {panelAt10}},
        // Two target pixels around the change for the filter and the stretch, mapped, one more.
        {"the 3-D view changed under the UI",
         Panel({10, 10}),
         kWindow,
         kCanvas,
         R(10, 10, 20, 20),
         {R(15, 15, 45, 45)}},
        {"the window was resized", Panel({10, 10}), {100, 100}, kCanvas, {}, {PixelRect::Whole({100, 100})}},
        {"the canvas changed", Panel({10, 10}), kWindow, {60, 100}, {}, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDiff diff;
        UiList last = Panel({10, 10});
        // KeepWindow takes the list by swapping as KeepScene does, so each case starts with its
        // own diff and its own last panel.
        diff.KeepWindow(last, kWindow, kCanvas, true);
        EXPECT_EQ(Sorted(diff.WindowChanges(c.ui, c.drawable, c.canvas, c.sceneDirty, kScene)), c.want);
    }
}

// The window's half follows the same states as the scene's. The scene rectangle passed in is empty
// throughout, so a whole-window answer can come only from the missing, invalid or forgotten last
// window.
TEST(FrameDiffTest, WindowWithNothingToCompareWithDrawsAll) {
    const std::vector<PixelRect> whole{PixelRect::Whole(kWindow)};
    FrameDiff diff;
    const UiList ui = Panel({10, 10});
    EXPECT_EQ(Sorted(diff.WindowChanges(ui, kWindow, kCanvas, {}, kScene)), whole) << "no last window";
    UiList kept = Panel({10, 10});
    diff.KeepWindow(kept, kWindow, kCanvas, false);
    EXPECT_EQ(Sorted(diff.WindowChanges(ui, kWindow, kCanvas, {}, kScene)), whole) << "kept as not valid";
    kept = Panel({10, 10});
    diff.KeepWindow(kept, kWindow, kCanvas, true);
    EXPECT_TRUE(diff.WindowChanges(ui, kWindow, kCanvas, {}, kScene).Empty());
    diff.ForgetWindow();
    EXPECT_EQ(Sorted(diff.WindowChanges(ui, kWindow, kCanvas, {}, kScene)), whole) << "forgotten";
}

}  // namespace
}  // namespace pw
